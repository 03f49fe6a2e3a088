#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Runtime {

// A translation as a catalogue found it: its bytes in place in the mapped file when they are
// well-formed UTF-8 (valid as long as the catalogue), else decoded into a copy of its own, so a
// look-up copies nothing unless the text needs decoding. Two pointers and a length: handing one
// out costs a look-up next to nothing.
class MoTranslation {
 public:
  static MoTranslation InPlace(std::string_view bytes) { return MoTranslation(bytes, nullptr); }
  static MoTranslation Decoded(std::string text) {
    auto copy = std::make_unique<std::string>(std::move(text));
    std::string_view view = *copy;
    return MoTranslation(view, std::move(copy));
  }

  std::string_view view() const { return view_; }
  operator std::string_view() const { return view(); }
  std::string TakeString() && { return copy_ ? std::move(*copy_) : std::string(view_); }

  friend bool operator==(const MoTranslation& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const MoTranslation& text) { return out << text.view(); }

 private:
  MoTranslation(std::string_view view, std::unique_ptr<std::string> copy)
      : view_(view), copy_(std::move(copy)) {}

  std::string_view view_;
  std::unique_ptr<std::string> copy_;  // what view_ shows, when the text needed decoding
};

}  // namespace Runtime
