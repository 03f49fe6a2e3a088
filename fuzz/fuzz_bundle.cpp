// Asset bundles and the manifest bundle, made from memory as the loaders make them, and every
// asset loaded both as its own kind (text, template, texture, manifest) and as text.
#include "engine/asset.h"
#include "engine/asset_bundle.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/text_asset.h"
#include "fuzz_engine.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  auto bundle = engine::AssetBundle::LoadFromMemory(fuzz::Text(data, size), "input.unity3d");
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) {
    (void)bundle->LoadAsset<engine::Asset>(name);
    (void)bundle->LoadAsset<engine::TextAsset>(name);
  }
  if (auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName))
    for (const auto& name : manifest->GetAllAssetBundles()) (void)manifest->GetAllDependencies(name);
  bundle->Unload(true);
  fuzz::RunFrame();
  return 0;
}
