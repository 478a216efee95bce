#pragma once
// The desktop analytics service. Events and user properties become JSON records in the
// AnalyticsQueue; when an endpoint is set, Update posts them in batches, and a batch leaves the
// queue only once the collector answered 2xx. What the other answers do:
//   - 5xx, 408, 429, a time-out or no answer: retried with back-off (5 s doubling to 10 min, or
//     the Retry-After asked for if longer), for as long as it takes;
//   - 413: the batch is split (the batch size halves, and grows back with each success); a
//     single event still too large is set aside at once;
//   - any other answer (another 4xx, a redirect that is not followed): kept and retried with
//     the back-off; after kMaxRefusals refusals in a row (counted across runs) the batch is set
//     aside in the queue's dead-letter table (deadLetters()), so one bad batch cannot block the
//     queue for ever.
// A redirect to the same host (http to https on it too) is followed, the POST and its body
// kept; one to another host is not.
//
// Records given before Start (or while the queue cannot be opened) wait in memory, at most
// kMaxEarly of them, and are queued by Start. Names must match [A-Za-z][A-Za-z0-9_]{0,39};
// text values are cut to 100 bytes; a non-finite number is left out of its record. dropped()
// counts every record lost: refused names, collection off, the early list's and the queue's
// caps.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/services/AnalyticsQueue.h"

namespace engine {

struct AnalyticsConfig {
  std::string endpoint;  // empty: the queue only
  size_t batchEvents = 100;
  size_t batchBytes = 256 * 1024;
  double intervalSeconds = 30;
  size_t maxQueued = 10000;  // the queue's cap; past it the oldest go
  std::string appVersion;
};

struct AnalyticsParam {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

class LocalAnalytics {
 public:
  static constexpr size_t kMaxEarly = 1000;
  static constexpr int kMaxRefusals = 5;

  LocalAnalytics(std::filesystem::path queueFile, AnalyticsConfig config, std::shared_ptr<HttpClient> http);
  ~LocalAnalytics();

  // Opens the queue; false when it cannot be opened (the run goes on without analytics).
  bool Start(std::string& why);
  bool started() const { return queue_.isOpen(); }
  // Off: records are dropped (and counted) instead of queued.
  void SetCollectionEnabled(bool on) { enabled_ = on; }
  bool collectionEnabled() const { return enabled_; }
  void SetSessionTimeout(double seconds) { sessionTimeout_ = seconds; }

  // `kind` is "event" or "attribution".
  void LogEvent(std::string_view name, std::vector<AnalyticsParam> params = {}, std::string_view kind = "event");
  void SetUserProperty(std::string_view key, std::string_view value);

  // Sends when due; `realSeconds` is the real clock. A gap longer than the session timeout
  // since the last call starts a new session.
  void Update(double realSeconds);
  // At exit: sends what is queued, waiting at most `seconds` (draining `queue` meanwhile).
  void Flush(double seconds, class MainThreadQueue& queue);

  // The oldest queued records (JSON), for tools and tests.
  std::vector<std::string> Peek(size_t maxRecords) const;
  const std::string& installId() const { return installId_; }
  const std::string& sessionId() const { return sessionId_; }
  size_t queued() const { return queue_.Count() + early_.size(); }
  size_t delivered() const { return delivered_; }
  size_t dropped() const { return dropped_ + queue_.droppedForSpace(); }
  size_t deadLetters() const { return queue_.DeadCount(); }
  size_t batchesSent() const { return batches_; }
  bool sending() const { return inFlight_.pending(); }
  double retryDelay() const { return backoff_; }
  const std::string& lastError() const { return lastError_; }

  static bool ValidName(std::string_view name);

 private:
  void Queue(std::string json);
  void Send(double now);
  void Answered(const HttpResult& r, const std::vector<int64_t>& ids);
  void Retry(double retryAfter);
  void SetAside(const std::vector<int64_t>& ids, const std::string& why);
  void ClearRefusals();
  void NewSession();
  int64_t NowMs() const;

  std::filesystem::path file_;
  AnalyticsConfig config_;
  std::shared_ptr<HttpClient> http_;
  AnalyticsQueue queue_;
  std::deque<std::pair<int64_t, std::string>> early_;
  std::map<std::string, std::string> userProperties_;
  std::string installId_, sessionId_;
  bool enabled_ = true;
  double sessionTimeout_ = 1800;
  double lastUpdate_ = -1, nextSend_ = 0, backoff_ = 0, now_ = 0;
  HttpRequest inFlight_;
  size_t delivered_ = 0, dropped_ = 0, batches_ = 0;
  size_t batchLimit_ = 0;  // events per batch now: config_.batchEvents, less after a 413
  int refusals_ = 0;       // refusals in a row of the batch starting at refusedFirst_
  int64_t refusedFirst_ = -1;
  bool warnedEarly_ = false, warnedName_ = false;
  std::string lastError_;
};

}  // namespace engine
