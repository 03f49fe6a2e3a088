#pragma once

namespace testsupport {

// A TCP port on 127.0.0.1 that was free a moment ago (the system picked it). Servers started
// right after take it; another process could in principle take it first.
int FreePort();

}  // namespace testsupport

namespace testsupport {

// Waits until something accepts TCP connections on 127.0.0.1:port; false after `seconds`.
bool WaitForPort(int port, double seconds);

}  // namespace testsupport
