/*
 * Converts one manifest entry between JSON and AssetObj. Reading checks type and range before each
 * value is stored, so a bad number throws instead of being wrapped or cut to fit.
 */
#include "upgrade/AssetObj.h"

#include <limits>
#include <stdexcept>

namespace Runtime {
namespace {

using nlohmann::json;

// The JSON library keeps signed and unsigned integers apart, so each kind is compared in its own
// type. Fractional numbers such as 5.0 are refused.
bool InRange(const json& value, std::int64_t low, std::uint64_t high) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= high;
  if (!value.is_number_integer()) return false;
  auto number = value.get<std::int64_t>();
  // The cast to unsigned happens only once the number is known not to be negative; -1 would
  // otherwise become a huge value.
  return number >= low && (number < 0 || static_cast<std::uint64_t>(number) <= high);
}

// Absent members leave `field` as it is.
template <typename T>
void ReadInteger(const json& asset, const char* key, T& field, const std::string& where) {
  auto member = asset.find(key);
  if (member == asset.end()) return;
  // The limits follow the field's type: a crc of -1 fails against a low of 0, while a size of -1
  // passes.
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  if (!InRange(*member, low, high))
    throw std::invalid_argument(where + ": \"" + key + "\" must be an integer from " + std::to_string(low) +
                                " to " + std::to_string(high));
  field = member->template get<T>();
}

}  // namespace

AssetObj AssetObj::FromJson(const json& json, const std::string& where) {
  if (!json.is_object()) throw std::invalid_argument(where + " must be an object");
  AssetObj asset;
  if (auto name = json.find("name"); name != json.end()) {
    if (!name->is_string()) throw std::invalid_argument(where + ": \"name\" must be a text");
    asset.name = name->get<std::string>();
  }
  ReadInteger(json, "crc", asset.crc, where);
  ReadInteger(json, "size", asset.size, where);
  return asset;
}

nlohmann::ordered_json AssetObj::ToJson() const {
  return nlohmann::ordered_json{{"name", name}, {"crc", crc}, {"size", size}};
}

}  // namespace Runtime
