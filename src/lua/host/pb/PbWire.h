#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace luapb {

// The protocol-buffers wire format: tags, varints, fixed-width little-endian values.
enum WireType : uint32_t {
  kVarint = 0,
  kFixed64 = 1,
  kLength = 2,
  kStartGroup = 3,
  kEndGroup = 4,
  kFixed32 = 5
};

inline uint64_t ZigZag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
inline int64_t UnZigZag(uint64_t value) {
  return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

inline int VarintTo(char* out, uint64_t value) {
  int n = 0;
  while (value >= 0x80) {
    out[n++] = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  out[n++] = static_cast<char>(value);
  return n;
}

inline void PutVarint(std::string& out, uint64_t value) {
  char bytes[10];
  out.append(bytes, static_cast<size_t>(VarintTo(bytes, value)));
}

inline void PutTag(std::string& out, int number, WireType wire) {
  PutVarint(out, (static_cast<uint64_t>(number) << 3) | wire);
}

template <class T>
void PutFixed(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // little-endian hosts only, as every target of the app
  out.append(bytes, sizeof(T));
}

// Reads from a byte range; every read checks the end. A failed read leaves `error` set and
// returns zero, so callers test error once after a step.
struct WireReader {
  const char* p;
  const char* end;
  const char* error = nullptr;

  bool AtEnd() const { return p >= end; }
  void Fail(const char* why) {
    if (!error) error = why;
    p = end;
  }

  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p >= end) return Fail("truncated varint"), 0;
      const auto byte = static_cast<uint8_t>(*p++);
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return value;
    }
    return Fail("varint longer than 10 bytes"), 0;
  }

  template <class T>
  T Fixed() {
    T value{};
    if (end - p < static_cast<std::ptrdiff_t>(sizeof(T))) return Fail("truncated fixed-width value"), value;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return value;
  }

  // A length-delimited payload.
  std::string_view Bytes() {
    const uint64_t size = Varint();
    if (error) return {};
    if (size > static_cast<uint64_t>(end - p))
      return Fail("length beyond the end of the data"), std::string_view();
    std::string_view bytes(p, static_cast<size_t>(size));
    p += size;
    return bytes;
  }
};

}  // namespace luapb
