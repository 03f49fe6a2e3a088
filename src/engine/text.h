#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

// A text control: the text it shows, drawn with the graphic's colour.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace engine
