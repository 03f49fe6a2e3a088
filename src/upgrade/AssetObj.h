#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Runtime {

// One file of a version manifest.
struct AssetObj {
  std::string name;       // the file name (for an upgrade pack, the pack's name)
  std::uint32_t crc = 0;  // CRC-32 of the file; 0 means the file's CRC is not checked
  std::int64_t size = 0;  // bytes

  // Reads one element of a manifest's "assets"; absent members keep their defaults. Throws
  // std::invalid_argument, naming the element by `where`, when a member has the wrong type.
  static AssetObj FromJson(const nlohmann::json& json, const std::string& where);
  nlohmann::ordered_json ToJson() const;

  friend bool operator==(const AssetObj&, const AssetObj&) = default;
};

}  // namespace Runtime
