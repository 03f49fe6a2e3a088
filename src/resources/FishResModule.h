#pragma once

namespace Runtime {

// The app's modules, whose bundles the resource module loads and unloads as a set.
enum class FishResModule { CommonModule = 0, SceneModule = 1, HallModule = 2, LogonModule = 3 };

}  // namespace Runtime
