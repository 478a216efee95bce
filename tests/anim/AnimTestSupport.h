#pragma once
// Shared pieces of the animator tests: a receiver of animation events, a recording state
// behaviour and a fixture with one animated object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurves.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "support/EngineFixture.h"

namespace hdtest {

// Records the messages its object receives; `onMessage` may act on them.
class MessageLog : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  std::function<void(std::string_view)> onMessage;
  void OnMessage(std::string_view method) override {
    calls.emplace_back(method);
    if (onMessage) onMessage(method);
  }
  int Count(std::string_view m) const {
    int n = 0;
    for (const auto& c : calls) n += c == m;
    return n;
  }
};

// Appends "<hook> <state> <layer>" to a shared journal.
class HookRecorder : public engine::StateMachineBehaviour {
 public:
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  int updates = 0;
  void OnStateEnter(engine::Animator&, int layer) override { Note("enter", layer); }
  void OnStateUpdate(engine::Animator&, int) override { ++updates; }
  void OnStateExit(engine::Animator&, int layer) override { Note("exit", layer); }
  void OnStateMachineExit(engine::Animator&, int layer) override { Note("smexit", layer); }
  void OnEnable() override { journal->push_back("enable " + state().name); }
  void OnDisable() override { journal->push_back("disable " + state().name); }

 private:
  void Note(const char* what, int layer) { journal->push_back(std::string(what) + " " + state().name + " " + std::to_string(layer)); }
};

inline std::shared_ptr<engine::AnimationClip> Clip(float length, std::string_view name = "clip") {
  return std::make_shared<engine::AnimationClip>(name, length);
}

class AnimFixture : public EngineFixture {
 protected:
  // An object "Model" with an Animator playing `controller` and a MessageLog.
  engine::Animator* Make(std::shared_ptr<engine::AnimatorController> controller) {
    go = world->CreateGameObject("Model");
    receiver = go->AddComponent<MessageLog>();
    anim = go->AddComponent<engine::Animator>(std::move(controller));
    return anim;
  }
  engine::Transform* Child(std::string_view name, engine::Vector3 localPosition = engine::Vector3(0)) {
    auto* c = world->CreateGameObject(name, go->transform());
    c->transform()->SetLocalPosition(localPosition);
    return c->transform();
  }
  bool InState(std::string_view name, int layer = 0) const { return anim->GetCurrentStateInfo(layer).IsName(name); }

  engine::GameObject* go = nullptr;
  engine::Animator* anim = nullptr;
  MessageLog* receiver = nullptr;
};

}  // namespace hdtest
