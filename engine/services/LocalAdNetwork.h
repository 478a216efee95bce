#pragma once
// A local ad network: the desktop stand-in for a mobile mediation SDK, with no vendor code. It
// fills, fails and pays like a real one, on the caller's clock:
//   - Only units given events (SetEvents) exist: a load of any other, or of an empty id,
//     fails with InvalidUnit.
//   - As a real SDK, it is handed a user id and the SDK key before Initialize. Without a key of
//     the SDK's form (86 of [A-Za-z0-9_-]) Initialize never reports readiness (initError() is
//     NotInitialized); with one, readiness comes `initSeconds` later. Until then every load
//     fails with NotInitialized. The key is kept, never shown.
//   - A load answers after the format's latency: filled (the unit is ready) with the format's
//     fill rate, else NoFill; NetworkUnreachable when the reachability service is offline.
//   - Show takes a ready unit (it is used up), fails to display with the format's failure rate,
//     else the ad is up for the format's length: displayed and revenue paid at once, the reward
//     of a rewarded unit at `rewardAt` of the way (or just after hidden with
//     `rewardAfterHidden`; never twice, unless `duplicateReward` sends a second one on purpose
//     to try the game's once-only guards), hidden at the end. The user policy decides how a
//     show goes (watch to the end, close early without reward, click then watch); Close() is
//     the user closing it. One full-screen ad at a time.
//   - A banner (or a medium rectangle) once shown stays up until hidden, and pays again every
//     `bannerRefresh` s; ClickBanner is the user pressing it. A banner's background colour (the
//     screen around the ad) is the app's to set, opaque black until it does.
//   - Revenue per impression is the format's, spread by ±`revenueSpread`.
//   - Every event arrives on a later Update, never inside the call that caused it.
//   - Draws come from the network's own seeded stream (ads never change a level's replay); a
//     scripted outcome per unit overrides the next draw (tests).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class Network;

enum class AdFormatKind { Interstitial, Rewarded, RewardedInterstitial, Banner, AppOpen, MRec };
// Banners and medium rectangles stay on screen beside the game; the others cover it.
inline bool StaysOnScreen(AdFormatKind f) { return f == AdFormatKind::Banner || f == AdFormatKind::MRec; }
enum class AdError { None, NotInitialized, NetworkUnreachable, NoFill, NotReady, AlreadyShowing, ShowFailed, InvalidUnit };
enum class AdUserPolicy { Watch, CloseEarly, Click };

const char* AdErrorName(AdError e);

struct AdInfo {
  AdFormatKind format = AdFormatKind::Interstitial;
  std::string unitId, placement;
  std::string networkName = "LocalAdNetwork";
  double revenue = 0.0;  // US dollars, per impression
};

struct AdEvents {
  std::function<void(const AdInfo&)> loaded, displayed, clicked, hidden, revenuePaid, reward;
  std::function<void(const std::string& unit, AdError)> loadFailed;
  std::function<void(const AdInfo&, AdError)> displayFailed;
};

struct AdFormatConfig {
  float fill = 1.0f;
  float latency = 0.5f;      // seconds to answer a load: uniform in [latency, latencyMax]
  float latencyMax = -1.0f;  // below latency: always latency
  float showFailure = 0.0f;  // chance that a show fails to display
  float seconds = 0.0f;      // a full-screen ad's length; 0: adSeconds
  double revenue = 0.01;     // US dollars per impression (eCPM / 1000)
};

struct LocalAdNetworkConfig {
  uint64_t seed = 1;
  float initSeconds = 0.2f;
  float adSeconds = 5.0f;  // a full-screen ad's length
  float rewardAt = 0.8f;   // of the way through, a rewarded ad pays
  float closeEarlyAt = 0.3f;
  AdUserPolicy policy = AdUserPolicy::Watch;
  // Per show, instead of `policy`: the user closes early, or clicks, by these chances.
  float closeEarlyChance = 0.0f, clickChance = 0.0f;
  bool rewardAfterHidden = false;
  bool duplicateReward = false;
  float bannerRefresh = 30.0f;
  float revenueSpread = 0.0f;
  bool pauseAround = false;  // the presenter sends the app a pause around each full-screen ad
  std::string country = "US";
  std::map<AdFormatKind, AdFormatConfig> formats;

  // Numbers like a real network's: most loads fill within 1-3 s, a rewarded video runs 15 s.
  static LocalAdNetworkConfig Realistic();
};

