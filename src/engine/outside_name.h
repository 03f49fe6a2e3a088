#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NameShape {
  Bare,  // one file name, no folders ("zh_CN.mo")
  Path,  // folders and a file name joined by "/" ("Android/version.json"); a trailing "/" names a folder
};

// The one rule for names that come from outside the app (network documents, archive entries,
// request paths) before they are joined to a root: why `name` may not be used, or nothing when it
// may. Refused: an empty name, an absolute one or one with a drive prefix, a NUL or any other
// control character, a backslash (a separator elsewhere), and an empty, "." or ".." segment, so a
// name can neither leave its root nor stand for two different files. A bare name may hold neither
// ":" nor "..".
std::optional<std::string> OutsideNameProblem(std::string_view name, NameShape shape);

inline bool IsSafeOutsideName(std::string_view name, NameShape shape) {
  return !OutsideNameProblem(name, shape);
}

}  // namespace engine
