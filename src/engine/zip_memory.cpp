#include "engine/zip_memory.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

ZipMemoryFile& File(voidpf stream) { return *static_cast<ZipMemoryFile*>(stream); }
ZipMemorySink& Sink(voidpf stream) { return *static_cast<ZipMemorySink*>(stream); }

// Moves `position` within `size` bytes as minizip asks; false for a place outside them, which a
// damaged directory would ask for.
bool SeekWithin(std::uint64_t size, std::uint64_t& position, ZPOS64_T offset, int origin) {
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = size;
      break;
    default:
      return false;
  }
  if (offset > size || base > size - offset) return false;
  position = base + offset;
  return true;
}

voidpf ZCALLBACK Open(voidpf, const void* file, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  auto* memory = const_cast<ZipMemoryFile*>(static_cast<const ZipMemoryFile*>(file));
  memory->position = 0;
  return memory;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& file = File(stream);
  auto left = file.bytes.size() - std::min<std::uint64_t>(file.position, file.bytes.size());
  auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  if (count > 0) std::memcpy(buffer, file.bytes.data() + file.position, count);
  file.position += count;
  return count;
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return File(stream).position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& file = File(stream);
  return SeekWithin(file.bytes.size(), file.position, offset, origin) ? 0 : -1;
}

voidpf ZCALLBACK OpenSink(voidpf, const void* sink, int mode) {
  if (!(mode & ZLIB_FILEFUNC_MODE_CREATE)) return nullptr;
  auto* memory = const_cast<ZipMemorySink*>(static_cast<const ZipMemorySink*>(sink));
  memory->bytes.clear();
  memory->position = 0;
  return memory;
}

uLong ZCALLBACK ReadNothing(voidpf, voidpf, void*, uLong) { return 0; }

// minizip goes back to an entry's local header to fill in its sizes, so a write may overwrite.
uLong ZCALLBACK WriteSink(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto& sink = Sink(stream);
  if (sink.position + size > sink.bytes.size()) sink.bytes.resize(sink.position + size);
  std::memcpy(sink.bytes.data() + sink.position, buffer, size);
  sink.position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellSink(voidpf, voidpf stream) { return Sink(stream).position; }

long ZCALLBACK SeekSink(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& sink = Sink(stream);
  return SeekWithin(sink.bytes.size(), sink.position, offset, origin) ? 0 : -1;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }

int ZCALLBACK Error(voidpf, voidpf) { return 0; }

zlib_filefunc64_def Functions(open64_file_func open, read_file_func read, write_file_func write,
                              tell64_file_func tell, seek64_file_func seek) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = open;
  functions.zread_file = read;
  functions.zwrite_file = write;
  functions.ztell64_file = tell;
  functions.zseek64_file = seek;
  functions.zclose_file = Close;
  functions.zerror_file = Error;
  functions.opaque = nullptr;
  return functions;
}

}  // namespace

zlib_filefunc64_def ZipMemoryFunctions() { return Functions(Open, Read, Write, Tell, Seek); }

zlib_filefunc64_def ZipMemorySinkFunctions() {
  return Functions(OpenSink, ReadNothing, WriteSink, TellSink, SeekSink);
}

}  // namespace engine
