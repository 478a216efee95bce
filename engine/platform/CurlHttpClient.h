#pragma once
// The desktop HttpClient: libcurl's multi interface on one worker thread. Redirects are
// followed here, hop by hop, never by curl, so that each hop is checked before it is asked
// for. Destroying the client aborts what is in flight and joins the worker; answers not yet
// delivered are dropped.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

class MainThreadQueue;
class Network;

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequest Get(const std::string& url, const HttpOptions& options, HttpCallback done, const Object* owner = nullptr) override;
  HttpRequest Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& options,
                   HttpCallback done, const Object* owner = nullptr) override;

  struct Job;

 private:
  HttpRequest Submit(std::unique_ptr<Job> job, const Object* owner);
  void Run();
  void StartHop(Job& job);
  // True when the job goes on to another hop.
  bool Finish(Job& job, int curlCode, HttpResult& result);
  void Deliver(Job& job, HttpResult result);
  void Release(Job& job);

  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<const Network> network_;
  void* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::vector<std::unique_ptr<Job>> active_;  // the worker's own
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
