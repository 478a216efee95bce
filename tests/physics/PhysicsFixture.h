/*
 * Gives physics tests a world that they advance by whole fixed steps, short ways to build bodies,
 * and a written record of trigger events. A test makes an object, gives it shapes and perhaps a
 * body, attaches a recorder, steps, and then takes the events as lines of text. All recorders
 * write to the fixture's one list, so the order of events across objects can be compared too.
 */
#pragma once
// Helpers for physics tests: one fixed step per frame, objects with shapes, and a behaviour that
// writes every trigger event it receives to a shared log.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hdtest {

class Recorder : public engine::Behaviour {
 public:
  // Not owned. While it is null nothing is logged, but the callbacks still run.
  std::vector<std::string>* log = nullptr;
  std::function<void(engine::Collider&)> onEnter, onStay, onExit;

  void OnTriggerEnter(engine::Collider& o) override { Note("enter", o, onEnter); }
  void OnTriggerStay(engine::Collider& o) override { Note("stay", o, onStay); }
  void OnTriggerExit(engine::Collider& o) override { Note("exit", o, onExit); }

 private:
  // Logs before calling back, so the line is there even if the callback changes or destroys
  // objects. Lines read like "a enter b", with the receiver first.
  void Note(const char* what, engine::Collider& o, const std::function<void(engine::Collider&)>& then) {
    if (log) log->push_back(gameObject()->name() + " " + what + " " + o.gameObject()->name());
    if (then) then(o);
  }
};

class PhysicsFixture : public EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;

  engine::PhysicsWorld& physics() { return world->GetSystem<engine::PhysicsWorld>(); }
  // One frame of exactly one fixed step.
  void StepFixed(int steps = 1) { Step(steps, kStep); }

  engine::GameObject* Make(const std::string& name, engine::Vector3 pos) {
    auto* go = world->CreateGameObject(name);
    go->transform()->SetPosition(pos);
    return go;
  }
  engine::SphereCollider* Sphere(engine::GameObject* go, float radius, bool trigger) {
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->SetIsTrigger(trigger);
    return c;
  }
  engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, bool trigger) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->size = size;
    c->SetIsTrigger(trigger);
    return c;
  }
  engine::Rigidbody* Kinematic(engine::GameObject* go) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    return rb;
  }
  Recorder* Record(engine::GameObject* go) {
    auto* r = go->AddComponent<Recorder>();
    r->log = &events;
    return r;
  }
  // Events logged since the last call.
  std::vector<std::string> Take() {
    // Cleared after the move because a moved-from vector has no promised content.
    auto out = std::move(events);
    events.clear();
    return out;
  }

  std::vector<std::string> events;
};

}  // namespace hdtest
