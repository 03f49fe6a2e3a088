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
  void Print(std::string_view line);
  // Leaves the last bar on its own line.
  void Finish();

  static std::string Render(float value, const std::string& text, int width);

 private:
  void Draw();
  void Erase();

  std::FILE* out_;
  int width_;
  bool shown_ = false;
  float value_ = -1;
  std::string text_;
};

}  // namespace app
