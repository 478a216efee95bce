#include "engine/platform/HttpUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextFree {
  void operator()(char* p) const { curl_free(p); }
};

bool Part(CURLU* u, CURLUPart part, std::string& out, unsigned flags = 0) {
  char* raw = nullptr;
  if (curl_url_get(u, part, &raw, flags) != CURLUE_OK || !raw) return false;
  std::unique_ptr<char, TextFree> hold(raw);
  out = raw;
  return true;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool HttpUrl::Parse(const std::string& address, HttpUrl& out, std::string& why) {
  if (address.empty()) return why = "empty address", false;
  if (address.size() > kMaxLength) return why = "address longer than 2048 bytes", false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return why = "control character or space in the address", false;
  std::unique_ptr<CURLU, UrlFree> u(curl_url());
  if (!u) return why = "out of memory", false;
  // No guessing of a scheme: "example.com" or "-x" is not an address.
#ifdef __EMSCRIPTEN__
  // The browser's libcurl is built without TLS, so https is a scheme it does not know: parse
  // it all the same (the scheme is checked below) and supply the default ports.
  constexpr unsigned kSchemes = CURLU_NON_SUPPORT_SCHEME;
#else
  constexpr unsigned kSchemes = 0;
#endif
  if (curl_url_set(u.get(), CURLUPART_URL, address.c_str(), kSchemes) != CURLUE_OK) return why = "not an address", false;
  std::string scheme, host, port, user, password;
  if (!Part(u.get(), CURLUPART_SCHEME, scheme)) return why = "no scheme", false;
  scheme = Lower(scheme);
  if (scheme != "http" && scheme != "https") return why = "scheme " + scheme + " is not allowed", false;
  if (!Part(u.get(), CURLUPART_HOST, host) || host.empty()) return why = "no host", false;
  if (Part(u.get(), CURLUPART_USER, user) || Part(u.get(), CURLUPART_PASSWORD, password)) return why = "credentials in the address", false;
  if (!Part(u.get(), CURLUPART_PORT, port, CURLU_DEFAULT_PORT)) {
    if (!kSchemes) return why = "no port", false;
    port = scheme == "https" ? "443" : "80";
  }
  std::string text;
  if (!Part(u.get(), CURLUPART_URL, text)) return why = "not an address", false;
  // Written out (bytes outside ASCII escaped) it must still be an address this check takes.
  if (text.size() > kMaxLength) return why = "address longer than 2048 bytes", false;
  out.scheme = scheme;
  out.host = Lower(host);
  out.port = std::atoi(port.c_str());
  out.text = text;
  return true;
}

}  // namespace engine
