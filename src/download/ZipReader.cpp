#include "download/ZipReader.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Runtime {
namespace {

// Large enough that inflate and the writes, not the calls, set the pace.
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr uLong kEncryptedFlag = 1;

unzFile Archive(void* archive) { return static_cast<unzFile>(archive); }

const char* Describe(int code) {
  switch (code) {
    case UNZ_ERRNO:
      return "read error or truncated archive";
    case UNZ_BADZIPFILE:
      return "damaged archive";
    case UNZ_CRCERROR:
      return "entry CRC mismatch";
    case Z_DATA_ERROR:
      return "bad compressed data";
    case UNZ_INTERNALERROR:
      return "internal error";
    default:
      return "error";
  }
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ZipReader::ZipReader(const std::string& path) : path_(path), buffer_(kBufferSize) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("UnZip: no archive at " + path);
  archive_ = unzOpen64(path.c_str());
  if (!archive_) throw std::runtime_error("UnZip: " + path + " is not a zip archive or is damaged");
}

ZipReader::~ZipReader() {
  if (archive_) unzClose(Archive(archive_));
}

void ZipReader::Fail(const std::string& what, int code) const {
  throw std::runtime_error("UnZip: " + path_ + ": " + what + ": " + Describe(code) + " (" +
                           std::to_string(code) + ")");
}

bool ZipReader::Move(int result) {
  if (result == UNZ_END_OF_LIST_OF_FILE) return false;
  if (result != UNZ_OK) Fail("cannot read the entry list", result);
  return true;
}

std::uint64_t ZipReader::EntryCount() {
  unz_global_info64 info;
  if (int result = unzGetGlobalInfo64(Archive(archive_), &info); result != UNZ_OK)
    Fail("cannot read the entry list", result);
  return info.number_entry;
}

bool ZipReader::GoToFirst() { return Move(unzGoToFirstFile(Archive(archive_))); }

bool ZipReader::GoToNext() { return Move(unzGoToNextFile(Archive(archive_))); }

std::string ZipReader::EntryName() {
  unz_file_info64 info;
  int result = unzGetCurrentFileInfo64(Archive(archive_), &info, nullptr, 0, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) Fail("cannot read an entry header", result);
  std::string name(info.size_filename, '\0');
  result =
      unzGetCurrentFileInfo64(Archive(archive_), &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) Fail("cannot read an entry header", result);
  return name;
}

void ZipReader::OpenCurrent() {
  unz_file_info64 info;
  int result = unzGetCurrentFileInfo64(Archive(archive_), &info, nullptr, 0, nullptr, 0, nullptr, 0);
  if (result != UNZ_OK) Fail("cannot read an entry header", result);
  if (info.flag & kEncryptedFlag) Fail("encrypted entries are not supported", UNZ_BADZIPFILE);
  result = unzOpenCurrentFile(Archive(archive_));
  if (result != UNZ_OK) Fail("cannot open entry " + EntryName(), result);
}

std::uint64_t ZipReader::SkipCurrent() {
  OpenCurrent();
  std::uint64_t position = unzGetCurrentFileZStreamPos64(Archive(archive_));
  unzCloseCurrentFile(Archive(archive_));
  return position;
}

std::uint64_t ZipReader::ExtractCurrent(const std::filesystem::path& file) {
  OpenCurrent();
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) {
    int error = errno;
    unzCloseCurrentFile(Archive(archive_));
    throw std::runtime_error("UnZip: cannot create " + file.string() + ": " + std::strerror(error));
  }
  try {
    std::uint64_t position = CopyCurrentTo(out.get(), file);
    if (std::fclose(out.release()) != 0)
      throw std::runtime_error("UnZip: cannot write " + file.string() + ": " + std::strerror(errno));
    return position;
  } catch (...) {
    out.reset();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw;
  }
}

std::uint64_t ZipReader::CopyCurrentTo(std::FILE* out, const std::filesystem::path& file) {
  unzFile archive = Archive(archive_);
  std::string name = EntryName();
  unz_file_info64 info;
  unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
  std::uint64_t written = 0;
  for (;;) {
    int n = unzReadCurrentFile(archive, buffer_.data(), static_cast<unsigned>(buffer_.size()));
    if (n < 0) {
      unzCloseCurrentFile(archive);
      Fail("entry " + name, n);
    }
    if (n == 0) break;
    if (std::fwrite(buffer_.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
      unzCloseCurrentFile(archive);
      throw std::runtime_error("UnZip: cannot write " + file.string() + ": " + std::strerror(errno));
    }
    written += static_cast<std::uint64_t>(n);
  }
  std::uint64_t position = unzGetCurrentFileZStreamPos64(archive);
  int closed = unzCloseCurrentFile(archive);
  // minizip checks the CRC only when the data reached the size the header gives.
  if (written != info.uncompressed_size) Fail("entry " + name, Z_DATA_ERROR);
  if (closed != UNZ_OK) Fail("entry " + name, closed);
  return position;
}

}  // namespace Runtime
