#pragma once

#include <cstdio>
#include <string>

namespace app {

// A live progress bar with a text line, redrawn in place on a terminal and cut to its width:
//   [##########..........] Downloading...50.0% (512/1024 KB) (256 KB/s)
// The bar's own percentage shows only when the text carries none. Log lines written meanwhile go
// through Print, which clears the bar first and redraws it after.
class ProgressBar {
 public:
  // `columns` 0: the terminal's width, asked at each draw (COLUMNS, else 80, when `out` is no terminal).
  explicit ProgressBar(std::FILE* out, int columns = 0) : out_(out), columns_(columns) {}
  ~ProgressBar() { Finish(false); }

  void Show(float value, const std::string& text);
  // The text line alone, while the scene shows no bar.
  void ShowText(const std::string& text) { Show(kNoBar, text); }
  void Print(std::string_view line);
  // Leaves the last bar on its own line; `completed` draws it full first.
  void Finish(bool completed);

  // The line for a terminal `columns` wide (0: any width), colour tags dropped; a value of kNoBar
  // renders the text alone.
  static std::string Render(float value, const std::string& text, int columns);
  static constexpr float kNoBar = -2;

  // Whether a bar belongs on `out`: a terminal that is not TERM=dumb.
  static bool Wanted(std::FILE* out);

 private:
  void Draw();
  void Erase();
  int Columns() const;

  std::FILE* out_;
  int columns_;
  bool shown_ = false;  // drawn on the terminal right now
  bool inUse_ = false;  // shown since the last Finish: redrawn after a log line
  float value_ = 0;
  std::string text_;
};

}  // namespace app
