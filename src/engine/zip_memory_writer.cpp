#include "engine/zip_memory_writer.h"

#include <minizip/zip.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/escaped_text.h"

namespace engine {
namespace {

ZipMemorySink& Output(voidpf stream) { return *static_cast<ZipMemorySink*>(stream); }

voidpf ZCALLBACK Open(voidpf, const void* output, int mode) {
  if (!(mode & ZLIB_FILEFUNC_MODE_CREATE)) return nullptr;
  auto* sink = const_cast<ZipMemorySink*>(static_cast<const ZipMemorySink*>(output));
  sink->bytes.clear();
  sink->position = 0;
  return sink;
}

uLong ZCALLBACK Read(voidpf, voidpf, void*, uLong) { return 0; }

// minizip goes back to an entry's local header to fill in its sizes, so a write may overwrite.
uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto& output = Output(stream);
  if (output.position + size > output.bytes.size()) output.bytes.resize(output.position + size);
  std::memcpy(output.bytes.data() + output.position, buffer, size);
  output.position += size;
  return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return Output(stream).position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& output = Output(stream);
  std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                       : origin == ZLIB_FILEFUNC_SEEK_CUR ? output.position
                       : origin == ZLIB_FILEFUNC_SEEK_END ? output.bytes.size()
                                                          : UINT64_MAX;
  if (base == UINT64_MAX || offset > output.bytes.size() || base > output.bytes.size() - offset) return -1;
  output.position = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }

int ZCALLBACK Error(voidpf, voidpf) { return 0; }

zlib_filefunc64_def Functions() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = Error;
  return functions;
}

// General purpose bit 11: the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;

zipFile Zip(void* zip) { return static_cast<zipFile>(zip); }

}  // namespace

ZipMemoryWriter::ZipMemoryWriter() : sink_(std::make_unique<ZipMemorySink>()) {
  auto functions = Functions();
  zip_ = zipOpen2_64(sink_.get(), APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip_) throw std::runtime_error("cannot start a zip archive in memory");
}

ZipMemoryWriter::~ZipMemoryWriter() {
  if (zip_) zipClose(Zip(zip_), nullptr);
}

void ZipMemoryWriter::Add(const std::string& name, const std::string& bytes) {
  if (!zip_) throw std::logic_error("the zip archive is finished");
  zip_fileinfo info{};  // all zero but the day of the month: 1980-01-01 00:00
  info.tmz_date.tm_mday = 1;
  info.tmz_date.tm_year = 1980;
  if (zipOpenNewFileInZip4_64(Zip(zip_), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, kUtf8NameFlag, 0) != ZIP_OK ||
      (!bytes.empty() &&
       zipWriteInFileInZip(Zip(zip_), bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK) ||
      zipCloseFileInZip(Zip(zip_)) != ZIP_OK)
    throw std::runtime_error("cannot write the zip entry " + QuotedExcerpt(name, 200));
}

std::string ZipMemoryWriter::Finish() {
  if (!zip_) throw std::logic_error("the zip archive is finished");
  int result = zipClose(Zip(zip_), nullptr);
  zip_ = nullptr;
  if (result != ZIP_OK) throw std::runtime_error("cannot complete the zip archive");
  return std::move(sink_->bytes);
}

}  // namespace engine
