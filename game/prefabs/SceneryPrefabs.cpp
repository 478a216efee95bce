/*
 * Builds roadside scenery in eight sizes and registers each under its own path. For a given kind,
 * BuildScenery makes one root with three children, a factory, a city and a Halloween version, and
 * hands them to the root's ItemCheckMap in separate lists. The theme functions place primitives
 * through a Kit, which turns base positions and real sizes into the primitives' own centres and
 * scales. Materials and the ghost's animator controller come from one Palette, made at
 * registration and shared by the builders, so a change to a palette material can show on many
 * pieces.
 */
#include "game/prefabs/SceneryPrefabs.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/art/AutoRandomValue.h"
#include "game/art/AutoScrollUV.h"
#include "game/art/MapParts.h"
#include "game/art/MaterialModifier.h"
#include "game/art/PresetPositioner.h"
#include "game/art/Spinner.h"
#include "game/crowd/ItemCheckMap.h"

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;
using Mat = std::shared_ptr<engine::Material>;

// Unlit, so lamps, lit windows and carved faces keep their full colour whatever the light.
Mat Glowing(const Color& c, std::string_view name) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, c);
  m->name = std::string(name);
  return m;
}

// A conveyor belt's rubber with cross ribs: it scrolls (AutoScrollUV), so the ribs must show.
Mat Belt() {
  auto tex = std::make_shared<engine::Texture>(4, 8);
  // Rows 0 and 4 of the eight are light, giving two ribs per repeat; the texture scale of 6 below
  // makes that twelve along the belt.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, y % 4 == 0 ? Color(0.35f, 0.35f, 0.37f) : Color(0.1f, 0.1f, 0.11f));
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color::White());
  m->name = "Belt";
  m->SetMainTexture(std::move(tex));
  m->SetMainTextureScale({1.0f, 6.0f});
  return m;
}

// A ghost's moves: it bobs, and after each bob sinks, sways or turns (numIdle 0, 1 or 2, drawn
// near the bob's end by AutoRandomValue), then bobs again.
std::shared_ptr<engine::AnimatorController> GhostController(const std::shared_ptr<engine::Random>& draws) {
  using engine::AnimatedProperty;
  using engine::AnimationClip;
  using Mode = engine::AnimatorConditionMode;
  constexpr float kTau = 6.2831853f;
  // Each clip drives a single property of the child named "Body", the name the ghost's sphere is
  // given in Halloween.
  auto clip = [](const char* name, float len, AnimatedProperty prop, AnimationClip::Sampler sample) {
    auto c = std::make_shared<AnimationClip>(name, len);
    c->Animate("Body", prop, std::move(sample));
    c->Bake();
    return c;
  };
  auto ctl = std::make_shared<engine::AnimatorController>("Ghost");
  ctl->AddInt("numIdle", 0).AddTrigger("next");
  auto& base = ctl->AddLayer("Base");
  // One full sine over the clip's 2.0 length, so the ghost is back at height 0 when the clip ends
  // and the next move starts without a jump.
  engine::AnimatorState& bob = base.AddState(
      "Bob", clip("Bob", 2.0f, AnimatedProperty::LocalPosition, [](float t) { return Vector3(0, 0.012f * std::sin(kTau * t / 2.0f), 0); }));
  // The range 0 to 2 must match the transitions made in the loop below; a drawn value without a
  // transition of its own would leave the ghost in Bob.
  bob.AddBehaviour<AutoRandomValue>([draws](AutoRandomValue& b) {
    b.valueParameter = "numIdle";
    b.minValue = 0;
    b.maxValue = 2;
    b.transitionParameter = "next";
    b.percentCompleteBeforeCallTrigger = 0.95f;
    b.random = draws;
  });
  // A full wave: 0.025 to one side at 0.4, the same to the other at 1.2, and back to the middle at
  // 1.6.
  engine::AnimatorState& sway = base.AddState(
      "Sway", clip("Sway", 1.6f, AnimatedProperty::LocalPosition, [](float t) { return Vector3(0.025f * std::sin(kTau * t / 1.6f), 0, 0); }));
  // 300 degrees per unit of time over 1.2 makes exactly one full turn, so the pose at the end
  // matches the start.
  engine::AnimatorState& turn =
      base.AddState("Turn", clip("Turn", 1.2f, AnimatedProperty::LocalRotation, [](float t) { return Vector3(0, 300.0f * t, 0); }));
  // The wave's period of 2.8 is twice the clip, so only its first half plays: down 0.02 at time
  // 0.7 and up to 0 again at 1.4.
  engine::AnimatorState& sink = base.AddState(
      "Sink", clip("Sink", 1.4f, AnimatedProperty::LocalPosition, [](float t) { return Vector3(0, -0.02f * std::sin(kTau * t / 2.8f), 0); }));
  // Every draw leads somewhere and back, so that each bob draws again.
  int n = 0;
  // The order of this list sets the numbers: sink answers to 0, sway to 1 and turn to 2.
  // Reordering it changes which move a draw selects.
  for (engine::AnimatorState* to : {&sink, &sway, &turn}) {
    auto& go = bob.AddTransition(to->name);
    // Both conditions must hold. The trigger keeps the ghost in Bob until a draw is made, since
    // numIdle alone starts at 0 and would match sink at once.
    go.AddCondition(Mode::If, "next").AddCondition(Mode::Equals, "numIdle", static_cast<float>(n++));
    go.duration = 0.2f;
    // Has no condition, so the move plays out and then returns to Bob by itself.
    to->AddExitTransition("Bob").duration = 0.2f;
  }
  base.defaultState = "Bob";
  return ctl;
}

