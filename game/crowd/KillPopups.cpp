/*
 * Runs a fixed ring of text labels: Build makes and parks them, Pop takes the next one round and
 * restarts its clock, and Update moves, scales and fades the live ones until they park again. A
 * slot's age is its whole state: negative when parked, else seconds since its pop. The static
 * calls go through the instance Build stored last and do nothing when there is none.
 */
#include "game/crowd/KillPopups.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/WorldText.h"
#include "game/art/JuiceTuning.h"

namespace {
constexpr float kEm = 100.0f;  // the label's font size; the object's scale makes it popupSize tall
}

KillPopups* KillPopups::Build(engine::Engine& e) {
  const JuiceTuning& j = JuiceTuning::Get();
  engine::GameObject* root = e.CreateGameObject("KillPopups");
  auto* k = root->AddComponent<KillPopups>();
  k->slots.resize(static_cast<size_t>(j.popupCount));
  for (Slot& s : k->slots) {
    engine::GameObject* go = e.CreateGameObject("Popup", root->transform());
    auto* t = go->AddComponent<engine::WorldText>();
    t->size = kEm;
    t->faceCamera = true;
    t->color = j.popupColour;
    t->outlineColor = engine::Color(0.25f, 0.12f, 0.0f, 1.0f);
    t->outlineWidth = 0.1f;
    t->SetText("+00");
    s.text = engine::Ref<engine::WorldText>(t);
  }
  // Parked only once all are made: the list of drawn texts has room for every one of them.
  for (Slot& s : k->slots) s.text->gameObject()->SetActive(false);
  ins_ = engine::Ref<KillPopups>(k);
  return k;
}

// Two passes, so that all the parked labels are active at the same moment; switching them on and
// off one by one would only ask for room for one. Live labels are left alone.
void KillPopups::MakeRoom(engine::Engine&) {
  KillPopups* k = ins_.Get();
  if (!k) return;
  for (Slot& s : k->slots)
    if (engine::WorldText* t = s.text.Get(); t && s.age < 0.0f) t->gameObject()->SetActive(true);
  for (Slot& s : k->slots)
    if (engine::WorldText* t = s.text.Get(); t && s.age < 0.0f) t->gameObject()->SetActive(false);
}

void KillPopups::Show(engine::Engine&, const engine::Vector3& at, int coins) {
  if (KillPopups* k = ins_.Get()) k->Pop(at, coins);
}

void KillPopups::Pop(const engine::Vector3& at, int coins) {
  if (slots.empty()) return;
  Slot& s = slots[next_];
  // The ring does not look for a parked slot: when all are in flight, the oldest pop is cut short
  // and its label moves to the new place.
  next_ = (next_ + 1) % slots.size();
  engine::WorldText* t = s.text.Get();
  if (!t) return;
  // Two digits and a sign stay within the string's own room: no allocation.
  char buf[16];
  // Writes at most 15 characters; no terminator is needed, since the view carries the length.
  const auto end = fmt::format_to_n(buf, sizeof buf - 1, "+{}", coins).out;
  t->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
  s.at = at;
  s.age = 0.0f;
  t->gameObject()->SetActive(true);
  ++shown;
}

void KillPopups::Update() {
  const JuiceTuning& j = JuiceTuning::Get();
  const float dt = engine().time().deltaTime();
  for (Slot& s : slots) {
    if (s.age < 0.0f) continue;
    engine::WorldText* t = s.text.Get();
    if (!t) continue;
    s.age += dt;
    const float life = s.age / j.popupSeconds;
    if (life >= 1.0f) {
      s.age = -1.0f;
      t->gameObject()->SetActive(false);
      continue;
    }
    // The extra size shrinks to nothing over the first quarter of the life: at life 0.125 half of
    // popupPunch is left.
    const float punch = 1.0f + j.popupPunch * std::max(0.0f, 1.0f - life * 4.0f);
    t->transform()->SetPosition(s.at + engine::Vector3(0, j.popupRise * life, 0));
    t->transform()->SetLocalScale(engine::Vector3(j.popupSize / kEm * punch));
    engine::Color c = j.popupColour;
    // Opaque for the first 60% of the life, then a straight fade: at life 0.8 alpha is 0.5.
    c.a = life < 0.6f ? 1.0f : 1.0f - (life - 0.6f) / 0.4f;
    t->color = c;
  }
}
