#pragma once
// The desktop remote configuration: a JSON object of key -> text, number or true/false (kept
// as their JSON text), from an http(s) address or a local file. Fetch fills the fetched set;
// Activate makes it the active one that Value reads.
//
// - The last good document is kept in `cacheFile` with its fetch time (written whole, then
//   renamed). A run starts with it fetched, so the first Activate serves it even offline.
// - A Fetch within `cacheExpiration` of the last good one is served from that copy without
//   asking the server. More than kMaxFetchesPerHour asks in an hour are throttled.
// - A failed, refused or malformed answer never replaces the kept copy.
// - Documents over 64 KiB or nested deeper than 8 are refused; members of another type are
//   skipped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Unknown = 0, Throttled = 1, Error = 2 };

struct RemoteConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::Success;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  int64_t fetchTimeMs = 0;        // of the values fetched last
  int64_t throttledEndTimeMs = 0;
};

class LocalRemoteConfig {
 public:
  static constexpr size_t kMaxBytes = 64 * 1024;
  static constexpr int kMaxFetchesPerHour = 5;
  using Values = std::map<std::string, std::string>;
  using NowMs = std::function<int64_t()>;

  LocalRemoteConfig(std::string url, std::filesystem::path file, std::filesystem::path cacheFile, std::shared_ptr<HttpClient> http,
                    std::shared_ptr<MainThreadQueue> queue, NowMs now = {});
  ~LocalRemoteConfig();

  // Answers through `done` on the main thread (never inside the call): whether it succeeded.
  void Fetch(double cacheExpirationSeconds, std::function<void(bool ok)> done);
  // The fetched values become the active ones; true when anything changed.
  bool Activate();
  std::optional<std::string> Value(const std::string& key) const;
  const RemoteConfigInfo& info() const { return info_; }

  // The document as values, or none with the reason.
  static std::optional<Values> ParseDocument(std::string_view text, std::string& why);

 private:
  void LoadCache();
  void StoreCache(const std::string& document);
  // Answers `done` from the main-thread queue, unless this service is gone by then.
  void Answer(bool ok, std::function<void(bool)> done);
  void Failed(FetchFailureReason reason, const std::string& why, std::function<void(bool)> done);

  std::string url_;
  std::filesystem::path file_, cacheFile_;
  std::shared_ptr<HttpClient> http_;
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  NowMs now_;
  Values fetched_, active_;
  bool haveFetched_ = false;
  int64_t lastGoodMs_ = -1;
  std::vector<int64_t> asks_;
  RemoteConfigInfo info_;
  HttpRequest request_;
};

}  // namespace engine
