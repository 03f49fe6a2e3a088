#include <filesystem>

#include "app/embedded_demo.h"

namespace app {

std::optional<std::string> DemoResource(std::string_view name) {
  const auto& files = EmbeddedFiles();
  auto text = [](const std::vector<char>& bytes) { return std::string(bytes.data(), bytes.size() - 1); };
  if (auto exact = files.find(std::string(name)); exact != files.end()) return text(exact->second);
  for (const auto& [path, bytes] : files) {
    std::filesystem::path file(path);
    if ((file.parent_path() / file.stem()).string() == name) return text(bytes);
  }
  return std::nullopt;
}

}  // namespace app
