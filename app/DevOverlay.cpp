/*
 * Draws three Dear ImGui windows over the current frame and lets them edit the live engine
 * objects. The constructor sets `available_` only once both ImGui backends are up, and event
 * handling and drawing depend on it. Events go through HandleEvent between frames, RecordFrame
 * feeds the timing graph, and Draw builds and renders the windows in one call. Without
 * HD_HAVE_IMGUI only RecordFrame still does any work.
 */
#include "app/DevOverlay.h"

#include <SDL2/SDL.h>
#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#if HD_HAVE_IMGUI
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace app {

#if HD_HAVE_IMGUI
namespace {

// The demangled name is a malloc'ed buffer, hence the `free`. If demangling fails, the raw type
// name is shown.
std::string TypeName(const engine::Component& c) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && d) ? d : typeid(c).name();
  std::free(d);
  return s;
}

// Values with setters are edited as local copies and written back only when the widget reports a
// change, so an untouched field never calls its setter. Apart from the transform, which returns
// early, the casts are not exclusive: a component shows the fields of every listed type it derives
// from.
void ComponentFields(engine::Component& c) {
  if (auto* t = dynamic_cast<engine::Transform*>(&c)) {
    engine::Vector3 p = t->localPosition(), e = t->localEulerAngles(), s = t->localScale();
    // DragFloat3 edits three floats starting at `x`, which relies on x, y and z lying next to each
    // other in Vector3.
    if (ImGui::DragFloat3("position", &p.x, 0.01f)) t->SetLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->SetLocalScale(s);
    return;
  }
  if (auto* b = dynamic_cast<engine::Behaviour*>(&c)) {
    bool on = b->enabled();
    if (ImGui::Checkbox("enabled", &on)) b->SetEnabled(on);
  }
  if (auto* r = dynamic_cast<engine::Renderer*>(&c)) {
    ImGui::Checkbox("castShadows", &r->castShadows);
    // This is the shared material, so a new colour shows on every object that uses it.
    if (auto m = r->sharedMaterial()) {
      engine::Color col = m->color();
      ImGui::Text("material %s #%llu", m->name.c_str(), static_cast<unsigned long long>(m->id()));
      if (ImGui::ColorEdit4("_Color", &col.r)) m->SetColor(col);
    }
  }
  if (auto* cam = dynamic_cast<engine::Camera*>(&c)) {
    // The drag limits keep the projection valid: an angle below 180 degrees and a near plane above
    // 0.
    ImGui::DragFloat("fieldOfView", &cam->fieldOfView, 0.2f, 1, 179);
    ImGui::DragFloat("near", &cam->nearClipPlane, 0.01f, 0.001f, 10);
    ImGui::DragFloat("far", &cam->farClipPlane, 1, 1, 5000);
  }
  if (auto* ps = dynamic_cast<engine::ParticleSystem*>(&c)) {
    ImGui::Text("playing %d  particles %d", ps->isPlaying(), ps->particleCount());
    if (ImGui::Button("Play")) ps->Play();
    ImGui::SameLine();
    if (ImGui::Button("Stop")) ps->Stop();
    ImGui::DragFloat("rateOverTime", &ps->rateOverTime, 0.5f, 0, 1000);
  }
}

