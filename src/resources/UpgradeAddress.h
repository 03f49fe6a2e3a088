#pragma once

#include <string>

namespace Runtime {

// A base address and a path joined with one "/" between them (an empty base gives the path alone).
std::string JoinUrl(const std::string& base, const std::string& path);

// Back-slashes of a configured address made "/".
std::string ForwardSlashes(std::string text);

// The update server's folder of downloadable files: the current upgrade address joined with
// "Packs/Upgrade". The upgrade flow moves on to the next address only when one fails, so after a
// flow this is the base it used last; the platform folder and a file name follow it.
std::string UpgradeBaseUrl();

}  // namespace Runtime
