/*
 * Wraps a shared transfer in a movable handle: the setters write into the transfer's options, Send
 * starts it, and the getters read straight from it. The outcome is not stored here but worked out
 * from the transfer on each call. Only destruction and assignment check for a null transfer, so a
 * moved-from request may only be destroyed or assigned to.
 */
#include "engine/web_request.h"

#include "engine/web_transfer.h"

namespace engine {

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest WebRequest::Get(const std::string& url) { return WebRequest(std::make_shared<WebTransfer>(url)); }

WebRequest WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
  auto transfer = std::make_shared<WebTransfer>(url);
  transfer->options().method = "POST";
  transfer->options().body = std::move(body);
  transfer->options().headers.push_back("Content-Type: " + contentType);
  return WebRequest(std::move(transfer));
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Detached before the pointer is overwritten, as the destructor would do; the self check keeps
    // a request from detaching its own transfer.
    if (transfer_) transfer_->Detach();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

WebRequest::~WebRequest() {
  if (transfer_) transfer_->Detach();
}

void WebRequest::setTimeout(double seconds) { transfer_->options().timeoutSeconds = seconds; }

void WebRequest::setStallTimeout(double seconds) { transfer_->options().stallTimeoutSeconds = seconds; }
void WebRequest::setMaxBodyBytes(std::size_t bytes) { transfer_->options().maxBodyBytes = bytes; }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  transfer_->options().headers.push_back(name + ": " + value);
}

void WebRequest::setCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
  transfer_->options().certificateHandler = std::move(handler);
}

WaitUntil WebRequest::Send() {
  transfer_->Start();
  // Shares ownership of the transfer and does not refer to this request, so the wait stays valid
  // if the request is moved or destroyed.
  WaitUntil::Condition ended = [transfer = transfer_] { return transfer->ended(); };
  return WaitUntil(std::move(ended));
}

void WebRequest::Abort() { transfer_->Abort(); }

bool WebRequest::isDone() const { return transfer_->ended(); }

WebRequest::Result WebRequest::result() const {
  if (!transfer_->ended()) return Result::InProgress;
  // Tested before the status: a transfer that ended otherwise than Finished is a ConnectionError
  // even if a 200 had arrived. Among finished ones, 404 gives ProtocolError and 399 Success.
  if (transfer_->state() != WebRequestState::Finished) return Result::ConnectionError;
  return transfer_->response().statusCode >= 400 ? Result::ProtocolError : Result::Success;
}

std::string WebRequest::error() const {
  switch (result()) {
    case Result::ConnectionError:
      return transfer_->error() ? transfer_->error()->message : std::string("Request failed");
    case Result::ProtocolError:
      return transfer_->response().statusLine;
    default:
      // Also reached while in progress, so an empty text alone does not mean success.
      return {};
  }
}

long WebRequest::responseCode() const { return transfer_->response().statusCode; }
const std::string& WebRequest::text() const { return transfer_->body(); }
const WebResponse& WebRequest::response() const { return transfer_->response(); }
std::int64_t WebRequest::downloadedBytes() const { return transfer_->received(); }
WebRequestState WebRequest::state() const { return transfer_->state(); }
const std::string& WebRequest::url() const { return transfer_->url(); }

}  // namespace engine
