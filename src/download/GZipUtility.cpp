#include "download/GZipUtility.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime {
namespace {

constexpr int kGzipWindow = 15 + 16;  // 32 KiB window, gzip wrapper
constexpr std::size_t kDecompressBuffer = 64 * 1024;

[[noreturn]] void Fail(const char* operation, const z_stream& zs, int code) {
  std::string detail =
      zs.msg ? zs.msg : (code == Z_BUF_ERROR ? "truncated data" : "error " + std::to_string(code));
  throw std::runtime_error(std::string(operation) + ": " + detail);
}

std::size_t ReadSome(std::istream& in, std::vector<unsigned char>& buffer) {
  in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
  if (in.bad()) throw std::runtime_error("GZip: cannot read the input stream");
  return static_cast<std::size_t>(in.gcount());
}

void WriteAll(std::ostream& out, const unsigned char* data, std::size_t n) {
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
  if (!out) throw std::runtime_error("GZip: cannot write the output stream");
}

void Release(std::istream& in, std::ostream& out) {
  out.flush();
  if (auto* file = dynamic_cast<std::ofstream*>(&out)) file->close();
  if (auto* file = dynamic_cast<std::fstream*>(&out)) file->close();
  if (auto* file = dynamic_cast<std::ifstream*>(&in)) file->close();
  if (auto* file = dynamic_cast<std::fstream*>(&in)) file->close();
}

struct Deflater {
  z_stream zs{};
  ~Deflater() { deflateEnd(&zs); }
};

struct Inflater {
  z_stream zs{};
  ~Inflater() { inflateEnd(&zs); }
};

// Runs `step` until it has taken all of zs's input and left room in the output buffer.
template <class Step>
void Drain(z_stream& zs, std::vector<unsigned char>& outBuffer, std::ostream& out, Step step) {
  do {
    zs.next_out = outBuffer.data();
    zs.avail_out = static_cast<uInt>(outBuffer.size());
    step();
    WriteAll(out, outBuffer.data(), outBuffer.size() - zs.avail_out);
  } while (zs.avail_out == 0);
}

}  // namespace

void GZipUtility::GZipCompress(std::istream& inStream, std::ostream& outStream, bool isStreamOwner,
                               int bufferSize, int level) {
  if (bufferSize <= 0) throw std::invalid_argument("GZipCompress: buffer size must be positive");
  if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION)
    throw std::invalid_argument("GZipCompress: level must be -1 or 0 to 9");
  Deflater deflater;
  z_stream& zs = deflater.zs;
  if (int code = deflateInit2(&zs, level, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY); code != Z_OK)
    Fail("GZipCompress", zs, code);
  std::vector<unsigned char> inBuffer(static_cast<std::size_t>(bufferSize));
  std::vector<unsigned char> outBuffer(static_cast<std::size_t>(bufferSize));
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    std::size_t n = ReadSome(inStream, inBuffer);
    flush = inStream.eof() ? Z_FINISH : Z_NO_FLUSH;
    zs.next_in = inBuffer.data();
    zs.avail_in = static_cast<uInt>(n);
    Drain(zs, outBuffer, outStream, [&] { deflate(&zs, flush); });
  }
  if (isStreamOwner) Release(inStream, outStream);
}

void GZipUtility::GZipDecompress(std::istream& inStream, std::ostream& outStream, bool isStreamOwner) {
  Inflater inflater;
  z_stream& zs = inflater.zs;
  if (int code = inflateInit2(&zs, kGzipWindow); code != Z_OK) Fail("GZipDecompress", zs, code);
  std::vector<unsigned char> inBuffer(kDecompressBuffer);
  std::vector<unsigned char> outBuffer(kDecompressBuffer);
  bool inMember = false;  // a member has started and not yet reached its end
  for (;;) {
    std::size_t n = ReadSome(inStream, inBuffer);
    if (n == 0) break;
    zs.next_in = inBuffer.data();
    zs.avail_in = static_cast<uInt>(n);
    while (zs.avail_in > 0) {
      inMember = true;
      int code = Z_OK;
      Drain(zs, outBuffer, outStream, [&] {
        code = inflate(&zs, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) Fail("GZipDecompress", zs, code);
      });
      if (code == Z_STREAM_END) {  // another member may follow (RFC 1952 allows several)
        inMember = false;
        inflateReset(&zs);
      }
    }
  }
  if (inMember) throw std::runtime_error("GZipDecompress: truncated gzip stream");
  if (isStreamOwner) Release(inStream, outStream);
}

}  // namespace Runtime