// Made once in Register and passed around by reference, so pieces use the same material objects
// instead of copies. The default initialisers run in the order of declaration.
struct Palette {
  // Factory
  Mat wood = MapParts::Solid({0.62f, 0.42f, 0.22f}, "Wood");
  Mat woodDark = MapParts::Solid({0.45f, 0.3f, 0.15f}, "WoodDark");
  Mat hazard = MapParts::Solid({0.95f, 0.75f, 0.08f}, "Hazard");
  Mat steelBlue = MapParts::Solid({0.2f, 0.35f, 0.6f}, "SteelBlue");
  Mat steel = MapParts::Solid({0.6f, 0.62f, 0.66f}, "Steel");
  Mat steelDark = MapParts::Solid({0.3f, 0.31f, 0.34f}, "SteelDark");
  Mat rust = MapParts::Solid({0.65f, 0.3f, 0.15f}, "Rust");
  Mat brick = MapParts::Solid({0.62f, 0.25f, 0.18f}, "Brick");
  Mat white = MapParts::Solid({0.92f, 0.92f, 0.9f}, "White");
  Mat belt = Belt();
  Mat windowLit = Glowing({0.95f, 0.85f, 0.5f}, "WindowLit");
  // City
  Mat red = MapParts::Solid({0.85f, 0.12f, 0.1f}, "Red");
  Mat pole = MapParts::Solid({0.2f, 0.22f, 0.25f}, "Pole");
  Mat lamp = Glowing({1.0f, 0.95f, 0.7f}, "Lamp");
  Mat trunk = MapParts::Solid({0.4f, 0.27f, 0.15f}, "Trunk");
  Mat leaves = MapParts::Solid({0.25f, 0.6f, 0.22f}, "Leaves");
  Mat leavesDark = MapParts::Solid({0.18f, 0.45f, 0.2f}, "LeavesDark");
  Mat planter = MapParts::Solid({0.7f, 0.68f, 0.64f}, "Planter");
  Mat glassBlue = MapParts::Solid({0.45f, 0.65f, 0.85f, 0.85f}, "GlassBlue");
  Mat carBody = MapParts::Solid({0.15f, 0.45f, 0.85f}, "CarBody");
  Mat tyre = MapParts::Solid({0.08f, 0.08f, 0.08f}, "Tyre");
  Mat wallCream = MapParts::Solid({0.92f, 0.86f, 0.72f}, "WallCream");
  Mat wallTeal = MapParts::Solid({0.35f, 0.6f, 0.62f}, "WallTeal");
  Mat towerGlass = MapParts::Solid({0.35f, 0.5f, 0.7f}, "TowerGlass");
  Mat window = MapParts::Solid({0.55f, 0.75f, 0.95f}, "Window");
  // Halloween
  Mat pumpkin = MapParts::Solid({0.98f, 0.5f, 0.05f}, "Pumpkin");
  Mat stem = MapParts::Solid({0.2f, 0.4f, 0.1f}, "Stem");
  Mat carve = Glowing({1.0f, 0.85f, 0.2f}, "Carve");
  Mat stone = MapParts::Solid({0.45f, 0.45f, 0.5f}, "Stone");
  Mat stoneDark = MapParts::Solid({0.28f, 0.27f, 0.32f}, "StoneDark");
  Mat deadWood = MapParts::Solid({0.18f, 0.13f, 0.12f}, "DeadWood");
  Mat lantern = Glowing({1.0f, 0.6f, 0.1f}, "Lantern");
  Mat purple = MapParts::Solid({0.35f, 0.15f, 0.45f}, "Purple");
  Mat roofDark = MapParts::Solid({0.15f, 0.1f, 0.2f}, "RoofDark");
  Mat houseGrey = MapParts::Solid({0.35f, 0.33f, 0.38f}, "HouseGrey");
  Mat ghost = MapParts::Solid({0.9f, 0.95f, 1.0f, 0.6f}, "Ghost");
  // The ghosts' variants come from a stream of their own: scenery never draws on the game's.
  std::shared_ptr<engine::Random> ghostDraws = std::make_shared<engine::Random>(0x6057);
  // Must stay declared after ghostDraws, because members are initialised in that order and the
  // controller takes the stream here. Ghosts share this controller and with it the one stream.
  std::shared_ptr<engine::AnimatorController> ghostMoves = GhostController(ghostDraws);
};

