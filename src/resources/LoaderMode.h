#pragma once

namespace Runtime {

// How a loader is asked to load: at once where it can, or over later frames.
enum class LoaderMode { Sync = 0, Async = 1 };

}  // namespace Runtime
