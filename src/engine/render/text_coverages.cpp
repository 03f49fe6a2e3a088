#include "engine/render/text_coverages.h"

namespace engine::render {

bool TextCoverages::Key::Matches(const TextSettings& other) const {
  TextSettings rest = other;
  rest.text = {};
  return text == other.text && settings == rest;
}

void TextCoverages::Key::Take(const TextSettings& other) {
  text.assign(other.text);
  settings = other;
  settings.text = {};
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