// Adds primitive parts under one theme piece.
struct Kit {
  // Both members are borrowed. A Kit is a temporary made for a single fill call and must not be
  // kept beyond the engine or the piece it points to.
  engine::Engine& e;
  engine::Transform* t;
  // Returns the renderer so that a caller can reach the part's object and add a component, as the
  // conveyor belt and the car do.
  engine::MeshRenderer* operator()(PrimitiveType s, const Mat& m, Vector3 pos, Vector3 scale, Vector3 euler = {0, 0, 0}) const {
    return MapParts::Part(e, t, s, m, pos, scale, euler);
  }
  // A box standing on the ground with its base at y.
  engine::MeshRenderer* Block(const Mat& m, Vector3 base, Vector3 size, Vector3 euler = {0, 0, 0}) const {
    // The box is placed by its centre, so half its height is added: a crate 0.07 high on base 0 is
    // centred at 0.035. A rotation also turns it about that centre, not about its base.
    return (*this)(PrimitiveType::Box, m, {base.x, base.y + size.y * 0.5f, base.z}, size, euler);
  }
  // A cylinder standing on y with the given diameter and height (primitive: radius 0.5, height 2).
  engine::MeshRenderer* Column(const Mat& m, Vector3 base, float diameter, float height) const {
    // The primitive is 2 high, so the scale is half the wanted height: a column of 0.3 gets a y
    // scale of 0.15. Direct cylinder calls elsewhere pass this half value themselves.
    return (*this)(PrimitiveType::Cylinder, m, {base.x, base.y + height * 0.5f, base.z}, {diameter, height * 0.5f, diameter});
  }
  // A cone standing on y (primitive: radius 0.5, height 1, apex up).
  engine::MeshRenderer* Roof(const Mat& m, Vector3 base, float diameter, float height) const {
    // Takes no half-height offset, unlike Block and Column, because the cone is positioned by its
    // base.
    return (*this)(PrimitiveType::Cone, m, base, {diameter, height, diameter});
  }
};

