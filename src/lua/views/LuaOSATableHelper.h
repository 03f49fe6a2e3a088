#pragma once

#include <memory>

#include "engine/recycle_scroll/tuple.h"

namespace Runtime {

// What Lua needs to build a table's rows.
class LuaOSATableHelper {
 public:
  // A new basic tuple of `length` empty values, for Lua to fill.
  static std::shared_ptr<engine::Tuple> CreateTupleWithEmptyValues(int length) {
    return engine::CreateTupleWithEmptyValues(length);
  }
};

}  // namespace Runtime