// Draws one object and, while its node is open, its components and then its children by recursion.
// A closed node costs one line, whatever lies below it.
void ObjectNode(engine::GameObject& go) {
  // The address serves as the ID because names repeat: a crowd of objects called "Monster" would
  // otherwise open and close together.
  ImGui::PushID(&go);
  // Objects that are off (themselves or through a parent) read greyed.
  const bool dim = !go.activeInHierarchy();
  if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The plain name is the node's ID and the formatted text only its label, so adding " (inactive)"
  // does not close an open node.
  bool open = ImGui::TreeNodeEx(go.name().c_str(), ImGuiTreeNodeFlags_None, "%s%s", go.name().c_str(), go.activeSelf() ? "" : " (inactive)");
  // Popped before the contents are drawn, so each child decides its own colour.
  if (dim) ImGui::PopStyleColor();
  if (open) {
    bool active = go.activeSelf();
    if (ImGui::Checkbox("active", &active)) go.SetActive(active);
    ImGui::TextDisabled("tag %s", go.tag().c_str());
    for (const auto& c : go.components()) {
      // Keeps two components of the same type on one object apart.
      ImGui::PushID(c.get());
      if (ImGui::TreeNode(TypeName(*c).c_str())) {
        ComponentFields(*c);
        ImGui::TreePop();
      }
      ImGui::PopID();
    }
    for (engine::Transform* child : go.transform()->children()) ObjectNode(*child->gameObject());
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace
#endif

// Each early return leaves `available_` false, which turns the overlay off for good. A context
// created before a failed step stays until the destructor.
DevOverlay::DevOverlay(engine::GraphicsContext& gfx) {
#if HD_HAVE_IMGUI
  // The packaged OpenGL3 backend is built for desktop GL.
  if (gfx.isES()) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // No settings file is read or written, so the windows start at the positions given in Draw on
  // each run.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(gfx.window(), gfx.glContext())) return;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    // Undone here because the destructor shuts the backends down only when both started.
    ImGui_ImplSDL2_Shutdown();
    return;
  }
  available_ = true;
#else
  (void)gfx;
#endif
}

DevOverlay::~DevOverlay() {
#if HD_HAVE_IMGUI
  if (available_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  // Also covers a failed start, where the context exists but no backend does. The backends go
  // first because their shutdown needs the context.
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
#endif
}

bool DevOverlay::HandleEvent(const SDL_Event& ev) {
#if HD_HAVE_IMGUI
  if (!available_) return false;
  // Fed even while hidden, so ImGui's view of the mouse and keys is current when the overlay
  // opens.
  ImGui_ImplSDL2_ProcessEvent(&ev);
  if (!visible_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP || ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEWHEEL;
  const bool key = ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP || ev.type == SDL_TEXTINPUT;
  // Only input is held back from the game, and only while ImGui wants it. Other events, such as
  // window events, return false.
  return (mouse && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
#else
  (void)ev;
  return false;
#endif
}

void DevOverlay::RecordFrame(float seconds) {
  // A ring of the last 120 frame times in milliseconds: frame 125 lands in slot 5 and replaces
  // frame 5.
  frameMs_[frameIndex_ % frameMs_.size()] = seconds * 1000.0f;
  ++frameIndex_;
}

void DevOverlay::Draw(engine::Engine& engine) {
#if HD_HAVE_IMGUI
  if (!available_ || !visible_) return;
  // Both backends prepare their frame before ImGui::NewFrame, which uses the display size and
  // input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  // Applied only on first use, so a window that was dragged stays put. The three are stacked 8
  // pixels apart: 8 + 150 + 8 = 166, and 166 + 420 + 8 = 594.
  ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({430, 150}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Frame")) {
    float sum = 0;
    for (float v : frameMs_) sum += v;
    const float avg = sum / static_cast<float>(frameMs_.size());
    ImGui::Text("frame %lld  %.2f ms  (%.0f fps)", static_cast<long long>(engine.time().frameCount()), avg, avg > 0 ? 1000 / avg : 0);
    // The next slot to be overwritten holds the oldest time, so starting there draws the ring from
    // oldest to newest. The scale is fixed at 0 to 50 ms.
    ImGui::PlotLines("##ms", frameMs_.data(), static_cast<int>(frameMs_.size()), static_cast<int>(frameIndex_ % frameMs_.size()), nullptr, 0, 50, {ImGui::GetContentRegionAvail().x, 46});
    if (auto* rs = engine.FindSystem<engine::RenderSystem>()) {
      const auto& s = rs->stats();
      ImGui::Text("draw calls %d  instances %d  culled %d  particles %d", s.drawCalls, s.instances, s.culled, s.particles);
      ImGui::Checkbox("instancing", &rs->instancing);
    }
    ImGui::Text("objects %zu  behaviours %zu  timeScale %.2f", engine.objectCount(), engine.behaviourCount(), engine.time().timeScale);
  }
  // End is called even when Begin returns false for a collapsed window; ImGui requires the pair.
  ImGui::End();

  ImGui::SetNextWindowPos({8, 166}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({430, 420}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    // Starts from objects without a parent, since ObjectNode reaches the rest. Empty entries in
    // the list are skipped.
    for (const auto& go : engine.objects())
      if (go && !go->transform()->parent()) ObjectNode(*go);
  }
  ImGui::End();

  ImGui::SetNextWindowPos({8, 594}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({520, 200}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    for (const auto& entry : engine::Log::Recent()) {
      ImVec4 col = entry.level == engine::LogLevel::Error ? ImVec4(1, 0.4f, 0.4f, 1)
                   : entry.level == engine::LogLevel::Warning ? ImVec4(1, 0.85f, 0.3f, 1)
                                                                : ImVec4(0.85f, 0.85f, 0.85f, 1);
      ImGui::TextColored(col, "%s", entry.text.c_str());
    }
    // Follows new lines only while the view is at the bottom, so scrolling up to read is not
    // interrupted.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#else
  (void)engine;
#endif
}

}  // namespace app