// A grid of windows on the -z face (towards the road's travellers) of a block.
void Windows(const Kit& k, const Mat& lit, const Mat& dark, float x0, float width, float y0, float height, float z, int cols, int rows, int seed) {
  // The grid's width and height are split into equal cells. For the factory hall, 0.72 over 8
  // columns gives cells 0.09 wide, with the first pane centred at -0.36 + 0.045 = -0.315.
  float w = width / static_cast<float>(cols), h = height / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A fixed pattern instead of a random draw, so a building looks the same each time it is
      // built. With seed 1, row 0 of eight columns gives remainders 1, 4, 2, 0, 3, 1, 4, 2, which
      // lights columns 0, 3 and 5. Seeds should not be negative, as a negative remainder would
      // count as lit.
      bool on = ((r * 7 + c * 3 + seed) % 5) < 2;
      // Panes fill 55 percent of a cell, leaving wall between them. Callers pass a z just outside
      // the wall: -0.352 on a wall face at -0.35, so the pane, 0.004 thick, stands out instead of
      // flickering against the wall.
      k(PrimitiveType::Box, on ? lit : dark, {x0 + w * (c + 0.5f), y0 + h * (r + 0.5f), z}, {w * 0.55f, h * 0.55f, 0.004f});
    }
}

// d is the width, and the other measures are fractions of it, so one shape serves any size. The
// body is 0.75 d tall and centred at 0.38 d, which puts its underside almost exactly on at.y.
void Pumpkin(const Kit& k, const Palette& p, Vector3 at, float d) {
  k(PrimitiveType::Sphere, p.pumpkin, {at.x, at.y + d * 0.38f, at.z}, {d, d * 0.75f, d});
  // The stem runs from 0.7 d to 0.9 d, so its foot is sunk into the body, whose top is at 0.755 d.
  k(PrimitiveType::Cylinder, p.stem, {at.x, at.y + d * 0.8f, at.z}, {d * 0.12f, d * 0.1f, d * 0.12f});
  for (float s : {-1.0f, 1.0f})
    k(PrimitiveType::Box, p.carve, {at.x + s * d * 0.18f, at.y + d * 0.45f, at.z - d * 0.47f}, {d * 0.14f, d * 0.12f, d * 0.02f}, {0, 0, 45});
  k(PrimitiveType::Box, p.carve, {at.x, at.y + d * 0.25f, at.z - d * 0.45f}, {d * 0.4f, d * 0.08f, d * 0.02f});
}

