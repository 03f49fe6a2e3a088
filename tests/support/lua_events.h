#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Creates the Lua environment if needed and defines the game's event handler so that every
// event is recorded; clears what was recorded before.
void RecordLuaEvents();
// What the Lua game received through on_handle_internal_event, as "name|params" lines.
std::vector<std::string> LuaEvents();

}  // namespace testsupport
