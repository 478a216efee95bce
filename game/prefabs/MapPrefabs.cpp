/*
 * Builds the pieces of a level's map from primitives: gates, trigger zones, the spiked wall, the
 * road tile and the final arena. Register creates one Palette and shares it with the builders that
 * need materials, so copies of a piece do not make their own. A builder assembles visible parts
 * and trigger boxes under a root, then gives any script on it references to the parts it drives;
 * plain zones and walls carry only a tag. In local space x runs across the road, y = 0 is its
 * surface and z runs along it.
 */
#include "game/prefabs/MapPrefabs.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/WorldText.h"
#include "game/art/MapParts.h"
#include "game/crowd/DoorShared.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/ItemCheckMap.h"
#include "game/crowd/OneDoorManager.h"
#include "game/prefabs/SceneryPrefabs.h"
#include "game/prefabs/TrapPrefabs.h"

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Dusky graveyard soil with dead-leaf flecks: a flat colour there read as a green slab.
std::shared_ptr<engine::Material> GraveyardSoil() {
  const int n = 64;
  auto tex = std::make_shared<engine::Texture>(n, n);
  // A fixed seed gives the same soil on every run. It must not be zero, since a xorshift generator
  // started at zero stays there.
  uint32_t h = 0x2545F491u;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // One xorshift step per texel. The low byte sets the shade and bits 8 to 13 decide on a
      // leaf, so the two choices use separate bits.
      h ^= h << 13, h ^= h >> 17, h ^= h << 5;
      float v = static_cast<float>(h & 0xFF) / 255.0f;
      engine::Color c(0.17f + 0.05f * v, 0.12f + 0.03f * v, 0.17f + 0.05f * v);
      // Six bits are all zero about once in 64 draws, so roughly 64 of the 4096 texels become
      // leaves.
      if ((h >> 8 & 0x3F) == 0) c = {0.42f, 0.22f, 0.08f};  // a fallen leaf
      tex->SetPixel(x, y, c);
    }
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color::White());
  m->name = "GroundHalo";
  m->SetMainTexture(std::move(tex));
  // The 12 to 4 ratio follows the 3 by 1 ground slabs in BuildRoad: a repeat covers 0.25 by 0.25
  // units, which keeps the flecks from stretching. Change it together with the slab size.
  m->SetMainTextureScale({12.0f, 4.0f});
  return m;
}

// Built once per Register call, with the soil texture generated as part of it.
struct Palette {
  std::shared_ptr<engine::Material> metal = MapParts::Solid({0.78f, 0.80f, 0.84f}, "GateMetal");
  std::shared_ptr<engine::Material> cap = MapParts::Solid({0.25f, 0.27f, 0.32f}, "GateCap");
  // The one entry given an alpha: at 0.45 the crowd behind a gate stays visible through it.
  std::shared_ptr<engine::Material> panel = MapParts::Solid({1, 1, 1, 0.45f}, "GatePanel");
  std::shared_ptr<engine::Material> bars = MapParts::Solid({0.1f, 0.1f, 0.12f}, "GateBars");
  std::shared_ptr<engine::Material> wallRed = MapParts::Solid({0.85f, 0.08f, 0.08f}, "WallRed");
  std::shared_ptr<engine::Material> wallStripe = MapParts::Solid({0.95f, 0.95f, 0.95f}, "WallStripe");
  std::shared_ptr<engine::Material> spike = MapParts::Solid({0.35f, 0.36f, 0.40f}, "Spike");
  std::shared_ptr<engine::Material> road = MapParts::Solid({0.5f, 0.5f, 0.52f}, "RoadDefault");
  std::shared_ptr<engine::Material> groundFactory = MapParts::Solid({0.33f, 0.32f, 0.30f}, "GroundFactory");
  std::shared_ptr<engine::Material> groundCity = MapParts::Solid({0.62f, 0.62f, 0.60f}, "GroundCity");
  std::shared_ptr<engine::Material> grassCity = MapParts::Solid({0.30f, 0.60f, 0.25f}, "GrassCity");
  std::shared_ptr<engine::Material> groundHalo = GraveyardSoil();
  std::shared_ptr<engine::Material> arenaRim = MapParts::Solid({0.95f, 0.75f, 0.1f}, "ArenaRim");
};