// Kinds 0 to 7 run from a few crates to a hall. Another number matches no case and leaves the
// piece empty; the same holds for City and Halloween.
void Factory(const Kit& k, const Palette& p, int kind) {
  switch (kind) {
    case 0:
      k.Block(p.wood, {0, 0, 0}, {0.07f, 0.07f, 0.07f});
      k.Block(p.woodDark, {0.075f, 0, 0.01f}, {0.06f, 0.06f, 0.06f}, {0, 15, 0});
      // Stands at 0.07, the top of the first crate, so the two heights have to change together.
      k.Block(p.wood, {0.02f, 0.07f, 0}, {0.055f, 0.055f, 0.055f}, {0, -10, 0});
      break;
    case 1:
      for (int i = 0; i < 3; ++i) {
        k.Column(i == 1 ? p.steelBlue : p.hazard, {-0.05f + 0.05f * i, 0, (i % 2) * 0.03f}, 0.045f, 0.07f);
        // The lid starts at the drum's height of 0.07 and is slightly wider, 0.047 against 0.045,
        // so that its rim shows.
        k.Column(p.steelDark, {-0.05f + 0.05f * i, 0.07f, (i % 2) * 0.03f}, 0.047f, 0.004f);
      }
      break;
    case 2:
      for (float x : {-0.12f, 0.12f}) k.Block(p.steelDark, {x, 0, 0}, {0.02f, 0.2f, 0.02f});
      // The pipes lie on their side: a y scale of 0.14 makes them 0.28 long, so they reach just
      // past the posts at -0.12 and 0.12.
      for (int i = 0; i < 3; ++i)
        k(PrimitiveType::Cylinder, i == 1 ? p.rust : p.steel, {0, 0.09f + 0.045f * i, 0}, {0.03f, 0.14f, 0.03f}, {0, 0, 90});
      break;
    case 3:
      k.Block(p.steelDark, {0, 0, 0}, {0.36f, 0.05f, 0.08f});
      k.Block(p.belt, {0, 0.05f, 0}, {0.38f, 0.012f, 0.07f})->gameObject()->AddComponent<AutoScrollUV>()->scrollSpeed = {0.0f, 0.6f};
      // Loads rest on the belt's top, 0.05 of frame plus 0.012 of belt. They are fixed in place;
      // only the texture beneath them scrolls.
      for (int i = 0; i < 3; ++i) k.Block(i == 1 ? p.hazard : p.wood, {-0.12f + 0.12f * i, 0.062f, 0}, {0.05f, 0.045f, 0.05f});
      break;
    case 4:
      k.Column(p.white, {0, 0, 0}, 0.26f, 0.3f);
      // The dome is a flattened sphere centred on the tank's rim, so its lower half is hidden
      // inside.
      k(PrimitiveType::Sphere, p.white, {0, 0.3f, 0}, {0.26f, 0.1f, 0.26f});
      k.Column(p.hazard, {0, 0.12f, 0}, 0.265f, 0.03f);
      k.Block(p.steelDark, {0, 0, -0.135f}, {0.02f, 0.33f, 0.01f});
      break;
    case 5:
      k.Block(p.steel, {0, 0, 0}, {0.42f, 0.2f, 0.34f});
      // Tilted slats make a saw-tooth roof. Half a slat, 0.07, drops about 0.03 at 25 degrees, so
      // from a centre at 0.23 the low edge just meets the wall top at 0.2.
      for (int i = 0; i < 3; ++i) k(PrimitiveType::Box, p.steelBlue, {-0.14f + 0.14f * i, 0.23f, 0}, {0.14f, 0.012f, 0.34f}, {0, 0, 25});
      k.Block(p.hazard, {0, 0, -0.171f}, {0.14f, 0.13f, 0.004f});
      {
        // A roof fan turning.
        engine::GameObject* fan = k.e.CreateGameObject("Fan", k.t);
        fan->transform()->SetLocalPosition({0.1f, 0.27f, 0.05f});
        for (float yaw : {0.0f, 90.0f})
          MapParts::Part(k.e, fan->transform(), PrimitiveType::Box, p.steelDark, {0, 0, 0}, {0.12f, 0.006f, 0.025f}, {0, yaw, 0});
        // Shown again with its theme (the lobby's MAP button), it starts from the pose it was
        // built in; the positioner comes first, so the spinner starts from that pose.
        auto* preset = fan->AddComponent<PresetPositioner>();
        preset->SetPosition();
        preset->canSet = true;
        fan->AddComponent<Spinner>()->rotationSpeed = {0.0f, 240.0f, 0.0f};
      }
      break;
    case 6:
      k.Block(p.brick, {0, 0, 0}, {0.22f, 0.12f, 0.22f});
      k.Column(p.brick, {0, 0.12f, 0}, 0.1f, 0.55f);
      for (float y : {0.5f, 0.6f}) k.Column(p.white, {0, y, 0}, 0.103f, 0.035f);
      {
        engine::GameObject* go = k.e.CreateGameObject("Smoke", k.t);
        // Just above the chimney's mouth, which is at 0.12 + 0.55 = 0.67.
        go->transform()->SetLocalPosition({0, 0.68f, 0});
        // Turns the emitter's forward axis to point up, so the smoke rises.
        go->transform()->SetLocalEulerAngles({-90, 0, 0});
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->startColor = {0.75f, 0.73f, 0.7f, 0.6f};
        ps->startSize = 0.09f;
        ps->startSpeed = 0.08f;
        ps->startLifetime = 3.0f;
        // Four a second living three seconds keeps about 12 particles in the air, under the cap of
        // 16. Raising the rate or the lifetime means raising the cap too, or the plume will break
        // up.
        ps->rateOverTime = 4.0f;
        ps->shapeAngle = 12.0f;
        ps->shapeRadius = 0.03f;
        ps->sizeEnd = 3.0f;
        ps->maxParticles = 16;
      }
      break;
    case 7:
      k.Block(p.brick, {0, 0, 0}, {0.8f, 0.42f, 0.7f});
      Windows(k, p.windowLit, p.steelDark, -0.36f, 0.72f, 0.18f, 0.16f, -0.352f, 8, 1, 1);
      k.Block(p.steelDark, {0, 0, -0.352f}, {0.2f, 0.14f, 0.004f});  // loading door
      for (int i = 0; i < 4; ++i) k(PrimitiveType::Box, p.steel, {-0.3f + 0.2f * i, 0.46f, 0}, {0.2f, 0.015f, 0.7f}, {0, 0, 25});
      k.Column(p.steel, {0.28f, 0.42f, 0.2f}, 0.07f, 0.25f);
      break;
  }
}

