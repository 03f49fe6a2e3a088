#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_kind.h"

namespace engine {

// A bundle file is a zip archive whose entry "cardshell-bundle.json", the index that BundleWriter
// writes, names the bundle and gives each asset's entry and kind:
//
//   {"format": 1, "bundle": "login_res.unity3d",
//    "assets": {"ui/login.json": "engine.TemplateAsset", "ui/bg.png": "engine.Texture2D"}}
//
// Any other zip is not a bundle. Entries the index does not list are not assets.
inline constexpr std::string_view kBundleIndexEntry = "cardshell-bundle.json";
inline constexpr int kBundleFormat = 1;
// The most a bundle's assets may hold once inflated, and its index alone.
inline constexpr std::uint64_t kMaxBundleBytes = 1ull << 30;
inline constexpr std::uint64_t kMaxBundleIndexBytes = 16ull << 20;

struct BundleEntry {
  AssetKind kind = AssetKind::Text;
  std::shared_ptr<const std::string> bytes;  // inflated
};

// What a bundle holds: its name and every asset's inflated bytes. Read whole, so that a damaged
// archive fails when the bundle is made rather than at some later asset; once read it is
// immutable, and any thread may read it.
class BundleContent {
 public:
  using Entries = std::map<std::string, BundleEntry, std::less<>>;

  // Throws std::runtime_error "LABEL: why" for bytes that are not a zip archive, a zip that is not
  // a bundle, a damaged or truncated archive, an entry whose data is not the size it declares or
  // fails its CRC, and an index that is wrong (a missing entry, an unknown kind, a bad name).
  // Inflated sizes are bounded by what the entries declare, and those by kMaxBundleBytes.
  static BundleContent Read(std::string bytes, std::string_view label);

  // The bundle's own name, as its index gives it ("login_res.unity3d").
  const std::string& name() const { return name_; }
  // By entry path, in path order.
  const Entries& entries() const { return entries_; }

  // The entries a name may stand for, best first: the entry of that exact path ("ui/login.json"),
  // then, in path order, those whose file name without its last extension is that name ("login";
  // "main.lua" for "scripts/main.lua.bytes"). Case counts. A load takes the first of the asked
  // type, so an ambiguous short name picks the first such entry in path order.
  std::vector<const Entries::value_type*> Find(std::string_view name) const;

 private:
  std::string name_;
  Entries entries_;
  std::map<std::string, std::vector<std::string>, std::less<>> pathsByShortName_;
};

}  // namespace engine
