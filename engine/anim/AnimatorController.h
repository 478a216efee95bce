#pragma once
// Shared animation data: parameters, layers, states, transitions. Build it completely, then
// hand it to animators (many animators may share one). Compile, run when an animator takes
// the controller, resolves names to indices and reports what does not resolve; a broken
// transition or condition is logged once and never taken. If the structure is changed after
// animators took it, the next Compile bumps `revision()` and those animators start over.
// Freeze declares the structure final: from then on taking the controller looks for no change,
// which makes swapping between frozen controllers cheap.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorControllerParameter.h"

namespace engine {

class AnimatorController {
 public:
  explicit AnimatorController(std::string_view name = "") : name(name) {}

  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::deque<AnimatorControllerLayer> layers;

  AnimatorController& AddFloat(std::string_view paramName, float defaultValue = 0.0f);
  AnimatorController& AddInt(std::string_view paramName, int defaultValue = 0);
  AnimatorController& AddBool(std::string_view paramName, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string_view paramName);
  AnimatorControllerLayer& AddLayer(std::string_view layerName, float defaultWeight = 1.0f);

  // Resolves the structure if it changed since the last call. Returns false when something
  // did not resolve (it is logged; the rest still works).
  bool Compile();
  uint64_t revision() const { return revision_; }
  // Compiles once more (when it changed) and stops looking for changes: later changes to the
  // structure are not seen.
  void Freeze();
  bool frozen() const { return frozen_; }

  // What the clips animate, worked out by Compile: every channel of every state's clip, layer
  // by layer and state by state, names the index of its path among channelPaths().
  struct Channel {
    int path = -1;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
  };
  const std::vector<std::string>& channelPaths() const { return channelPaths_; }
  const std::vector<Channel>& channels() const { return channels_; }
  // Whether both animate the same properties of the same paths in the same order: an animator
  // may then keep the transforms it bound for one when it swaps to the other.
  bool AnimatesLike(const AnimatorController& other) const;

  // Index of the parameter with this name hash, or -1. Valid after Compile.
  int FindParameter(int nameHash) const;
  // Index of the state with this name (or "Layer.State") hash in a layer, or -1.
  int FindState(int layer, int hash) const;

 private:
  uint64_t Fingerprint() const;
  bool Compare(const AnimatorController& other) const;  // AnimatesLike without the memo
  bool ResolveTransition(AnimatorStateTransition& t, const AnimatorControllerLayer& layer, std::string_view from);

  void PlanChannels();

  // A copy is another controller: it may change apart from the original.
  struct Serial {
    uint64_t value;
    Serial();
    Serial(const Serial&) : Serial() {}
    Serial& operator=(const Serial&) { return *this; }
  };
  // Answers of AnimatesLike already worked out: a crowd swaps between the same few controllers
  // dozens of times in one frame, and comparing the paths each time is most of a swap.
  struct Alike {
    uint64_t other = 0, otherRevision = 0, revision = 0;
    bool alike = false;
  };

  std::vector<std::pair<int, int>> parameterIndex_;  // (hash, index) sorted by hash
  std::vector<std::string> channelPaths_;
  std::vector<Channel> channels_;
  uint64_t fingerprint_ = 0;
  uint64_t revision_ = 0;
  bool compiled_ = false;
  bool lastOk_ = true;
  bool frozen_ = false;
  Serial serial_;
  mutable std::array<Alike, 4> alike_{};
  mutable size_t alikeNext_ = 0;
};

// What animators hold and swap at run time.
using RuntimeAnimatorController = AnimatorController;

}  // namespace engine
