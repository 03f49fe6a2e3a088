#include "engine/web_transfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/web_client.h"
#include "engine/web_url.h"

namespace engine {
namespace {

// Fragments waiting for their reader before the transfer pauses: bounds the memory of a stream.
constexpr std::size_t kMaxWaitingFragments = 8;
constexpr long kReceiveBuffer = 256 * 1024;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

std::string Trim(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  return text;
}

// Replaces OpenSSL's chain verification by the request's certificate handler.
int VerifyWithHandler(X509_STORE_CTX* store, void* argument) {
  auto* handler = static_cast<CertificateHandler*>(argument);
  X509* certificate = X509_STORE_CTX_get0_cert(store);
  bool accepted = false;
  if (certificate) {
    unsigned char* der = nullptr;
    int length = i2d_X509(certificate, &der);
    if (length > 0) {
      std::vector<std::uint8_t> bytes(der, der + length);
      OPENSSL_free(der);
      try {
        accepted = handler->ValidateCertificate(bytes);
      } catch (...) {
        accepted = false;  // a throwing handler refuses, it never ends the handshake's caller
      }
    }
  }
  if (!accepted) X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
  return accepted ? 1 : 0;
}

}  // namespace

WebTransfer::WebTransfer(const std::string& url) : url_(CanonicalUrl(url)) {
  if (!StartsWithNoCase(url_, "http://") && !StartsWithNoCase(url_, "https://"))
    throw std::invalid_argument("Invalid URI: not an http or https address: " + url);
  easy_ = curl_easy_init();
}

WebTransfer::~WebTransfer() {
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headerList_);
}

std::vector<std::string> WebTransfer::TakeFragments() {
  std::vector<std::string> out(std::make_move_iterator(fragments_.begin()),
                               std::make_move_iterator(fragments_.end()));
  fragments_.clear();
  return out;
}

void WebTransfer::Configure() {
  curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBuffer);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebTransfer::WriteBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebTransfer::ReadHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  if (options_.method == "POST") {
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, options_.body.data());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body.size()));
  } else if (options_.method != "GET") {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, options_.method.c_str());
  }
  headerList_ = curl_slist_append(headerList_, "Expect:");
  for (const auto& header : options_.headers) headerList_ = curl_slist_append(headerList_, header.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  if (options_.connectTimeoutSeconds > 0)
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max(1.0, options_.connectTimeoutSeconds * 1000)));
  if (!options_.keepAlive) curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
  if (options_.certificateHandler) {
    // A pinned connection is made for this request alone, and no session is resumed past the check.
    curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &WebTransfer::SetUpTls);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
  }
}

int WebTransfer::SetUpTls(CURL*, void* sslContext, void* self) {
  auto* transfer = static_cast<WebTransfer*>(self);
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), &VerifyWithHandler,
                                   transfer->options_.certificateHandler.get());
  return CURLE_OK;
}

void WebTransfer::Start() {
  if (state_ != WebRequestState::Initial) return;
  Configure();
  state_ = WebRequestState::Queued;
  startedAt_ = Engine::Get().time().realtimeSinceStartup();
  lastDataAt_ = startedAt_;
  WebClient::Get().Add(shared_from_this());
}

void WebTransfer::Abort() {
  if (state_ == WebRequestState::Initial || ended()) return;
  End(WebRequestState::Aborted);
  error_ = WebTransferError{"Request aborted", "aborted by its owner"};
}

void WebTransfer::Detach() {
  onProgress = nullptr;
  onUpdate = nullptr;
  detached_ = true;
  if (state_ != WebRequestState::Initial && !ended()) End(WebRequestState::Aborted);
  reported_ = true;
}

void WebTransfer::End(WebRequestState state) {
  WebClient::Get().Remove(*this);
  state_ = state;
  if (state == WebRequestState::Finished) {
    if (!fragment_.empty()) fragments_.push_back(std::move(fragment_));
    fragment_.clear();
    streamingFinished_ = true;
  }
}

