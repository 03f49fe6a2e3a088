#pragma once

namespace engine {

// Where a web request is in its life. Finished means a complete response arrived, whatever its
// status code; the last four are the ways a request ends without one.
enum class WebRequestState {
  Initial,             // built, not sent
  Queued,              // sent, waiting for its connection
  Processing,          // connected; the response is arriving
  Finished,            // a whole response arrived
  Error,               // the transfer failed (see the request's error text)
  Aborted,             // stopped by its owner
  ConnectionTimedOut,  // no connection within the connect time-out
  TimedOut,            // not finished within the total time-out
};

// True for the states a request never leaves.
constexpr bool IsEnded(WebRequestState state) { return state >= WebRequestState::Finished; }

}  // namespace engine
