#include "engine/app.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
  static const std::pair<std::string_view, RuntimePlatform> names[] = {
      {"Android", RuntimePlatform::Android},
      {"iOS", RuntimePlatform::IPhonePlayer},
      {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
      {"OSX", RuntimePlatform::OSXPlayer},
      {"OSXPlayer", RuntimePlatform::OSXPlayer},
      {"Windows", RuntimePlatform::WindowsPlayer},
      {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
      {"WebGL", RuntimePlatform::WebGLPlayer},
      {"WebGLPlayer", RuntimePlatform::WebGLPlayer},
      {"Linux", RuntimePlatform::LinuxPlayer},
      {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
      {"Editor", RuntimePlatform::LinuxEditor},
      {"LinuxEditor", RuntimePlatform::LinuxEditor},
      {"OSXEditor", RuntimePlatform::OSXEditor},
      {"WindowsEditor", RuntimePlatform::WindowsEditor},
  };
  // Any letter case: the remote document names platforms in lower case.
  auto same = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
  };
  for (auto& [text, platform] : names)
    if (same(text, name)) return platform;
  return std::nullopt;
}

App::App(std::filesystem::path persistentDir, std::filesystem::path shippedDir, RuntimePlatform platform)
    : persistentDir_(std::move(persistentDir)), shippedDir_(std::move(shippedDir)), platform_(platform) {}

void App::Quit() { quitRequested_ = true; }

void App::OpenURL(const std::string& url) {
  openedURLs_.push_back(url);
  urlOpened_.Raise(url);
}

namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file named exactly, or else the one file in its folder whose name without extension matches.
std::optional<std::filesystem::path> FindResource(const std::filesystem::path& dir, std::string_view name) {
  auto exact = dir / std::string(name);
  std::error_code error;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  auto folder = exact.parent_path();
  auto stem = exact.filename().string();
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  for (auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().stem().string() == stem) return entry.path();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> App::LoadTextResource(std::string_view name) const {
  if (!resourceDir_.empty()) {
    if (auto path = FindResource(resourceDir_, name)) return ReadWhole(*path);
  }
  if (fallback_) return fallback_(name);
  return std::nullopt;
}

}  // namespace engine
