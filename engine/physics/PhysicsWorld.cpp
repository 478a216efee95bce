#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Also the number of lists in scratch_, so the depth check in Deliver keeps scratch_[d] in range.
constexpr size_t kMaxDepth = 16;  // nested Exits inside callbacks; deeper is a runaway loop

// Lexicographic order on (lo, hi). Sorting the candidates and merging them must use this same
// order, or pairs would be missed in the merge.
bool KeyLess(uint64_t lo1, uint64_t hi1, uint64_t lo2, uint64_t hi2) { return lo1 < lo2 || (lo1 == lo2 && hi1 < hi2); }

// Out-of-range layers share the end layers: -1 becomes 0 and 40 becomes 31, so the mask lookups
// and shifts stay in bounds.
int LayerIndex(int layer) { return std::clamp(layer, 0, 31); }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
  scratch_.resize(kMaxDepth);
  for (auto& s : scratch_) s.reserve(16);
}

// Components may outlive the world, so their back-pointers are cleared here; their own teardown
// then sees a null world_ and does not call into it. No Exit events are sent.
PhysicsWorld::~PhysicsWorld() {
  for (auto& p : proxies_)
    if (p.collider) {
      p.collider->world_ = nullptr;
      p.collider->proxy_ = UINT32_MAX;
    }
  for (Rigidbody* b : bodies_) {
    b->world_ = nullptr;
    b->registered_ = false;
    if (b->gameObject()->physicsBody == b) b->gameObject()->physicsBody = nullptr;
  }
  for (CharacterController* c : controllers_) {
    c->world_ = nullptr;
    c->registered_ = false;
    --c->gameObject()->physicsMovers;
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  int ia = LayerIndex(a), ib = LayerIndex(b);
  if (ignore) {
    layerMasks_[ia] &= ~(1u << ib);
    layerMasks_[ib] &= ~(1u << ia);
  } else {
    layerMasks_[ia] |= 1u << ib;
    layerMasks_[ib] |= 1u << ia;
  }
  for (physics::Proxy& p : proxies_) p.ancestry = 0;  // every filter reads the matrix again
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return (layerMasks_[LayerIndex(a)] & (1u << LayerIndex(b))) == 0; }

// Dead contacts stay in contacts_ until the next merge drops them, so the vector's size would
// count too many.
size_t PhysicsWorld::contactCount() const {
  return static_cast<size_t>(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.dead; }));
}

// ---- registration ----

void PhysicsWorld::Register(Collider* c) {
  if (c->world_) return;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  physics::Proxy& p = proxies_[slot];
  p = physics::Proxy{};
  p.collider = c;
  p.transform = c->transform();
  p.id = c->GetInstanceID();
  c->world_ = this;
  c->proxy_ = slot;
  c->attachStamp_ = 0;  // transforms start at 1
  sap_.Add(slot);
  ++liveProxies_;
  if (!delivering_) ReserveBuffers();  // callbacks must not move the buffers being walked
}

void PhysicsWorld::Unregister(Collider* c, bool notify) {
  if (c->world_ != this) return;
  uint32_t slot = c->proxy_;
  uint64_t id = proxies_[slot].id;
  uint32_t contacts = proxies_[slot].contacts;
  const size_t firstContact = proxies_[slot].firstContact;
  proxies_[slot] = physics::Proxy{};
  releasedSlots_.push_back(slot);
  sap_.NoteRemoval();
  --liveProxies_;
  c->world_ = nullptr;
  c->proxy_ = UINT32_MAX;

  // Its pairs end now, while the collider still exists to be named in the Exit.
  if (contacts > 0) {
    // The step noted where its pairs begin and linked each to the next (an Exit's receiver may
    // end some of them first: those are passed over).
    for (size_t k = firstContact; k != kNoContact;) {
      Contact& ct = contacts_[k];
      k = ct.lo == id ? ct.nextLo : ct.nextHi;
      if (ct.dead) continue;
      ct.dead = true;
      if (ct.heard && notify) {
        Ref<Collider> a = ct.a, b = ct.b;
        Deliver(TriggerPhase::Exit, a, b, nullptr, true, ct.heard);
      }
    }
  }
  // Separations found in this step but not yet delivered.
  if (delivering_) {
    ObjectHandle h = c->handle();
    for (size_t k = cursor_ + 1; k < exitsEnd_; ++k) {
      TriggerEvent& e = events_[k];
      if (e.done || e.phase != TriggerPhase::Exit || (e.a.handle() != h && e.b.handle() != h)) continue;
      e.done = true;
      if (notify) {
        Ref<Collider> a = e.a, b = e.b;
        Deliver(TriggerPhase::Exit, a, b, nullptr, true);
      }
    }
  }
}