void City(const Kit& k, const Palette& p, int kind) {
  switch (kind) {
    case 0:
      k.Column(p.red, {-0.06f, 0, 0}, 0.025f, 0.05f);
      k(PrimitiveType::Sphere, p.red, {-0.06f, 0.05f, 0}, {0.025f, 0.02f, 0.025f});
      k.Block(p.wood, {0.04f, 0.025f, 0}, {0.12f, 0.008f, 0.035f});
      k.Block(p.wood, {0.04f, 0.03f, 0.017f}, {0.12f, 0.03f, 0.006f});
      // The legs are 0.025 high, which is where the seat's underside lies.
      for (float x : {-0.01f, 0.09f}) k.Block(p.pole, {x, 0, 0}, {0.006f, 0.025f, 0.03f});
      break;
    case 1:
      k.Column(p.pole, {0, 0, 0}, 0.012f, 0.32f);
      k.Block(p.pole, {-0.04f, 0.31f, 0}, {0.08f, 0.008f, 0.01f});
      k(PrimitiveType::Sphere, p.lamp, {-0.075f, 0.3f, 0}, {0.03f, 0.02f, 0.03f});
      break;
    case 2:
      k.Block(p.planter, {0, 0, 0}, {0.09f, 0.03f, 0.09f});
      k.Column(p.trunk, {0, 0.03f, 0}, 0.02f, 0.12f);
      k(PrimitiveType::Sphere, p.leaves, {0, 0.19f, 0}, {0.14f, 0.13f, 0.14f});
      k(PrimitiveType::Sphere, p.leavesDark, {0.035f, 0.16f, -0.02f}, {0.08f, 0.08f, 0.08f});
      break;
    case 3:
      for (float x : {-0.1f, 0.1f}) k.Block(p.pole, {x, 0, 0}, {0.01f, 0.16f, 0.01f});
      k.Block(p.glassBlue, {0, 0.03f, 0.02f}, {0.2f, 0.12f, 0.004f});
      k.Block(p.red, {0, 0.16f, 0}, {0.24f, 0.012f, 0.08f});
      k.Block(p.wood, {0, 0.04f, 0.005f}, {0.16f, 0.008f, 0.03f});
      break;
    case 4:
      // Every parked car its own colour.
      k.Block(p.carBody, {0, 0.015f, 0}, {0.11f, 0.04f, 0.22f})->gameObject()->AddComponent<MaterialModifier>()->mainColor = {0.15f, 0.45f, 0.85f};
      k.Block(p.glassBlue, {0, 0.055f, 0.01f}, {0.1f, 0.035f, 0.11f});
      // Wheels are cylinders turned onto their side with the axle along x. Their diameter is 0.04
      // and their centre at 0.02, so they just touch the ground.
      for (float x : {-0.055f, 0.055f})
        for (float z : {-0.07f, 0.07f}) k(PrimitiveType::Cylinder, p.tyre, {x, 0.02f, z}, {0.04f, 0.01f, 0.04f}, {0, 0, 90});
      k.Block(p.lamp, {0, 0.025f, -0.111f}, {0.08f, 0.01f, 0.004f});
      break;
    case 5:
      k.Block(p.wallCream, {0, 0, 0}, {0.32f, 0.22f, 0.24f});
      k.Block(p.window, {0, 0.03f, -0.121f}, {0.22f, 0.09f, 0.004f});
      // Four strips of 0.08, alternating red and white, cover the shop's full width of 0.32. The
      // tilt lowers the edge away from the wall, so the awning slopes outwards.
      for (int i = 0; i < 4; ++i)
        k(PrimitiveType::Box, i % 2 ? p.white : p.red, {-0.12f + 0.08f * i, 0.15f, -0.14f}, {0.08f, 0.006f, 0.06f}, {-25, 0, 0});
      k.Block(p.red, {0, 0.22f, 0}, {0.33f, 0.02f, 0.25f});
      break;
    case 6:
      k.Block(p.wallTeal, {0, 0, 0}, {0.36f, 0.62f, 0.3f});
      Windows(k, p.windowLit, p.window, -0.16f, 0.32f, 0.06f, 0.54f, -0.152f, 4, 6, 2);
      k.Block(p.pole, {0, 0.62f, 0}, {0.37f, 0.02f, 0.31f});
      break;
    case 7:
      k.Block(p.towerGlass, {0, 0, 0}, {0.32f, 1.1f, 0.32f});
      // Eleven bands from 0.05 to 1.05 mark the floors of a tower 1.1 high; another height needs
      // another count.
      for (int i = 0; i < 11; ++i) k.Block(p.window, {0, 0.05f + 0.1f * i, -0.162f}, {0.3f, 0.012f, 0.004f});
      k.Block(p.pole, {0, 1.1f, 0}, {0.2f, 0.06f, 0.2f});
      // The top is stacked by hand: roof block from 1.1 to 1.16, mast from there to 1.36, and the
      // red ball at its tip. Changing the tower's height means moving each of them.
      k.Column(p.pole, {0, 1.16f, 0}, 0.012f, 0.2f);
      k(PrimitiveType::Sphere, p.red, {0, 1.36f, 0}, {0.02f, 0.02f, 0.02f});
      break;
  }
}

