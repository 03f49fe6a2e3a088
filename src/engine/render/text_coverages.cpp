#include "engine/render/text_coverages.h"

namespace engine::render {

bool TextCoverages::Key::Matches(const TextSettings& s) const {
  return text == s.text && font == s.font && pixelSize == s.pixelSize && style == s.style &&
         alignment == s.alignment && horizontalOverflow == s.horizontalOverflow &&
         verticalOverflow == s.verticalOverflow && lineSpacing == s.lineSpacing && width == s.width &&
         height == s.height && richText == s.richText;
}

void TextCoverages::Key::Take(const TextSettings& s) {
  text.assign(s.text);
  font = s.font;
  pixelSize = s.pixelSize;
  style = s.style;
  alignment = s.alignment;
  horizontalOverflow = s.horizontalOverflow;
  verticalOverflow = s.verticalOverflow;
  lineSpacing = s.lineSpacing;
  width = s.width;
  height = s.height;
  richText = s.richText;
}

const TextCoverages::Entry& TextCoverages::Get(const Text& text, float pixelsPerUnit) {
  TextSettings settings = text.LayoutSettings(pixelsPerUnit);
  auto [cached, first] = entries_.try_emplace(text.instanceId());
  if (first || !cached->second.key.Matches(settings)) {
    cached->second.key.Take(settings);
    cached->second.entry = {RasterizeText(settings), ++versions_};
  }
  return cached->second.entry;
}

const TextCoverages::Entry* TextCoverages::Find(int textId) const {
  auto found = entries_.find(textId);
  return found == entries_.end() ? nullptr : &found->second.entry;
}

}  // namespace engine::render
