#include "app/commands/content_dir.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/commands/input_file.h"
#include "download/Crc.h"
#include "engine/escaped_text.h"
#include "engine/file_inside.h"
#include "localization/Utf8Text.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Why `entry` of the directory `root` cannot be listed, if it cannot.
std::optional<std::string> EntryProblem(const fs::directory_entry& entry, const fs::path& root) {
  const fs::path& path = entry.path();
  const std::string name = path.filename().string();
  if (!Runtime::IsWellFormedUtf8(name))
    return engine::QuotedExcerpt(path.string(), std::string::npos) + ": the name is not UTF-8";
  std::error_code ec;
  if (entry.is_symlink(ec)) {
    const fs::path target = fs::canonical(path, ec);
    // A link to nothing is named below, with the other files that cannot be read.
    if (!ec && !engine::IsWithin(root, target))
      return path.string() + " links to " + target.string() + ", outside " + root.string();
  }
  return InputFileProblem(path.string());
}

}  // namespace

namespace {

// The files of `dir` (and of its sub-directories when `below`), in path order; see TopLevelFiles.
std::vector<fs::path> ListFiles(const fs::path& dir, const std::vector<fs::path>& leaveOut, bool below) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("no such directory: " + dir.string());
  const fs::path root = fs::canonical(dir);
  std::vector<fs::path> ownOutput;
  for (const auto& path : leaveOut) ownOutput.push_back(fs::weakly_canonical(path));
  std::vector<fs::path> files;
  std::string problems;
  auto visit = [&](const fs::directory_entry& entry) {
    // A link to a folder is not followed: it is named below as something that is not a file.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      if (!below)
        std::cerr << "note: " << entry.path().string()
                  << " is a directory; only top-level files are listed\n";
      return;
    }
    if (std::find(ownOutput.begin(), ownOutput.end(), fs::weakly_canonical(entry.path(), ec)) !=
        ownOutput.end())
      return;
    if (auto problem = EntryProblem(entry, root)) {
      problems += (problems.empty() ? "" : "; ") + *problem;
      return;
    }
    files.push_back(entry.path());
  };
  if (below) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) visit(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(dir)) visit(entry);
  }
  if (!problems.empty()) throw std::runtime_error("cannot list " + dir.string() + ": " + problems);
  std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
    return a.lexically_relative(dir).generic_string() < b.lexically_relative(dir).generic_string();
  });
  return files;
}

}  // namespace

std::vector<fs::path> TopLevelFiles(const fs::path& dir, const std::vector<fs::path>& leaveOut) {
  return ListFiles(dir, leaveOut, false);
}

std::vector<fs::path> AllFiles(const fs::path& dir, const std::vector<fs::path>& leaveOut) {
  return ListFiles(dir, leaveOut, true);
}

Runtime::AssetObj DescribeFile(const fs::path& file) {
  Runtime::AssetObj asset;
  asset.name = file.filename().string();
  asset.crc = Runtime::Crc::Crc32FromFile(file.string());
  asset.size = static_cast<std::int64_t>(fs::file_size(file));
  return asset;
}

bool IsPlainVersionText(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.find("..") != std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '-' || c == '_';
  });
}

CLI::Validator PlainVersionText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (IsPlainVersionText(text)) return {};
        return "not a plain version text (letters, digits, '.', '-', '_'; no \"..\"): " + text;
      },
      "VERSION");
}

void RunTool(std::string_view tool, const std::function<void()>& work) {
  try {
    work();
  } catch (const CLI::ParseError&) {
    throw;  // a usage error keeps its own status
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << tool << ": " << e.what() << "\n";
    throw CLI::RuntimeError(1);
  }
}

}  // namespace app
