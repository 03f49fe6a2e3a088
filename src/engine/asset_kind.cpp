#include "engine/asset_kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/asset_bundle_manifest.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

constexpr std::array<std::pair<AssetKind, std::string_view>, 4> kNames{{
    {AssetKind::Text, "engine.TextAsset"},
    {AssetKind::Template, "engine.TemplateAsset"},
    {AssetKind::Texture, "engine.Texture2D"},
    {AssetKind::Manifest, "engine.AssetBundleManifest"},
}};

std::string LowerExtension(std::string_view path) {
  auto slash = path.rfind('/');
  auto file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = file.rfind('.');
  std::string extension(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  throw std::logic_error("an asset kind without a name");
}

std::optional<AssetKind> AssetKindNamed(std::string_view name) {
  for (const auto& [kind, n] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}

const Type& AssetKindType(AssetKind kind) {
  const auto* type = TypeRegistry::Instance().Find(AssetKindName(kind));
  if (!type) throw std::logic_error("the asset types are not registered");
  return *type;
}

AssetKind AssetKindOfFile(std::string_view path) {
  auto extension = LowerExtension(path);
  if (extension == ".json") return AssetKind::Template;
  if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return AssetKind::Texture;
  return AssetKind::Text;
}

std::optional<AssetKind> LoadedKind(AssetKind stored, const Type& requested) {
  if (AssetKindType(stored).IsA(requested)) return stored;
  if (&requested == &AssetKindType(AssetKind::Text)) return AssetKind::Text;
  return std::nullopt;
}

}  // namespace engine
