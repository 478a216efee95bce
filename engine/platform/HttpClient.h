#pragma once
// Asks web servers for things without blocking the frame. Every answer arrives on the main
// thread (through the engine's MainThreadQueue), exactly once per request unless the request
// was cancelled or its owner died first, in which case it never arrives.
//
// Rules every form keeps:
// - Only http and https, for the first address and for every redirect hop; each hop is
//   checked against the request's redirect policy before it is asked for.
// - An answer is ok only with a 2xx status. Any other status is a failure whose body is
//   dropped: an error page is never mistaken for data.
// - A body longer than maxBodyBytes fails the request (whatever Content-Length says).
// - Offline (engine::Network switched off), every request fails at once with "offline".
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class MainThreadQueue;
class Network;

// SameHost: the same origin, or the same host moved up from http to https (HttpUrl::SameHostAs).
enum class RedirectPolicy { None, SameHost, AnyHttpHost };

struct HttpOptions {
  double connectTimeout = 10.0;   // seconds
  double totalTimeout = 30.0;     // seconds, over every hop
  long lowSpeedBytesPerSecond = 1024;
  double lowSpeedSeconds = 15.0;  // below that speed for this long aborts
  size_t maxBodyBytes = 64 * 1024;
  int maxRedirects = 3;
  RedirectPolicy redirects = RedirectPolicy::SameHost;
  // A POST answered 301 or 302 is sent again as a POST with its body (not turned into a GET,
  // whose 2xx would look like the POST delivered). The browser cannot keep it: there such a POST
  // follows no redirect at all.
  bool keepPostOnRedirect = false;
};

struct HttpResult {
  bool ok = false;
  int status = 0;          // 0 when no answer came (time-out, refused, offline...)
  std::string body;        // only when ok
  std::string error;       // why not ok
  std::string finalUrl;    // the address that answered, after redirects
  double retryAfter = -1;  // seconds, from a Retry-After header; -1 when absent
  bool timedOut = false;
};

using HttpCallback = std::function<void(const HttpResult&)>;

// A request in flight. Cancel() drops the answer; a dropped handle does not cancel.
class HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<struct HttpRequestState> state) : state_(std::move(state)) {}
  void Cancel();
  // True until the answer was delivered or the request was cancelled.
  bool pending() const;

 private:
  std::shared_ptr<struct HttpRequestState> state_;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // `owner` (optional) bounds the request's life: once it is destroyed the answer is dropped.
  virtual HttpRequest Get(const std::string& url, const HttpOptions& options, HttpCallback done, const Object* owner = nullptr) = 0;
  virtual HttpRequest Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& options,
                           HttpCallback done, const Object* owner = nullptr) = 0;
  // An application/x-www-form-urlencoded POST of the fields, in order, each name and value
  // percent-encoded.
  HttpRequest PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                       const HttpOptions& options, HttpCallback done, const Object* owner = nullptr);

  static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
  static std::string PercentEncode(const std::string& text);
};

// The platform's client: libcurl on the desktop (CurlHttpClient), fetch in a browser
// (FetchHttpClient).
std::shared_ptr<HttpClient> MakePlatformHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network);

}  // namespace engine
