#include "engine/font/font_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FontFolders() {
  const char* configured = std::getenv("CARDSHELL_FONT_DIRS");
  if (!configured || !*configured) return {"/usr/share/fonts", "/usr/local/share/fonts"};
  std::vector<fs::path> folders;
  std::string_view rest = configured;
  while (!rest.empty()) {
    auto colon = rest.find(':');
    if (auto folder = rest.substr(0, colon); !folder.empty()) folders.emplace_back(folder);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

bool IsFontFile(const fs::path& path) {
  auto extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ttf" || extension == ".otf";
}

// The font files below the folders by their names without extension; the first found wins.
std::map<std::string, std::string> FontFilesByStem(const std::vector<fs::path>& folders) {
  std::map<std::string, std::string> found;
  for (const auto& folder : folders) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const auto& path = it->path();
      if (IsFontFile(path) && it->is_regular_file(error)) found.emplace(path.stem().string(), path.string());
    }
  }
  return found;
}

// The first of the stems that names a file; empty if none does.
std::string FirstOf(const std::map<std::string, std::string>& files,
                    std::initializer_list<std::string> stems) {
  for (const auto& stem : stems)
    if (auto found = files.find(stem); found != files.end()) return found->second;
  return {};
}

}  // namespace

std::optional<FontFiles> FindFontFiles(std::string_view name) {
  std::string stem;
  std::copy_if(name.begin(), name.end(), std::back_inserter(stem), [](char c) { return c != ' '; });
  if (stem.empty()) return std::nullopt;
  const auto found = FontFilesByStem(FontFolders());
  FontFiles files;
  files.paths[0] = FirstOf(found, {stem});
  if (files.paths[0].empty()) return std::nullopt;
  files.paths[1] = FirstOf(found, {stem + "-Bold"});
  files.paths[2] = FirstOf(found, {stem + "-Oblique", stem + "-Italic"});
  files.paths[3] = FirstOf(found, {stem + "-BoldOblique", stem + "-BoldItalic"});
  return files;
}

}  // namespace engine