void PhysicsWorld::AddBody(Rigidbody* b, bool treeComingOn) {
  if (b->world_) return;
  b->world_ = this;
  b->registered_ = true;
  GameObject* go = b->gameObject();
  if (!go->physicsBody) go->physicsBody = b;
  b->sleeping_ = false;
  b->bodyIndex_ = bodies_.size();
  bodies_.push_back(b);
  if (!treeComingOn) {
    b->transform()->MarkAncestryChanged();
    return;
  }
  // A monster switched on is a few dozen transforms: walking them all for colliders that
  // register afresh anyway was most of its cost. Only the object's own colliders, which may have
  // come on just before the body, look again, and only if any collider found its body since the
  // step refreshed them all (they came on later, so they were found by nothing else).
  if (attachRefreshes_ == refreshesAfterProxies_) return;
  for (const auto& comp : go->components())
    if (auto* c = detail::CastComponent<Collider>(comp.get())) {
      c->attachStamp_ = 0;
      if (c->world_ == this) proxies_[c->proxy_].ancestry = 0;
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* b, bool tornDown) {
  if (b->world_ != this) return;
  // Bodies step independently of each other, so the last one may take the freed place.
  bodies_[b->bodyIndex_] = bodies_.back();
  bodies_[b->bodyIndex_]->bodyIndex_ = b->bodyIndex_;
  bodies_.pop_back();
  b->world_ = nullptr;
  b->registered_ = false;
  if (GameObject* go = b->gameObject(); go->physicsBody == b) {
    // Rare: a second registered body on the same object takes over.
    go->physicsBody = nullptr;
    for (const auto& comp : go->components())
      if (auto* other = detail::CastComponent<Rigidbody>(comp.get()); other && other->registered_ && other->world_ == this) {
        go->physicsBody = other;
        break;
      }
  }
  MarkAttachmentsStale(b, tornDown);
}

void PhysicsWorld::AddController(CharacterController* c) {
  if (c->world_) return;
  c->world_ = this;
  c->registered_ = true;
  // A count rather than a flag, so removing one of several controllers on an object leaves the
  // others in effect.
  ++c->gameObject()->physicsMovers;
  controllers_.push_back(c);
  c->transform()->MarkAncestryChanged();
}

void PhysicsWorld::RemoveController(CharacterController* c, bool tornDown) {
  if (c->world_ != this) return;
  controllers_.erase(std::find(controllers_.begin(), controllers_.end(), c));
  c->world_ = nullptr;
  c->registered_ = false;
  --c->gameObject()->physicsMovers;
  MarkAttachmentsStale(c, tornDown);
}

void PhysicsWorld::MarkAttachmentsStale(Component* above, bool tornDown) {
  // An object being freed may hold children that are freed already: no walk, every collider
  // looks again (rare: components normally leave through OnDisable).
  if (tornDown)
    ++attachEpoch_;
  else
    above->transform()->MarkAncestryChanged();
}

bool PhysicsWorld::AttachmentCurrent(const Collider* c, const Transform* t) const {
  // The version catches changes in the collider's own chain of parents; the epoch catches
  // teardowns, where that chain could not be walked.
  return c->attachStamp_ == t->ancestryVersion() && c->attachEpoch_ == attachEpoch_;
}

void PhysicsWorld::RefreshAttachment(Collider* c) const {
  // Runs for every collider below a change of parents or bodies: no component searches here.
  Rigidbody* body = nullptr;
  bool mover = false;
  for (Transform* t = c->transform(); t && !body; t = t->parent()) {
    const GameObject* go = t->gameObject();
    mover = mover || go->physicsMovers > 0;
    body = go->physicsBody;
  }
  c->attachedBody_ = Ref<Rigidbody>(body);
  c->attachedBodyRaw_ = body;
  c->hasMover_ = mover || body;
  c->attachStamp_ = c->transform()->ancestryVersion();
  c->attachEpoch_ = attachEpoch_;
  ++attachRefreshes_;
}

void PhysicsWorld::NoteFilterChanged(const Collider& c) {
  if (c.world_ == this) proxies_[c.proxy_].ancestry = 0;
}

void PhysicsWorld::RefreshFilter(physics::Proxy& p) {
  Collider* c = p.collider;
  if (!AttachmentCurrent(c, p.transform)) RefreshAttachment(c);
  const int layer = LayerIndex(c->layer_);
  Rigidbody* rb = c->attachedBodyRaw_;  // bodies that go away make it stale
  p.body = rb;
  p.filter.layerBit = 1u << layer;
  p.filter.layerMask = layerMasks_[layer];
  p.filter.trigger = c->isTrigger_;
  p.filter.mover = c->hasMover_;
  p.filter.owner = rb ? static_cast<const void*>(rb->gameObject()) : static_cast<const void*>(c->gameObject());
  p.filter.group = physics::GroupOf(p.filter.layerBit, p.filter.trigger);
  p.ancestry = p.transform->ancestryVersion();
  p.attachEpoch = attachEpoch_;
  p.changedStep = step_;
}

// ---- the step ----

// C: the collider's own class when the caller knows it (its calls then need no look-up), else
// Collider. The same calls in the same order either way.
template <class C>
[[gnu::always_inline]] inline void PhysicsWorld::RefreshShape(physics::Proxy& p, const C& c, uint32_t step) {
  const Transform& t = *p.transform;
  const Vector4 params = c.ShapeParams();
  const Vector3 center = c.ShapeCenter();
  if (p.poseVersion == t.poseVersion() && p.params == params && p.center == center) return;  // as ShapeCurrent
  const Matrix4& m = t.localToWorldMatrix();  // first: linearVersion counts after it
  // Mostly a bullet or a runner that only moved: its size stands (the same bits in, the same
  // bits out).
  if (p.linearVersion == t.linearVersion() && std::memcmp(&params, &p.params, sizeof params) == 0 &&
      std::memcmp(&center, &p.center, sizeof center) == 0) {
    c.MoveWorldShape(m, p.shape);
  } else {
    c.ComputeWorldShape(m, p.shape);
    p.linearVersion = t.linearVersion();
    p.params = params;  // the moved shape's are the same bits
    p.center = center;
  }
  p.box = p.shape.Bounds();
  p.poseVersion = t.poseVersion();
  p.changedStep = step;
}

inline bool PhysicsWorld::ShapeCurrent(const physics::Proxy& p) {
  return p.poseVersion == p.transform->poseVersion() && p.params == p.collider->ShapeParams() && p.center == p.collider->ShapeCenter();
}

void PhysicsWorld::ReserveBuffers() {
  // Grow ahead, with the number of colliders, so that steady steps allocate nothing.
  size_t want = liveProxies_ * 4 + 64;
  if (candidates_.capacity() < want) {
    candidates_.reserve(want * 2);
    contacts_.reserve(want * 2);
    nextContacts_.reserve(want * 2);
    events_.reserve(want * 4);
  }
  sap_.Reserve(proxies_.size());
  if (simulated_.capacity() < bodies_.capacity()) simulated_.reserve(bodies_.capacity());
  if (lastContact_.size() < proxies_.size()) lastContact_.resize(proxies_.capacity());
  // Every slot may be freed at once (a crowd's ragdolls go together).
  if (freeSlots_.capacity() < proxies_.capacity()) {
    freeSlots_.reserve(proxies_.capacity());
    releasedSlots_.reserve(proxies_.capacity());
  }
}

void PhysicsWorld::FixedStep(float dt) {
  ++step_;  // wrapping only costs a copy: a proxy changed in this step always carries it
  ReserveBuffers();
  IntegrateBodies(dt);
  Vector3 spread(0.0f);
  UpdateProxies(spread);
  refreshesAfterProxies_ = attachRefreshes_;
  ResolveGround(dt);
  FindContacts(spread);
  MergeContacts();
  DeliverEvents();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Vector3 zero(0.0f);
  simulated_.clear();
  for (Rigidbody* b : bodies_) {
    // The scratch UpdateProxies fills from the body's solid colliders, cleared in this walk.
    b->hasSolid_ = false;
    b->lowestY_ = kInf;
    b->boundsMin_ = Vector3(kInf);
    b->boundsMax_ = Vector3(-kInf);
    b->groundShift_ = 0.0f;
    if (b->isKinematic) {
      b->ClearPending();  // kinematic bodies ignore forces
      b->sleeping_ = false;
      b->grounded_ = false;
      continue;
    }
    simulated_.push_back(b);
    if (b->sleeping_) {
      if (!b->HasPending() && b->velocity == zero && b->angularVelocity == zero) continue;
      b->sleeping_ = false;
    }
    b->Integrate(dt, gravity);
  }
}

void PhysicsWorld::UpdateProxies(Vector3& spread) {
  // The spread only picks the broadphase's axis, which changes what it costs, never what it
  // finds: measured every few steps, or at once when the number of colliders moved much.
  constexpr uint32_t kSpreadEvery = 8;
  const size_t margin = spreadCount_ / 4;
  const bool measure = step_ % kSpreadEvery == 0 || liveProxies_ > spreadCount_ + margin || liveProxies_ + margin < spreadCount_;
  Vector3 sum(0.0f), sumSq(0.0f);
  size_t n = 0;
  constexpr size_t kAhead = 8;
  // Nothing registers during the walk: the list stands (the calls in it hide that from the compiler).
  physics::Proxy* const proxies = proxies_.data();
  const size_t count = proxies_.size();
  for (size_t i = 0; i < count; ++i) {
    // Transforms lie all over the heap: ask for them a few proxies ahead.
    if (i + kAhead < count && proxies[i + kAhead].collider) __builtin_prefetch(proxies[i + kAhead].transform);
    physics::Proxy& p = proxies[i];
    if (!p.collider) continue;
    // Layer, trigger flag and body change rarely: the collider itself is read only then.
    if (p.ancestry != p.transform->ancestryVersion() || p.attachEpoch != attachEpoch_) RefreshFilter(p);
    p.contacts = 0;
    Rigidbody* rb = p.body;
    const bool shapesBody = rb && !p.filter.trigger && rb->simulated();
    // A collider that meets no layer and shapes no moving body (a living monster's limbs, kept
    // for its ragdoll) is read by nothing this step; its shape waits until a query asks.
    if (p.filter.layerMask == 0 && !shapesBody) continue;
    // Most colliders (road, gates, scenery) never move: their shapes stand from the last step.
    // Most that move are spheres (bullets, runners), whose class is known without asking.
    if (const Collider* c = p.collider; c->sphere_)
      RefreshShape(p, static_cast<const SphereCollider&>(*c), step_);
    else
      RefreshShape(p, *c, step_);
    if (shapesBody) {
      rb->hasSolid_ = true;
      rb->lowestY_ = std::min(rb->lowestY_, p.shape.LowestY());
      rb->boundsMin_ = glm::min(rb->boundsMin_, p.box.min);
      rb->boundsMax_ = glm::max(rb->boundsMax_, p.box.max);
    }
    if (measure) {
      Vector3 centre = (p.box.min + p.box.max) * 0.5f;
      sum += centre;
      sumSq += centre * centre;
      ++n;
    }
  }
  if (measure) {
    spreadCount_ = liveProxies_;
    if (n > 0) {
      Vector3 mean = sum / static_cast<float>(n);
      spread_ = sumSq / static_cast<float>(n) - mean * mean;
    } else {
      spread_ = Vector3(0.0f);
    }
  }
  spread = spread_;
}

void PhysicsWorld::ResolveGround(float dt) {
  bool shifted = false;
  const Vector3 zero(0.0f);
  // Kinematic bodies were left off the ground by the integration walk.
  for (Rigidbody* b : simulated_) {
    b->grounded_ = false;
    if (b->hasSolid_) b->inertiaRadius_ = glm::length(b->boundsMax_ - b->boundsMin_) * 0.5f / std::sqrt(3.0f);
    if (!groundEnabled) continue;
    float lowest = b->hasSolid_ ? b->lowestY_ : b->transform()->position().y;
    float depth = groundHeight - lowest;
    if (depth < -1e-5f) {
      b->sleeping_ = false;  // lost its support
      continue;
    }
    b->grounded_ = true;
    if (b->sleeping_) continue;
    if (depth > 0.0f) {
      Transform* t = b->transform();
      t->SetPosition(t->position() + Vector3(0.0f, depth, 0.0f));
      b->groundShift_ = depth;
      shifted = true;
    }
    Vector3& v = b->velocity;
    if (v.y < 0.0f) {
      float impact = -v.y;
      float rebound = impact > bounceThreshold ? impact * groundBounciness : 0.0f;
      v.y = rebound;
      // Coulomb friction: the tangential speed drops by mu times the normal speed change.
      float drop = groundFriction * (impact + rebound);
      float slide = std::sqrt(v.x * v.x + v.z * v.z);
      float keep = slide > drop ? (slide - drop) / slide : 0.0f;
      v.x *= keep;
      v.z *= keep;
    }
    Vector3& w = b->angularVelocity;
    w *= 1.0f / (1.0f + groundAngularDamping * dt);
    if (glm::length(w) < sleepAngularVelocity) w = zero;
    if (v == zero && w == zero && !b->HasPending()) b->sleeping_ = true;
  }
  if (!shifted) return;
  for (physics::Proxy& p : proxies_) {
    if (!p.collider || !p.body || p.body->groundShift_ == 0.0f) continue;
    Vector3 d(0.0f, p.body->groundShift_, 0.0f);
    p.shape.Translate(d);
    p.box.min += d;
    p.box.max += d;
    p.changedStep = step_;
  }
}

void PhysicsWorld::FindContacts(const Vector3& spread) {
  candidates_.clear();
  narrowTests_ = 0;
  auto test = [this](uint32_t s1, uint32_t s2) {
    const physics::Proxy& p = proxies_[s1];
    const physics::Proxy& q = proxies_[s2];
    ++narrowTests_;
    if (!physics::Overlap(p.shape, q.shape)) return;
    if (p.id < q.id)
      candidates_.push_back({p.id, q.id, s1, s2});
    else
      candidates_.push_back({q.id, p.id, s2, s1});
  };
  if (broadphase == Broadphase::SweepAndPrune) {
    sap_.FindPairs(proxies_, spread, step_, test);
  } else {
    sap_.Sync(proxies_);
    const auto n = static_cast<uint32_t>(proxies_.size());
    for (uint32_t i = 0; i < n; ++i) {
      const physics::Proxy& p = proxies_[i];
      if (!p.collider) continue;
      for (uint32_t j = i + 1; j < n; ++j) {
        const physics::Proxy& q = proxies_[j];
        if (q.collider && physics::Qualifies(p.filter, q.filter) && physics::AabbOverlap(p.box, q.box)) test(i, j);
      }
    }
  }
  // Freed slots may be handed out again now that the broadphase has let go of them.
  freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
  releasedSlots_.clear();
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) { return KeyLess(x.lo, x.hi, y.lo, y.hi); });
}

