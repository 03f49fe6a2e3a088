#pragma once

namespace app {

// Registers the runtime's scenes: the splash (first scene of the build) and "Upgrade".
void RegisterScenes();
// The name of the first scene.
inline constexpr const char* kSplashScene = "Splash";

}  // namespace app
