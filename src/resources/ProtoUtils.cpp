/*
 * Fetches a protocol file from disk or from the proto bundle, depending on the load mode, and
 * hands either content to ReadScriptText with the same DecryptOnly form.
 */
#include "resources/ProtoUtils.h"

#include <filesystem>
#include <stdexcept>

#include "boot/AppConfiguration.h"
#include "engine/text_asset.h"
#include "engine/type_registry.h"
#include "lua/host/ScriptReader.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"

namespace Runtime {
std::string ProtoUtils::LoadProtoFile(const std::string& fileName) {
  if (AppConfiguration::Instance().LoadMode() == ResLoadMode::Local) {
    auto bytes = ResourceModule::ReadAllBytes2((std::filesystem::path("Assets/Proto/") / fileName).string());
    if (!bytes) return ReadScriptText(std::nullopt, UnsignedScriptForm::DecryptOnly);
    return ReadScriptText(ByteView(*bytes), UnsignedScriptForm::DecryptOnly);
  }
  auto asset = AssetBundleManager::LoadAsset(ResType::ProtoRes, fileName,
                                             *engine::TypeRegistry::Instance().Of<engine::TextAsset>());
  // The cast gives null both for a missing asset and for one of another class, so both end in the
  // exception below. The asset reference stays in scope while its bytes are decoded.
  auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
  if (!text)
    throw std::runtime_error("LoadProtoFile: " + GetBundleName(ResType::ProtoRes) + " holds no " + fileName);
  return ReadScriptText(ViewOf(text->bytes()), UnsignedScriptForm::DecryptOnly);
}

}  // namespace Runtime