void PhysicsWorld::MergeContacts() {
  nextContacts_.clear();
  events_.clear();
  exitsEnd_ = 0;
  size_t i = 0, j = 0;
  const size_t n = contacts_.size(), m = candidates_.size();
  while (i < n || j < m) {
    if (i < n && contacts_[i].dead) {
      ++i;
      continue;
    }
    bool havePrev = i < n, haveCand = j < m;
    bool prevFirst = havePrev && (!haveCand || KeyLess(contacts_[i].lo, contacts_[i].hi, candidates_[j].lo, candidates_[j].hi));
    bool same = havePrev && haveCand && contacts_[i].lo == candidates_[j].lo && contacts_[i].hi == candidates_[j].hi;
    if (prevFirst) {
      const Contact& c = contacts_[i++];
      events_.push_back({TriggerPhase::Exit, c.a, c.b, 0, false});
      exitsEnd_ = events_.size();
      continue;
    }
    const Candidate& cand = candidates_[j++];
    auto index = static_cast<uint32_t>(nextContacts_.size());
    if (same) {
      const Contact& c = contacts_[i++];
      nextContacts_.push_back(c);
      nextContacts_.back().nextLo = nextContacts_.back().nextHi = kNoContact;
      events_.push_back({c.heard == 3 ? TriggerPhase::Stay : TriggerPhase::Enter, c.a, c.b, index, false});
    } else {
      nextContacts_.push_back(
          {cand.lo, cand.hi, Ref<Collider>(proxies_[cand.slotLo].collider), Ref<Collider>(proxies_[cand.slotHi].collider), 0, false});
      events_.push_back({TriggerPhase::Enter, nextContacts_.back().a, nextContacts_.back().b, index, false});
    }
    for (uint32_t slot : {cand.slotLo, cand.slotHi}) {
      physics::Proxy& p = proxies_[slot];
      if (p.contacts++ == 0) {
        p.firstContact = index;
      } else {
        Contact& before = nextContacts_[lastContact_[slot]];
        (before.lo == p.id ? before.nextLo : before.nextHi) = index;
      }
      lastContact_[slot] = index;
    }
  }
  contacts_.swap(nextContacts_);
}

