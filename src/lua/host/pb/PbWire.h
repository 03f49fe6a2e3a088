#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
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

inline int VarintSize(uint64_t value) {
  int n = 1;
  for (; value >= 0x80; value >>= 7) ++n;
  return n;
}

// Wire bytes written in place: one buffer, grown by doubling, that starts as room of its own so
// that a usual message costs no allocation; every write first makes sure of its room.
class WireWriter {
 public:
  WireWriter() = default;
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  const char* Data() const { return begin_; }
  size_t Size() const { return static_cast<size_t>(p_ - begin_); }
  // Takes back what was written after `size`.
  void Truncate(size_t size) { p_ = begin_ + size; }

  void Byte(char c) {
    Room(1);
    *p_++ = c;
  }
  void Varint(uint64_t value) {
    Room(10);
    p_ += VarintTo(p_, value);
  }
  // A tag of at most 5 bytes, as a plan holds it.
  void Tag(const char (&tag)[5], uint8_t size) {
    Room(5);
    std::memcpy(p_, tag, 5);
    p_ += size;
  }
  void Bytes(const char* data, size_t size) {
    Room(size);
    if (size) std::memcpy(p_, data, size);
    p_ += size;
  }
  template <class T>
  void Fixed(T value) {
    Room(sizeof(T));
    std::memcpy(p_, &value, sizeof(T));  // little-endian hosts only, as every target of the app
    p_ += sizeof(T);
  }
  // A length-delimited part: BeginLength leaves one byte for the length, EndLength writes it,
  // moving the part along when its length needs more than one byte.
  size_t BeginLength() {
    Room(1);
    return static_cast<size_t>(p_++ - begin_);
  }
  void EndLength(size_t mark) {
    const size_t size = Size() - mark - 1;
    if (size < 0x80) {
      begin_[mark] = static_cast<char>(size);
      return;
    }
    const int extra = VarintSize(size) - 1;
    Room(static_cast<size_t>(extra));
    std::memmove(begin_ + mark + 1 + extra, begin_ + mark + 1, size);
    VarintTo(begin_ + mark, size);
    p_ += extra;
  }

 private:
  void Room(size_t size) {
    if (static_cast<size_t>(end_ - p_) < size) Grow(size);
  }
  void Grow(size_t size) {
    const size_t used = Size();
    size_t capacity = 2 * static_cast<size_t>(end_ - begin_);
    while (capacity - used < size) capacity *= 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    std::memcpy(bigger.get(), begin_, used);
    heap_ = std::move(bigger);
    begin_ = heap_.get();
    p_ = begin_ + used;
    end_ = begin_ + capacity;
  }

  char room_[1024];
  std::unique_ptr<char[]> heap_;
  char* begin_ = room_;
  char* p_ = room_;
  char* end_ = room_ + sizeof(room_);
};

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
    if (p < end && static_cast<uint8_t>(*p) < 0x80) return static_cast<uint8_t>(*p++);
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
