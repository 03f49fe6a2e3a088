#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/engine_object.h"
#include "engine/ref.h"

namespace engine {

// What a table column holds, by number as scripts name them.
enum class TableValueType { RAW, STRING, INT, LONG_INT, FLOAT, DOUBLE, ENUMERATION, BOOL, TEXTURE };

// One cell of a table: empty, or a value of the column's kind (integers and enumerations as
// integers, floats as doubles, textures as objects, raw values as an opaque handle).
using TableValue =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>, std::shared_ptr<void>>;

// Orders two cells for sorting: empty cells first, numbers by value whatever their kind, texts by
// their bytes; values that have no order (objects, raw values, different kinds) compare equal.
int CompareTableValues(const TableValue& a, const TableValue& b);

// The cell as a row shows it: numbers as written in scripts, booleans as "true" or "false",
// texts as they are; empty cells, objects and raw values show nothing.
std::string TableValueText(const TableValue& value);

}  // namespace engine
