#include "upgrade/DiffrenceAssets.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Runtime {
namespace {

// Sizes come from the network: a sum past the 64-bit range stops at its end instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void DiffrenceAssets::Add(const AssetObj& asset) {
  assets.push_back(asset);
  assetDic[asset.name] = true;
  total_ = SaturatingAdd(total_, asset.size);
}

void DiffrenceAssets::Finish() {
  if (total_ <= 0) return;
  constexpr float kPerKibi = 0.0009765625f;
  kb_ = static_cast<float>(total_) * kPerKibi;
  mb_ = kb_ * kPerKibi;
  auto whole = [](float value) { return static_cast<long long>(std::ceil(value)); };
  size = mb_ >= 1 ? fmt::format("{}MB", whole(mb_)) : fmt::format("{}KB", whole(kb_));
}

}  // namespace Runtime
