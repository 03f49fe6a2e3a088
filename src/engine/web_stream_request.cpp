/*
 * Forwards the calls of a streaming download to a shared WebTransfer and turns that transfer's
 * plain callbacks into ones that receive the request itself. The setters write straight into the
 * transfer's options, so they belong before Send, which starts it. From then on state, response
 * and fragments are read through from the transfer, until the destructor cuts the link.
 */
#include "engine/web_stream_request.h"

namespace engine {

namespace {
constexpr std::size_t kDefaultFragmentSize = 4096;
}

WebStreamRequest::WebStreamRequest(const std::string& url, FinishedCallback onFinished)
    : transfer_(std::make_shared<WebTransfer>(url)), onFinished_(std::move(onFinished)) {
  // With a fragment size of zero the transfer would gather the whole body in memory and hand over
  // no fragments.
  transfer_->options().fragmentSize = kDefaultFragmentSize;
  transfer_->onUpdate = [this] {
    auto callback = onFinished_;  // copied: the callback may destroy this request
    if (callback) callback(*this);
  };
  transfer_->onProgress = [this] {
    auto callback = onProgress_;
    if (callback) callback(*this, transfer_->received(), transfer_->response().contentLength);
  };
}

// The client may keep the transfer alive longer than this object, and both lambdas hold `this`;
// Detach clears them and ends a running transfer.
WebStreamRequest::~WebStreamRequest() { transfer_->Detach(); }

void WebStreamRequest::setTimeout(double seconds) { transfer_->options().timeoutSeconds = seconds; }
void WebStreamRequest::setConnectTimeout(double seconds) {
  transfer_->options().connectTimeoutSeconds = seconds;
}
void WebStreamRequest::setKeepAlive(bool keepAlive) { transfer_->options().keepAlive = keepAlive; }
void WebStreamRequest::setFragmentSize(std::size_t bytes) {
  transfer_->options().fragmentSize = bytes > 0 ? bytes : kDefaultFragmentSize;
}
void WebStreamRequest::setBufferSize(std::size_t bytes) { transfer_->options().bufferBytes = bytes; }
void WebStreamRequest::setBodySink(std::shared_ptr<WebBodySink> sink) {
  transfer_->options().bodySink = std::move(sink);
}
void WebStreamRequest::setOnProgress(ProgressCallback onProgress) { onProgress_ = std::move(onProgress); }
void WebStreamRequest::AddHeader(const std::string& name, const std::string& value) {
  transfer_->options().headers.push_back(name + ": " + value);
}

// A second call does nothing, because the transfer starts only from Initial.
void WebStreamRequest::Send() { transfer_->Start(); }
void WebStreamRequest::Abort() { transfer_->Abort(); }

WebRequestState WebStreamRequest::state() const { return transfer_->state(); }
const std::optional<WebTransferError>& WebStreamRequest::exception() const {
  static const std::optional<WebTransferError> none;
  // An abort or a time-out also leaves an error in the transfer, which is held back here; the
  // static empty value keeps the returned reference valid.
  return transfer_->state() == WebRequestState::Error ? transfer_->error() : none;
}
const std::string& WebStreamRequest::currentUrl() const { return transfer_->url(); }
const WebResponse& WebStreamRequest::response() const { return transfer_->response(); }
std::vector<std::string> WebStreamRequest::GetStreamedFragments() { return transfer_->TakeFragments(); }
bool WebStreamRequest::isStreamingFinished() const { return transfer_->streamingFinished(); }

std::size_t WebStreamRequest::bufferedBytes() const { return transfer_->bufferedBytes(); }
std::size_t WebStreamRequest::maxBufferedBytes() const { return transfer_->maxBufferedBytes(); }

}  // namespace engine
