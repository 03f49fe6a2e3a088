#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/asset_store.h"
#include "engine/ref.h"
#include "engine/texture2d.h"

namespace engine::render {

// The textures images name by their sprite, looked up in the loaded bundles once and kept until
// the set of bundles changes (or the texture is destroyed).
class SpriteTextures {
 public:
  // Once a frame, before the lookups.
  void Refresh(const AssetStore& store);
  // Null for an empty name or one no loaded bundle has as a texture.
  const Texture2D* Find(const std::string& name);

 private:
  struct Found {
    Ref<Texture2D> texture;
    bool looked = false;  // a null texture after a look is a name no bundle has
  };
  std::vector<Ref<AssetBundle>> bundles_;
  std::map<std::string, Found, std::less<>> found_;
};

}  // namespace engine::render
