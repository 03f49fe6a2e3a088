#pragma once

#include <utility>

#include "engine/lua_bind/lua_class_builder.h"
#include "sdk/ZanuSDKOptions.h"

namespace Runtime {

// A text property of an SDK option record (a getter and a setter of one name), read and written
// from Lua as a string or nil.
template <class O>
void OptionText(engine::LuaClassBuilder<void>& cls, const char* name,
                const ZanuSDK::OptionalText& (O::*get)() const, void (O::*set)(ZanuSDK::OptionalText)) {
  cls.Accessor(
      name, [get](const O& o) { return (o.*get)(); },
      [set](O& o, ZanuSDK::OptionalText value) { (o.*set)(std::move(value)); });
}

}  // namespace Runtime
