#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Why a command cannot read `path` as a file, or nothing when it can: no such file, a link to
// nothing, a directory, a FIFO, socket or device (reading those could block or never end), or a
// file that cannot be opened (the system's reason). The text names the path.
std::optional<std::string> InputFileProblem(const std::string& path);

// The whole content of the file at `path`; std::runtime_error "cannot read: " + InputFileProblem's
// text (or "cannot read PATH") when it cannot be read.
std::string ReadInputFile(const std::string& path);

// True when `path` can be read as a file; otherwise prints "TOOL: reason" on stderr.
bool CheckInputFile(std::string_view tool, const std::string& path);

}  // namespace app
