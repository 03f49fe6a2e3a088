#include "engine/url_reader.h"

#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/read_file.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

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
        path ? ReadRegularFile(*path, UrlReader::kMaxBytes)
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
