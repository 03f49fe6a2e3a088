#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/asset_kind.h"
#include "engine/dependency_table.h"
#include "engine/image_decode.h"

namespace engine {

class Asset;

// An entry's bytes made ready to become an asset of its kind: the text's bytes, the template's
// tree, the image's pixels, the manifest's table. Decoding is plain work that any thread may do
// (an asynchronous load does it on a worker); making the asset is the main thread's.
using AssetData =
    std::variant<std::shared_ptr<const std::string>, nlohmann::json, DecodedImage, DependencyTable>;

// Throws a std::exception saying why the bytes are not an asset of that kind: a template that is
// not a JSON object, an image stb cannot read, a manifest with a bad name or a cycle.
AssetData DecodeAsset(AssetKind kind, std::shared_ptr<const std::string> bytes);
std::shared_ptr<Asset> MakeAsset(std::string name, AssetData data);

}  // namespace engine
