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
// top-level files. Throws std::runtime_error when `dir` is not a directory.
std::vector<std::filesystem::path> TopLevelFiles(const std::filesystem::path& dir);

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