void PhysicsWorld::DeliverEvents() {
  delivering_ = true;
  // cursor_ is a member because Unregister, called from inside a callback, needs to know which
  // events are still waiting.
  for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
    TriggerEvent& e = events_[cursor_];
    if (e.done) continue;
    // Set before the callbacks run, so a removal inside them does not deliver this event again.
    e.done = true;
    Contact* contact = nullptr;
    if (e.phase != TriggerPhase::Exit) {
      contact = &contacts_[e.contact];
      if (contact->dead) continue;
    }
    Deliver(e.phase, e.a, e.b, contact, false);
  }
  delivering_ = false;
}

bool PhysicsWorld::PairLive(const Ref<Collider>& a, const Ref<Collider>& b, const Contact* contact) {
  if (!a.IsAlive() || !b.IsAlive()) return false;
  // An Exit passes no contact and needs just the two living colliders.
  return !contact || !contact->dead;
}

void PhysicsWorld::Deliver(TriggerPhase phase, const Ref<Collider>& a, const Ref<Collider>& b, Contact* contact, bool removal, uint8_t sides) {
  if (depth_ >= kMaxDepth) {
    Log::Error("PhysicsWorld: trigger callbacks nested too deep; event dropped");
    return;
  }
  // Most Stays and Exits (a monster on the road) reach no behaviour with code for them: one look
  // at the four receivers instead of the walk below, which would find the same. Enters go the
  // whole way, since they mark the sides that heard them.
  if (phase != TriggerPhase::Enter) {
    const Behaviour::Phase hook = phase == TriggerPhase::Stay ? Behaviour::kTriggerStayHook : Behaviour::kTriggerExitHook;
    const Collider* ca = a.Get();
    const Collider* cb = b.Get();
    if (!ca || !cb) return;  // the walk would stop at once
    auto hears = [hook](const Collider* c) {
      if (c->gameObject()->behaviourPhases() & hook) return true;
      const Rigidbody* rb = c->attachedRigidbody();
      return rb && (rb->gameObject()->behaviourPhases() & hook);
    };
    if (!((sides & 1) && hears(ca)) && !((sides & 2) && hears(cb))) return;
  }
  for (int side = 0; side < 2; ++side) {
    if (!(sides & (1 << side))) continue;
    if (phase == TriggerPhase::Enter && contact) contact->heard |= static_cast<uint8_t>(1 << side);
    const Ref<Collider>& selfRef = side == 0 ? a : b;
    const Ref<Collider>& otherRef = side == 0 ? b : a;
    for (int holder = 0; holder < 2; ++holder) {
      if (!PairLive(a, b, contact)) return;
      Collider* self = selfRef.Get();
      GameObject* receiver = self->gameObject();
      if (holder == 1) {
        Rigidbody* rb = self->attachedRigidbody();
        if (!rb || rb->gameObject() == receiver) continue;
        receiver = rb->gameObject();
      }
      DeliverSide(phase, receiver, otherRef, a, b, contact, removal);
    }
  }
}

