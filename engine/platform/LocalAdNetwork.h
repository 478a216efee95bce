#pragma once
// A local ad network: the desktop stand-in for a mobile mediation SDK, with no vendor code. It
// fills, fails and pays like a real one, on the caller's clock:
//   - Initialize reports readiness `initSeconds` later; before that every load fails with
//     NotInitialized.
//   - A load answers after the format's latency: filled (the unit is ready) with the format's
//     fill rate, else NoFill; NetworkUnreachable when the reachability service is offline.
//   - Show takes a ready unit (it is used up), fails to display with the format's failure rate,
//     else the ad is up for `adSeconds`: displayed and revenue paid at once, the reward of a
//     rewarded unit at `rewardAt` of the way (never twice), hidden at the end. The user policy
//     decides how a show goes (watch to the end, close early without reward, click then
//     watch); Close() is the user closing it.
//   - Every event arrives on a later Update, never inside the call that caused it.
//   - Draws come from the network's own seeded stream (ads never change a level's replay); a
//     scripted outcome per unit overrides the next draw (tests).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Random.h"

namespace engine {

class Network;

enum class AdFormatKind { Interstitial, Rewarded, RewardedInterstitial, Banner, AppOpen };
enum class AdError { None, NotInitialized, NetworkUnreachable, NoFill, NotReady, AlreadyShowing, ShowFailed };
enum class AdUserPolicy { Watch, CloseEarly, Click };

const char* AdErrorName(AdError e);

struct AdInfo {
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
  float latency = 0.5f;      // seconds to answer a load
  float showFailure = 0.0f;  // chance that a show fails to display
  double revenue = 0.01;
};

struct LocalAdNetworkConfig {
  uint64_t seed = 1;
  float initSeconds = 0.2f;
  float adSeconds = 5.0f;  // a full-screen ad's length
  float rewardAt = 0.8f;   // of the way through, a rewarded ad pays
  float closeEarlyAt = 0.3f;
  AdUserPolicy policy = AdUserPolicy::Watch;
  std::string country = "US";
  std::map<AdFormatKind, AdFormatConfig> formats;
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

  void Initialize(std::function<void()> onInitialized);
  bool initialized() const { return initialized_; }
  const std::string& country() const { return config_.country; }

  // Events of a unit (of a format); a unit without them is still served.
  void SetEvents(const std::string& unit, AdFormatKind format, AdEvents events);
  void Load(const std::string& unit);
  bool IsReady(const std::string& unit) const;
  // False when the unit is not ready or a full-screen ad is up.
  bool Show(const std::string& unit, const std::string& placement = {});
  void Hide(const std::string& unit);  // banners

  bool showing() const { return !showing_.empty(); }
  const std::string& showingUnit() const { return showing_; }
  double showSecondsLeft() const;
  bool bannerVisible(const std::string& unit) const;
  // The user closes the ad on screen, or clicks it.
  void Close();
  void Click();

  void Script(const std::string& unit, AdOutcome outcome) { scripted_[unit].push_back(outcome); }
  // Runs whatever came due by `now` (seconds of the caller's real clock), in order.
  void Update(double now);
  int shown(AdFormatKind format) const;

 private:
  struct Unit {
    AdFormatKind format = AdFormatKind::Interstitial;
    AdEvents events;
    bool ready = false, loading = false, bannerUp = false;
  };
  struct Due {
    double at;
    std::function<void()> fn;
  };
  Unit& UnitOf(const std::string& unit);
  const AdFormatConfig& FormatOf(AdFormatKind format) const;
  bool Next(const std::string& unit, AdOutcome& out);
  void At(double delay, std::function<void()> fn);
  void EndShow();

  LocalAdNetworkConfig config_;
  const Network* network_;
  Random random_;
  double now_ = 0.0;
  bool initialized_ = false, initializing_ = false;
  std::map<std::string, Unit> units_;
  std::map<std::string, std::deque<AdOutcome>> scripted_;
  std::map<std::string, AdOutcome> scriptedShow_;  // the scripted load's show, waiting for it
  std::deque<Due> due_;
  std::string showing_;
  std::string showingPlacement_;
  double showStart_ = 0.0;
  bool rewardPaid_ = false;
  AdUserPolicy showPolicy_ = AdUserPolicy::Watch;
  uint64_t showId_ = 0;
  std::map<AdFormatKind, int> shownCount_;
};

}  // namespace engine
