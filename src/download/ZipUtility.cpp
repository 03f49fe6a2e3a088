#include "download/ZipUtility.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "download/Zip.h"
#include "download/ZipEntryName.h"
#include "download/ZipReader.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

double ArchiveSize(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0.0 : static_cast<double>(size);
}

// Unpacks the reader's current entry below `outputDir`; returns the archive position reached.
std::uint64_t UnpackEntry(ZipReader& reader, const fs::path& outputDir) {
  ZipEntryName name = SplitZipEntryName(reader.EntryName());
  fs::path dir = name.directory.empty() ? outputDir : outputDir / name.directory;
  if (!fs::exists(dir)) fs::create_directories(dir);
  if (name.file.empty()) return reader.SkipCurrent();
  return reader.ExtractCurrent(dir / name.file);
}

// Directory listings come in no fixed order; names sorted keep archives reproducible.
std::vector<fs::directory_entry> SortedListing(const fs::path& dir) {
  std::vector<fs::directory_entry> entries{fs::directory_iterator(dir), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

void AddTree(Runtime::Zip& zip, const fs::path& dir, const std::string& prefix) {
  for (const auto& entry : SortedListing(dir)) {
    if (entry.is_directory())
      AddTree(zip, entry.path(), prefix + entry.path().filename().string() + "/");
    else
      zip.AddFile(entry.path().string(), prefix);
  }
}

void Pack(const std::string& srcDir, const std::string& outputZip, bool withRoot) {
  std::string dir = ZipUtility::GetDirectoryName(srcDir);
  if (dir.empty()) throw std::runtime_error("Zip: no directory at " + srcDir);
  fs::path root = fs::path(dir).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();  // "dir/" names the same directory
  Runtime::Zip zip;
  zip.Open(outputZip);
  AddTree(zip, root, withRoot ? root.filename().string() + "/" : "");
  zip.Close();
}

}  // namespace

engine::Routine ZipUtility::UnZip(std::string zipFile, std::string outputDir, UnzipProgressFunc func) {
  co_await Unpack(std::move(zipFile), std::move(outputDir), std::move(func));
}

engine::Task<> ZipUtility::Unpack(std::string zipFile, std::string outputDir, UnzipProgressFunc func,
                                  UnzipEntriesFunc entries) {
  const std::string path = Trim(zipFile);
  const double total = ArchiveSize(path);
  const fs::path target = outputDir;
  if (!fs::is_directory(target)) throw std::runtime_error("UnZip: no output directory at " + outputDir);
  ZipReader reader(path);
  const std::uint64_t listed = entries ? reader.EntryCount() : 0;
  std::uint64_t unpacked = 0;
  if (entries) entries(unpacked, listed);
  float reached = 0;
  for (bool more = reader.GoToFirst(); more; more = reader.GoToNext()) {
    std::uint64_t position = UnpackEntry(reader, target);
    if (func && total > 0) {
      // The entry list may not follow the data's order; the bar never moves back.
      reached = std::max(reached, static_cast<float>(std::min(static_cast<double>(position) / total, 1.0)));
      func(reached, reached >= 1);
    }
    if (entries) entries(++unpacked, listed);
    co_await engine::EndOfFrame{};
  }
}

void ZipUtility::Zip(const std::string& srcDir, const std::string& outputZip) {
  Pack(srcDir, outputZip, false);
}

void ZipUtility::ZipWithRoot(const std::string& srcDir, const std::string& outputZip) {
  Pack(srcDir, outputZip, true);
}

std::string ZipUtility::GetDirectoryName(const std::string& path) {
  std::string normalised = path;
  std::replace(normalised.begin(), normalised.end(), '\\', '/');
  std::error_code ec;
  return fs::is_directory(normalised, ec) ? normalised : std::string();
}

}  // namespace Runtime
