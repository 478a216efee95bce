/*
 * Turns events and user properties into JSON records, keeps them in a queue on disk and posts them
 * to a collector in batches. Records pass through Queue, which holds them in memory until Start
 * has opened the file. After that, Update drives delivery: when no request is pending and the send
 * time has come, Send posts the oldest rows, and Answered removes them, reschedules them or sets
 * them aside. Scheduling uses the clock the caller passes to Update, while record timestamps come
 * from the wall clock.
 */
#include "engine/services/LocalAnalytics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

constexpr size_t kMaxText = 100;
constexpr double kFirstRetry = 5, kLastRetry = 600;

// Ids that must differ between installs and runs; they never touch the game's seeded generator.
std::string RandomHex(int bytes) {
  std::random_device device;
  std::string out;
  // Two hex digits per byte, so RandomHex(16) gives 32 characters.
  for (int i = 0; i < bytes; ++i) out += fmt::format("{:02x}", device() & 0xff);
  return out;
}

// Cut counts bytes and can split a UTF-8 character; the replace handler substitutes the broken
// bytes where the default one would throw.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::string Cut(std::string_view s) { return std::string(s.substr(0, kMaxText)); }

bool Retryable(const HttpResult& r) { return r.status == 0 || r.status == 408 || r.status == 429 || r.status >= 500; }

}  // namespace

// Members initialise in declaration order, so config_ is already filled when queue_ reads its cap;
// moving queue_ above config_ in the class would break this.
LocalAnalytics::LocalAnalytics(std::filesystem::path queueFile, AnalyticsConfig config, std::shared_ptr<HttpClient> http)
    : file_(std::move(queueFile)), config_(std::move(config)), http_(std::move(http)), queue_(config_.maxQueued) {
  batchLimit_ = std::max<size_t>(1, config_.batchEvents);
  NewSession();
}

// The answer callback captures this, so a pending request must not outlive the object.
LocalAnalytics::~LocalAnalytics() { inFlight_.Cancel(); }

bool LocalAnalytics::ValidName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

bool LocalAnalytics::Start(std::string& why) {
  if (!queue_.Open(file_, why)) return false;
  installId_ = queue_.Meta("install_id");
  // Made once and stored in the queue's file, so later runs on the same file report the same id.
  if (installId_.empty()) {
    installId_ = RandomHex(16);
    queue_.SetMeta("install_id", installId_);
  }
  long long first = -1;
  int count = 0;
  // Resumes the refusal count Answered saved: "42 3" means the batch starting at row 42 was
  // refused three times, so two more refusals set it aside. An empty or malformed value leaves the
  // count clear.
  if (std::sscanf(queue_.Meta("refused").c_str(), "%lld %d", &first, &count) == 2 && first >= 0 && count > 0)
    refusedFirst_ = first, refusals_ = count;
  while (!early_.empty()) {
    // Early records keep the time they were logged at, not the time of Start.
    queue_.Append(early_.front().first, early_.front().second);
    early_.pop_front();
  }
  return true;
}

std::vector<std::string> LocalAnalytics::Peek(size_t maxRecords) const {
  std::vector<std::string> out;
  // The largest size_t lifts the byte limit, leaving only the record count.
  for (auto& row : queue_.Peek(maxRecords, static_cast<size_t>(-1))) out.push_back(std::move(row.json));
  for (size_t i = 0; i < early_.size() && out.size() < maxRecords; ++i) out.push_back(early_[i].second);
  return out;
}

void LocalAnalytics::NewSession() { sessionId_ = RandomHex(8); }

int64_t LocalAnalytics::NowMs() const {
  return WallClockMs();
}

void LocalAnalytics::Queue(std::string json) {
  if (!enabled_) {
    ++dropped_;
    return;
  }
  if (queue_.isOpen()) {
    if (!queue_.Append(NowMs(), json)) {
      ++dropped_;
      lastError_ = queue_.lastError();
    }
    return;
  }
  if (early_.size() >= kMaxEarly) {
    early_.pop_front();
    ++dropped_;
    if (!warnedEarly_) Log::Warning("Analytics not started: the oldest waiting events are dropped");
    warnedEarly_ = true;
  }
  early_.emplace_back(NowMs(), std::move(json));
}

void LocalAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParam> params, std::string_view kind) {
  if (!ValidName(name)) {
    ++dropped_;
    if (!warnedName_) Log::Warning(fmt::format("Analytics event name \"{}\" refused", Cut(name)));
    warnedName_ = true;
    return;
  }
  nlohmann::json record;
  record["kind"] = std::string(kind);
  record["name"] = std::string(name);
  nlohmann::json& p = record["params"] = nlohmann::json::object();
  for (AnalyticsParam& a : params) {
    // A badly named parameter is left out alone; the event still goes and dropped_ does not
    // change.
    if (!ValidName(a.name)) continue;
    if (auto* i = std::get_if<int64_t>(&a.value)) p[a.name] = *i;
    else if (auto* d = std::get_if<double>(&a.value)) {
      if (std::isfinite(*d)) p[a.name] = *d;
    } else p[a.name] = Cut(std::get<std::string>(a.value));
  }
  record["ts_ms"] = NowMs();
  record["session_id"] = sessionId_;
  // A copy of the properties as they stand now; later changes do not reach records already made.
  record["user_properties"] = userProperties_;
  if (!config_.appVersion.empty()) record["app_version"] = config_.appVersion;
  Queue(Dump(record));
}

