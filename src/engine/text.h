#pragma once

#include <memory>
#include <string>

#include "engine/font/font_style.h"
#include "engine/font/text_anchor.h"
#include "engine/font/text_layout.h"
#include "engine/graphic.h"

namespace engine {

class Font;

// A text control: the text it shows (UTF-8), drawn with the graphic's colour in its font, laid out
// in its rectangle. A change to what it shows marks its vertices dirty.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  // Its own font, else the default one (Font::Default()).
  Font& font() const;
  // Shares the font; null gives the text back the default one.
  void setFont(Font* font);
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode mode);
  float lineSpacing() const { return lineSpacing_; }
  // Whether style markup in the text is read as style, not drawn (on by default).
  bool supportRichText() const { return supportRichText_; }
  void setSupportRichText(bool value);
  void setLineSpacing(float spacing);

  // Its rectangle's size in its own space (empty without an object).
  Vector2 rectSize() const;
  // How it is laid out at `pixelsPerUnit` pixels per unit of its rectangle's space.
  TextSettings LayoutSettings(float pixelsPerUnit) const;
  // The width its widest line takes unwrapped, in its rectangle's units.
  float preferredWidth() const;

 private:
  template <class V>
  void Change(V& field, V value);

  std::string text_;
  int fontSize_ = 14;
  std::shared_ptr<Font> font_;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool supportRichText_ = true;
};

}  // namespace engine
