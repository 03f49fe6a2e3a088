#include "engine/zip_memory.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

ZipMemoryFile& File(voidpf stream) { return *static_cast<ZipMemoryFile*>(stream); }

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
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = file.position;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = file.bytes.size();
      break;
    default:
      return -1;
  }
  // A position past the end is refused, as a damaged directory would ask for one.
  if (offset > file.bytes.size() || base > file.bytes.size() - offset) return -1;
  file.position = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }

int ZCALLBACK Error(voidpf, voidpf) { return 0; }

}  // namespace

zlib_filefunc64_def ZipMemoryFunctions() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = Error;
  functions.opaque = nullptr;
  return functions;
}

}  // namespace engine
