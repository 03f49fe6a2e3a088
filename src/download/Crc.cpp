#include "download/Crc.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include "download/CrcReverse.h"

namespace Runtime {
namespace {

// Bytes read from the file per call; bounds the memory used whatever the file's size (larger
// chunks read no faster).
constexpr std::size_t kChunkSize = 128 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A read buffer starting on a page: the kernel copies file pages about three times slower into a
// buffer 16 bytes past one, which is where malloc puts a block this large.
struct FreeBuffer {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using Buffer = std::unique_ptr<unsigned char[], FreeBuffer>;

Buffer PageAligned(std::size_t size) {
  constexpr std::size_t kPage = 4096;
  auto* bytes = static_cast<unsigned char*>(std::aligned_alloc(kPage, (size + kPage - 1) / kPage * kPage));
  if (!bytes) throw std::bad_alloc();
  return Buffer(bytes);
}

[[noreturn]] void ThrowRead(const std::string& path, const char* what) {
  throw std::runtime_error("Crc32FromFile: cannot " + std::string(what) + " " + path + ": " +
                           std::strerror(errno));
}

void ReadAt(std::FILE* file, const std::string& path, long long offset, unsigned char* out, std::size_t n) {
  errno = 0;
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) ThrowRead(path, "seek in");
  if (std::fread(out, 1, n, file) != n) {
    if (!std::ferror(file)) errno = EIO;  // the file shrank while it was read
    ThrowRead(path, "read");
  }
}

// Reads the first `end` bytes of a seekable file backwards, one bounded chunk at a time.
std::uint32_t FromTheEnd(std::FILE* file, const std::string& path, long long end) {
  Buffer chunk = PageAligned(static_cast<std::size_t>(std::min<long long>(end, kChunkSize)));
  std::uint32_t crc = 0;
  while (end > 0) {
    std::size_t n = static_cast<std::size_t>(std::min<long long>(end, kChunkSize));
    end -= static_cast<long long>(n);
    ReadAt(file, path, end, chunk.get(), n);
    crc = CrcReversed(crc, chunk.get(), n);
  }
  return crc;
}

// Reads a file whose size is not known up front from its start. Each chunk's reversed CRC goes in
// front of what was read before it: crc32_combine joins the two without holding the earlier bytes.
Crc::FileCheck Streamed(std::FILE* file, const std::string& path) {
  Buffer chunk = PageAligned(kChunkSize);
  Crc::FileCheck check;
  errno = 0;
  while (std::size_t n = std::fread(chunk.get(), 1, kChunkSize, file)) {
    std::uint32_t front = CrcReversed(0, chunk.get(), n);
    check.crc = static_cast<std::uint32_t>(crc32_combine(front, check.crc, static_cast<z_off_t>(check.size)));
    check.size += n;
  }
  if (std::ferror(file)) ThrowRead(path, "read");
  return check;
}

}  // namespace

std::uint32_t Crc::CRC32Bytes(const unsigned char* bytes, std::size_t length) {
  return CrcReversed(0, bytes, length);
}

std::uint32_t Crc::CRC32Bytes(const std::vector<unsigned char>& bytes) {
  return CRC32Bytes(bytes.data(), bytes.size());
}

std::uint32_t Crc::CRC32Bytes(std::string_view bytes) {
  return CRC32Bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::uint32_t Crc::CRC32String(std::u16string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (auto unit = text.rbegin(); unit != text.rend(); ++unit) {
    crc = UPDC32(*unit >> 8, crc);
    crc = UPDC32(*unit, crc);
  }
  return ~crc;
}

std::uint32_t Crc::Crc32FromFile(const std::string& path) { return CheckFile(path).crc; }

Crc::FileCheck Crc::CheckFile(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return {};
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowRead(path, "open");
  std::setvbuf(file.get(), nullptr, _IONBF, 0);  // whole chunks go straight into our buffer
  if (std::filesystem::is_regular_file(status)) {
    errno = 0;
    if (fseeko(file.get(), 0, SEEK_END) != 0) ThrowRead(path, "seek in");
    long long end = ftello(file.get());
    if (end < 0) ThrowRead(path, "size");
    if (end > 0) return {FromTheEnd(file.get(), path, end), static_cast<std::uint64_t>(end)};
    std::rewind(file.get());
  }
  return Streamed(file.get(), path);
}

std::uint32_t Crc::AddToCRC32(std::uint16_t c) {
  _crc32 = UPDC32(c >> 8, _crc32);
  _crc32 = UPDC32(c, _crc32);
  return ~_crc32;
}

}  // namespace Runtime
