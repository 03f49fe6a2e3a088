#include "app/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/terminal_text.h"

namespace app {
namespace {

constexpr int kFallbackColumns = 80;

std::string Bar(float value, int width) {
  value = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
  int filled = static_cast<int>(std::lround(value * static_cast<float>(width)));
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(width - filled), '.') + "]";
}

std::string Percent(float value) {
  value = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::floor(value * 100)));
  return percent;
}

}  // namespace

std::string ProgressBar::Render(float value, const std::string& text, int columns) {
  std::string plain = WithoutColourTags(text);
  // The last column stays free: a terminal wraps a line that fills it.
  const int room = columns > 0 ? columns - 1 : 1 << 20;
  if (value == kNoBar) return CutToColumns(plain, room);
  const int barWidth = std::clamp(room / 4, 4, 30);
  std::string line = Bar(value, barWidth) + " ";
  if (plain.find('%') == std::string::npos) line += Percent(value) + " ";
  if (static_cast<int>(line.size()) + 4 > room) return CutToColumns(plain, room);
  return line + CutToColumns(plain, room - static_cast<int>(line.size()));
}

bool ProgressBar::Wanted(std::FILE* out) {
  const char* term = std::getenv("TERM");
  return isatty(fileno(out)) && !(term && std::strcmp(term, "dumb") == 0);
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

void ProgressBar::Finish(bool completed) {
  if (completed && shown_ && value_ != kNoBar) {
    value_ = 1;
    Draw();
  }
  inUse_ = false;
  if (!shown_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  shown_ = false;
}

int ProgressBar::Columns() const {
  if (columns_ > 0) return columns_;
  winsize size{};
  if (ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS"); columns && std::atoi(columns) > 0)
    return std::atoi(columns);
  return kFallbackColumns;
}

void ProgressBar::Draw() {
  std::fprintf(out_, "\r\033[K%s", Render(value_, text_, Columns()).c_str());
  std::fflush(out_);
  shown_ = true;
}

void ProgressBar::Erase() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  shown_ = false;
}

}  // namespace app