void PhysicsWorld::DeliverSide(TriggerPhase phase, GameObject* receiver, const Ref<Collider>& other, const Ref<Collider>& a, const Ref<Collider>& b,
                               const Contact* contact, bool removal) {
  if (!receiver->activeInHierarchy() || (removal && receiver->pendingDestroy())) return;
  const Behaviour::Phase hook = phase == TriggerPhase::Enter  ? Behaviour::kTriggerEnterHook
                                : phase == TriggerPhase::Stay ? Behaviour::kTriggerStayHook
                                                              : Behaviour::kTriggerExitHook;
  // Most contacts (a monster on the road) reach no behaviour with code for this hook.
  if (!(receiver->behaviourPhases() & hook)) return;
  const size_t d = depth_++;
  // A snapshot: callbacks may add or destroy components of this object.
  scratch_[d].clear();
  for (const auto& comp : receiver->components())
    if (auto* bh = detail::CastComponent<Behaviour>(comp.get()); bh && bh->Handles(hook)) scratch_[d].emplace_back(bh);
  if (scratch_[d].empty()) {
    --depth_;
    return;
  }
  for (size_t i = 0; i < scratch_[d].size(); ++i) {
    Behaviour* r = scratch_[d][i].Get();
    if (!r || !r->isActiveAndEnabled() || (removal && r->gameObject()->pendingDestroy())) continue;
    if (!PairLive(a, b, contact)) break;
    Collider& o = *other.Get();
    switch (phase) {
      case TriggerPhase::Enter: r->OnTriggerEnter(o); break;
      case TriggerPhase::Stay: r->OnTriggerStay(o); break;
      case TriggerPhase::Exit: r->OnTriggerExit(o); break;
    }
  }
  scratch_[d].clear();
  --depth_;
}

// Appends to out without clearing it, so results from several calls can be gathered in one vector.
void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask) const {
  physics::WorldShape probe;
  probe.p0 = probe.p1 = center;
  probe.radius = radius;
  physics::Aabb box = probe.Bounds();
  physics::WorldShape fresh;
  for (const physics::Proxy& p : proxies_) {
    if (!p.collider || !(layerMask & p.filter.layerBit)) continue;
    const physics::WorldShape* shape = &p.shape;
    if (!ShapeCurrent(p)) {  // left alone by the step (it meets no layer)
      // The stored box is as old as the stored shape, so the quick box test is skipped here and
      // only the exact test decides. The new shape stays local and the proxy is unchanged.
      p.collider->ComputeWorldShape(p.transform->localToWorldMatrix(), fresh);
      shape = &fresh;
    } else if (!physics::AabbOverlap(box, p.box)) {
      continue;
    }
    if (physics::Overlap(probe, *shape)) out.push_back(p.collider);
  }
}

const physics::WorldShape* PhysicsWorld::stepShape(const Collider& c) const { return c.world_ == this ? &proxies_[c.proxy_].shape : nullptr; }

}  // namespace engine
