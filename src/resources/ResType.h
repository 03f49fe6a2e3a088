#pragma once

#include <string>

namespace Runtime {

// Named resource bundles; MAX marks the end of the list.
enum class ResType { LoginRes = 0, HallRes = 1, GameRes = 2, LuaRes = 3, ProtoRes = 4, MAX = 5 };

// The type's bundle file, or the empty text for a type that has none (and so no loader).
std::string GetBundleName(ResType res);

}  // namespace Runtime
