#include "engine/web_channel.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/web_transfer.h"

namespace engine {
namespace {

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

WebChannel::WebChannel(const std::string& url, const WebTransferOptions& options, std::size_t window)
    : easy_(curl_easy_init()),
      postBody_(options.body),
      certificateHandler_(options.certificateHandler),
      fragmentSize_(options.fragmentSize),
      maxBodyBytes_(options.maxBodyBytes),
      window_(window) {
  sink_ = options.bodySink;
  Configure(url, options);
}

WebChannel::~WebChannel() {
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headerList_);
}

void WebChannel::Configure(const std::string& url, const WebTransferOptions& options) {
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, static_cast<long>(kWebReceiveBuffer));
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebChannel::WriteBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebChannel::ReadHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  if (options.method == "POST") {
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postBody_.data());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
  } else if (options.method != "GET") {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, options.method.c_str());
  }
  headerList_ = curl_slist_append(headerList_, "Expect:");
  for (const auto& header : options.headers) headerList_ = curl_slist_append(headerList_, header.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  if (options.connectTimeoutSeconds > 0)
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max(1.0, options.connectTimeoutSeconds * 1000)));
  if (!options.keepAlive) curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
  if (certificateHandler_) {
    // A pinned connection is made for this request alone, and no session is resumed past the check.
    curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &WebChannel::SetUpTls);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
  }
}

int WebChannel::SetUpTls(CURL*, void* sslContext, void* self) {
  auto* channel = static_cast<WebChannel*>(self);
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), &VerifyWithHandler,
                                   channel->certificateHandler_.get());
  return CURLE_OK;
}

void WebChannel::CloseSink() {
  if (!sink_) return;
  std::lock_guard lock(sinkMutex_);
  if (sinkClosed_) return;
  sinkClosed_ = true;
  sink_->Close();
}

void WebChannel::Done(int curlCode) {
  CloseSink();  // the store is complete before the main thread hears of the end
  std::lock_guard lock(mutex_);
  last_ = std::move(filling_);
  done_ = curlCode;
  changes_.fetch_add(1, std::memory_order_release);
}

bool WebChannel::Changed(std::uint64_t& seen) const {
  std::uint64_t now = changes_.load(std::memory_order_acquire);
  if (now == seen) return false;
  seen = now;
  return true;
}

WebArrival WebChannel::Take() {
  WebArrival arrival;
  std::lock_guard lock(mutex_);
  arrival.fragments.swap(ready_);
  arrival.rest.swap(last_);
  arrival.received = received_ + sunk_.load(std::memory_order_relaxed);
  arrival.responding = responding_;
  if (responseChanged_) arrival.response = response_;
  responseChanged_ = false;
  arrival.done = done_;
  arrival.bodyTooLarge = bodyTooLarge_;
  if (done_) arrival.errorText = errorBuffer_;
  return arrival;
}

bool WebChannel::Release(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  held_ -= std::min(bytes, held_);
  if (!paused_ || held_ >= window_ || cancelled_) return false;
  paused_ = false;
  return true;
}

void WebChannel::Cancel() {
  CloseSink();
  std::lock_guard lock(mutex_);
  cancelled_ = true;
}

std::size_t WebChannel::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::size_t WebChannel::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<WebChannel*>(self)->Write(data, size * count);
}

std::size_t WebChannel::Write(const char* data, std::size_t length) {
  if (sink_) {
    std::lock_guard lock(sinkMutex_);
    if (sinkClosed_) return 0;  // cancelled: libcurl ends the transfer
    if (SinkTakesBody()) return Sink(data, length);
  }
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return 0;  // libcurl ends a transfer that nobody reads any more
    if (fragmentSize_ == 0 && length > maxBodyBytes_ - static_cast<std::size_t>(received_)) {
      bodyTooLarge_ = true;
      return 0;  // libcurl ends the transfer; the main thread names the cause
    }
    if (held_ >= window_) {
      paused_ = true;
      return CURL_WRITEFUNC_PAUSE;  // libcurl keeps these bytes and hands them over again on resume
    }
  }
  // The copy is made outside the lock, so that the main thread never waits for it.
  Cut(data, length);
  std::lock_guard lock(mutex_);
  std::move(cut_.begin(), cut_.end(), std::back_inserter(ready_));
  cut_.clear();
  received_ += static_cast<std::int64_t>(length);
  held_ += length;
  changes_.fetch_add(1, std::memory_order_release);
  return length;
}

// The sink is asked once per response, at its first body bytes, when its status is known.
bool WebChannel::SinkTakesBody() {
  if (!sinkAsked_) {
    WebResponse response;
    {
      std::lock_guard lock(mutex_);
      response = response_;
    }
    sinkAsked_ = true;
    sinkTakes_ = sink_->Accept(response);
  }
  return sinkTakes_;
}

std::size_t WebChannel::Sink(const char* data, std::size_t length) {
  if (!sink_->Write(data, length)) return 0;  // libcurl ends the transfer; the sink names the cause
  // Counted without the lock, so that a main thread looking at every frame never holds a write up.
  sunk_.fetch_add(static_cast<std::int64_t>(length), std::memory_order_relaxed);
  changes_.fetch_add(1, std::memory_order_release);
  return length;
}

void WebChannel::Cut(const char* data, std::size_t length) {
  if (fragmentSize_ == 0) return void(cut_.emplace_back(data, length));
  for (std::size_t done = 0; done < length;) {
    if (filling_.empty()) filling_.reserve(fragmentSize_);
    std::size_t take = std::min(length - done, fragmentSize_ - filling_.size());
    filling_.append(data + done, take);
    done += take;
    if (filling_.size() == fragmentSize_) {
      cut_.push_back(std::move(filling_));
      filling_.clear();
    }
  }
}

std::size_t WebChannel::ReadHeader(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<WebChannel*>(self)->Header(std::string(data, size * count));
  return size * count;
}

void WebChannel::Header(std::string line) {
  line = Trim(std::move(line));
  std::lock_guard lock(mutex_);
  if (StartsWithNoCase(line, "HTTP/")) {
    // A new response (after a redirect or an interim answer) replaces what the last one said.
    response_ = WebResponse{};
    sinkAsked_ = false;
    response_.statusLine = line;
    auto firstSpace = line.find(' ');
    auto secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos) response_.statusCode = std::atol(line.c_str() + firstSpace + 1);
    if (secondSpace != std::string::npos) response_.statusMessage = line.substr(secondSpace + 1);
    responding_ = true;
    responseChanged_ = true;
    changes_.fetch_add(1, std::memory_order_release);
  } else if (auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (EqualsNoCase(name, "content-length")) response_.contentLength = std::atoll(value.c_str());
    response_.headers.emplace_back(std::move(name), std::move(value));
    responseChanged_ = true;
    changes_.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace engine