// PaperRun judges gate contact with its own half width of 0.1, so a change here must be repeated
// there or the paper run drifts from the game.
constexpr float kGateWidth = 0.2f;
constexpr float kGateHeight = 0.26f;

// Posts, a tinted panel, the two labels and the two effects of one gate, under `body`.
struct GateParts {
  engine::Renderer* panel;
  engine::WorldText* num;
  engine::WorldText* kind;
  engine::ParticleSystem* glow;
  engine::ParticleSystem* dust;
};
// Shared by both gate kinds. The single gate asks for posts; the pair passes false because its
// posts live in a separate group that outlasts the doors. The returned pointers are raw, and the
// caller wraps them in Refs.
GateParts BuildGateFace(engine::Engine& e, engine::Transform* body, const Palette& pal, bool posts) {
  if (posts) {
    for (float side : {-1.0f, 1.0f}) {
      // The centre lies at 0.108 and the post is 0.016 wide, so its inner face meets the panel's
      // edge at exactly 0.1.
      MapParts::Part(e, body, PrimitiveType::Box, pal.metal, {side * (kGateWidth * 0.5f + 0.008f), kGateHeight * 0.5f, 0},
                     {0.016f, kGateHeight, 0.016f}, {}, "Post");
      MapParts::Part(e, body, PrimitiveType::Sphere, pal.cap, {side * (kGateWidth * 0.5f + 0.008f), kGateHeight + 0.008f, 0},
                     {0.024f, 0.024f, 0.024f}, {}, "Cap");
    }
  }
  // Spans heights 0.02 to 0.26: clear of the ground, with its top level with the posts.
  engine::Renderer* panel = MapParts::Part(e, body, PrimitiveType::Box, pal.panel, {0, kGateHeight * 0.5f + 0.01f, 0},
                                           {kGateWidth, kGateHeight - 0.02f, 0.004f}, {}, "Panel");
  panel->castShadows = false;
  // A bad gate's bars: dark uprights across the panel, behind the labels (DoorShared shows them).
  engine::GameObject* bars = e.CreateGameObject(DoorShared::kBarsName, body);
  constexpr int kBars = 5;
  for (int i = 0; i < kBars; ++i) {
    // Centres each bar in its fifth of the panel: -0.08, -0.04, 0, 0.04 and 0.08.
    const float x = kGateWidth * (static_cast<float>(i) + 0.5f) / kBars - kGateWidth * 0.5f;
    // Depth is layered toward -z: the panel's face is at -0.002, the bars fill -0.0025 to -0.0045
    // and the labels sit at -0.006. Keeping these apart avoids flicker and leaves the text in
    // front.
    MapParts::Part(e, bars->transform(), PrimitiveType::Box, pal.bars, {x, kGateHeight * 0.5f + 0.01f, -0.0035f},
                   {0.012f, kGateHeight - 0.02f, 0.002f}, {}, "Bar")
        ->castShadows = false;
  }
  // Hidden until a gate turns out bad. GateParts has no field for the bars, so the shared name is
  // the link to them.
  bars->SetActive(false);
  GateParts g{};
  g.panel = panel;
  g.num = MapParts::Label(e, body, {0, kGateHeight * 0.62f, -0.006f}, 0.065f, "TextNum");
  g.kind = MapParts::Label(e, body, {0, kGateHeight * 0.3f, -0.006f}, 0.028f, "TextType");
  // Limits both labels to 0.18, a margin of 0.01 on each side of the panel for long numbers.
  g.num->maxWidth = g.kind->maxWidth = kGateWidth * 0.9f;
  g.glow = MapParts::Glow(e, body, {0, kGateHeight * 0.5f, 0}, kGateWidth * 0.45f, 0.05f, "Glow");
  g.dust = MapParts::Glow(e, body, {0, 0.005f, 0}, kGateWidth * 0.4f, 0.03f, "Dust");
  return g;
}