// A full-screen ad or banner that went on screen (or failed to), in order.
struct AdShowRecord {
  AdFormatKind format;
  std::string placement;
  double at;  // the network's clock
  bool displayed;
};

// One draw replaced, for tests: whether the next load of a unit fills, whether its next show
// displays, and how the user treats it.
struct AdOutcome {
  bool fill = true;
  bool showFails = false;
  AdUserPolicy policy = AdUserPolicy::Watch;
};

class LocalAdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdNetworkConfig config = {}, const Network* network = nullptr);

  void SetUserId(std::string id) { userId_ = std::move(id); }
  const std::string& userId() const { return userId_; }
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  static bool ValidSdkKey(const std::string& key);
  void Initialize(std::function<void()> onInitialized);
  bool initialized() const { return initialized_; }
  // Why Initialize will not report readiness: NotInitialized for a missing or malformed key.
  AdError initError() const { return initError_; }
  const std::string& country() const { return config_.country; }

  // Events of a unit (of a format); a unit without them is still served.
  void SetEvents(const std::string& unit, AdFormatKind format, AdEvents events);
  void Load(const std::string& unit);
  bool IsReady(const std::string& unit) const;
  // False when the unit is not ready or a full-screen ad is up.
  bool Show(const std::string& unit, const std::string& placement = {});
  void Hide(const std::string& unit);  // banners
  void SetBannerBackground(const std::string& unit, Color colour) { UnitOf(unit).background = colour; }
  Color bannerBackground(const std::string& unit) const;
  void ClickBanner(const std::string& unit);

  bool showing() const { return !showing_.empty(); }
  const std::string& showingUnit() const { return showing_; }
  AdFormatKind showingFormat() const;
  double showSecondsLeft() const;
  // Seconds until the ad on screen pays its reward; 0 once paid or when it pays none.
  double rewardSecondsLeft() const;
  const LocalAdNetworkConfig& config() const { return config_; }
  bool bannerVisible(const std::string& unit) const;
  // The user closes the ad on screen, or clicks it.
  void Close();
  void Click();

  // Called inside Show when a full-screen ad goes up (the presenter stops the game at once).
  std::function<void()> onFullScreenStarted;

  void Script(const std::string& unit, AdOutcome outcome) { scripted_[unit].push_back(outcome); }
  // Runs whatever came due by `now` (seconds of the caller's real clock), in order.
  void Update(double now);
  int shown(AdFormatKind format) const;
  // The latest shows (at most kHistory), oldest first: for pacing checks and the status line.
  static constexpr size_t kHistory = 1024;
  const std::deque<AdShowRecord>& history() const { return history_; }

 private:
  struct Unit {
    AdFormatKind format = AdFormatKind::Interstitial;
    AdEvents events;
    bool known = false;  // given events: a unit of this account
    bool ready = false, loading = false, bannerUp = false;
    uint64_t bannerGeneration = 0;
    Color background{0, 0, 0, 1};
  };
  struct Due {
    double at;
    std::function<void()> fn;
  };
  Unit& UnitOf(const std::string& unit);
  const AdFormatConfig& FormatOf(AdFormatKind format) const;
  float LengthOf(AdFormatKind format) const;
  AdInfo InfoOf(const std::string& unit, const std::string& placement);
  void PayReward(const std::string& unit, const AdInfo& info, uint64_t id);
  void RefreshBanner(const std::string& unit, uint64_t generation);
  bool Next(const std::string& unit, AdOutcome& out);
  void At(double delay, std::function<void()> fn);
  void EndShow();

  LocalAdNetworkConfig config_;
  const Network* network_;
  Random random_;
  double now_ = 0.0;
  bool initialized_ = false, initializing_ = false;
  AdError initError_ = AdError::None;
  std::string userId_, sdkKey_;
  std::map<std::string, Unit> units_;
  std::map<std::string, std::deque<AdOutcome>> scripted_;
  std::map<std::string, AdOutcome> scriptedShow_;  // the scripted load's show, waiting for it
  std::deque<Due> due_;
  std::string showing_;
  std::string showingPlacement_;
  double showStart_ = 0.0;
  bool rewardPaid_ = false;
  bool showRewarded_ = false;
  AdUserPolicy showPolicy_ = AdUserPolicy::Watch;
  uint64_t showId_ = 0;
  std::map<AdFormatKind, int> shownCount_;
  std::deque<AdShowRecord> history_;
  void Record(AdFormatKind format, const std::string& placement, bool displayed);
};

}  // namespace engine
