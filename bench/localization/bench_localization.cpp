// The catalogue reader on the .mo files given, printed the way glibc_gettext.c prints glibc's
// dgettext, so run.sh can set the two side by side: for each file, the CPU time of loading it and
// looking up one original ("load_us"); then the CPU time per look-up of every original of the
// last file, several passes ("lookup_ns"). CPU time, not wall time: the machine is shared, and
// nothing here waits.   Usage: bench_localization FILE.mo...
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "localization/MoFile.h"

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The original in the middle of the file's table, the one both programs look up first, read
// from the file's bytes as glibc_gettext.c reads it.
std::string MiddleOriginal(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::uint32_t count = WordAt(bytes, 8), table = WordAt(bytes, 12) + 8 * (count / 2);
  return bytes.substr(WordAt(bytes, table + 4), WordAt(bytes, table));
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEnabled(false);
  std::shared_ptr<Runtime::MoFile> last;
  for (int i = 1; i < argc; ++i) {
    std::string key = MiddleOriginal(argv[i]);
    double start = CpuSeconds();
    auto mo = Runtime::MoFile::Load(argv[i]);
    bool found = mo && mo->Find(key);
    double took = CpuSeconds() - start;
    if (!found) return std::fprintf(stderr, "not found in %s\n", argv[i]), 1;
    std::printf("load_us %.2f\n", took * 1e6);
    last = mo;
  }
  if (!last) return 2;
  std::vector<std::string> originals;  // copies, so no look-up starts from the stored key itself
  for (const auto& entry : last->translations()) originals.push_back(entry.original);
  constexpr int kPasses = 20;
  std::size_t sum = 0;
  double start = CpuSeconds();
  for (int pass = 0; pass < kPasses; ++pass)
    for (const auto& original : originals) sum += last->Query(original).size();
  double took = CpuSeconds() - start;
  std::printf("lookup_ns %.2f\n", took * 1e9 / kPasses / static_cast<double>(originals.size()));
  return sum == 0;
}