void WebTransfer::OnDone(int curlCode) {
  if (ended()) return;
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) return End(WebRequestState::Finished);
  if (bodyTooLarge_) {
    error_ = WebTransferError{fmt::format("response body exceeds {0} bytes", options_.maxBodyBytes),
                              "the body was refused at its size cap"};
    return End(WebRequestState::Error);
  }
  std::string message = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
  error_ = WebTransferError{message, "curl error " + std::to_string(code) + ": " + curl_easy_strerror(code)};
  // The total time-out is the shell's own, so libcurl's time-out can only be the connect one.
  End(code == CURLE_OPERATION_TIMEDOUT ? WebRequestState::ConnectionTimedOut : WebRequestState::Error);
}

void WebTransfer::Call(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the owner may drop the request, and with it `callback`, inside the call
  // A failing callback must not cut the pump short: the other transfers are served all the same.
  Guarded("web request callback", copy);
}

void WebTransfer::CheckTimeOuts(double now) {
  if (received_ != lastDataReceived_) {
    lastDataReceived_ = received_;
    lastDataAt_ = now;
  }
  if (ended()) return;
  if (options_.timeoutSeconds > 0 && now - startedAt_ >= options_.timeoutSeconds) {
    End(WebRequestState::TimedOut);
    error_ = WebTransferError{"Request timeout", "no complete response within the time-out"};
  } else if (options_.stallTimeoutSeconds > 0 && now - lastDataAt_ >= options_.stallTimeoutSeconds) {
    End(WebRequestState::TimedOut);
    error_ = WebTransferError{fmt::format("no data received for {0:g} seconds", options_.stallTimeoutSeconds),
                              "the response stalled"};
  }
}

void WebTransfer::Service(double now) {
  if (reported_) return;
  CheckTimeOuts(now);
  auto self = shared_from_this();
  if (received_ != reportedReceived_) {
    reportedReceived_ = received_;
    Call(onProgress);
    if (detached_) return;
  }
  if (ended()) {
    reported_ = true;
    Call(onUpdate);
    onProgress = nullptr;
    onUpdate = nullptr;
    return;
  }
  if (!fragments_.empty()) Call(onUpdate);
  if (!detached_) Resume();
}

void WebTransfer::Resume() {
  if (!paused_ || fragments_.size() >= kMaxWaitingFragments) return;
  paused_ = false;
  curl_easy_pause(easy_, CURLPAUSE_CONT);  // may hand over the held-back data at once
}

std::size_t WebTransfer::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<WebTransfer*>(self)->Write(data, size * count);
}

std::size_t WebTransfer::Write(const char* data, std::size_t length) {
  if (options_.fragmentSize == 0) {
    if (length > options_.maxBodyBytes - body_.size()) {
      bodyTooLarge_ = true;
      return 0;  // libcurl ends the transfer; OnDone names the cause
    }
    body_.append(data, length);
    received_ += static_cast<std::int64_t>(length);
    return length;
  }
  if (fragments_.size() >= kMaxWaitingFragments) {
    paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  received_ += static_cast<std::int64_t>(length);
  for (std::size_t done = 0; done < length;) {
    if (fragment_.empty()) fragment_.reserve(options_.fragmentSize);
    std::size_t take = std::min(length - done, options_.fragmentSize - fragment_.size());
    fragment_.append(data + done, take);
    done += take;
    if (fragment_.size() == options_.fragmentSize) {
      fragments_.push_back(std::move(fragment_));
      fragment_.clear();
    }
  }
  return length;
}

std::size_t WebTransfer::ReadHeader(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<WebTransfer*>(self)->Header(std::string(data, size * count));
  return size * count;
}

void WebTransfer::Header(std::string line) {
  line = Trim(std::move(line));
  if (StartsWithNoCase(line, "HTTP/")) {
    // A new response (after a redirect or an interim answer) replaces what the last one said.
    response_ = WebResponse{};
    response_.statusLine = line;
    auto firstSpace = line.find(' ');
    auto secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos) response_.statusCode = std::atol(line.c_str() + firstSpace + 1);
    if (secondSpace != std::string::npos) response_.statusMessage = line.substr(secondSpace + 1);
    if (state_ == WebRequestState::Queued) state_ = WebRequestState::Processing;
  } else if (auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (EqualsNoCase(name, "content-length")) response_.contentLength = std::atoll(value.c_str());
    response_.headers.emplace_back(std::move(name), std::move(value));
  }
}

}  // namespace engine
