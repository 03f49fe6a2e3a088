#pragma once

#include <cstddef>

#include "engine/web_response.h"

namespace engine {

// Where a streamed body goes on the network thread, straight out of libcurl's receive buffer: the
// bytes reach their store without waiting for a frame and without a copy on the way, and the main
// thread only hears how many arrived. Every call runs on the network thread, except the Close of a
// cancelled transfer, which the main thread makes once no write is under way; nothing follows
// Close, so after a cancellation the store is left exactly as the last whole write made it.
class WebBodySink {
 public:
  virtual ~WebBodySink() = default;
  // A response starts its body: true when the sink takes it. A refused body (an error page, say)
  // is handed over in fragments, as without a sink.
  virtual bool Accept(const WebResponse& response) = 0;
  // Stores the next bytes of an accepted body, at most one receive buffer; false ends the
  // transfer in Error, and the sink keeps the reason for its owner.
  virtual bool Write(const char* data, std::size_t length) = 0;
  // No more bytes come: the transfer ended or was cancelled.
  virtual void Close() = 0;
};

}  // namespace engine
