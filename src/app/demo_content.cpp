#include "app/demo_content.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace app {
namespace fs = std::filesystem;

namespace {

// Where the generated texts name the server, which is only known when it runs.
constexpr std::string_view kPlaceholder = "@CONTENT_URL@";
// The texts that name it: the app's configuration and the remote configuration document.
constexpr std::string_view kTemplates[] = {"app/resources/appconfig.json", "server/version"};

std::string Filled(std::string text, const std::string& serverUrl) {
  std::size_t at = 0;
  while ((at = text.find(kPlaceholder, at)) != std::string::npos) {
    text.replace(at, kPlaceholder.size(), serverUrl);
    at += serverUrl.size();
  }
  return text;
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteDemoContent(const fs::path& dir, const std::string& serverUrl) {
  for (const auto& [name, bytes] : DemoContentFiles()) {
    std::string content(bytes.data(), bytes.size() - 1);  // the embedding ends each file with a 0
    bool isTemplate = std::find(std::begin(kTemplates), std::end(kTemplates), name) != std::end(kTemplates);
    Write(dir / name, isTemplate ? Filled(std::move(content), serverUrl) : content);
  }
}

}  // namespace app