void Halloween(const Kit& k, const Palette& p, int kind) {
  switch (kind) {
    case 0:
      Pumpkin(k, p, {0, 0, 0}, 0.07f);
      Pumpkin(k, p, {0.07f, 0, 0.03f}, 0.05f);
      break;
    case 1:
      for (int i = 0; i < 3; ++i) {
        float x = -0.09f + 0.09f * i, h = 0.07f + 0.015f * (i % 2);
        // Leans the three stones by -6, 0 and 6 degrees, so the row looks uneven; the middle one
        // is also taller, 0.085 against 0.07.
        k.Block(i == 1 ? p.stoneDark : p.stone, {x, 0, 0.02f * i}, {0.05f, h, 0.015f}, {0, 0, (i - 1) * 6.0f});
        // A disc on edge, 0.05 across and 0.015 thick like the slab, centred on its top edge so
        // that its upper half rounds off the stone.
        k(PrimitiveType::Cylinder, i == 1 ? p.stoneDark : p.stone, {x, h, 0.02f * i}, {0.05f, 0.0075f, 0.05f}, {90, 0, 0});
      }
      break;
    case 2:
      k.Column(p.deadWood, {0, 0, 0}, 0.014f, 0.26f);
      k.Block(p.deadWood, {0.03f, 0.25f, 0}, {0.06f, 0.008f, 0.01f});
      k(PrimitiveType::Box, p.lantern, {0.055f, 0.22f, 0}, {0.03f, 0.035f, 0.03f}, {0, 45, 0});
      break;
    case 3:
      k.Column(p.deadWood, {0, 0, 0}, 0.035f, 0.3f);
      k(PrimitiveType::Cylinder, p.deadWood, {0.05f, 0.22f, 0}, {0.015f, 0.07f, 0.015f}, {0, 0, -50});
      k(PrimitiveType::Cylinder, p.deadWood, {-0.045f, 0.26f, 0}, {0.012f, 0.06f, 0.012f}, {0, 0, 45});
      k(PrimitiveType::Cylinder, p.deadWood, {0.015f, 0.33f, 0.02f}, {0.01f, 0.04f, 0.01f}, {20, 0, -15});
      break;
    case 4:
      for (int i = 0; i < 5; ++i) {
        k.Block(p.deadWood, {-0.16f + 0.08f * i, 0, 0}, {0.012f, 0.09f, 0.012f});
        // Spikes sit on the post tops at 0.09 and are a little wider than the posts.
        k.Roof(p.deadWood, {-0.16f + 0.08f * i, 0.09f, 0}, 0.016f, 0.02f);
      }
      for (float y : {0.03f, 0.07f}) k.Block(p.deadWood, {0, y, 0}, {0.34f, 0.01f, 0.006f});
      Pumpkin(k, p, {-0.08f, 0, -0.04f}, 0.05f);
      Pumpkin(k, p, {0.1f, 0, -0.035f}, 0.045f);
      break;
    case 5:
      k.Block(p.woodDark, {0, 0, 0}, {0.2f, 0.14f, 0.18f}, {0, 0, 3});
      k.Roof(p.purple, {0, 0.14f, 0}, 0.3f, 0.18f);
      k.Block(p.lantern, {-0.04f, 0.05f, -0.091f}, {0.04f, 0.04f, 0.004f});
      k.Column(p.stoneDark, {0.06f, 0.14f, 0.05f}, 0.03f, 0.12f);
      break;
    case 6:
      k.Block(p.houseGrey, {0, 0, 0}, {0.4f, 0.34f, 0.3f});
      k.Roof(p.roofDark, {-0.1f, 0.34f, 0}, 0.28f, 0.22f);
      k.Roof(p.roofDark, {0.12f, 0.34f, 0}, 0.22f, 0.3f);
      Windows(k, p.lantern, p.roofDark, -0.17f, 0.34f, 0.06f, 0.24f, -0.152f, 4, 2, 0);
      k.Block(p.deadWood, {0, 0, -0.152f}, {0.07f, 0.12f, 0.004f});
      {
        engine::GameObject* ghost = k.e.CreateGameObject("Ghost", k.t);
        ghost->transform()->SetLocalPosition({0.22f, 0.4f, -0.1f});
        // The part must be called "Body" for the clips to find it. They move it around its parent,
        // so the place beside the roof is set on the ghost object and is not overwritten.
        MapParts::Part(k.e, ghost->transform(), PrimitiveType::Sphere, p.ghost, {0, 0, 0}, {0.05f, 0.08f, 0.05f}, {0, 0, 0}, "Body");
        ghost->AddComponent<engine::Animator>(p.ghostMoves);
      }
      break;
    case 7:
      k.Column(p.stoneDark, {0, 0, 0}, 0.34f, 0.85f);
      for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees in radians, so eight blocks close the circle. A radius of 0.16 keeps
        // their centres just inside the tower's edge at 0.17.
        float a = 0.785398f * i;
        k.Block(p.stoneDark, {0.16f * std::cos(a), 0.85f, 0.16f * std::sin(a)}, {0.05f, 0.05f, 0.05f});
      }
      k.Roof(p.purple, {0, 0.9f, 0}, 0.3f, 0.3f);
      // One column of three with seed 0 gives remainders 0, 2 and 4, so only the lowest window is
      // lit.
      Windows(k, p.lantern, p.roofDark, -0.05f, 0.1f, 0.3f, 0.4f, -0.172f, 1, 3, 0);
      // Starts at the roof's tip, 0.9 + 0.3, and carries the flag, whose near edge is at the
      // pole's centre.
      k.Block(p.pole, {0, 1.2f, 0}, {0.006f, 0.12f, 0.006f});
      k.Block(p.pumpkin, {0.03f, 1.28f, 0}, {0.06f, 0.035f, 0.003f});
      break;
  }
}

