/*
 * Builds one celebration object and replays it for later wins. PlayForCrowd looks up the equipped
 * skill and calls Play, which gets the object from Prepare, styles it through Apply, moves it and
 * starts its three particle systems. The static made_ remembers the object between calls. Prepare
 * also runs Apply once for each style, so that ReserveForPeak has seen them all before a win.
 */
#include "game/crowd/WinCelebration.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/CelebrationStyle.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

void WinCelebration::Apply(const CelebrationStyle& s) {
  for (size_t i = 0; i < bursts.size(); ++i) {
    engine::ParticleSystem* ps = bursts[i].Get();
    if (!ps) continue;
    // Burst i takes colour i, so a style needs a colour for each of the three systems.
    ps->startColor = s.colours[i];
    ps->startSpeed = s.speed;
    // The lower bounds are fixed shares of the style's own values: a speed of 2 gives a minimum of
    // 0.9.
    ps->startSpeedMin = s.speed * 0.45f;
    ps->startLifetime = s.lifetime;
    ps->startLifetimeMin = s.lifetime * 0.6f;
    ps->startSize = s.size;
    ps->startSizeMin = s.size * 0.6f;
    ps->gravityModifier = s.gravity;
    ps->bursts = {engine::ParticleBurst{0.0f, s.pieces, s.stars ? 2 : 1, 0.25f}};
  }
}

WinCelebration* WinCelebration::Prepare(engine::Engine& e) {
  // The one made last, without a walk over every object in the winning frame.
  if (WinCelebration* c = made_.Get(); c && &c->engine() == &e) return c;
  // Reached when the remembered object is gone or belongs to another engine. One already in the
  // scene is taken over, without building or reserving again.
  if (WinCelebration* c = e.FindObjectOfType<WinCelebration>()) {
    made_ = engine::Ref<WinCelebration>(c);
    return c;
  }
  engine::GameObject* go = e.CreateGameObject("WinCelebration");
  WinCelebration* c = go->AddComponent<WinCelebration>();
  for (size_t i = 0; i < c->bursts.size(); ++i) {
    engine::GameObject* part = e.CreateGameObject("Burst", go->transform());
    part->transform()->SetLocalEulerAngles({-90, 0, 0});  // up
    auto* ps = part->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.6f;
    ps->rateOverTime = 0.0f;
    ps->shape = engine::ParticleShape::Cone;
    ps->shapeAngle = 40.0f;
    ps->shapeRadius = 0.03f;
    ps->startRotationRange = 180.0f;
    // In world space, pieces already in flight stay where they are when Play moves the object.
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->colorEnd = engine::Color(1, 1, 1, 0);
    ps->maxParticles = 200;
    c->bursts[i] = engine::Ref<engine::ParticleSystem>(ps);
  }
  made_ = engine::Ref<WinCelebration>(c);
  // Room for the largest style, whichever skill is equipped when the level is won.
  for (int skill = 0; skill < CelebrationStyle::kCount; ++skill) {
    c->Apply(CelebrationStyle::ForSkill(skill));
    for (auto& b : c->bursts)
      if (engine::ParticleSystem* ps = b.Get()) ps->ReserveForPeak();
  }
  return c;
}

WinCelebration* WinCelebration::Play(engine::Engine& e, const engine::Vector3& at, int skill) {
  WinCelebration* c = Prepare(e);
  // The systems still carry the last style Prepare tried or the one played before, so the style is
  // set on each play.
  c->Apply(CelebrationStyle::ForSkill(skill));
  c->transform()->SetPosition(at);
  for (auto& b : c->bursts)
    if (engine::ParticleSystem* ps = b.Get()) {
      ps->ReserveForPeak();
      ps->Play();
    }
  ++c->played;
  c->lastSkill = skill;
  return c;
}

void WinCelebration::PlayForCrowd(engine::Engine& e, const engine::Vector3& at) {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  // Without a game context or player data, skill 0 is played.
  Play(e, at + engine::Vector3(0, 0.02f, 0), data ? data->GetIdEquipSkin(TypeEquipment::SKILL) : 0);
}