// Trigger and script sit on the root and everything visible under Body, so the script can hide the
// gate through `go` without switching itself off.
engine::GameObject* BuildOneDoor(engine::Engine& e, const Palette& pal) {
  engine::GameObject* root = e.CreateGameObject("OneDoor");
  MapParts::Trigger(root, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.03f});
  auto* gate = root->AddComponent<OneDoorManager>();
  engine::GameObject* body = e.CreateGameObject("Body", root->transform());
  GateParts g = BuildGateFace(e, body->transform(), pal, true);
  gate->go = engine::Ref<engine::GameObject>(body);
  gate->panel = engine::Ref<engine::Renderer>(g.panel);
  gate->textNum = engine::Ref<engine::WorldText>(g.num);
  gate->textType = engine::Ref<engine::WorldText>(g.kind);
  gate->psGlow = engine::Ref<engine::ParticleSystem>(g.glow);
  gate->psDust = engine::Ref<engine::ParticleSystem>(g.dust);
  return root;
}

engine::GameObject* BuildDoubleDoor(engine::Engine& e, const Palette& pal) {
  engine::GameObject* root = e.CreateGameObject("DoubleDoor");
  engine::GameObject* gates = e.CreateGameObject("Gates", root->transform());
  // The posts stand outside the hidden group: they are what visibly sinks after the pair is used.
  engine::GameObject* posts = e.CreateGameObject("Posts", root->transform());
  // The doors cover 0.01 to 0.21 on either side and the posts are 0.018 wide, so these three
  // positions frame both panels with a gap of 0.001.
  for (float px : {-0.22f, 0.0f, 0.22f}) {
    MapParts::Part(e, posts->transform(), PrimitiveType::Box, pal.metal, {px, kGateHeight * 0.5f, 0}, {0.018f, kGateHeight, 0.018f}, {}, "Post");
    MapParts::Part(e, posts->transform(), PrimitiveType::Sphere, pal.cap, {px, kGateHeight + 0.009f, 0}, {0.026f, 0.026f, 0.026f}, {}, "Cap");
  }
  auto* sink = posts->AddComponent<engine::TweenAnimation>();
  // The drop is relative to where the posts stand. The caps reach about 0.282, so 0.32 takes them
  // fully underground. With autoPlay off, the posts stay up until a door starts the tween by its
  // id.
  sink->tweens.push_back({.id = "down",
                          .type = engine::TweenAnimationType::LocalMove,
                          .endValue = {0, -0.32f, 0},
                          .relative = true,
                          .duration = 0.6f,
                          .ease = engine::Ease::InBack,
                          .autoPlay = false});
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* door = e.CreateGameObject(side < 0 ? "DoorLeft" : "DoorRight", gates->transform());
    door->transform()->SetLocalPosition({side * 0.11f, 0, 0});
    auto* box = MapParts::Trigger(door, {0, kGateHeight * 0.5f, 0}, {kGateWidth, kGateHeight, 0.03f});
    auto* gate = door->AddComponent<DoubleDoorManager>();
    GateParts g = BuildGateFace(e, door->transform(), pal, false);
    gate->boxCollider = engine::Ref<engine::BoxCollider>(box);
    gate->panel = engine::Ref<engine::Renderer>(g.panel);
    gate->textNum = engine::Ref<engine::WorldText>(g.num);
    gate->textType = engine::Ref<engine::WorldText>(g.kind);
    gate->psGlow = engine::Ref<engine::ParticleSystem>(g.glow);
    gate->psDust = engine::Ref<engine::ParticleSystem>(g.dust);
    // Both doors point at the same group and the same sink tween, so whichever is used removes its
    // twin too and lowers the shared posts.
    gate->goDestroy = engine::Ref<engine::GameObject>(gates);
    gate->DoMoveDownDoor = engine::Ref<engine::TweenAnimation>(sink);
  }
  return root;
}

// An invisible marker with no script: whatever touches it has to recognise it by tag. At 0.6 wide
// it overhangs the 0.56 road, so a crowd cannot slip past its side.
engine::GameObject* BuildZone(engine::Engine& e, std::string_view name, std::string_view tag) {
  engine::GameObject* go = e.CreateGameObject(name);
  go->SetTag(tag);
  MapParts::Trigger(go, {0, 0.15f, 0}, {0.6f, 0.3f, 0.05f});
  return go;
}

