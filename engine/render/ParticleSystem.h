#pragma once
// A particle effect simulated on the CPU every frame, with or without a renderer, so that
// gameplay can rely on isPlaying and the stop notification headless. The renderer draws
// the particles as camera-facing quads.
//
// Play starts emitting (rate per second plus timed bursts); a looping system repeats its
// duration; a non-looping one stops emitting after `duration`. isPlaying stays true until
// Stop() or until a finished non-looping system has no particles left. `onStopped` runs
// once when a played system has stopped emitting and its last particle is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {

class Texture;

struct ParticleBurst {
  float time = 0.0f;  // seconds after the start of each loop
  int count = 10;
  int cycles = 1;
  float repeatInterval = 0.1f;
};

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

struct Particle {
  Vector3 position{0, 0, 0};  // in the simulation space
  Vector3 velocity{0, 0, 0};
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
};

class ParticleSystem : public Behaviour {
 public:
  // Main module.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  // When >= 0, the start value is drawn uniformly between this and the value above.
  float startLifetimeMin = -1.0f;
  float startSpeedMin = -1.0f;
  float startSizeMin = -1.0f;
  float startRotationRange = 0.0f;  // degrees, drawn in [-range, range]
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // multiples of 9.81 downwards
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;

  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // Shape: a cone around local +z with a base of `shapeRadius`, or a sphere of it.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;

  // Over lifetime: colour multiplied from colorStart to colorEnd, size from 1 to sizeEnd.
  Color colorStart = Color::White();
  Color colorEnd{1, 1, 1, 0};
  float sizeEnd = 1.0f;

  // Renderer.
  std::shared_ptr<Texture> texture;  // none: a soft round dot
  BlendMode blend = BlendMode::Transparent;
  bool render = true;

  uint32_t randomSeed = 0;  // 0: derived from the object's identity
  std::function<void(ParticleSystem&)> onStopped;

  void Play(bool withChildren = true);
  // Stops emitting; live particles fade out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear();
  // Emits `count` particles now (ignores maxParticles beyond the cap).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current loop.
  float time() const { return time_; }
  // A particle's world position (particle positions may be local).
  Vector3 WorldPosition(const Particle& p) const;
  // Current colour and size after the over-lifetime modules.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

  // Advances the simulation; called every frame by Update with the frame's delta time.
  void Simulate(float dt);

  // Room for as many particles as the settings keep alive at once, so that playing never grows
  // the list. The first enabling does it; a pool calls it for copies parked before that.
  void ReserveForPeak();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Random01();
  float Range(float lo, float hi) { return lo + (hi - lo) * Random01(); }
  // worldRotation: the system's, when it simulates in world space.
  void EmitOne(const Quaternion& worldRotation);
  void Reset();

  friend class RenderWorld;
  size_t worldIndex_ = SIZE_MAX;  // the slot in the render world's list
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool notifyPending_ = false;  // played since the last notification
  float time_ = 0.0f;           // in the current loop, after the start delay
  float delayLeft_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  uint32_t rng_ = 0;
};

}  // namespace engine
