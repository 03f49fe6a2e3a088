#include "app/commands/content_dir.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "download/Crc.h"

namespace app {
namespace fs = std::filesystem;

std::vector<fs::path> TopLevelFiles(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("no such directory: " + dir.string());
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    } else if (entry.is_directory()) {
      std::cerr << "note: " << entry.path().string() << " is a directory; only top-level files are listed\n";
    }
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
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
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << tool << ": " << e.what() << "\n";
    throw CLI::RuntimeError(1);
  }
}

}  // namespace app
