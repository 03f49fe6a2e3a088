#include "app/progress_bar.h"

#include <algorithm>
#include <cmath>

namespace app {

std::string ProgressBar::Render(float value, const std::string& text, int width) {
  if (value == kNoBar) return text;
  value = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
  int filled = static_cast<int>(std::lround(value * static_cast<float>(width)));
  std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(width - filled), '.') + "]";
  char percent[8];
  std::snprintf(percent, sizeof percent, "%4d%%", static_cast<int>(value * 100));
  return bar + percent + " " + text;
}

void ProgressBar::Show(float value, const std::string& text) {
  if (shown_ && value == value_ && text == text_) return;
  inUse_ = true;
  value_ = value;
  text_ = text;
  Draw();
}

void ProgressBar::Print(std::string_view line) {
  Erase();
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  if (inUse_) Draw();
}

void ProgressBar::Finish() {
  inUse_ = false;
  if (!shown_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  shown_ = false;
}

void ProgressBar::Draw() {
  std::fprintf(out_, "\r\033[K%s", Render(value_, text_, width_).c_str());
  std::fflush(out_);
  shown_ = true;
}

void ProgressBar::Erase() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  shown_ = false;
}

}  // namespace app
