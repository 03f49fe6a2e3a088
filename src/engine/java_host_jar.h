#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The host-layer jar: CARDSHELL_HOST_JAR when set, else the nearest
// "share/cardshell/cardshell-host.jar" in a folder above the running executable (an installed
// prefix's share/ beside bin/, or the build tree's top), so a moved install finds its own.
// Empty when there is none.
std::string HostJarPath();

// The search above `executable`, without the environment: for tests.
std::filesystem::path FindHostJarAbove(const std::filesystem::path& executable);

}  // namespace engine
