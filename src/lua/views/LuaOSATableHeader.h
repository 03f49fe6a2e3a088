#pragma once

#include <optional>
#include <string>

#include "engine/recycle_scroll/table_columns.h"
#include "engine/recycle_scroll/table_value.h"

namespace Runtime {

// A column of a Lua-driven table. The display name follows the name whenever the name changes; a
// display name set directly stays until the name changes again (setting the same name keeps it).
class LuaOSATableHeader {
 public:
  LuaOSATableHeader(std::string name, engine::TableValueType valueType,
                    std::optional<std::string> enumValueType = std::nullopt);

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& DisplayName() const { return displayName_; }
  void SetDisplayName(std::string displayName) { displayName_ = std::move(displayName); }

  engine::TableValueType ValueType;
  // The enumeration's name, for ENUMERATION columns.
  std::optional<std::string> EnumValueType;

  // The column as the kit's table takes it.
  engine::ColumnInfo Info() const;

 private:
  std::string name_, displayName_;
};

}  // namespace Runtime
