#include "engine/asset_decode.h"

#include <stdexcept>

#include "engine/asset_bundle_manifest.h"
#include "engine/json_parse.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"

namespace engine {
namespace {

nlohmann::json DecodeTemplate(const std::string& text) {
  nlohmann::json tree;
  try {
    tree = ParseJson(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  if (!tree.is_object()) throw std::runtime_error("a template must be a JSON object");
  return tree;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

AssetData DecodeAsset(AssetKind kind, std::shared_ptr<const std::string> bytes) {
  switch (kind) {
    case AssetKind::Template:
      return DecodeTemplate(*bytes);
    case AssetKind::Texture:
      return DecodeImage(*bytes);
    case AssetKind::Manifest:
      return ParseDependencyTable(*bytes);
    case AssetKind::Text:
      break;
  }
  return bytes;
}

std::shared_ptr<Asset> MakeAsset(std::string name, AssetData data) {
  return std::visit(Overloaded{
                        [&](std::shared_ptr<const std::string>& bytes) -> std::shared_ptr<Asset> {
                          return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
                        },
                        [&](nlohmann::json& tree) -> std::shared_ptr<Asset> {
                          return std::make_shared<TemplateAsset>(std::move(name), std::move(tree));
                        },
                        [&](DecodedImage& image) -> std::shared_ptr<Asset> {
                          return std::make_shared<Texture2D>(std::move(name), std::move(image));
                        },
                        [&](DependencyTable& table) -> std::shared_ptr<Asset> {
                          return std::make_shared<AssetBundleManifest>(std::move(name), std::move(table));
                        },
                    },
                    data);
}

}  // namespace engine