void LocalAnalytics::SetUserProperty(std::string_view key, std::string_view value) {
  if (!ValidName(key)) return;
  userProperties_[std::string(key)] = Cut(value);
  nlohmann::json record{{"kind", "user_property"}, {"name", std::string(key)}, {"value", Cut(value)}, {"ts_ms", NowMs()},
                        {"session_id", sessionId_}};
  Queue(Dump(record));
}

void LocalAnalytics::Update(double realSeconds) {
  now_ = realSeconds;
  // lastUpdate_ is -1 until the first call, which therefore never counts as a gap. With the
  // default 1800 s, calls at 100 and 2000 start a new session.
  if (lastUpdate_ >= 0 && realSeconds - lastUpdate_ > sessionTimeout_) NewSession();
  lastUpdate_ = realSeconds;
  if (config_.endpoint.empty() || !http_ || !queue_.isOpen() || inFlight_.pending() || realSeconds < nextSend_) return;
  Send(realSeconds);
}

void LocalAnalytics::Send(double now) {
  std::vector<AnalyticsQueue::Row> rows = queue_.Peek(batchLimit_, config_.batchBytes);
  if (rows.empty()) {
    nextSend_ = now + config_.intervalSeconds;
    return;
  }
  // Each event goes with its row id: a collector that sees (install_id, seq) twice keeps one.
  std::string body = "{\"install_id\":\"" + installId_ + "\",\"events\":[";
  // Answered gets exactly the ids that were sent, so events queued while the request is pending
  // are not removed with them.
  std::vector<int64_t> ids;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The stored event is already JSON and goes in unquoted.
    body += fmt::format("{}{{\"seq\":{},\"created_ms\":{},\"event\":{}}}", i ? "," : "", rows[i].id, rows[i].createdMs, rows[i].json);
    ids.push_back(rows[i].id);
  }
  body += "]}";
  HttpOptions options;
  options.connectTimeout = 10;
  options.totalTimeout = 20;
  options.maxBodyBytes = 16 * 1024;
  // A collector behind an http-to-https or path redirect still gets the batch, as a POST.
  options.redirects = RedirectPolicy::SameHost;
  options.keepPostOnRedirect = true;
  inFlight_ = http_->Post(config_.endpoint, std::move(body), "application/json", options, [this, ids](const HttpResult& r) { Answered(r, ids); });
}

void LocalAnalytics::Retry(double retryAfter) {
  // Successive delays are 5, 10, 20, 40, 80, 160, 320, then 600 s. A Retry-After of 60 during a 20
  // s back-off waits 60.
  backoff_ = backoff_ <= 0 ? kFirstRetry : std::min(kLastRetry, backoff_ * 2);
  nextSend_ = now_ + std::max(backoff_, retryAfter);
}

void LocalAnalytics::SetAside(const std::vector<int64_t>& ids, const std::string& why) {
  Log::Warning(fmt::format("Analytics collector will not take a batch of {} events ({}); set aside", ids.size(), why));
  if (!queue_.SetAside(ids, why, NowMs())) lastError_ = queue_.lastError();
  ClearRefusals();
  // The refused batch is out of the way, so the next one need not wait out its delay.
  backoff_ = 0;
  nextSend_ = now_;
}

void LocalAnalytics::ClearRefusals() {
  // Writes to the file only when a refusal is on record, not after every success.
  if (refusedFirst_ >= 0) queue_.SetMeta("refused", "");
  refusals_ = 0;
  refusedFirst_ = -1;
}

void LocalAnalytics::Answered(const HttpResult& r, const std::vector<int64_t>& ids) {
  ++batches_;
  if (r.ok) {
    queue_.Remove(ids);
    delivered_ += ids.size();
    backoff_ = 0;
    ClearRefusals();
    lastError_.clear();
    // After a cut from 100 to 25, two successes bring the limit back to 50 and then 100.
    batchLimit_ = std::min(std::max<size_t>(1, config_.batchEvents), batchLimit_ * 2);
    // More waiting: the next batch goes at once.
    nextSend_ = queue_.Count() > 0 ? now_ : now_ + config_.intervalSeconds;
    return;
  }
  lastError_ = r.error;
  if (r.status == 413) {
    if (ids.size() <= 1) return SetAside(ids, r.error);
    // Halves what was actually sent, since the byte limit may have kept the batch below
    // batchLimit_: 60 events sent under a limit of 100 give 30.
    batchLimit_ = ids.size() / 2;
    nextSend_ = now_;
    return;
  }
  if (Retryable(r)) return Retry(r.retryAfter);
  // Refused: kept for a few more tries (a collector misconfigured for a while), then set aside.
  // The count is kept in the queue's file, so restarts do not try a batch for ever.
  if (ids.front() == refusedFirst_) ++refusals_;
  else refusedFirst_ = ids.front(), refusals_ = 1;
  if (refusals_ >= kMaxRefusals) return SetAside(ids, r.error);
  queue_.SetMeta("refused", fmt::format("{} {}", refusedFirst_, refusals_));
  Retry(r.retryAfter);
}

void LocalAnalytics::Flush(double seconds, MainThreadQueue& queue) {
  if (config_.endpoint.empty() || !http_ || !queue_.isOpen()) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (std::chrono::steady_clock::now() < until) {
    if (!inFlight_.pending()) {
      // A batch in back-off ends the flush, as its delay could outlast the exit. A 413 leaves
      // backoff_ alone, so the smaller batches still go.
      if (queue_.Count() == 0 || backoff_ > 0) return;
      Send(now_);
      if (!inFlight_.pending()) return;
    }
    // Draining lets the answer reach Answered while this thread is held in the loop.
    queue.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Out of time: the unanswered batch is still in the queue, as only Answered removes rows, and
  // goes again in a later run.
  inFlight_.Cancel();
}

}  // namespace engine
