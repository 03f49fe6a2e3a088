#include "engine/url_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

// The file's bytes, or the text saying why it cannot be read.
std::pair<std::string, std::string> ReadFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {{}, "cannot read " + path + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return {{}, "cannot read " + path + ": not a file"};
  if (static_cast<std::uint64_t>(status.st_size) > UrlReader::kMaxBytes)
    return {{}, path + " is larger than " + std::to_string(UrlReader::kMaxBytes) + " bytes"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot read " + path + ": " + std::strerror(errno)};
  std::string data(static_cast<std::size_t>(status.st_size), '\0');
  if (!in.read(data.data(), static_cast<std::streamsize>(data.size())) || in.peek() != EOF)
    return {{}, "cannot read " + path + ": it changed while being read"};
  return {std::move(data), {}};
}

}  // namespace

std::optional<std::string> UrlReader::LocalPath(std::string_view url) {
  if (url.substr(0, kFileScheme.size()) == kFileScheme) return std::string(url.substr(kFileScheme.size()));
  if (url.find("://") != std::string_view::npos) return std::nullopt;
  return std::string(url);
}

UrlReader::UrlReader(std::string url)
    : AsyncOperation(std::make_shared<UrlReadState>()), url_(std::move(url)) {
  std::weak_ptr<UrlReadState> reader = state_;
  Engine::Get().workers().Run([url = url_, reader]() -> Workers::Completion {
    auto path = LocalPath(url);
    auto [data, error] =
        path ? ReadFile(*path)
             : std::pair<std::string, std::string>{{}, "cannot read " + url + ": not a local location"};
    return [data = std::move(data), error = std::move(error), reader]() mutable {
      if (auto state = reader.lock()) {
        state->data = std::move(data);
        state->error = std::move(error);
        state->done = true;
      }
    };
  });
}

}  // namespace engine
