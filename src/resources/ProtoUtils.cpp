#include "resources/ProtoUtils.h"

#include <filesystem>
#include <stdexcept>

#include "boot/AppConfiguration.h"
#include "engine/text_asset.h"
#include "engine/type_registry.h"
#include "lua/host/CryptUtil.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"

namespace Runtime {
std::string ProtoUtils::LoadProtoFile(const std::string& fileName) {
  if (AppConfiguration::Instance().LoadMode() == ResLoadMode::Local) {
    auto bytes = ResourceModule::ReadAllBytes2((std::filesystem::path("Assets/Proto/") / fileName).string());
    if (!bytes) return CryptUtil::Decode(std::nullopt);
    return CryptUtil::Decode(ByteView(*bytes));
  }
  auto asset = AssetBundleManager::LoadAsset(ResType::ProtoRes, fileName,
                                             *engine::TypeRegistry::Instance().Of<engine::TextAsset>());
  auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
  if (!text)
    throw std::runtime_error("LoadProtoFile: " + GetBundleName(ResType::ProtoRes) + " holds no " + fileName);
  return CryptUtil::Decode(ViewOf(text->bytes()));
}

}  // namespace Runtime
