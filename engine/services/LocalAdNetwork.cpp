/*
 * Simulates an ad SDK on a clock that Update moves. Load, Show and the click calls change state at
 * once and queue their events in due_, sorted by time; Update runs those that are due, so a unit's
 * events never fire inside the call that caused them. onFullScreenStarted is different: Show calls
 * it directly. Outcomes come from a generator seeded by the config, or from outcomes scripted per
 * unit. showId_ and a unit's bannerGeneration are raised when a show or banner ends, which lets a
 * queued callback see that it is stale.
 */
#include "engine/services/LocalAdNetwork.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Network.h"

namespace engine {

const char* AdErrorName(AdError e) {
  switch (e) {
    case AdError::None: return "None";
    case AdError::NotInitialized: return "NotInitialized";
    case AdError::NetworkUnreachable: return "NetworkUnreachable";
    case AdError::NoFill: return "NoFill";
    case AdError::NotReady: return "NotReady";
    case AdError::AlreadyShowing: return "AlreadyShowing";
    case AdError::ShowFailed: return "ShowFailed";
    case AdError::InvalidUnit: return "InvalidUnit";
  }
  return "Unknown";
}

LocalAdNetworkConfig LocalAdNetworkConfig::Realistic() {
  LocalAdNetworkConfig c;
  c.initSeconds = 0.5f;
  c.revenueSpread = 0.25f;
  c.formats[AdFormatKind::Interstitial] = {0.9f, 1.0f, 3.0f, 0.0f, 5.0f, 8.0 / 1000};
  c.formats[AdFormatKind::Rewarded] = {0.9f, 1.0f, 3.0f, 0.0f, 15.0f, 12.0 / 1000};
  c.formats[AdFormatKind::RewardedInterstitial] = {0.9f, 1.0f, 3.0f, 0.0f, 10.0f, 10.0 / 1000};
  c.formats[AdFormatKind::AppOpen] = {0.8f, 1.0f, 3.0f, 0.0f, 5.0f, 6.0 / 1000};
  c.formats[AdFormatKind::Banner] = {0.95f, 1.0f, 3.0f, 0.0f, 0.0f, 0.5 / 1000};
  return c;
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, const Network* network)
    : config_(std::move(config)), network_(network), random_(config_.seed) {}

// Checks the form alone, length and alphabet; nothing is looked up.
bool LocalAdNetwork::ValidSdkKey(const std::string& key) {
  if (key.size() != 86) return false;
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  return true;
}

// A call made during or after initialization returns without running its callback. A malformed key
// sets initError_, also without a callback, and leaves the way open for another try.
void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  if (initialized_ || initializing_) return;
  if (!ValidSdkKey(sdkKey_)) {
    initError_ = AdError::NotInitialized;
    return;
  }
  initError_ = AdError::None;
  initializing_ = true;
  At(config_.initSeconds, [this, onInitialized] {
    initialized_ = true;
    initializing_ = false;
    if (onInitialized) onInitialized();
  });
}

// Creates the entry on first use. The const queries use find instead, so asking about an unknown
// unit adds nothing.
LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(const std::string& unit) { return units_[unit]; }

const AdFormatConfig& LocalAdNetwork::FormatOf(AdFormatKind format) const {
  static const AdFormatConfig kDefault;
  auto it = config_.formats.find(format);
  return it == config_.formats.end() ? kDefault : it->second;
}

float LocalAdNetwork::LengthOf(AdFormatKind format) const {
  const float s = FormatOf(format).seconds;
  // A format without a length of its own takes the config's general one.
  return s > 0.0f ? s : config_.adSeconds;
}

AdInfo LocalAdNetwork::InfoOf(const std::string& unit, const std::string& placement) {
  const AdFormatKind format = UnitOf(unit).format;
  double revenue = FormatOf(format).revenue;
  // The factor runs from 1 - spread to 1 + spread: 0.008 with a spread of 0.25 gives 0.006 to
  // 0.010. Each call draws anew, so Show calls this once and hands the same info to its events.
  if (config_.revenueSpread > 0.0f) revenue *= 1.0 + config_.revenueSpread * (2.0 * random_.value() - 1.0);
  return AdInfo{format, unit, placement, "LocalAdNetwork", std::max(revenue, 0.0)};
}

