#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Runtime {

// A translation as a catalogue found it: its bytes in place in the mapped file when they are
// well-formed UTF-8 (valid as long as the catalogue), else decoded into a copy of its own, so a
// look-up copies nothing unless the text needs decoding.
class MoTranslation {
 public:
  static MoTranslation InPlace(std::string_view bytes) { return MoTranslation(bytes, {}, false); }
  static MoTranslation Decoded(std::string text) { return MoTranslation({}, std::move(text), true); }

  std::string_view view() const { return decoded_ ? std::string_view(copy_) : inPlace_; }
  operator std::string_view() const { return view(); }
  std::string TakeString() && { return decoded_ ? std::move(copy_) : std::string(inPlace_); }

  friend bool operator==(const MoTranslation& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const MoTranslation& text) { return out << text.view(); }

 private:
  MoTranslation(std::string_view inPlace, std::string copy, bool decoded)
      : inPlace_(inPlace), copy_(std::move(copy)), decoded_(decoded) {}

  std::string_view inPlace_;
  std::string copy_;
  bool decoded_;
};

}  // namespace Runtime
