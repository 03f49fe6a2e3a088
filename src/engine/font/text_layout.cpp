#include "engine/font/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/font/font.h"
#include "engine/font/rich_text.h"
#include "engine/font/utf8_decode.h"

namespace engine {
namespace {

constexpr char32_t kSpace = 0x20;
constexpr char32_t kNewLine = 0x0A;

bool IsControl(char32_t code) { return code < 0x20 || code == 0x7F; }

class LineBreaker {
 public:
  explicit LineBreaker(const TextSettings& settings)
      : settings_(settings), wrap_(settings.horizontalOverflow == HorizontalWrapMode::Wrap) {}

  std::vector<TextLine> Break() {
    std::u32string text = DecodeUtf8(settings_.text);
    if (settings_.richText) text = StripRichText(text);
    for (char32_t code : text) {
      if (code == kNewLine) {
        EndWord();
        EndLine();
      } else if (code == kSpace) {
        EndWord();
        spaces_.push_back(code);
      } else if (!IsControl(code)) {
        word_.push_back(code);
      }
    }
    EndWord();
    EndLine();
    return std::move(lines_);
  }

 private:
  int Advance(char32_t code) const {
    return settings_.font->GlyphOf(code, settings_.pixelSize, settings_.style).advance;
  }
  int Width(const std::u32string& text) const {
    int width = 0;
    for (char32_t code : text) width += Advance(code);
    return width;
  }
  bool Fits(int width) const { return !wrap_ || width <= settings_.width; }

  void EndLine() {
    line_.text += spaces_;
    line_.width += Width(spaces_);
    lines_.push_back(std::move(line_));
    line_ = {};
    spaces_.clear();
  }

  // The spaces before the word stay on its line, or go with the break when it starts a new one.
  void EndWord() {
    if (word_.empty()) return;
    int spaces = Width(spaces_);
    int word = Width(word_);
    if (!line_.text.empty() && !Fits(line_.width + spaces + word)) {
      lines_.push_back(std::move(line_));
      line_ = {};
    } else {
      line_.text += spaces_;
      line_.width += spaces;
    }
    spaces_.clear();
    for (char32_t code : word_) Place(code);
    word_.clear();
  }

  // A word wider than the line breaks where it overflows; a line always takes one character.
  void Place(char32_t code) {
    int advance = Advance(code);
    if (!line_.text.empty() && !Fits(line_.width + advance)) {
      lines_.push_back(std::move(line_));
      line_ = {};
    }
    line_.text.push_back(code);
    line_.width += advance;
  }

  const TextSettings& settings_;
  bool wrap_;
  std::vector<TextLine> lines_;
  TextLine line_;
  std::u32string spaces_;
  std::u32string word_;
};

int Round(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

// The offset of a span of `used` pixels in `available` for column or row 0, 1 or 2.
int AlignedOffset(int place, float available, int used) { return Round((available - used) * place / 2.0f); }

}  // namespace

std::vector<TextLine> BreakLines(const TextSettings& settings) {
  if (!settings.font || settings.text.empty()) return {};
  return LineBreaker(settings).Break();
}

TextLayout LayoutText(const TextSettings& settings) {
  TextLayout layout;
  layout.lines = BreakLines(settings);
  if (layout.lines.empty()) return layout;
  layout.metrics = settings.font->Metrics(settings.pixelSize, settings.style);
  const auto& metrics = layout.metrics;
  const int lineHeight = Round(static_cast<float>(metrics.lineHeight) * settings.lineSpacing);
  auto blockHeight = [&](std::size_t lines) {
    return metrics.ascender - metrics.descender + static_cast<int>(lines - 1) * lineHeight;
  };
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    while (!layout.lines.empty() && blockHeight(layout.lines.size()) > settings.height)
      layout.lines.pop_back();
    if (layout.lines.empty()) return layout;
  }
  int baseline =
      AlignedOffset(AnchorRow(settings.alignment), settings.height, blockHeight(layout.lines.size())) +
      metrics.ascender;
  for (const auto& line : layout.lines) {
    int x = AlignedOffset(AnchorColumn(settings.alignment), settings.width, line.width);
    for (char32_t code : line.text) {
      layout.glyphs.push_back({code, x, baseline});
      x += settings.font->GlyphOf(code, settings.pixelSize, settings.style).advance;
    }
    baseline += lineHeight;
  }
  return layout;
}

}  // namespace engine
