#pragma once
// An http or https address, checked: at most kMaxLength bytes, no control characters or
// spaces, a host, and no user name or password in it. Everything that fetches or opens an
// address from outside goes through Parse first.
#include <string>

namespace engine {

struct HttpUrl {
  static constexpr size_t kMaxLength = 2048;

  std::string scheme;  // "http" or "https", lower case
  std::string host;    // lower case
  int port = 0;        // the explicit or default port
  std::string text;    // the address as curl normalised it

  // False (with the reason) for anything that is not a plain http(s) address.
  static bool Parse(const std::string& address, HttpUrl& out, std::string& why);
  bool SameOrigin(const HttpUrl& other) const { return scheme == other.scheme && host == other.host && port == other.port; }
  // A redirect from `first` that stays with its server: the same origin, or the same host
  // moved up from http to https (any port there). Never down from https to http.
  bool SameHostAs(const HttpUrl& first) const {
    if (host != first.host) return false;
    if (scheme == first.scheme) return port == first.port;
    return first.scheme == "http" && scheme == "https";
  }
};

}  // namespace engine
