/*
 * Carries each HTTP request to a worker thread and its answer back through the MainThreadQueue.
 * Submit checks the address and puts a Job into incoming_ under mutex_; Run moves it to active_,
 * which only the worker uses, and StartHop gives it a curl handle. When curl reports that handle
 * done, Finish decides between another hop and a final result, Release frees the handle either
 * way, and Deliver posts the result. A Job must keep its address throughout, because curl holds
 * raw pointers to it.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

#include "engine/platform/HttpRequestState.h"
#include "engine/platform/HttpUrl.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

using Clock = std::chrono::steady_clock;

struct CurlHttpClient::Job {
  std::shared_ptr<HttpRequestState> state = std::make_shared<HttpRequestState>();
  std::string method = "GET";
  std::string body, contentType;
  HttpOptions options;
  HttpCallback done;
  ObjectHandle owner;
  bool owned = false;
  // `first` is the address asked for, which SameHost compares with at each redirect; `current` is
  // that of the hop in flight.
  HttpUrl first, current;
  int hops = 0;
  // One deadline for the whole chain: with a totalTimeout of 10 s, a first hop of 4 s leaves the
  // second 6 s.
  Clock::time_point deadline;
  // The hop in flight.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool overCap = false;
  // -1 stands for no usable Retry-After header.
  double retryAfter = -1;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// With a cap of 1000 and 900 bytes held, a block of 200 would make 1100 and is dropped whole. The
// flag lets Finish tell this from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlHttpClient::Job*>(user);
  const size_t n = size * count;
  if (job->received.size() + n > job->options.maxBodyBytes) {
    job->overCap = true;
    return 0;  // aborts the transfer
  }
  job->received.append(data, n);
  return n;
}

// curl passes one header line without a terminating zero, hence the length test before the
// comparison and the copy before strtod. "120" gives 120 s, "100000" is cut to 86400, and the date
// form converts nothing and leaves -1.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlHttpClient::Job*>(user);
  const size_t n = size * count;
  static constexpr char kName[] = "retry-after:";
  constexpr size_t kLen = sizeof(kName) - 1;
  if (n > kLen && strncasecmp(data, kName, kLen) == 0) {
    std::string value(data + kLen, n - kLen);
    char* end = nullptr;
    const double s = std::strtod(value.c_str(), &end);
    if (end != value.c_str() && std::isfinite(s) && s >= 0) job->retryAfter = std::min(s, 86400.0);
  }
  return n;
}

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

CurlHttpClient::CurlHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network)
    : queue_(std::move(queue)), network_(std::move(network)) {
  // The order matters: curl is set up before its first handle, and the thread starts last because
  // Run reads multi_ at once.
  GlobalInit();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // Ends a poll that could otherwise last a second. The join must precede the cleanup, since the
  // worker still removes its handles from multi_ on its way out.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequest CurlHttpClient::Get(const std::string& url, const HttpOptions& options, HttpCallback done, const Object* owner) {
  auto job = std::make_unique<Job>();
  job->options = options;
  job->done = std::move(done);
  job->current.text = url;
  return Submit(std::move(job), owner);
}

HttpRequest CurlHttpClient::Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& options,
                                 HttpCallback done, const Object* owner) {
  auto job = std::make_unique<Job>();
  job->method = "POST";
  job->body = std::move(body);
  job->contentType = contentType;
  job->options = options;
  job->done = std::move(done);
  job->current.text = url;
  return Submit(std::move(job), owner);
}

HttpRequest CurlHttpClient::Submit(std::unique_ptr<Job> job, const Object* owner) {
  if (owner) {
    job->owner = owner->handle();
    job->owned = true;
  }
  HttpRequest handle(job->state);
  HttpResult refused;
  // Also fills job->first with the parsed address, from which the first hop starts. A refusal goes
  // out through Deliver like any answer, without involving the worker.
  refused.error = RefuseBeforeAsking(network_.get(), job->current.text, job->first);
  if (!refused.error.empty()) {
    refused.finalUrl = job->current.text;
    Deliver(*job, std::move(refused));
    return handle;
  }
  job->current = job->first;
  // The clock starts at submission, so time spent waiting for the worker counts too.
  job->deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(std::max(0.0, job->options.totalTimeout) * 1000.0));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return handle;
}

void CurlHttpClient::StartHop(Job& job) {
  CURL* e = curl_easy_init();
  job.easy = e;
  job.received.clear();
  job.overCap = false;
  job.retryAfter = -1;
  job.error[0] = 0;
  // At least 1, because curl reads a timeout of 0 as no limit.
  const long remainingMs = std::max<long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(job.deadline - Clock::now()).count());
  curl_easy_setopt(e, CURLOPT_URL, job.current.text.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Left off so that a redirect comes back to Finish, which applies the policy and the hop limit.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0.001, job.options.connectTimeout) * 1000.0));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, remainingMs);
  // curl counts this time in whole seconds, so 2.5 becomes 3 and 0.2 becomes 1.
  if (job.options.lowSpeedBytesPerSecond > 0 && job.options.lowSpeedSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, job.options.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(job.options.lowSpeedSeconds))));
  }
  // Lets curl refuse a body whose announced length is over the cap; OnBody counts the bytes of
  // those that announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  if (job.method == "POST") {
    // The explicit size lets the body contain zero bytes. curl does not copy it, so job.body must
    // stay unchanged until the transfer is over.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
    job.headers = curl_slist_append(nullptr, ("Content-Type: " + job.contentType).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  }
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
}

void CurlHttpClient::Release(Job& job) {
  if (job.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), job.easy);
    curl_easy_cleanup(job.easy);
    job.easy = nullptr;
  }
  if (job.headers) {
    curl_slist_free_all(job.headers);
    job.headers = nullptr;
  }
}

// Must run before Release, as it reads job.easy. Status and address are filled in first, so that
// failures carry them too.
bool CurlHttpClient::Finish(Job& job, int curlCode, HttpResult& result) {
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  const char* location = nullptr;
  curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &location);
  // curl gives the target already made absolute; the text belongs to the handle, hence the copy.
  const std::string next = location ? location : "";
  result.status = static_cast<int>(status);
  result.finalUrl = job.current.text;
  result.retryAfter = job.retryAfter;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code != CURLE_OK) {
    // An abort by OnBody arrives as a general write error, so overCap is asked first.
    if (job.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = fmt::format("body over {} bytes", job.options.maxBodyBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.timedOut = true;
      result.error = "timed out";
    } else {
      result.error = job.error[0] ? job.error : curl_easy_strerror(code);
    }
    return false;
  }
  // A redirect status without a target falls through and ends as an error such as "HTTP 302".
  if (IsRedirect(status) && !next.empty()) {
    HttpUrl to;
    std::string why;
    if (job.options.redirects == RedirectPolicy::None) return result.error = fmt::format("redirect ({}) not followed", status), false;
    // With maxRedirects 5, the fifth redirect is followed and the sixth refused.
    if (++job.hops > job.options.maxRedirects) return result.error = "too many redirects", false;
    if (!HttpUrl::Parse(next, to, why)) return result.error = "redirect refused: " + why, false;
    if (job.options.redirects == RedirectPolicy::SameHost && !to.SameHostAs(job.first))
      return result.error = "redirect to another host refused: " + to.host, false;
    // Needed because StartHop would grant even a spent deadline one more millisecond.
    if (Clock::now() >= job.deadline) return result.timedOut = true, result.error = "timed out", false;
    // 307 and 308 keep the method and body. Once the method is GET, StartHop sends neither a body
    // nor a Content-Type.
    if (status == 303 || ((status == 301 || status == 302) && job.method == "POST" && !job.options.keepPostOnRedirect)) {
      job.method = "GET";
      job.body.clear();
    }
    job.current = to;
    return true;
  }
  if (status >= 200 && status < 300) {
    result.ok = true;
    result.body = std::move(job.received);
  } else {
    result.error = fmt::format("HTTP {}", status);
  }
  return false;
}

// Moves the callback out of the job, so a job can be delivered only once.
void CurlHttpClient::Deliver(Job& job, HttpResult result) {
  PostHttpAnswer(*queue_, job.state, std::move(job.done), std::move(result), job.owned ? &job.owner : nullptr);
}

void CurlHttpClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      for (auto& job : incoming_) {
        StartHop(*job);
        active_.push_back(std::move(job));
      }
      incoming_.clear();
    }
    // Cancelled requests stop here; their answers are never posted.
    for (auto it = active_.begin(); it != active_.end();) {
      if ((*it)->state->cancelled) {
        Release(**it);
        it = active_.erase(it);
      } else {
        ++it;
      }
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      // Copied now, because msg is no longer valid once Release has removed the handle.
      const int code = msg->data.result;
      HttpResult result;
      const bool again = Finish(*job, code, result);
      Release(*job);
      if (again) {
        StartHop(*job);
        continue;
      }
      Deliver(*job, std::move(result));
      auto it = std::find_if(active_.begin(), active_.end(), [job](const auto& j) { return j.get() == job; });
      if (it != active_.end()) active_.erase(it);
    }
    // While jobs are active the wait is at most 20 ms, so that a cancelled flag is soon seen. An
    // idle wait may last a second, but Submit and the destructor cut it short.
    curl_multi_poll(multi, nullptr, 0, active_.empty() ? 1000 : 20, nullptr);
  }
  // Handles must leave multi_ before the destructor cleans it up. Jobs still in incoming_ have no
  // handle yet.
  for (auto& job : active_) Release(*job);
  active_.clear();
}

std::shared_ptr<HttpClient> MakePlatformHttpClient(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<const Network> network) {
  return std::make_shared<CurlHttpClient>(std::move(queue), std::move(network));
}

}  // namespace engine