void LocalAdNetwork::SetEvents(const std::string& unit, AdFormatKind format, AdEvents events) {
  Unit& u = UnitOf(unit);
  u.format = format;
  u.events = std::move(events);
  // An empty name is never known, so loading it fails with InvalidUnit.
  u.known = !unit.empty();
}

// Uses up one scripted outcome; `out` is left as it was when there is none.
bool LocalAdNetwork::Next(const std::string& unit, AdOutcome& out) {
  auto it = scripted_.find(unit);
  if (it == scripted_.end() || it->second.empty()) return false;
  out = it->second.front();
  it->second.pop_front();
  return true;
}

void LocalAdNetwork::At(double delay, std::function<void()> fn) {
  // Counted from the time of the last Update, not from a live clock; a negative delay means now.
  const double at = now_ + std::max(delay, 0.0);
  // Kept in time order; equal times keep their order of scheduling.
  auto pos = std::upper_bound(due_.begin(), due_.end(), at, [](double t, const Due& d) { return t < d.at; });
  due_.insert(pos, Due{at, std::move(fn)});
}

void LocalAdNetwork::Load(const std::string& unit) {
  Unit& u = UnitOf(unit);
  // Already loaded or on its way: the call is ignored and brings no further event.
  if (u.ready || u.loading) return;
  auto failed = [this, unit](AdError e) {
    At(0.0, [this, unit, e] {
      Unit& x = UnitOf(unit);
      x.loading = false;
      if (x.events.loadFailed) x.events.loadFailed(unit, e);
    });
  };
  if (!initialized_) return failed(AdError::NotInitialized);
  if (!u.known) return failed(AdError::InvalidUnit);
  u.loading = true;
  const AdFormatConfig& f = FormatOf(u.format);
  AdOutcome scripted;
  const bool haveScript = Next(unit, scripted);
  const bool fills = haveScript ? scripted.fill : random_.value() < f.fill;
  // The fill is used here; the rest of the scripted outcome waits for Show.
  if (haveScript) scriptedShow_[unit] = scripted;
  float latency = f.latency;
  // Spread evenly over the range: 1 to 3 seconds with a draw of 0.5 gives 2 seconds.
  if (f.latencyMax > f.latency) latency += (f.latencyMax - f.latency) * random_.value();
  At(latency, [this, unit, fills] {
    Unit& x = UnitOf(unit);
    x.loading = false;
    // Asked when the answer is due, not when the load began, so a connection lost meanwhile fails
    // a load that would have filled. Without a Network object the device counts as online.
    if (network_ && !network_->IsReachable()) {
      if (x.events.loadFailed) x.events.loadFailed(unit, AdError::NetworkUnreachable);
      return;
    }
    if (!fills) {
      if (x.events.loadFailed) x.events.loadFailed(unit, AdError::NoFill);
      return;
    }
    // Set before the event, so a `loaded` handler may call Show straight away.
    x.ready = true;
    if (x.events.loaded) x.events.loaded(AdInfo{x.format, unit, {}, "LocalAdNetwork", FormatOf(x.format).revenue});
  });
}

bool LocalAdNetwork::IsReady(const std::string& unit) const {
  auto it = units_.find(unit);
  return initialized_ && it != units_.end() && it->second.ready;
}

