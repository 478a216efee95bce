/*
 * Ages, moves and spawns particles on the CPU. Play resets the clock and raises the playing,
 * emitting and notify flags. Simulate, run by Update, first ages the particles and closes gaps,
 * then walks the emission clock and hands births to Emit and EmitOne. Once emission has ended and
 * the list is empty, it clears playing and calls onStopped. Stop does not make that call itself; a
 * later Simulate does. While enabled, a system is registered with RenderWorld.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

float ParticleSystem::Random01() {
  // Zero means not seeded yet. It is also the one state xorshift can never leave, hence the | 1,
  // which makes the seed odd.
  if (rng_ == 0) {
    uint64_t s = randomSeed ? randomSeed : GetInstanceID() * 2654435761u;
    rng_ = static_cast<uint32_t>(s ^ (s >> 32)) | 1u;
  }
  // xorshift32: effects draw their own numbers so they never shift gameplay's Random.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Reset() {
  time_ = 0.0f;
  delayLeft_ = startDelay;
  emitAccumulator_ = 0.0f;
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren)
    gameObject()->ForEachComponentInChildren<ParticleSystem>([this](ParticleSystem* p) {
      if (p != this) p->Play(false);
    });
  // A system still emitting keeps its clock. One that has ended emission but has particles in
  // flight restarts, and the old particles fly on.
  if (playing_ && emitting_) return;
  Reset();
  playing_ = true;
  emitting_ = true;
  notifyPending_ = true;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (withChildren)
    gameObject()->ForEachComponentInChildren<ParticleSystem>([this, clear](ParticleSystem* p) {
      if (p != this) p->Stop(false, clear);
    });
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  if (count <= 0 || static_cast<int>(particles_.size()) >= maxParticles) return;
  // Once for the burst: the world rotation walks the hierarchy.
  const Quaternion rotation = simulationSpace == SimulationSpace::World ? transform()->rotation() : Quaternion(1, 0, 0, 0);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne(rotation);
}

void ParticleSystem::EmitOne(const Quaternion& worldRotation) {
  Particle p;
  Vector3 pos(0), dir(0, 0, 1);
  if (shape == ParticleShape::Sphere) {
    // Uniform direction, position anywhere inside the sphere.
    float z = Range(-1, 1), a = Range(0, 2 * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
    pos = dir * (shapeRadius * std::cbrt(Random01()));
  } else {
    float a = Range(0, 2 * math::kPi);
    float rr = std::sqrt(Random01());
    Vector3 radial(std::cos(a) * rr, std::sin(a) * rr, 0);
    pos = radial * shapeRadius;
    // radial is 0 to 1 long, so a particle at the centre flies straight along +z and one at the
    // rim leans out by shapeAngle, 25 degrees by default. The clamp keeps tan finite short of 90
    // degrees.
    float spread = std::tan(math::Clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
    dir = glm::normalize(Vector3(0, 0, 1) + radial * spread);
  }
  float speed = startSpeedMin >= 0 ? Range(startSpeedMin, startSpeed) : startSpeed;
  // The floor keeps age / lifetime defined in CurrentColor and CurrentSize.
  p.lifetime = std::max(startLifetimeMin >= 0 ? Range(startLifetimeMin, startLifetime) : startLifetime, 1e-3f);
  p.size = startSizeMin >= 0 ? Range(startSizeMin, startSize) : startSize;
  p.rotation = startRotationRange != 0 ? Range(-startRotationRange, startRotationRange) : 0.0f;
  p.color = startColor;
  p.position = pos;
  p.velocity = dir * speed;
  if (simulationSpace == SimulationSpace::World) {
    const Transform* t = transform();
    p.position = t->TransformPoint(pos);
    p.velocity = worldRotation * p.velocity;
  }
  if (particles_.capacity() == 0) ReserveForPeak();
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Most systems of a level (sparks, bursts) stand stopped and empty between their moments.
  if (!playing_ && !emitting_ && particles_.empty() && !notifyPending_) return;
  if (dt < 0) dt = 0;
  // Existing particles age and move first; particles born this frame start fresh.
  const Vector3 gravity = Vector3(0, -9.81f * gravityModifier, 0) * dt;
  Vector3 g = gravity;
  // Local velocities are in the object's axes, so world-down has to be turned into them first.
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0) g = transform()->InverseTransformDirection(gravity);
  // Most steps lose no particle: they move in place up to the first that dies, and only those
  // after it close up.
  Particle* const ps = particles_.data();
  const size_t n = particles_.size();
  size_t i = 0;
  for (; i < n; ++i) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) break;
    p.velocity += g;
    p.position += p.velocity * dt;
  }
  // w is the slot the next survivor moves to. With no death i equals n, the second loop does not
  // run and the resize changes nothing.
  size_t w = i;
  for (++i; i < n; ++i) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g;
    p.position += p.velocity * dt;
    ps[w++] = p;
  }
  particles_.resize(w);

  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0) {
      float used = std::min(delayLeft_, step);
      delayLeft_ -= used;
      step -= used;
    }
    const float loopLen = std::max(duration, 1e-3f);
    while (emitting_ && step > 0) {
      const float t0 = time_;
      const float t1 = std::min(t0 + step, loopLen);
      const float used = t1 - t0;
      if (used <= 0) break;
      for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
          float bt = b.time + static_cast<float>(c) * b.repeatInterval;
          // The window is half open, so a burst on the border of two steps fires once, in the
          // later one.
          if (bt >= t0 && bt < t1) Emit(b.count);
        }
      emitAccumulator_ += rateOverTime * used;
      int n = static_cast<int>(emitAccumulator_);
      // The fraction is carried over: at 10 a second, a step of 0.25 s gives 2.5, so 2 are born
      // and 0.5 waits; the next such step makes 3.
      emitAccumulator_ -= static_cast<float>(n);
      Emit(n);
      time_ = t1;
      step -= used;
      if (time_ >= loopLen) {
        if (loop) time_ = 0;
        else emitting_ = false;
      }
    }
  }

  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    if (notifyPending_) {
      // Cleared before the call, so that a Play inside onStopped arms a new notification.
      notifyPending_ = false;
      if (onStopped) onStopped(*this);
    }
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(p.position) : p.position;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color m = Lerp(colorStart, colorEnd, p.age / p.lifetime);
  return {p.color.r * m.r, p.color.g * m.g, p.color.b * m.b, p.color.a * m.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const { return p.size * math::LerpUnclamped(1.0f, sizeEnd, p.age / p.lifetime); }

void ParticleSystem::ReserveForPeak() {
  // A loop's bursts and its steady flow alive at once, twice over for a replay while the last
  // one still flies.
  double peak = std::ceil(static_cast<double>(std::max(rateOverTime, 0.0f)) * std::max(startLifetime, 0.0f));
  for (const ParticleBurst& b : bursts) peak += static_cast<double>(std::max(b.count, 0)) * std::max(b.cycles, 1);
  // Only the space reserved is capped at 256; the list may still grow to maxParticles. The
  // defaults give 10 * 5 = 50 at peak, so room for 101.
  const double cap = std::clamp(maxParticles, 1, 256);
  particles_.reserve(static_cast<size_t>(std::clamp(2.0 * peak + 1.0, 1.0, cap)));
}

void ParticleSystem::OnEnable() {
  // The first enabling is mostly the frame the system is built in, which allocates anyway.
  if (particles_.capacity() == 0) ReserveForPeak();
  engine().GetSystem<RenderWorld>().Add(this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { engine().GetSystem<RenderWorld>().Remove(this); }

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

}  // namespace engine
