#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "upgrade/AssetObj.h"

namespace app {

// The regular files directly inside `dir`, sorted by name: what a manifest lists and a pack
// carries. Sub-directories are left out (with a note on stderr), since an install copies only
// top-level files; so are the files in `leaveOut` (the tool's own output, when it lies in `dir`).
// A symbolic link is followed only when it leads to a file inside `dir`; it is listed under its own
// name. Throws std::runtime_error when `dir` is not a directory, and, naming every such entry,
// when anything else stands in it: a link out of `dir` or to nothing, a FIFO, socket or device, an
// unreadable file, or a name that is not UTF-8 (a manifest is JSON text).
std::vector<std::filesystem::path> TopLevelFiles(const std::filesystem::path& dir,
                                                 const std::vector<std::filesystem::path>& leaveOut = {});

// The regular files below `dir`, sub-directories included, in order of their paths relative to
// `dir`: what a bundle carries. The same rules as TopLevelFiles otherwise; a link to a directory
// is not followed, and is named as something that cannot be carried.
std::vector<std::filesystem::path> AllFiles(const std::filesystem::path& dir,
                                            const std::vector<std::filesystem::path>& leaveOut = {});

// The manifest entry of one file: its name, its CRC as the manifests store it, its size.
Runtime::AssetObj DescribeFile(const std::filesystem::path& file);

// A version text that can stand in a pack's file name: letters, digits, '.', '-' and '_', not
// starting with '.' and without "..".
bool IsPlainVersionText(std::string_view text);
// The same check as an option validator.
CLI::Validator PlainVersionText();

// Runs a tool's work; a failure is printed as "TOOL: message" on stderr and exits with status 1.
void RunTool(std::string_view tool, const std::function<void()>& work);

}  // namespace app
