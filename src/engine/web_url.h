#pragma once

#include <string>
#include <string_view>

namespace engine {

// The canonical text of an absolute address, as requests report it: scheme and host in lower case,
// the scheme's default port dropped, dot segments resolved, an empty path as "/", blanks escaped.
// Throws std::invalid_argument when `url` is not an absolute address of a supported scheme.
std::string CanonicalUrl(std::string_view url);

// The server part of a canonical address, scheme, host and port ("http://127.0.0.1:8080"): what a
// per-server limit counts by.
std::string ServerOf(std::string_view canonicalUrl);

}  // namespace engine
