#pragma once
// The physics of one engine: obtained with engine.GetSystem<PhysicsWorld>(); colliders, bodies
// and controllers register themselves while enabled and active.
//
// Each fixed step (after every FixedUpdate) it
//   1. integrates the non-kinematic Rigidbodies and lands them on the ground plane,
//   2. finds the overlapping collider pairs (broadphase, then the exact shape test; touching
//      counts) that qualify: a trigger on at least one side, a Rigidbody or CharacterController
//      on at least one side, layers that meet, not both under the same body or object,
//   3. delivers OnTriggerEnter / OnTriggerStay / OnTriggerExit(other) to every enabled behaviour
//      of both colliders' objects, and also of the object holding the Rigidbody a collider
//      belongs to when that is another object. Pairs go in order of the colliders' creation
//      (the older collider's side first); Enter on the first step of an overlap, Stay on every
//      later step, Exit on the first step after it ends.
// A pair also ends when one of its colliders is disabled, destroyed or its object deactivated:
// its Exit is delivered at that moment, while that collider still exists, to the behaviours that
// are still active and enabled and whose object is not being destroyed (and only to a side that
// had heard the Enter). A receiver may destroy
// or deactivate anything during delivery; events whose pair has ended are skipped.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Proxy.h"
#include "engine/physics/SweepAndPrune.h"
#include "engine/physics/TriggerEvent.h"

namespace engine {

class Behaviour;
class CharacterController;
class Component;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineSystem {
 public:
  enum class Broadphase { SweepAndPrune, BruteForce };

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int order() const override { return -100; }
  void FixedStep(float dt) override;

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool groundEnabled = true;
  float groundHeight = 0.0f;          // the ground plane y = groundHeight
  float groundFriction = 0.6f;        // Coulomb friction against the ground
  float groundBounciness = 0.3f;      // share of the impact speed given back
  float bounceThreshold = 1.0f;       // slower impacts do not bounce
  float groundAngularDamping = 4.0f;  // spin lost per second while touching the ground
  float sleepAngularVelocity = 0.1f;  // slower spin on the ground stops
  // BruteForce tests every pair: the reference the broadphase is checked against.
  Broadphase broadphase = Broadphase::SweepAndPrune;

  // Whether colliders on layers a and b meet (all layers meet by default).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Events of the last step in delivery order (Exits of removed colliders are not listed).
  const std::vector<TriggerEvent>& lastEvents() const { return events_; }
  size_t colliderCount() const { return liveProxies_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t contactCount() const;
  // The shape of a registered collider as the last step left it (null if not registered).
  const physics::WorldShape* stepShape(const Collider& c) const;
  // Exact shape tests run in the last step.
  uint64_t narrowphaseTests() const { return narrowTests_; }

  // Colliders registered now whose shape (as of the last step) overlaps the sphere.
  void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask = ~0u) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  struct Contact {
    uint64_t lo = 0, hi = 0;
    Ref<Collider> a, b;
    uint8_t heard = 0;  // sides (1: a, 2: b) whose Enter was delivered; only they hear the Exit
    bool dead = false;
    // The next contact of the same collider on each side, in list order (kNoContact: none):
    // a collider that leaves walks its own pairs, not the stretch of the list between them.
    uint32_t nextLo = kNoContact, nextHi = kNoContact;
  };
  static constexpr uint32_t kNoContact = UINT32_MAX;
  struct Candidate {
    uint64_t lo, hi;
    uint32_t slotLo, slotHi;
  };

  void Register(Collider* c);
  // With notify false (a collider torn down without OnDisable) its pairs end silently.
  void Unregister(Collider* c, bool notify = true);
  // treeComingOn: the body's object is coming on (GameObject::switchingOn), so no collider below
  // it is registered yet; they look for their body when they are.
  void AddBody(Rigidbody* b, bool treeComingOn = false);
  // tornDown: from a destructor, when the object's children may be gone already.
  void RemoveBody(Rigidbody* b, bool tornDown = false);
  void AddController(CharacterController* c);
  void RemoveController(CharacterController* c, bool tornDown = false);
  void ReserveBuffers();
  void MarkAttachmentsStale(Component* above, bool tornDown);
  bool AttachmentCurrent(const Collider* c, const Transform* t) const;  // t: c's transform
  void RefreshAttachment(Collider* c) const;
  // A collider's layer or trigger flag changed: its pair filter is read again at the next step.
  void NoteFilterChanged(const Collider& c);
  // Body, owner and pair filter from the collider, its attachment and the layer matrix.
  void RefreshFilter(physics::Proxy& p);

  void IntegrateBodies(float dt);
  void UpdateProxies(Vector3& spread);
  void ResolveGround(float dt);
  void FindContacts(const Vector3& spread);
  void MergeContacts();
  void DeliverEvents();
  // Sends one event to both sides; returns early once the pair has ended.
  void Deliver(TriggerPhase phase, const Ref<Collider>& a, const Ref<Collider>& b, Contact* contact, bool removal, uint8_t sides = 3);
  void DeliverSide(TriggerPhase phase, GameObject* receiver, const Ref<Collider>& other, const Ref<Collider>& a, const Ref<Collider>& b,
                   const Contact* contact, bool removal);
  // Whether the proxy's stored shape is the collider's shape now.
  static bool ShapeCurrent(const physics::Proxy& p);
  // Recomputes the proxy's shape and box if the collider or its pose changed since.
  template <class C>
  static void RefreshShape(physics::Proxy& p, const C& c, uint32_t step);
  static bool PairLive(const Ref<Collider>& a, const Ref<Collider>& b, const Contact* contact);

  Engine& engine_;
  uint32_t layerMasks_[32];
  uint64_t attachEpoch_ = 0;  // bumped when a body or mover is torn down without OnDisable
  // Attachments found, and how many of them the last step's proxy refresh had seen (AddBody).
  mutable uint64_t attachRefreshes_ = 0;
  uint64_t refreshesAfterProxies_ = 0;
  uint32_t step_ = 0;         // counts fixed steps (Proxy::changedStep)
  Vector3 spread_{0.0f};      // of the colliders' centres, when last measured
  size_t spreadCount_ = 0;    // colliders then

  std::vector<physics::Proxy> proxies_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> releasedSlots_;  // freed since the last step; reusable after it
  size_t liveProxies_ = 0;
  physics::SweepAndPrune sap_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> simulated_;  // the step's bodies that are not kinematic, in order
  std::vector<CharacterController*> controllers_;

  std::vector<Candidate> candidates_;
  std::vector<Contact> contacts_, nextContacts_;
  std::vector<uint32_t> lastContact_;  // by slot, while contacts are merged: its latest one
  std::vector<TriggerEvent> events_;
  size_t exitsEnd_ = 0;  // events_ holds no Exit from here on
  size_t cursor_ = 0;
  bool delivering_ = false;
  uint64_t narrowTests_ = 0;
  // One receiver list per nesting level: an Exit delivered inside a callback must not reuse the
  // list being walked.
  std::vector<std::vector<Ref<Behaviour>>> scratch_;
  size_t depth_ = 0;
};

}  // namespace engine
