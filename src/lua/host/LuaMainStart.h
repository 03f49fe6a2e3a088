#pragma once

#include <optional>

#include "resources/Bytes.h"

namespace Runtime {

// Starts the entry script: a LuaBehaviour on the new, not kept, object "LuaMain", given the
// script's text before the object wakes. A script that cannot be read (a protection error,
// thrown on) or fails at creation is reported as the game failing to start.
void StartLuaMain(const std::optional<Bytes>& storedScript);

}  // namespace Runtime
