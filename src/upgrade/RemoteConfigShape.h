#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Runtime {

// The build entry an app entry of the remote configuration offers for `buildId`: the id itself,
// else the nearest lower one down to 0; none when the app entry has neither.
std::optional<int> CompatibleBuild(const nlohmann::json& appEntry, int buildId);

// What keeps the remote configuration document from being applied as a whole: a member the
// configuration needs that is missing or of another JSON type. Empty when it can be applied.
// `platformKey` is the lower-case platform name that keys "langs" and "version".
std::string RemoteConfigProblem(const nlohmann::json& document, const std::string& appId, int buildId,
                                const std::string& platformKey);

}  // namespace Runtime
