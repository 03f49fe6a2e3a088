#include "engine/render/sprite_textures.h"

namespace engine::render {

void SpriteTextures::Refresh(const AssetStore& store) {
  std::vector<Ref<AssetBundle>> bundles = store.bundles();
  if (bundles == bundles_) return;
  bundles_ = std::move(bundles);
  found_.clear();
}

const Texture2D* SpriteTextures::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  Found& found = found_[name];
  if (found.looked) return found.texture.get();
  found.looked = true;
  for (const Ref<AssetBundle>& bundle : bundles_) {
    if (!bundle || !bundle->Contains(name)) continue;
    if (auto texture = bundle->LoadAsset<Texture2D>(name)) {
      found.texture = texture;
      break;
    }
  }
  return found.texture.get();
}

}  // namespace engine::render
