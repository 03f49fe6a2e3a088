/*
 * Normalises web addresses with libcurl's URL parser and cuts the server part out of the result. A
 * parser error becomes an exception that names the address, and the owning pointers release
 * libcurl's handle and strings on that path too.
 */
#include "engine/web_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using CurlText = std::unique_ptr<char, TextDeleter>;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

[[noreturn]] void Reject(std::string_view url, CURLUcode code) {
  throw std::invalid_argument("Invalid URI: " + std::string(url) + " (" + curl_url_strerror(code) + ")");
}

}  // namespace

std::string CanonicalUrl(std::string_view url) {
  UrlHandle handle(curl_url());
  std::string text(url);
  if (auto rc = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE)) Reject(url, rc);
  char* host = nullptr;
  if (auto rc = curl_url_get(handle.get(), CURLUPART_HOST, &host, 0)) Reject(url, rc);
  CurlText hostText(host);
  if (auto rc = curl_url_set(handle.get(), CURLUPART_HOST, Lower(host).c_str(), 0)) Reject(url, rc);
  char* out = nullptr;
  if (auto rc = curl_url_get(handle.get(), CURLUPART_URL, &out, CURLU_NO_DEFAULT_PORT)) Reject(url, rc);
  CurlText outText(out);
  return out;
}

std::string ServerOf(std::string_view canonicalUrl) {
  auto scheme = canonicalUrl.find("://");
  auto start = scheme == std::string_view::npos ? 0 : scheme + 3;
  return std::string(canonicalUrl.substr(0, canonicalUrl.find_first_of("/?#", start)));
}

}  // namespace engine
