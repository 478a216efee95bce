/*
 * Turns a controller described by names into indices and channel lists. The Add methods grow the
 * description; Compile takes its Fingerprint and, when that differs from last time, rebuilds the
 * parameter index, then resolves states, then transitions, and finally plans the clips' channels.
 * FindParameter, FindState and AnimatesLike rely on what that pass left behind, so a compile has
 * to come first. Each pass moves revision_, which keys the memo of AnimatesLike.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

void Mix(uint64_t& h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
// The length goes into the upper 32 bits, so texts sharing a hash but not a length still differ.
// The unsigned cast stops a negative hash from sign-extending over those bits.
void Mix(uint64_t& h, std::string_view s) { Mix(h, static_cast<uint32_t>(AnimatorStringToHash(s)) | (uint64_t{s.size()} << 32)); }

// ResolveTransition disables conditions that fail here. Equals on a Float is refused, for example,
// while Greater accepts Float and Int.
bool ModeFits(CM mode, PT type) {
  switch (mode) {
    case CM::If:
    case CM::IfNot: return type == PT::Bool || type == PT::Trigger;
    case CM::Greater:
    case CM::Less: return type == PT::Float || type == PT::Int;
    case CM::Equals:
    case CM::NotEqual: return type == PT::Int;
  }
  return false;
}

}  // namespace

// The braces fill the fields in declaration order, so reordering the parameter struct breaks all
// four adders.
AnimatorController& AnimatorController::AddFloat(std::string_view n, float v) {
  parameters.push_back({std::string(n), PT::Float, v, 0, false, 0});
  return *this;
}
AnimatorController& AnimatorController::AddInt(std::string_view n, int v) {
  parameters.push_back({std::string(n), PT::Int, 0.0f, v, false, 0});
  return *this;
}
AnimatorController& AnimatorController::AddBool(std::string_view n, bool v) {
  parameters.push_back({std::string(n), PT::Bool, 0.0f, 0, v, 0});
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string_view n) {
  parameters.push_back({std::string(n), PT::Trigger, 0.0f, 0, false, 0});
  return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string_view layerName, float defaultWeight) {
  layers.emplace_back();
  layers.back().name = layerName;
  layers.back().defaultWeight = defaultWeight;
  return layers.back();
}

// Covers names, types, counts, clip addresses and condition modes. Thresholds, durations, speeds
// and default values are left out, so tuning them causes no recompile and leaves revision() alone.
uint64_t AnimatorController::Fingerprint() const {
  uint64_t h = 0;
  Mix(h, parameters.size());
  for (const auto& p : parameters) {
    Mix(h, p.name);
    Mix(h, static_cast<uint64_t>(p.type));
  }
  auto mixTransition = [&h](const AnimatorStateTransition& t) {
    Mix(h, t.destinationState);
    Mix(h, uint64_t{t.hasExitTime});
    Mix(h, t.conditions.size());
    for (const auto& c : t.conditions) {
      Mix(h, c.parameter);
      Mix(h, static_cast<uint64_t>(c.mode));
    }
  };
  Mix(h, layers.size());
  for (const auto& l : layers) {
    Mix(h, l.name);
    Mix(h, l.defaultState);
    Mix(h, l.states.size());
    for (const auto& s : l.states) {
      Mix(h, s.name);
      Mix(h, s.speedParameter);
      Mix(h, reinterpret_cast<uintptr_t>(s.clip.get()));
      Mix(h, s.clip ? s.clip->channels().size() : 0);
      Mix(h, s.behaviours.size());
      Mix(h, s.transitions.size());
      for (const auto& t : s.transitions) mixTransition(t);
    }
    Mix(h, l.anyStateTransitions.size());
    for (const auto& t : l.anyStateTransitions) mixTransition(t);
  }
  return h;
}

// Needs parameterIndex_ sorted and the name hashes of the whole layer set. It carries on after a
// failure to log further problems, but writes destinationIndex only when nothing failed.
bool AnimatorController::ResolveTransition(AnimatorStateTransition& t, const AnimatorControllerLayer& layer, std::string_view from) {
  bool ok = true;
  t.destinationIndex = -1;
  int dest = -1;
  int hash = AnimatorStringToHash(t.destinationState);
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].resolved.nameHash == hash) dest = static_cast<int>(i);
  if (dest < 0) {
    Log::Error("Animator controller '" + name + "': transition from " + std::string(from) + " to unknown state '" + t.destinationState + "'");
    ok = false;
  }
  for (auto& c : t.conditions) {
    c.parameterIndex = FindParameter(AnimatorStringToHash(c.parameter));
    if (c.parameterIndex < 0) {
      Log::Error("Animator controller '" + name + "': condition on unknown parameter '" + c.parameter + "'");
      ok = false;
    } else if (!ModeFits(c.mode, parameters[static_cast<size_t>(c.parameterIndex)].type)) {
      Log::Error("Animator controller '" + name + "': condition mode does not fit parameter '" + c.parameter + "'");
      c.parameterIndex = -1;
      ok = false;
    }
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    Log::Error("Animator controller '" + name + "': transition from " + std::string(from) + " to '" + t.destinationState +
               "' has neither conditions nor exit time");
    ok = false;
  }
  if (ok) t.destinationIndex = dest;
  return ok;
}

// An unchanged or frozen structure returns the stored result, so an earlier failure is still
// returned but not logged again.
bool AnimatorController::Compile() {
  if (frozen_) return lastOk_;
  uint64_t fp = Fingerprint();
  if (compiled_ && fp == fingerprint_) return lastOk_;
  compiled_ = true;
  fingerprint_ = fp;
  ++revision_;
  bool ok = true;

  parameterIndex_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    auto& p = parameters[i];
    p.nameHash = AnimatorStringToHash(p.name);
    // Compares hashes, so two different names with one hash also count as duplicates. The skipped
    // parameter keeps its slot in the vector.
    bool dup = std::any_of(parameterIndex_.begin(), parameterIndex_.end(), [&](const auto& e) { return e.first == p.nameHash; });
    if (dup) {
      Log::Error("Animator controller '" + name + "': parameter '" + p.name + "' declared twice; the first one counts");
      ok = false;
      continue;
    }
    parameterIndex_.emplace_back(p.nameHash, static_cast<int>(i));
  }
  // FindParameter does a binary search, so the sort has to precede the first lookup below.
  std::sort(parameterIndex_.begin(), parameterIndex_.end());

  for (auto& layer : layers) {
    for (auto& s : layer.states) {
      s.resolved.nameHash = AnimatorStringToHash(s.name);
      s.resolved.fullPathHash = AnimatorStringToHash(layer.name + "." + s.name);
      s.resolved.speedParameterIndex = -1;
      if (!s.speedParameter.empty()) {
        int pi = FindParameter(AnimatorStringToHash(s.speedParameter));
        if (pi < 0 || parameters[static_cast<size_t>(pi)].type != PT::Float) {
          Log::Error("Animator controller '" + name + "': state '" + s.name + "' speed parameter '" + s.speedParameter + "' is not a float parameter");
          ok = false;
        } else {
          s.resolved.speedParameterIndex = pi;
        }
      }
    }
    // This stands when no default is named or the named one is missing.
    layer.resolved.defaultStateIndex = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
      int d = -1;
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == layer.defaultState) d = static_cast<int>(i);
      if (d < 0) {
        Log::Error("Animator controller '" + name + "': layer '" + layer.name + "' default state '" + layer.defaultState + "' does not exist");
        ok = false;
      } else {
        layer.resolved.defaultStateIndex = d;
      }
    }
    // A separate loop, because a transition may name a state further down whose hash must already
    // be set. The call stands left of && so an earlier failure does not skip it.
    for (auto& s : layer.states)
      for (auto& t : s.transitions) ok = ResolveTransition(t, layer, "'" + s.name + "'") && ok;
    for (auto& t : layer.anyStateTransitions) ok = ResolveTransition(t, layer, "any state") && ok;
  }
  PlanChannels();
  lastOk_ = ok;
  return ok;
}

// Compile has to come first: with frozen_ already set it would return at once and resolve nothing.
void AnimatorController::Freeze() {
  Compile();
  frozen_ = true;
}

// Stores each path once but keeps a channel entry per clip use. Clips animating a, b and then b
// give the paths a, b and the indices 0, 1, 1.
void AnimatorController::PlanChannels() {
  channelPaths_.clear();
  channels_.clear();
  for (const auto& layer : layers)
    for (const auto& s : layer.states) {
      if (!s.clip) continue;
      for (const auto& ch : s.clip->channels()) {
        auto at = std::find(channelPaths_.begin(), channelPaths_.end(), ch.path);
        if (at == channelPaths_.end()) at = channelPaths_.insert(channelPaths_.end(), ch.path);
        channels_.push_back({static_cast<int>(at - channelPaths_.begin()), ch.property});
      }
    }
}

// Numbers start at 1, so the zeroed slots of alike_ match no controller. Relaxed order is enough
// because the serials only need to be unique.
AnimatorController::Serial::Serial() {
  static std::atomic<uint64_t> next{1};
  value = next.fetch_add(1, std::memory_order_relaxed);
}

bool AnimatorController::AnimatesLike(const AnimatorController& other) const {
  // The channels only change with a compile, and a compile moves the revision.
  for (const Alike& a : alike_)
    if (a.other == other.serial_.value && a.otherRevision == other.revision_ && a.revision == revision_) return a.alike;
  Alike& a = alike_[alikeNext_];
  alikeNext_ = (alikeNext_ + 1) % alike_.size();
  a = {other.serial_.value, other.revision_, revision_, Compare(other)};
  return a.alike;
}

// Path lists are compared first, since channel indices only mean the same thing when both lists
// agree.
bool AnimatorController::Compare(const AnimatorController& other) const {
  if (channels_.size() != other.channels_.size() || channelPaths_ != other.channelPaths_) return false;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].path != other.channels_[i].path || channels_[i].property != other.channels_[i].property) return false;
  return true;
}

// Stored indices are 0 or more, so the pair with -1 sorts just before an entry with this hash and
// lower_bound lands on it.
int AnimatorController::FindParameter(int nameHash) const {
  auto it = std::lower_bound(parameterIndex_.begin(), parameterIndex_.end(), std::make_pair(nameHash, -1));
  return it != parameterIndex_.end() && it->first == nameHash ? it->second : -1;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].resolved.nameHash == hash || states[i].resolved.fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