engine::GameObject* BuildTrapWall(engine::Engine& e, const Palette& pal) {
  engine::GameObject* root = e.CreateGameObject("TrapWall");
  root->SetTag("TrapWall");
  const float h = 0.07f, d = 0.03f;
  MapParts::Trigger(root, {0, h * 0.5f, 0}, {0.1f, h, d});
  MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.wallRed, {0, h * 0.5f, 0}, {0.1f, h, d}, {}, "Block");
  // Stripes at -0.033, 0 and 0.033. The depth offset of 0.001 is half a stripe's thickness, so
  // each rests on the block's front face instead of sinking into it.
  for (int k = 0; k < 3; ++k)
    MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.wallStripe, {-0.033f + 0.033f * k, h * 0.5f, -d * 0.5f - 0.001f},
                   {0.012f, h * 0.9f, 0.002f}, {0, 0, 30}, "Stripe");
  // Four cones 0.025 apart, from -0.0375 to 0.0375, spread evenly over the 0.1 width. They are
  // visual only and rise above the trigger, which ends at the block's top.
  for (int k = 0; k < 4; ++k)
    MapParts::Part(e, root->transform(), PrimitiveType::Cone, pal.spike, {-0.0375f + 0.025f * k, h, 0}, {0.018f, 0.03f, 0.018f}, {}, "Spike");
  return root;
}

// One tile is exactly 1 unit long and centred on its origin, so tiles placed a unit apart meet
// without a gap.
engine::GameObject* BuildRoad(engine::Engine& e, const Palette& pal) {
  engine::GameObject* root = e.CreateGameObject("Road");
  engine::MeshRenderer* surface =
      MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.road, {0, -0.01f, 0}, {0.56f, 0.02f, 1.0f}, {}, "Surface");
  // The tag goes on the surface, not the root, because this is the object whose renderer holds the
  // road material.
  surface->gameObject()->SetTag("Road");
  surface->castShadows = false;
  // The ground beside the road follows the theme, like the scenery.
  auto* look = root->AddComponent<ItemCheckMap>();
  // Makes one theme's ground as a group with a slab on each side. A slab 3 wide centred at 1.78
  // starts at 0.28, the road's edge, and its top lies 0.015 below the road.
  auto ground = [&](std::string_view name, const std::shared_ptr<engine::Material>& m) {
    engine::GameObject* g = e.CreateGameObject(name, root->transform());
    for (float side : {-1.0f, 1.0f}) {
      auto* r = MapParts::Part(e, g->transform(), PrimitiveType::Box, m, {side * 1.78f, -0.025f, 0}, {3.0f, 0.02f, 1.0f}, {}, "Ground");
      r->castShadows = false;
    }
    return engine::Ref<engine::GameObject>(g);
  };
  // Every tile carries all three grounds in the same place and none is hidden here; the lists on
  // ItemCheckMap are what tell them apart.
  look->objFactory.push_back(ground("GroundFactory", pal.groundFactory));
  engine::Ref<engine::GameObject> city = ground("GroundCity", pal.groundCity);
  // The verge covers 0.625 to 0.875 from the centre, with its top at -0.007: above the pavement so
  // it shows, below the road surface. As a child of the city group it appears and disappears with
  // it.
  for (float side : {-1.0f, 1.0f})  // a grass verge between pavement and buildings
    MapParts::Part(e, city->transform(), PrimitiveType::Box, pal.grassCity, {side * 0.75f, -0.012f, 0}, {0.25f, 0.01f, 1.0f}, {}, "Verge")
        ->castShadows = false;
  look->objCity.push_back(city);
  look->objHalo.push_back(ground("GroundHalo", pal.groundHalo));
  return root;
}

