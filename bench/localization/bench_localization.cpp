// The catalogue reader on the .mo files given, printed the way glibc_gettext.c prints glibc's
// dgettext, so run.sh can set the two side by side: for each file, the CPU time of loading it and
// looking up one original ("load_us"), then of one missing text ("first_miss_us": the reader
// builds its index there). Then, on the last file, the CPU time per look-up of fresh keys
// (fresh_keys.h), every original in a new random order each pass: the first pass of found ones
// ("first_hits_ns": each translation's first use, when the reader checks its UTF-8), then found
// ("hit_ns") and missing ("miss_ns") through Find, which hands out the text in place, and found
// through Query, which copies it ("query_ns"), and found in the catalogue's own order ("hit_in_order_ns").
// Each result's first byte is read, as a caller reads it. CPU time, not wall time: the machine is shared, and
// nothing here waits.   Usage: bench_localization FILE.mo...
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "fresh_keys.h"
#include "localization/MoFile.h"

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct File {
  unsigned char* bytes = nullptr;
  std::size_t size = 0;
  ~File() { std::free(bytes); }
};

unsigned char FirstByte(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

// Nanoseconds per look-up of the keys of `passes` passes drawn from `seed` on, by `lookUp` (key to
// the byte it read).
template <class LookUp>
double PerLookup(const File& file, bool misses, bool inOrder, int passes, std::uint64_t seed,
                 std::size_t& sum, LookUp lookUp) {
  FreshKeys keys{};
  double took = 0;
  for (int pass = 0; pass < passes; ++pass) {
    FreshKeysDraw(&keys, file.bytes, file.size, seed + pass, misses, inOrder);
    double start = CpuSeconds();
    for (std::uint32_t k = 0; k < keys.count; ++k)
      sum += lookUp({keys.arena + keys.starts[k], keys.lengths[k]});
    took += CpuSeconds() - start;
  }
  std::free(keys.arena), std::free(keys.starts), std::free(keys.lengths);
  return took * 1e9 / passes / keys.count;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEnabled(false);
  std::shared_ptr<Runtime::MoFile> last;
  File lastFile;
  std::size_t sum = 0;
  for (int i = 1; i < argc; ++i) {
    File file;
    if (!(file.bytes = FreshKeysReadFile(argv[i], &file.size))) return 1;
    std::size_t length;
    const char* middle = FreshKeysOriginal(file.bytes, FreshKeysWord(file.bytes + 8) / 2, &length);
    std::string key(middle, length);  // a copy: no look-up starts from the catalogue's own bytes
    double start = CpuSeconds();
    auto mo = Runtime::MoFile::Load(argv[i]);
    bool found = mo && mo->Find(key);
    double took = CpuSeconds() - start;
    if (!found) return std::fprintf(stderr, "not found in %s\n", argv[i]), 1;
    start = CpuSeconds();
    sum += mo->Find("no such text in the catalogue") ? 0 : 1;
    double missTook = CpuSeconds() - start;
    std::printf("load_us %.2f\nfirst_miss_us %.2f\n", took * 1e6, missTook * 1e6);
    last = mo;
    std::swap(lastFile.bytes, file.bytes), std::swap(lastFile.size, file.size);
  }
  if (!last) return 2;
  auto find = [&](std::string_view key) -> std::size_t {
    auto found = last->Find(key);
    return found ? FirstByte(*found) : 0;
  };
  std::printf("first_hits_ns %.2f\n", PerLookup(lastFile, false, false, 1, 100, sum, find));
  std::printf("hit_ns %.2f\n", PerLookup(lastFile, false, false, 10, 200, sum, find));
  std::printf("miss_ns %.2f\n", PerLookup(lastFile, true, false, 10, 300, sum, find));
  std::printf("query_ns %.2f\n",
              PerLookup(lastFile, false, false, 10, 400, sum,
                        [&](std::string_view key) -> std::size_t { return FirstByte(last->Query(key)); }));
  std::printf("hit_in_order_ns %.2f\n", PerLookup(lastFile, false, true, 10, 500, sum, find));
  return sum == 0;
}
