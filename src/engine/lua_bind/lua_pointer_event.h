/*
 * Names the PointerEventData members that the record conversion copies between a Lua table and the
 * C++ struct.
 */
#pragma once

#include <tuple>

#include "engine/lua_bind/lua_record.h"
#include "engine/ui/pointer_event_data.h"

// A pointer event's data reaches Lua as a table of its fields, a copy.
namespace engine {

template <>
struct ValueConvert<PointerEventData> : LuaRecordConvert<PointerEventData> {
  // ToLua and FromLua both walk this tuple, so a member left out of it is neither given to Lua nor
  // read back. Each string is the key in the Lua table.
  static auto Fields() {
    using P = PointerEventData;
    return std::tuple{LuaField("pointerId", &P::pointerId),
                      LuaField("position", &P::position),
                      LuaField("pressPosition", &P::pressPosition),
                      LuaField("delta", &P::delta),
                      LuaField("scrollDelta", &P::scrollDelta),
                      LuaField("dragging", &P::dragging),
                      LuaField("pointerPress", &P::pointerPress),
                      LuaField("pointerDrag", &P::pointerDrag),
                      LuaField("pointerCurrentRaycast", &P::pointerCurrentRaycast)};
  }
};

}  // namespace engine
