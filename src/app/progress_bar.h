#pragma once

#include <cstdio>
#include <string>

namespace app {

// A live progress bar with a text line, redrawn in place on a terminal:
//   [##########..........]  50% Downloading...50.0% (512/1024 KB) (256 KB/s)
// Log lines written meanwhile go through Print, which clears the bar first and redraws it after.
class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* out, int width = 30) : out_(out), width_(width) {}
  ~ProgressBar() { Finish(); }

  void Show(float value, const std::string& text);
  // The text line alone, while the scene shows no bar.
  void ShowText(const std::string& text) { Show(kNoBar, text); }
  void Print(std::string_view line);
  // Leaves the last bar on its own line.
  void Finish();

  // A value of kNoBar renders the text alone.
  static std::string Render(float value, const std::string& text, int width);
  static constexpr float kNoBar = -2;

 private:
  void Draw();
  void Erase();

  std::FILE* out_;
  int width_;
  bool shown_ = false;  // drawn on the terminal right now
  bool inUse_ = false;  // shown since the last Finish: redrawn after a log line
  float value_ = 0;
  std::string text_;
};

}  // namespace app
