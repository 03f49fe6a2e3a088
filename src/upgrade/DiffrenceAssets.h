#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "upgrade/AssetObj.h"

namespace Runtime {

// The remote assets that differ from the local manifest, and their total size.
class DiffrenceAssets {
 public:
  // Takes one differing remote asset. A name listed twice keeps one map entry; both sizes count.
  void Add(const AssetObj& asset);
  // Sets kb, mb and the size text from the running total; the text stays absent for a total of 0
  // or less.
  void Finish();

  std::int64_t totalBytes() const { return total_; }
  float kb() const { return kb_; }
  void kb(float value) { kb_ = value; }
  float mb() const { return mb_; }
  void mb(float value) { mb_ = value; }

  std::vector<AssetObj> assets;
  std::map<std::string, bool> assetDic;
  // A whole number followed by "MB" or "KB", rounded up: "3MB", "512KB".
  std::optional<std::string> size;

 private:
  std::int64_t total_ = 0;
  float kb_ = 0;
  float mb_ = 0;
};

}  // namespace Runtime