// The root's origin is the entrance: the floor runs from z = 0 to 1.7, so the arena joins the end
// of the road without an offset.
engine::GameObject* BuildArena(engine::Engine& e, const Palette& pal) {
  engine::GameObject* root = e.CreateGameObject("Arena");
  auto* arena = root->AddComponent<EndgameManager>();
  // The floor takes the road's material (tagged like a road piece); a rim marks its edge.
  engine::MeshRenderer* floor =
      MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.road, {0, -0.011f, 0.85f}, {1.5f, 0.02f, 1.7f}, {}, "Floor");
  floor->gameObject()->SetTag("Road");
  floor->castShadows = false;
  for (float side : {-1.0f, 1.0f})
    MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.arenaRim, {side * 0.76f, 0.01f, 0.85f}, {0.03f, 0.04f, 1.7f}, {}, "Rim");
  // Closes the far end only. The entrance side gets no rim, leaving the way in open.
  MapParts::Part(e, root->transform(), PrimitiveType::Box, pal.arenaRim, {0, 0.01f, 1.71f}, {1.55f, 0.04f, 0.03f}, {}, "Rim");
  // The name doubles as the tag, so renaming a zone changes what it is recognised by. The size is
  // set through the object's scale over a unit box, unlike BuildZone, which sizes the box itself.
  auto zone = [&](std::string_view name, Vector3 pos, Vector3 scale) {
    engine::GameObject* z = e.CreateGameObject(name, root->transform());
    z->SetTag(name);
    z->transform()->SetLocalPosition(pos);
    z->transform()->SetLocalScale(scale);
    MapParts::Trigger(z, {0, 0, 0}, {1, 1, 1});
    return z;
  };
  // Listed out of order: going in, a crowd meets Endgame at -0.05 to 0.05, then MonsterFind at 0.1
  // to 0.6, then MonsterMove at 0.8 to 1.0. The ranges do not overlap, so moving one must keep
  // that sequence.
  zone("Endgame", {0, 0.1f, 0}, {0.6f, 0.2f, 0.1f});
  zone("MonsterMove", {0, 0.1f, 0.9f}, {1.2f, 0.2f, 0.2f});
  zone("MonsterFind", {0, 0.1f, 0.35f}, {0.8f, 0.2f, 0.5f});
  engine::GameObject* gather = e.CreateGameObject("Gather", root->transform());
  // The gathering point lies inside the MonsterFind stretch, short of MonsterMove.
  gather->transform()->SetLocalPosition({0, 0, 0.45f});
  arena->targer1Door = engine::Ref<engine::Transform>(gather->transform());
  return root;
}

}  // namespace

// The lambdas capture the palette's shared pointer by value, which keeps the materials alive after
// this function returns; a reference to the local would dangle by the time a piece is built.
void MapPrefabs::Register(engine::Engine& e) {
  auto pal = std::make_shared<Palette>();
  auto& res = e.resources();
  auto add = [&](std::string_view path, std::function<engine::GameObject*(engine::Engine&)> fn) {
    // The path view is copied into a string for the template's name, so that name does not depend
    // on the caller's buffer.
    res.Register(path, {std::string(path), std::move(fn)});
  };
  add("Map/OneDoor", [pal](engine::Engine& en) { return BuildOneDoor(en, *pal); });
  add("Map/DoubleDoor", [pal](engine::Engine& en) { return BuildDoubleDoor(en, *pal); });
  // The three zones have no visible parts and so take no palette; they differ only in name and
  // tag.
  add("Map/ReturnNormal", [](engine::Engine& en) { return BuildZone(en, "ReturnNormal", "ReturnNormal"); });
  add("Map/Rotate", [](engine::Engine& en) { return BuildZone(en, "Rotate", "Rotate"); });
  add("Map/RotateDone", [](engine::Engine& en) { return BuildZone(en, "RotateDone", "RotateDone"); });
  add("Map/TrapWall", [pal](engine::Engine& en) { return BuildTrapWall(en, *pal); });
  add("Map/Road", [pal](engine::Engine& en) { return BuildRoad(en, *pal); });
  add("Map/Arena", [pal](engine::Engine& en) { return BuildArena(en, *pal); });
  SceneryPrefabs::Register(e);
  TrapPrefabs::Register(e);
}