// False means refused, with no event to follow. True means accepted: a show that fails still
// returns true and reports displayFailed later, and a banner already up returns true without new
// events.
bool LocalAdNetwork::Show(const std::string& unit, const std::string& placement) {
  if (!IsReady(unit)) return false;
  Unit& u = UnitOf(unit);
  const AdFormatConfig& f = FormatOf(u.format);
  if (StaysOnScreen(u.format)) {
    if (u.bannerUp) return true;
    u.bannerUp = true;
    ++shownCount_[u.format];
    Record(u.format, placement, true);
    // Hiding and showing again gives a new number, so events and refreshes queued for the earlier
    // appearance stop.
    const uint64_t generation = ++u.bannerGeneration;
    const AdInfo info = InfoOf(unit, placement);
    At(0.0, [this, unit, info, generation] {
      Unit& x = UnitOf(unit);
      if (!x.bannerUp || x.bannerGeneration != generation) return;
      if (x.events.displayed) x.events.displayed(info);
      if (x.events.revenuePaid) x.events.revenuePaid(info);
    });
    if (config_.bannerRefresh > 0.0f) At(config_.bannerRefresh, [this, unit, generation] { RefreshBanner(unit, generation); });
    return true;
  }
  // One full-screen ad at a time. The test comes before `ready` is cleared, so a refused ad stays
  // loaded.
  if (showing()) return false;
  u.ready = false;  // a full-screen ad is used up by its show
  AdOutcome outcome{true, random_.value() < f.showFailure, config_.policy};
  if (config_.closeEarlyChance > 0.0f || config_.clickChance > 0.0f) {
    // One draw is split between both chances: with 0.2 and 0.3, a value below 0.2 closes early,
    // one below 0.5 clicks, and the rest keep the configured policy.
    const float r = random_.value();
    if (r < config_.closeEarlyChance) outcome.policy = AdUserPolicy::CloseEarly;
    else if (r < config_.closeEarlyChance + config_.clickChance) outcome.policy = AdUserPolicy::Click;
  }
  // A scripted outcome replaces whatever was drawn above, and serves one show.
  if (auto it = scriptedShow_.find(unit); it != scriptedShow_.end()) {
    outcome.showFails = it->second.showFails;
    outcome.policy = it->second.policy;
    scriptedShow_.erase(it);
  }
  const AdInfo info = InfoOf(unit, placement);
  Record(u.format, placement, !outcome.showFails);
  // The ad is used up but never becomes the showing one, so no full-screen start is signalled and
  // shownCount_ stays the same.
  if (outcome.showFails) {
    At(0.0, [this, unit, info] {
      Unit& x = UnitOf(unit);
      if (x.events.displayFailed) x.events.displayFailed(info, AdError::ShowFailed);
    });
    return true;
  }
  showing_ = unit;
  showingPlacement_ = placement;
  showStart_ = now_;
  rewardPaid_ = false;
  showPolicy_ = outcome.policy;
  showRewarded_ = u.format == AdFormatKind::Rewarded || u.format == AdFormatKind::RewardedInterstitial;
  const uint64_t id = ++showId_;
  ++shownCount_[u.format];
  // Called once the show's state is complete, because the listener reads it back: the presenter's
  // Sync asks for format and time left.
  if (onFullScreenStarted) onFullScreenStarted();
  At(0.0, [this, unit, info] {
    Unit& x = UnitOf(unit);
    if (x.events.displayed) x.events.displayed(info);
    if (x.events.revenuePaid) x.events.revenuePaid(info);
  });
  const float length = LengthOf(u.format);
  // Half a second in, or halfway through a shorter ad: 0.6 seconds gives 0.3. The click does not
  // end the ad.
  if (outcome.policy == AdUserPolicy::Click)
    At(std::min(0.5f, length * 0.5f), [this, unit, info, id] {
      if (id != showId_ || showing_ != unit) return;
      if (auto& e = UnitOf(unit).events; e.clicked) e.clicked(info);
    });
  // Returns before a reward or a normal end is queued, so an ad closed early never pays.
  if (outcome.policy == AdUserPolicy::CloseEarly) {
    At(length * config_.closeEarlyAt, [this, id] {
      if (id == showId_ && showing()) EndShow();
    });
    return true;
  }
  // rewardAt is a fraction of the length: 0.8 of a 15 second ad pays at 12 seconds. Closing before
  // then raises showId_, and PayReward does nothing.
  if (showRewarded_ && !config_.rewardAfterHidden) At(length * config_.rewardAt, [this, unit, info, id] { PayReward(unit, info, id); });
  At(length, [this, unit, info, id] {
    if (id != showId_ || !showing()) return;
    // Watched to the end: a reward held back until after the ad pays now, behind `hidden`.
    const bool payAfter = showRewarded_ && config_.rewardAfterHidden;
    EndShow();
    // Captures showId_ after EndShow has raised it; with the show's old id PayReward would refuse.
    if (payAfter) At(0.0, [this, unit, info, after = showId_] { PayReward(unit, info, after); });
  });
  return true;
}

void LocalAdNetwork::PayReward(const std::string& unit, const AdInfo& info, uint64_t id) {
  if (id != showId_ || rewardPaid_) return;
  rewardPaid_ = true;
  if (auto& e = UnitOf(unit).events; e.reward) e.reward(info);
  // The repeat calls the event directly, past the rewardPaid_ and show checks, so the app receives
  // the same reward twice.
  if (config_.duplicateReward)
    At(0.05, [this, unit, info] {
      if (auto& e = UnitOf(unit).events; e.reward) e.reward(info);
    });
}

