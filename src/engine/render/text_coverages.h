#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/font/text_raster.h"
#include "engine/text.h"

namespace engine::render {

// The coverage of each text as last rasterized, made again only when what lays it out changed.
class TextCoverages {
 public:
  struct Entry {
    TextCoverage coverage;
    std::uint64_t version = 0;  // counts the rasterizations, so a draw list sees a new one
  };
  const Entry& Get(const Text& text, float pixelsPerUnit);
  // Null when the text was never rasterized.
  const Entry* Find(int textId) const;
  // Forgets every text but those `keep` names.
  template <class Keep>
  void Prune(Keep&& keep) {
    for (auto it = entries_.begin(); it != entries_.end();)
      it = keep(it->first) ? std::next(it) : entries_.erase(it);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  // The settings last rasterized with their own copy of the text (the caller's view is gone by
  // the next frame), to compare with the next frame's.
  struct Key {
    std::string text;
    TextSettings settings;  // its text left empty: `text` holds it
    bool Matches(const TextSettings& other) const;
    void Take(const TextSettings& other);
  };
  struct Cached {
    Key key;
    Entry entry;
  };
  std::unordered_map<int, Cached> entries_;
  std::uint64_t versions_ = 0;
};

}  // namespace engine::render
