#include "engine/zip_source.h"

#include <minizip/unzip.h>

#include <stdexcept>
#include <vector>

#include "engine/outside_name.h"

namespace engine {
namespace {

constexpr uLong kEncryptedFlag = 1;

unzFile Archive(void* archive) { return static_cast<unzFile>(archive); }

}  // namespace

ZipSource::ZipSource(std::string bytes, std::string label)
    : bytes_(std::move(bytes)), label_(std::move(label)), file_(std::make_unique<ZipMemoryFile>()) {
  file_->bytes = bytes_;
  auto functions = ZipMemoryFunctions();
  archive_ = unzOpen2_64(file_.get(), &functions);
  if (!archive_) Fail("not a zip archive or damaged");
  try {
    ReadDirectory();
  } catch (...) {
    unzClose(Archive(archive_));
    throw;
  }
}

ZipSource::~ZipSource() {
  if (archive_) unzClose(Archive(archive_));
}

void ZipSource::Fail(const std::string& what) const { throw std::runtime_error(label_ + ": " + what); }

void ZipSource::ReadDirectory() {
  unzFile archive = Archive(archive_);
  for (int result = unzGoToFirstFile(archive); result != UNZ_END_OF_LIST_OF_FILE;
       result = unzGoToNextFile(archive)) {
    if (result != UNZ_OK) Fail("cannot read the entry list");
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      Fail("cannot read an entry header");
    std::string name(info.size_filename, '\0');
    unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
    if (!IsSafeOutsideName(name, NameShape::Path) || name.back() == '/') continue;
    unz64_file_pos position;
    unzGetFilePos64(archive, &position);
    entries_[name] = {info.uncompressed_size, position.pos_in_zip_directory, position.num_of_file};
  }
}

const ZipSource::Entry* ZipSource::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::uint64_t> ZipSource::Size(std::string_view name) const {
  if (auto* entry = Find(name)) return entry->size;
  return std::nullopt;
}

std::optional<std::string> ZipSource::Read(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  const std::string what = "entry \"" + std::string(name) + "\"";
  if (entry->size > kMaxEntryBytes)
    Fail(what + " is larger than " + std::to_string(kMaxEntryBytes) + " bytes");
  unzFile archive = Archive(archive_);
  unz64_file_pos position{entry->position, entry->number};
  unz_file_info64 info;
  if (unzGoToFilePos64(archive, &position) != UNZ_OK ||
      unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    Fail("cannot find " + what);
  if (info.flag & kEncryptedFlag) Fail(what + " is encrypted");
  if (unzOpenCurrentFile(archive) != UNZ_OK) Fail("cannot open " + what);
  // Grown as data comes rather than sized from the header, which could ask for any amount; read
  // until one byte past the header's size, so that data longer than it says shows.
  std::string content;
  std::vector<char> buffer(256 * 1024);
  int n = 0;
  while (content.size() <= entry->size) {
    n = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n <= 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(n));
  }
  int closed = unzCloseCurrentFile(archive);  // checks the CRC when all the data was read
  if (n < 0 || content.size() != entry->size || closed != UNZ_OK) Fail(what + " is damaged");
  return content;
}

std::vector<std::string> ZipSource::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace engine
