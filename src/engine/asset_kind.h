#pragma once

#include <optional>
#include <string_view>

namespace engine {

class Type;

// What a bundle entry is stored as, which decides how it loads.
enum class AssetKind { Text, Template, Texture, Manifest };

// The kind's registered type name ("engine.TextAsset", "engine.TemplateAsset", "engine.Texture2D",
// "engine.AssetBundleManifest"), as a bundle's index stores it.
std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindNamed(std::string_view name);
const Type& AssetKindType(AssetKind kind);

// How a publisher's file is packed: ".json" a template; ".png", ".jpg", ".jpeg" (any case) a
// texture; anything else text.
AssetKind AssetKindOfFile(std::string_view path);

// What an entry stored as `stored` loads as when `requested` is asked for: its own kind when that
// is a `requested` (Object and Asset take any), text when the text asset is asked for (every entry
// is one), else nothing.
std::optional<AssetKind> LoadedKind(AssetKind stored, const Type& requested);

}  // namespace engine
