/*
 * Simulates loading and showing ads on a clock that moves only when the caller runs Update. The
 * public calls change state at once and queue their events through At into one time-ordered list,
 * which Update drains. Load makes a unit ready and a full-screen Show spends that readiness, so
 * each such show needs a fresh load. Initialize must have completed, through an Update, before a
 * load can fill. SetEvents belongs before Load, because the unit's format selects the fill rate
 * and latency.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Network.h"

namespace engine {

// The switch has no default, so a compiler can warn when an enumerator is added without a name;
// the final return covers values outside the enum.
const char* AdErrorName(AdError e) {
  switch (e) {
    case AdError::None: return "None";
    case AdError::NotInitialized: return "NotInitialized";
    case AdError::NetworkUnreachable: return "NetworkUnreachable";
    case AdError::NoFill: return "NoFill";
    case AdError::NotReady: return "NotReady";
    case AdError::AlreadyShowing: return "AlreadyShowing";
    case AdError::ShowFailed: return "ShowFailed";
  }
  return "Unknown";
}

// The seed is read from config_, not from the moved-from parameter, which relies on config_ being
// declared before random_. A null network counts as reachable.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, const Network* network)
    : config_(std::move(config)), network_(network), random_(config_.seed) {}

// A repeated call is ignored and its callback dropped, whether the first is still pending or done.
void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  At(config_.initSeconds, [this, onInitialized] {
    initialized_ = true;
    initializing_ = false;
    if (onInitialized) onInitialized();
  });
}

// Creates the unit on first use, as an Interstitial without events. Scheduled callbacks look the
// unit up again by name, so they use the events set at the time they run.
LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(const std::string& unit) { return units_[unit]; }

const AdFormatConfig& LocalAdNetwork::FormatOf(AdFormatKind format) const {
  static const AdFormatConfig kDefault;
  auto it = config_.formats.find(format);
  return it == config_.formats.end() ? kDefault : it->second;
}

void LocalAdNetwork::SetEvents(const std::string& unit, AdFormatKind format, AdEvents events) {
  Unit& u = UnitOf(unit);
  u.format = format;
  u.events = std::move(events);
}

bool LocalAdNetwork::Next(const std::string& unit, AdOutcome& out) {
  auto it = scripted_.find(unit);
  if (it == scripted_.end() || it->second.empty()) return false;
  out = it->second.front();
  it->second.pop_front();
  return true;
}

// A negative delay counts as zero. At now_ 10, a delay of 0.5 is filed under 10.5, behind an entry
// already there.
void LocalAdNetwork::At(double delay, std::function<void()> fn) {
  const double at = now_ + std::max(delay, 0.0);
  // Kept in time order; equal times keep their order of scheduling.
  auto pos = std::upper_bound(due_.begin(), due_.end(), at, [](double t, const Due& d) { return t < d.at; });
  due_.insert(pos, Due{at, std::move(fn)});
}

// A load for a unit that is ready or already loading does nothing and raises no event.
void LocalAdNetwork::Load(const std::string& unit) {
  Unit& u = UnitOf(unit);
  if (u.ready || u.loading) return;
  auto failed = [this, unit](AdError e) {
    At(0.0, [this, unit, e] {
      Unit& x = UnitOf(unit);
      x.loading = false;
      if (x.events.loadFailed) x.events.loadFailed(unit, e);
    });
  };
  if (!initialized_) return failed(AdError::NotInitialized);
  u.loading = true;
  const AdFormatConfig& f = FormatOf(u.format);
  AdOutcome scripted;
  const bool haveScript = Next(unit, scripted);
  // The fill is settled here, not when the answer arrives, so draws follow the order of the Load
  // calls. A scripted load takes no draw.
  const bool fills = haveScript ? scripted.fill : random_.value() < f.fill;
  // Kept until the unit's next full-screen Show, which takes its display result and user policy
  // from it.
  if (haveScript) scriptedShow_[unit] = scripted;
  At(f.latency, [this, unit, fills] {
    Unit& x = UnitOf(unit);
    x.loading = false;
    // Reachability is asked when the answer falls due, so going offline during the latency fails
    // the load, ahead of any fill result.
    if (network_ && !network_->IsReachable()) {
      if (x.events.loadFailed) x.events.loadFailed(unit, AdError::NetworkUnreachable);
      return;
    }
    if (!fills) {
      if (x.events.loadFailed) x.events.loadFailed(unit, AdError::NoFill);
      return;
    }
    x.ready = true;
    if (x.events.loaded) x.events.loaded(AdInfo{unit, {}, "LocalAdNetwork", FormatOf(x.format).revenue});
  });
}

bool LocalAdNetwork::IsReady(const std::string& unit) const {
  auto it = units_.find(unit);
  return initialized_ && it != units_.end() && it->second.ready;
}

// True means the show was accepted, not that the ad was displayed: a display failure also returns
// true and is reported by event.
bool LocalAdNetwork::Show(const std::string& unit, const std::string& placement) {
  if (!IsReady(unit)) return false;
  Unit& u = UnitOf(unit);
  const AdFormatConfig& f = FormatOf(u.format);
  AdInfo info{unit, placement, "LocalAdNetwork", f.revenue};
  // A banner neither spends readiness nor occupies showing_, so it can be up beside a full-screen
  // ad. Showing one that is already up succeeds without new events or a new count.
  if (u.format == AdFormatKind::Banner) {
    if (u.bannerUp) return true;
    u.bannerUp = true;
    ++shownCount_[u.format];
    At(0.0, [this, unit, info] {
      Unit& x = UnitOf(unit);
      if (x.events.displayed) x.events.displayed(info);
      if (x.events.revenuePaid) x.events.revenuePaid(info);
    });
    return true;
  }
  if (showing()) return false;
  u.ready = false;  // a full-screen ad is used up by its show
  // The failure draw is made even when a script then replaces it, so a scripted show advances the
  // random stream as an unscripted one does.
  AdOutcome outcome{true, random_.value() < f.showFailure, config_.policy};
  if (auto it = scriptedShow_.find(unit); it != scriptedShow_.end()) {
    outcome.showFails = it->second.showFails;
    outcome.policy = it->second.policy;
    scriptedShow_.erase(it);
  }
  // A failed display has already spent the readiness, but never sets showing_ and isn't counted as
  // shown.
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
  // Timers capture this id and compare it with showId_ when they run, so a timer left from an
  // ended show can't act on a later show of the same unit.
  const uint64_t id = ++showId_;
  ++shownCount_[u.format];
  At(0.0, [this, unit, info] {
    Unit& x = UnitOf(unit);
    if (x.events.displayed) x.events.displayed(info);
    if (x.events.revenuePaid) x.events.revenuePaid(info);
  });
  const bool rewarded = u.format == AdFormatKind::Rewarded || u.format == AdFormatKind::RewardedInterstitial;
  if (outcome.policy == AdUserPolicy::Click)
    At(0.5, [this, unit, info, id] {
      if (id != showId_ || showing_ != unit) return;
      if (auto& e = UnitOf(unit).events; e.clicked) e.clicked(info);
    });
  // With the defaults the ad closes after 5.0 * 0.3 = 1.5 seconds. Returning here skips the reward
  // timer below.
  if (outcome.policy == AdUserPolicy::CloseEarly) {
    At(config_.adSeconds * config_.closeEarlyAt, [this, id] {
      if (id == showId_ && showing()) EndShow();
    });
    return true;
  }
  // With the defaults the reward comes at 5.0 * 0.8 = 4 seconds and the end at 5. It is queued
  // before the end timer so that with rewardAt at 1 the reward still runs first; EndShow would
  // void it.
  if (rewarded)
    At(config_.adSeconds * config_.rewardAt, [this, unit, info, id] {
      if (id != showId_ || showing_ != unit || rewardPaid_) return;
      rewardPaid_ = true;
      if (auto& e = UnitOf(unit).events; e.reward) e.reward(info);
    });
  At(config_.adSeconds, [this, id] {
    if (id == showId_ && showing()) EndShow();
  });
  return true;
}

// Unit and placement are copied before being cleared because the hidden event still needs them.
// showing() turns false at once, so another show may start before hidden is delivered.
void LocalAdNetwork::EndShow() {
  const std::string unit = showing_;
  AdInfo info{unit, showingPlacement_, "LocalAdNetwork", 0.0};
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

// A click leaves the ad up, and its event still arrives if the ad closes before the next Update.
void LocalAdNetwork::Click() {
  if (!showing()) return;
  const std::string unit = showing_;
  AdInfo info{unit, showingPlacement_, "LocalAdNetwork", 0.0};
  At(0.0, [this, unit, info] {
    if (auto& e = UnitOf(unit).events; e.clicked) e.clicked(info);
  });
}

// Readiness is untouched, so a hidden banner can be shown again without another load.
void LocalAdNetwork::Hide(const std::string& unit) { UnitOf(unit).bannerUp = false; }

bool LocalAdNetwork::bannerVisible(const std::string& unit) const {
  auto it = units_.find(unit);
  return it != units_.end() && it->second.bannerUp;
}

// A 5-second ad started at 10 has 3 seconds left at 12. Under CloseEarly its end was 11.5, so the
// result is held at 0.
double LocalAdNetwork::showSecondsLeft() const {
  if (!showing()) return 0.0;
  const double length = showPolicy_ == AdUserPolicy::CloseEarly ? config_.adSeconds * config_.closeEarlyAt : config_.adSeconds;
  return std::max(0.0, showStart_ + length - now_);
}

// The clock never runs backwards: an earlier `now` leaves now_ as it was.
void LocalAdNetwork::Update(double now) {
  now_ = std::max(now_, now);
  // Only what is due now; what these schedule waits for a later update.
  std::vector<std::function<void()>> run;
  // Due entries are moved out before any runs, because callbacks may insert into due_ through At.
  while (!due_.empty() && due_.front().at <= now_) {
    run.push_back(std::move(due_.front().fn));
    due_.pop_front();
  }
  for (auto& fn : run) fn();
}

int LocalAdNetwork::shown(AdFormatKind format) const {
  auto it = shownCount_.find(format);
  return it == shownCount_.end() ? 0 : it->second;
}

}  // namespace engine
