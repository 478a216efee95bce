// Offscreen frame rate of a crowd scene: 100 models of 8 parts each, 300 particles, a sky and
// blob shadows, at the window's 540 x 960, under a full UI screen in the lobby's look (top bar,
// title, icon buttons with badges, upgrade and play buttons, a tab bar: about 80 graphics).
// Reports frames per second and draw calls per frame, with instancing on and off and without
// the UI. Runs with the offscreen video driver (no display needed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"

namespace {

using engine::Color;
using engine::PrimitiveType;

// Fills the world that the timed loop draws. Nothing is handed back to the caller: the objects
// stay with the engine, which updates and draws them on Tick. Make calls this before its warm-up
// ticks, because the particle systems start empty.
void BuildScene(engine::Engine& e) {
  auto& world = e.GetSystem<engine::RenderWorld>();
  world.settings.skybox = engine::Material::Sky(Color::Bytes(70, 130, 220), Color::Bytes(200, 225, 250), Color::Bytes(90, 90, 110));
  auto* cam = e.CreateGameObject("Camera")->AddComponent<engine::Camera>();
  cam->gameObject()->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 6, -6});
  cam->transform()->SetEulerAngles({42, 0, 0});
  e.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({50, -30, 0});

  // The materials are made once and shared by pointer. All 800 model parts use just skin, limb or
  // eye, so parts of the same shape and material recur 100 times, which gives the instanced runs
  // something to group. A material made per model would take that repetition away.
  auto lit = [](Color c) { return std::make_shared<engine::Material>(engine::ShaderKind::Lit, c); };
  auto skin = lit(Color::Bytes(150, 90, 220)), limb = lit(Color::Bytes(110, 60, 180));
  auto eye = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::White());
  auto* ground = e.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
  ground->mesh = world.Primitive(PrimitiveType::Plane);
  ground->SetSharedMaterial(lit(Color::Bytes(110, 160, 95)));
  ground->castShadows = false;

  // A 10 x 10 grid with 0.6 between neighbours. The column is i % 10, centred on x = 0, and the
  // row is the integer i / 10, going away from z = 0. Model 37 has column 7 and row 3, so it
  // stands at x = (7 - 4.5) * 0.6 = 1.5 and z = 1.8.
  for (int i = 0; i < 100; ++i) {
    engine::ModelBuilder b(e, "Model");
    b.root()->transform()->SetPosition({(i % 10 - 4.5f) * 0.6f, 0, (i / 10) * 0.6f});
    b.root()->transform()->SetEulerAngles({0, 180, 0});
    b.Add({.name = "Body", .shape = PrimitiveType::Capsule, .material = skin, .position = {0, 0.3f, 0}, .scale = {0.3f, 0.15f, 0.3f}});
    b.Add({.name = "Head", .shape = PrimitiveType::Sphere, .material = skin, .position = {0, 0.6f, 0}, .scale = {0.35f, 0.3f, 0.35f}});
    b.Add({.name = "EyeL", .shape = PrimitiveType::Sphere, .material = eye, .position = {-0.07f, 0.63f, 0.15f}, .scale = {0.08f, 0.08f, 0.08f}, .castShadows = false});
    b.Add({.name = "EyeR", .shape = PrimitiveType::Sphere, .material = eye, .position = {0.07f, 0.63f, 0.15f}, .scale = {0.08f, 0.08f, 0.08f}, .castShadows = false});
    b.Add({.name = "ArmL", .shape = PrimitiveType::Capsule, .material = limb, .position = {-0.2f, 0.35f, 0}, .scale = {0.08f, 0.1f, 0.08f}, .eulerAngles = {0, 0, 20}});
    b.Add({.name = "ArmR", .shape = PrimitiveType::Capsule, .material = limb, .position = {0.2f, 0.35f, 0}, .scale = {0.08f, 0.1f, 0.08f}, .eulerAngles = {0, 0, -20}});
    b.Add({.name = "LegL", .shape = PrimitiveType::Cylinder, .material = limb, .position = {-0.08f, 0.08f, 0}, .scale = {0.09f, 0.08f, 0.09f}});
    b.Add({.name = "LegR", .shape = PrimitiveType::Cylinder, .material = limb, .position = {0.08f, 0.08f, 0}, .scale = {0.09f, 0.08f, 0.09f}});
  }

  for (int i = 0; i < 3; ++i) {
    auto* go = e.CreateGameObject("Fx");
    // The object stays inactive until the fields below are set, so the particle system first runs
    // with these values and not with its defaults.
    go->SetActive(false);
    go->transform()->SetPosition({(i - 1) * 2.0f, 0.2f, 2.5f});
    go->transform()->SetEulerAngles({-90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The cap decides the count, not the rate: 400 a second living 2 seconds would come to 800
    // particles, so each system fills its 100 after about a quarter of a second and stays full.
    ps->maxParticles = 100;
    ps->rateOverTime = 400;  // always at the cap: 300 particles in all
    ps->startLifetime = 2;
    ps->startSpeed = 2;
    ps->startSize = 0.2f;
    ps->blend = engine::BlendMode::Additive;
    go->SetActive(true);
  }
}

// Lays the screen out in fixed canvas units, with y running from 880 at the top bar to -880 at the
// tab bar. Make calls it only for the runs with the UI; the scene behind it is the same either
// way, so the difference between the two is the cost of the UI.
void BuildUiScreen(engine::Engine& e) {
  auto* canvasGo = e.CreateGameObject("Canvas");
  canvasGo->AddComponent<engine::ui::Canvas>();
  engine::Transform* c = canvasGo->transform();
  // Top bar.
  UiBuild::Button(e, c, {-445, 880}, {120, 120}, "=", Color::Bytes(100, 110, 150));
  UiBuild::Pill(e, c, {370, 880}, {260, 84}, "CoinPill");
  UiBuild::Label(e, c, {400, 880}, {190, 80}, "12345", 50);
  UiBuild::Icon(e, c, {250, 880}, {104, 104}, GameIcon::Coin, "Coin");
  UiBuild::Pill(e, c, {70, 880}, {200, 84}, "KeyPill");
  UiBuild::Label(e, c, {100, 880}, {130, 80}, "3", 50);
  UiBuild::Icon(e, c, {-20, 880}, {100, 100}, GameIcon::Key, "Key");
  // Title.
  UiBuild::Panel(e, c, {0, 690}, {560, 150}, "Ribbon");
  UiBuild::Label(e, c, {0, 694}, {540, 130}, "LEVEL 27", 84);
  // Side buttons with badges.
  const GameIcon icons[] = {GameIcon::Hat, GameIcon::Star, GameIcon::Gift, GameIcon::Lightning, GameIcon::PetPaw, GameIcon::MonsterFace};
  const char* names[] = {"SHOP", "SPIN", "DAILY", "TASKS", "PET", "SKIN"};
  // Even i goes to the left column and odd i to the right, with i / 2 as the row, 230 apart. For i
  // = 3 that is x = 410 and y = 420 - 230 = 190. The colour formula stays within a byte for these
  // six: red ends at 230 and blue at 105. More buttons would need another formula, as well as
  // longer icons and names arrays.
  for (int i = 0; i < 6; ++i) {
    engine::ui::Button* b = UiBuild::IconButton(e, c, {i % 2 ? 410.0f : -410.0f, 420.0f - (i / 2) * 230.0f}, {200, 200}, names[i],
                                                Color::Bytes(80 + 30 * i, 150, 255 - 30 * i), icons[i]);
    // The badge is a child of the button, so its position is relative to the button: 82 across and
    // up is near the corner of a 200 x 200 square.
    UiBuild::Badge(e, b->transform(), {82, 82}, 64, "Badge");
  }
  // Upgrades: caption, level, price and coin on each.
  for (int i = 0; i < 2; ++i) {
    engine::ui::Button* b = UiBuild::Button(e, c, {i ? 190.0f : -190.0f, -420}, {350, 170}, i ? "CROWD" : "POWER", Color::Bytes(255, 176, 40));
    UiBuild::Label(e, b->transform(), {-80, -18}, {150, 50}, "Lv 12", 34);
    UiBuild::Label(e, b->transform(), {90, -18}, {130, 50}, "1250", 36);
    UiBuild::Icon(e, b->transform(), {10, -18}, {50, 50}, GameIcon::Coin, "Coin");
  }
  UiBuild::Label(e, c, {0, -277}, {760, 90}, "TAP TO PLAY", 58);
  UiBuild::Button(e, c, {0, -650}, {620, 200}, "PLAY", Color::Bytes(96, 214, 78));
  // Tab bar.
  UiBuild::Panel(e, c, {0, -880}, {1080, 160}, "Tabs");
  // Five icons 200 apart, from x = -400 to 400, taken from the first five entries of the side
  // buttons' list.
  for (int i = 0; i < 5; ++i) UiBuild::Icon(e, c, {-400.0f + i * 200.0f, -880}, {110, 110}, icons[i], "Tab");
}

// What one benchmark run owns. The member order matters: members are destroyed in reverse, so the
// engine and its render system go while the graphics context still exists.
struct Setup {
  std::unique_ptr<engine::GraphicsContext> gfx;
  std::unique_ptr<engine::Engine> engine;
  // Not owned: it points at a system inside the engine. Moving a Setup leaves the engine at the
  // same address, so the pointer stays good. Null means that no context could be created.
  engine::RenderSystem* renderer = nullptr;
};

// Builds a scene that is ready to be timed, with the warm-up already done. If the graphics context
// fails, it returns early with a null engine and renderer, so the caller has to check before using
// either.
Setup Make(bool withUi) {
  // The final 0 keeps a driver that is already set in the environment, so another one can be
  // chosen from outside. It has to be set before the context is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetEnabled(false);
  Setup s;
  engine::GraphicsOptions o;
  o.visible = false;
  o.vsync = false;
  std::string err;
  s.gfx = engine::GraphicsContext::Create(o, &err);
  if (!s.gfx) return s;
  s.engine = std::make_unique<engine::Engine>(1);
  // The screen takes the size of the real drawable before the scene and the UI are built and
  // ticked, so they never see another size.
  s.engine->screen().width = s.gfx->drawableWidth();
  s.engine->screen().height = s.gfx->drawableHeight();
  s.renderer = &s.engine->GetSystem<engine::RenderSystem>();
  BuildScene(*s.engine);
  if (withUi) BuildUiScreen(*s.engine);
  for (int i = 0; i < 120; ++i) s.engine->Tick(1.0f / 60.0f);  // particles reach the cap
  return s;
}

// The first argument switches instancing and the second the UI. The benchmark library may call
// this function several times while it looks for an iteration count, and each call builds its own
// context and scene outside the timed loop.
void BM_CrowdFrame(benchmark::State& state) {
  Setup s = Make(state.range(1) != 0);
  // The null test comes first because Make returns no renderer when it fails. Returning here also
  // keeps the loop below from touching a null engine.
  if (!s.renderer || !s.renderer->available()) {
    state.SkipWithError("no GL context");
    return;
  }
  s.renderer->instancing = state.range(0) != 0;
  for (auto _ : state) {
    s.engine->Tick(1.0f / 60.0f);
    glFinish();  // count the rasteriser's work, not just the submission
  }
  const auto& st = s.renderer->stats();
  // A rate counter is divided by the elapsed time, so 500 iterations in 2 seconds show as 250 fps.
  // The counters below are plain values, read once after the loop and not divided by anything.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["instances"] = st.instances;
  state.counters["particles"] = st.particles;
  state.counters["triangles"] = st.triangles;
  state.SetLabel(std::string(state.range(0) ? "instanced" : "one draw per object") + (state.range(1) ? ", full UI screen" : ", no UI"));
}
// Wall time is used because the driver may draw on other threads, whose work the main thread's CPU
// time would miss. Each pair of arguments is {instancing, ui}: the first is the base case, and
// each of the others changes one switch.
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"instancing", "ui"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
