#pragma once

#include <string>

// The system clipboard's text. The headless engine has no clipboard of its own, so the text is
// kept here for the run.
class SystemClipboard {
 public:
  static void SetText(const std::string& text);
  static std::string Text();
};
