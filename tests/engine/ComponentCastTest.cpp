// Component type tests answer from a table kept by class id: every answer, the first and the
// learnt ones, must be what dynamic_cast says, including bases that sit at an offset.
#include "support/EngineFixture.h"

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

using ComponentCasts = hdtest::EngineFixture;

// Not a Component, so getting from a Component pointer to this type is a sideways cast through the
// complete object, which a static cast cannot do.
struct Listener {
  virtual ~Listener() = default;
  virtual int Heard() const = 0;
  int padding[5] = {};  // so that the Behaviour part of what follows is not at offset 0
};
struct PlainPart : Component {};
struct Moving : Behaviour {};
struct Walking : Moving {};
struct Hearing : Listener, Behaviour {
  int Heard() const override { return 7; }
};
// The bases are in the opposite order to Hearing, so here it is the Listener part that sits past
// the start of the object.
struct HearingMoving : Moving, Listener {
  int Heard() const override { return 9; }
};

template <class T>
void ExpectLikeDynamicCast(Component* c, const char* what) {
  T* expected = dynamic_cast<T*>(c);
  // Asking three times covers both the first answer and the remembered ones. A null expected value
  // counts too: a failed cast must stay null on every ask.
  for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(detail::CastComponent<T>(c), expected) << what << ", asked " << ask + 1 << " times";
}

template <class... T>
void ExpectAll(Component* c, const char* what) {
  (ExpectLikeDynamicCast<T>(c, what), ...);
}

TEST_F(ComponentCasts, EveryAnswerIsDynamicCastsAnswer) {
  GameObject* go = world->CreateGameObject("go");
  // The order matters: names runs parallel to this array, and the checks below use parts[3] as the
  // Walking and parts[4] as the Hearing.
  Component* parts[] = {go->transform(), go->AddComponent<PlainPart>(), go->AddComponent<Moving>(), go->AddComponent<Walking>(),
                        go->AddComponent<Hearing>(), go->AddComponent<HearingMoving>()};
  const char* names[] = {"Transform", "PlainPart", "Moving", "Walking", "Hearing", "HearingMoving"};
  for (size_t i = 0; i < std::size(parts); ++i) {
    EXPECT_NE(parts[i]->typeId(), 0u) << names[i];
    ExpectAll<Component, Transform, PlainPart, Behaviour, Moving, Walking, Listener, Hearing, HearingMoving>(parts[i], names[i]);
  }
  // HearingMoving is a Listener as well and would answer 9, so 7 shows that the component added
  // first is found.
  EXPECT_EQ(go->GetComponent<Listener>()->Heard(), 7);
  EXPECT_EQ(go->GetComponent<Hearing>(), parts[4]);
  EXPECT_EQ(go->GetComponent<Walking>(), parts[3]);
  std::vector<Moving*> moving;
  go->GetComponents(moving);
  EXPECT_EQ(moving.size(), 3u) << "Moving, Walking and HearingMoving";
}

TEST_F(ComponentCasts, OneIdPerClassWhicheverObjectHoldsIt) {
  auto* a = world->CreateGameObject("a")->AddComponent<Walking>();
  auto* b = world->CreateGameObject("b")->AddComponent<Walking>();
  auto* c = world->CreateGameObject("c")->AddComponent<Moving>();
  EXPECT_EQ(a->typeId(), b->typeId());
  // Walking derives from Moving, yet a derived class must not share its base's id, or the two
  // would share cast answers.
  EXPECT_NE(a->typeId(), c->typeId());
  EXPECT_NE(a->transform()->typeId(), a->typeId());
}

}  // namespace
