/*
 * Keeps a column's name and display name in step and packs them with the value type for the kit's
 * table.
 */
#include "lua/views/LuaOSATableHeader.h"

namespace Runtime {

// name_ is copied before displayName_ takes the string by move; this relies on name_ being
// declared first.
LuaOSATableHeader::LuaOSATableHeader(std::string name, engine::TableValueType valueType,
                                     std::optional<std::string> enumValueType)
    : ValueType(valueType),
      EnumValueType(std::move(enumValueType)),
      name_(name),
      displayName_(std::move(name)) {}

void LuaOSATableHeader::SetName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  displayName_ = name_;
}

engine::ColumnInfo LuaOSATableHeader::Info() const {
  return {name_, displayName_, ValueType, EnumValueType.value_or("")};
}

}  // namespace Runtime
