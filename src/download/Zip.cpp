#include "download/Zip.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Runtime {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
// General purpose bit 11: the entry's name is UTF-8. Without it readers take the name as code
// page 437 and show other letters.
constexpr uLong kUtf8NameFlag = 1u << 11;

// Names come from the file system, whose names are UTF-8 here; a plain ASCII name needs no flag.
uLong NameFlags(const std::string& name) {
  bool ascii =
      std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? 0 : kUtf8NameFlag;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

zip_fileinfo StampedNow() {
  zip_fileinfo info{};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  return info;
}

[[noreturn]] void Throw(const std::string& what) { throw std::runtime_error("Zip: " + what); }

}  // namespace

Zip::~Zip() {
  if (outputStream) zipClose(static_cast<zipFile>(outputStream), nullptr);
}

void Zip::Open(const std::string& file) {
  if (outputStream) Close();
  outputStream = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
  if (!outputStream) Throw("cannot create " + file + ": " + std::strerror(errno));
}

void Zip::AddFile(const std::string& file, const std::string& zipStruct) {
  if (!outputStream) Throw("no archive is open");
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) Throw("cannot open " + file + ": " + std::strerror(errno));
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  int zip64 = !ec && size >= 0xFFFFFFFFull ? 1 : 0;
  std::string name = zipStruct + std::filesystem::path(file).filename().string();
  zip_fileinfo info = StampedNow();
  if (entryTime) entryTime->Fill(info.tmz_date);
  auto* out = static_cast<zipFile>(outputStream);
  if (zipOpenNewFileInZip4_64(out, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, NameFlags(name), zip64) != ZIP_OK)
    Throw("cannot start entry " + name);
  std::vector<char> buffer(kBufferSize);
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get())) {
    if (zipWriteInFileInZip(out, buffer.data(), static_cast<unsigned>(n)) != ZIP_OK)
      Throw("cannot write entry " + name);
  }
  if (std::ferror(in.get())) Throw("cannot read " + file);
  if (zipCloseFileInZip(out) != ZIP_OK) Throw("cannot finish entry " + name);
}

void Zip::Close() {
  if (!outputStream) return;
  int result = zipClose(static_cast<zipFile>(std::exchange(outputStream, nullptr)), nullptr);
  if (result != ZIP_OK) Throw("cannot complete the archive (" + std::to_string(result) + ")");
}

}  // namespace Runtime
