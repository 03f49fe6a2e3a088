#pragma once

#include <functional>

namespace testsupport {

// Runs engine frames, waiting on the web client's sockets (up to 10 ms) between them, until
// `done` holds or `realSeconds` of wall time pass; returns whether `done` held. The engine's clock
// is not moved, so game and engine real time stand still: time-outs stay with the test's clock.
bool RunFramesUntil(const std::function<bool()>& done, double realSeconds = 10);

// Waits on the web client's network without running a frame, so that nothing is handed over to
// the main thread meanwhile, until `done` holds or `realSeconds` of wall time pass; returns whether
// `done` held.
bool WaitForNetworkUntil(const std::function<bool()>& done, double realSeconds = 10);

}  // namespace testsupport
