#pragma once
// The browser's HttpClient: each request is one fetch() of the page, answered on the page's
// one thread through the MainThreadQueue like every other client.
//
// What a browser decides for itself: fetch follows redirects on its own, so a hop cannot be
// checked before it is asked for. RedirectPolicy::None makes any redirect an error; for the
// others the address that answered is checked afterwards (http(s); the same host for
// SameHost) and a breach fails the request, its body dropped. maxRedirects is the browser's (20).
// A POST that must keep its method (keepPostOnRedirect) follows none: fetch would turn a 301
// or 302 into a GET.
// The low-speed rule is read as "no byte for lowSpeedSeconds".
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/HttpClient.h"

namespace engine {

class MainThreadQueue;
class Network;

class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network);
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  HttpRequest Get(const std::string& url, const HttpOptions& options, HttpCallback done, const Object* owner = nullptr) override;
  HttpRequest Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& options,
                   HttpCallback done, const Object* owner = nullptr) override;

  struct Job;
  // From the page: the fetch `id` ended (status 0 when no answer came).
  void Done(int id, int status, std::string finalUrl, std::string body, double retryAfter, std::string error, bool timedOut, bool overCap);

 private:
  HttpRequest Submit(std::unique_ptr<Job> job, const Object* owner);
  void Deliver(Job& job, HttpResult result);

  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<const Network> network_;
  std::unordered_map<int, std::unique_ptr<Job>> inFlight_;
};

}  // namespace engine