engine::GameObject* BuildScenery(engine::Engine& e, const Palette& p, int kind) {
  engine::GameObject* root = e.CreateGameObject(fmt::format("Scenery{}", kind));
  auto* group = root->AddComponent<ItemCheckMap>();
  // The three theme functions share one signature, so a plain function pointer is enough to fill
  // any of them. Each piece sits under the root at its origin and has its own object, so a theme
  // can be switched as a whole.
  auto piece = [&](std::string_view name, void (*fill)(const Kit&, const Palette&, int)) {
    engine::GameObject* go = e.CreateGameObject(name, root->transform());
    fill(Kit{e, go->transform()}, p, kind);
    return engine::Ref<engine::GameObject>(go);
  };
  group->objFactory.push_back(piece("Factory", Factory));
  group->objCity.push_back(piece("City", City));
  group->objHalo.push_back(piece("Halloween", Halloween));
  return root;
}

}  // namespace

// The builders capture the palette's shared pointer by value, so it outlives this call and is
// freed once no builder holds it. The index is captured by value too, because building happens
// after the loop has moved on.
void SceneryPrefabs::Register(engine::Engine& e) {
  auto pal = std::make_shared<Palette>();
  for (int k = 0; k < kKinds; ++k) {
    std::string path = fmt::format("Map/Scenery/{}", k);
    e.resources().Register(path, {path, [pal, k](engine::Engine& en) { return BuildScenery(en, *pal, k); }});
  }
}