// Pays a newly drawn revenue and queues itself again, until Hide changes the generation.
void LocalAdNetwork::RefreshBanner(const std::string& unit, uint64_t generation) {
  Unit& u = UnitOf(unit);
  if (!u.bannerUp || u.bannerGeneration != generation) return;
  const AdInfo info = InfoOf(unit, {});
  if (u.events.revenuePaid) u.events.revenuePaid(info);
  At(config_.bannerRefresh, [this, unit, generation] { RefreshBanner(unit, generation); });
}

void LocalAdNetwork::EndShow() {
  // Copied first, since the fields are cleared below. The show is over from here on, while the
  // `hidden` event waits for a later Update.
  const std::string unit = showing_;
  AdInfo info{UnitOf(unit).format, unit, showingPlacement_, "LocalAdNetwork", 0.0};
  showing_.clear();
  showingPlacement_.clear();
  ++showId_;  // whatever this show still had scheduled is void
  At(0.0, [this, unit, info] {
    if (auto& e = UnitOf(unit).events; e.hidden) e.hidden(info);
  });
}

void LocalAdNetwork::Close() {
  if (showing()) EndShow();
}

void LocalAdNetwork::Click() {
  if (!showing()) return;
  const std::string unit = showing_;
  AdInfo info{UnitOf(unit).format, unit, showingPlacement_, "LocalAdNetwork", 0.0};
  At(0.0, [this, unit, info] {
    if (auto& e = UnitOf(unit).events; e.clicked) e.clicked(info);
  });
}

// Leaves `ready` alone, so a loaded banner can be shown again without another Load.
void LocalAdNetwork::Hide(const std::string& unit) {
  Unit& u = UnitOf(unit);
  u.bannerUp = false;
  ++u.bannerGeneration;  // its refreshes stop
}

Color LocalAdNetwork::bannerBackground(const std::string& unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? Color{0, 0, 0, 1} : it->second.background;
}

void LocalAdNetwork::ClickBanner(const std::string& unit) {
  if (!bannerVisible(unit)) return;
  AdInfo info{UnitOf(unit).format, unit, {}, "LocalAdNetwork", 0.0};
  At(0.0, [this, unit, info] {
    if (auto& e = UnitOf(unit).events; e.clicked) e.clicked(info);
  });
}

bool LocalAdNetwork::bannerVisible(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.bannerUp;
}

AdFormatKind LocalAdNetwork::showingFormat() const {
  auto it = units_.find(showing_);
  // Falls back to Interstitial when nothing is showing.
  return it == units_.end() ? AdFormatKind::Interstitial : it->second.format;
}

double LocalAdNetwork::showSecondsLeft() const {
  if (!showing()) return 0.0;
  const double full = LengthOf(showingFormat());
  // An ad due to close early counts to that moment: 5 seconds with closeEarlyAt 0.5 starts at 2.5.
  const double length = showPolicy_ == AdUserPolicy::CloseEarly ? full * config_.closeEarlyAt : full;
  return std::max(0.0, showStart_ + length - now_);
}

// Zero means no reward is being waited for: no show, an unrewarded format, one already paid, or
// the moment has come.
double LocalAdNetwork::rewardSecondsLeft() const {
  if (!showing() || !showRewarded_ || rewardPaid_) return 0.0;
  const double full = LengthOf(showingFormat());
  const double at = config_.rewardAfterHidden ? full : full * config_.rewardAt;
  return std::max(0.0, showStart_ + at - now_);
}

void LocalAdNetwork::Update(double now) {
  // The clock never runs backwards; an earlier time leaves it where it is.
  now_ = std::max(now_, now);
  // Only what is due now; what these schedule waits for a later update.
  std::vector<std::function<void()>> run;
  // Due entries are taken out before the first one runs, because callbacks may call At, which
  // inserts into due_.
  while (!due_.empty() && due_.front().at <= now_) {
    run.push_back(std::move(due_.front().fn));
    due_.pop_front();
  }
  for (auto& fn : run) fn();
}

void LocalAdNetwork::Record(AdFormatKind format, const std::string& placement, bool displayed) {
  // Bounded: at kHistory entries the oldest makes room.
  if (history_.size() >= kHistory) history_.pop_front();
  history_.push_back({format, placement, now_, displayed});
}

// Counts shows that reached the screen; failed ones appear in the history alone.
int LocalAdNetwork::shown(AdFormatKind format) const {
  auto it = shownCount_.find(format);
  return it == shownCount_.end() ? 0 : it->second;
}

}  // namespace engine
