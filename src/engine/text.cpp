#include "engine/text.h"

#include <algorithm>
#include <cmath>

#include "engine/font/checked_enum.h"
#include "engine/font/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

template <class V>
void Text::Change(V& field, V value) {
  if (field == value) return;
  field = std::move(value);
  SetVerticesDirty();
}

void Text::setText(std::string text) { Change(text_, std::move(text)); }
void Text::setFontSize(int size) { Change(fontSize_, size); }
void Text::setFontStyle(FontStyle style) { Change(fontStyle_, CheckedEnum(style, 4, "font style")); }
void Text::setAlignment(TextAnchor alignment) {
  Change(alignment_, CheckedEnum(alignment, 9, "text anchor"));
}
void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
  Change(horizontalOverflow_, CheckedEnum(mode, 2, "horizontal wrap mode"));
}
void Text::setVerticalOverflow(VerticalWrapMode mode) {
  Change(verticalOverflow_, CheckedEnum(mode, 2, "vertical wrap mode"));
}
void Text::setLineSpacing(float spacing) { Change(lineSpacing_, spacing); }
void Text::setSupportRichText(bool value) { Change(supportRichText_, value); }

Font& Text::font() const { return IsAlive(font_.get()) ? *font_ : Font::Default(); }

void Text::setFont(Font* font) {
  std::shared_ptr<Font> shared = font ? SharedFrom(*font) : nullptr;
  Change(font_, std::move(shared));
}

Vector2 Text::rectSize() const {
  auto object = gameObject();
  if (!object) return {};
  Rect rect = WorldFrameOf(*object).rect;
  return {rect.width, rect.height};
}

TextSettings Text::LayoutSettings(float pixelsPerUnit) const {
  Vector2 size = rectSize();
  TextSettings settings;
  settings.text = text_;
  settings.font = &font();
  settings.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * pixelsPerUnit));
  settings.style = fontStyle_;
  settings.alignment = alignment_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = supportRichText_;
  settings.width = size.x * pixelsPerUnit;
  settings.height = size.y * pixelsPerUnit;
  return settings;
}

float Text::preferredWidth() const {
  TextSettings settings = LayoutSettings(1);
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  int widest = 0;
  for (const auto& line : BreakLines(settings)) widest = std::max(widest, line.width);
  return static_cast<float>(widest);
}

}  // namespace engine
