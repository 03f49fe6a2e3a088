#pragma once

#include <string>
#include <utility>

#include "engine/engine_object.h"

namespace engine {

class AssetBundle;
class AssetStore;

// An engine object read from an asset bundle: a text, a template, a texture, the bundle manifest.
// Its name is the entry's path inside its bundle. An asset is owned by its bundle, or by the
// engine once the bundle was unloaded without its objects; it is destroyed (every Ref to it then
// reads as absent) when its bundle is unloaded with its objects, by AssetStore::UnloadUnusedAssets,
// or when the engine ends.
class Asset : public Object {
 public:
  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }

 protected:
  explicit Asset(std::string name) : name_(std::move(name)) {}

 private:
  friend class AssetBundle;
  friend class AssetStore;
  void DestroyAsset() { MarkDestroyed(); }

  std::string name_;
};

}  // namespace engine
