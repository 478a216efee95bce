/*
 * Keeps a table of settings taken from one JSON document and separates what was fetched from what
 * callers read. Construction loads the kept copy; Fetch then picks the first case that applies: a
 * request under way, a fresh copy, the hourly limit, the local file, the server. A new document
 * must pass ParseDocument before any state changes, then goes to memory and to the cache file.
 * Value reads nothing until Activate has copied the fetched set over.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <chrono>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonLimits.h"
#include "engine/platform/WallClock.h"

namespace engine {


LocalRemoteConfig::LocalRemoteConfig(std::string url, std::filesystem::path file, std::filesystem::path cacheFile,
                                     std::shared_ptr<HttpClient> http, std::shared_ptr<MainThreadQueue> queue, NowMs now)
    : url_(std::move(url)),
      file_(std::move(file)),
      cacheFile_(std::move(cacheFile)),
      http_(std::move(http)),
      queue_(std::move(queue)),
      now_(std::move(now)) {
  if (!now_) now_ = WallClockMs;
  LoadCache();
}

// The HTTP callback holds a plain this, so the request is cancelled before the members it writes
// to are destroyed. Queued answers are guarded by alive_ instead.
LocalRemoteConfig::~LocalRemoteConfig() { request_.Cancel(); }

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ParseDocument(std::string_view text, std::string& why) {
  auto doc = JsonLimits::Parse(text, &why, kMaxBytes, 8);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  Values out;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const nlohmann::json& v = it.value();
    // Numbers and booleans keep their JSON spelling, so true is stored as "true" and 1.50 as
    // "1.5". Null, arrays and objects match neither branch and leave no entry.
    if (v.is_string()) out[it.key()] = v.get<std::string>();
    else if (v.is_number() || v.is_boolean()) out[it.key()] = v.dump();
  }
  return out;
}

void LocalRemoteConfig::LoadCache() {
  if (cacheFile_.empty()) return;
  std::string text, why;
  if (!JsonLimits::ReadFile(cacheFile_, kMaxBytes + 1024, text, why)) {
    // No copy yet is the usual case; something there that cannot be read is named.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(cacheFile_, ec))) Log::Error(why + "; no cached configuration");
    return;
  }
  auto doc = JsonLimits::Parse(text, &why, kMaxBytes + 1024, 9);
  if (!doc || !doc->is_object() || !doc->contains("values") || !(*doc)["values"].is_string() || !doc->contains("fetch_ms") ||
      !(*doc)["fetch_ms"].is_number_integer()) {
    Log::Warning("Remote configuration cache " + cacheFile_.string() + " is unreadable; ignored");
    return;
  }
  // The cache holds the document as text inside a JSON string, so it is parsed a second time under
  // the same rules as a fresh one.
  auto values = ParseDocument((*doc)["values"].get<std::string>(), why);
  if (!values) return;
  // Reached only after every check, so a bad cache leaves haveFetched_ false and the next Fetch
  // cannot be served from it.
  fetched_ = std::move(*values);
  haveFetched_ = true;
  lastGoodMs_ = (*doc)["fetch_ms"].get<int64_t>();
  info_.fetchTimeMs = lastGoodMs_;
}

void LocalRemoteConfig::StoreCache(const std::string& document) {
  if (cacheFile_.empty()) return;
  // Reads lastGoodMs_, which the caller must therefore set first.
  nlohmann::json j{{"fetch_ms", lastGoodMs_}, {"values", document}};
  Files files(cacheFile_.parent_path());
  std::string why;
  // The replace handler substitutes invalid UTF-8, where the default one would throw from dump. A
  // failed write only warns; the values in memory stay in use.
  if (!files.WriteAllBytes(cacheFile_, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), why))
    Log::Warning("Remote configuration cache not written: " + why);
}

void LocalRemoteConfig::Answer(bool ok, std::function<void(bool)> done) {
  std::weak_ptr<bool> alive = alive_;
  queue_->Post([alive, ok, done = std::move(done)] {
    if (!alive.expired() && done) done(ok);
  });
}

// Leaves fetched_ and lastGoodMs_ alone, so an earlier copy can still be activated. An empty
// reason is not logged.
void LocalRemoteConfig::Failed(FetchFailureReason reason, const std::string& why, std::function<void(bool)> done) {
  info_.lastFetchStatus = FetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  if (!why.empty()) Log::Warning("Remote configuration not fetched: " + why);
  Answer(false, std::move(done));
}

void LocalRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(bool ok)> done) {
  const int64_t now = now_();
  if (request_.pending()) {
    // The second caller is told false and is not attached to the running request.
    info_.lastFetchStatus = FetchStatus::Pending;
    return Answer(false, std::move(done));
  }
  // A fresh kept copy needs no server. A copy from the future (the clock went back) is not fresh.
  if (haveFetched_ && now >= lastGoodMs_ && now - lastGoodMs_ < static_cast<int64_t>(cacheExpirationSeconds * 1000.0)) {
    // With an expiry of 60 seconds, a copy 59,999 ms old is served here and one 60,000 ms old is
    // not.
    info_.lastFetchStatus = FetchStatus::Success;
    return Answer(true, std::move(done));
  }
  while (!asks_.empty() && (asks_.front() > now || now - asks_.front() >= 3600 * 1000)) asks_.erase(asks_.begin());
  // asks_ now holds only requests that still count, in the order made. With five of them the next
  // is refused until an hour after the front one: asked at 1,000 ms, it frees its place at
  // 3,601,000 ms.
  if (static_cast<int>(asks_.size()) >= kMaxFetchesPerHour) {
    info_.throttledEndTimeMs = asks_.front() + 3600 * 1000;
    return Failed(FetchFailureReason::Throttled, "", std::move(done));
  }
  // Shared by the file and HTTP paths. It parses into a local first, so a malformed document
  // changes nothing.
  auto take = [this](const std::string& text, std::string& why) {
    auto values = ParseDocument(text, why);
    if (!values) return false;
    fetched_ = std::move(*values);
    haveFetched_ = true;
    lastGoodMs_ = now_();
    info_.fetchTimeMs = lastGoodMs_;
    info_.lastFetchStatus = FetchStatus::Success;
    StoreCache(text);
    return true;
  };
  std::string why;
  if (!file_.empty()) {
    std::string text;
    if (!JsonLimits::ReadFile(file_, kMaxBytes, text, why) || !take(text, why))
      return Failed(FetchFailureReason::Error, file_.string() + ": " + why, std::move(done));
    return Answer(true, std::move(done));
  }
  if (url_.empty() || !http_) return Failed(FetchFailureReason::Error, "", std::move(done));
  // Counted before the outcome is known, so failed requests use up the limit too. Reading the
  // local file above does not count.
  asks_.push_back(now);
  info_.lastFetchStatus = FetchStatus::Pending;
  HttpOptions options;
  options.maxBodyBytes = kMaxBytes;
  options.totalTimeout = 10;
  options.redirects = RedirectPolicy::SameHost;
  // The callback outlives this call, so take is captured by value; mutable lets done be moved on
  // to Failed.
  request_ = http_->Get(url_, options, [this, take, done = std::move(done)](const HttpResult& r) mutable {
    std::string why = r.error;
    if (!r.ok || !take(r.body, why)) return Failed(FetchFailureReason::Error, url_ + ": " + why, std::move(done));
    if (done) done(true);
  });
}

bool LocalRemoteConfig::Activate() {
  // Whole sets are compared and replaced, so a key absent from the new document disappears from
  // the active values.
  if (!haveFetched_ || fetched_ == active_) return false;
  active_ = fetched_;
  return true;
}

std::optional<std::string> LocalRemoteConfig::Value(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
