/*
 * Builds monsters from the model table's prefabs in a test world and checks what play and the
 * picture depend on. The central idea is comparison: a monster switched to another model in place
 * must end up equal to a fresh one built as that model, and one helper holds that comparison for
 * the tests that switch. Other tests drive a single monster through attacking, dying, spawning or
 * holding an item, and read the result from its components. Shot, bullet and object counters are
 * running totals, so the tests read them before and after the action and compare the difference.
 */
#include <set>
#include <tuple>
#include <vector>

#include "MonsterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/crowd/MonsterDresser.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/SkinManager.h"

namespace hdtest {
namespace {

class MonsterModelsTest : public MonsterFixture {
 protected:
  // With no path the prefab comes from the model index. With a path the index plays no part, so
  // Make(0, "People/9") loads the bystander template and not model 0.
  MonsterManager* Make(int model, std::string_view path = {}) {
    std::string p = path.empty() ? MonsterModels::MonsterPath(model) : std::string(path);
    const engine::Prefab* prefab = world->resources().Load(p);
    EXPECT_NE(prefab, nullptr) << p;
    engine::GameObject* go = world->Instantiate(*prefab, level->transform());
    return go->GetComponent<MonsterManager>();
  }
  // `m` shows exactly what a monster built as its model shows: the parts in order (shape,
  // stand-ins, material, place, turn, shadow), the dead look's and the blob shadow's lists and
  // the ragdoll boxes.
  void ExpectLooksLike(MonsterManager* m, MonsterManager* fresh) {
    // Both lists are gathered by the same walk through the children, so index n is the same part
    // on both monsters as long as the models agree. The name check in the loop shows at once when
    // the order has slipped.
    std::vector<engine::MeshRenderer*> got, want;
    m->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(got);
    fresh->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(want);
    // The loop indexes both lists by one counter, so a difference in size has to end the
    // comparison here. ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < got.size(); ++n) {
      SCOPED_TRACE(want[n]->gameObject()->name());
      EXPECT_EQ(got[n]->gameObject()->name(), want[n]->gameObject()->name());
      EXPECT_EQ(got[n]->gameObject()->activeSelf(), want[n]->gameObject()->activeSelf());
      EXPECT_EQ(got[n]->mesh, want[n]->mesh);
      for (size_t l = 0; l < want[n]->lods.size(); ++l) {
        EXPECT_EQ(got[n]->lods[l].mesh, want[n]->lods[l].mesh) << "stand-in " << l;
        EXPECT_EQ(got[n]->lods[l].belowPixels, want[n]->lods[l].belowPixels) << "stand-in " << l;
      }
      EXPECT_EQ(got[n]->sharedMaterial(), want[n]->sharedMaterial());
      EXPECT_EQ(got[n]->castShadows, want[n]->castShadows);
      EXPECT_EQ(got[n]->transform()->localPosition(), want[n]->transform()->localPosition());
      EXPECT_EQ(got[n]->transform()->localRotation(), want[n]->transform()->localRotation());
      EXPECT_EQ(got[n]->transform()->localScale(), want[n]->transform()->localScale());
      // The parent is compared too, because a part with the right local place under a wrongly
      // placed pivot would still show in the wrong spot.
      EXPECT_EQ(got[n]->transform()->parent()->localPosition(), want[n]->transform()->parent()->localPosition());
      EXPECT_EQ(got[n]->transform()->parent()->localRotation(), want[n]->transform()->parent()->localRotation());
    }
    // The body's lists: the dead look's renderers and the blob shadow's parts, in order.
    auto same = [](const auto& a, const auto& b) {
      // The two monsters own different objects, so the entries are matched by name and shared
      // material and not by pointer. The order counts: the same parts in another order are not the
      // same list.
      if (a.size() != b.size()) return false;
      for (size_t n = 0; n < a.size(); ++n)
        if (a[n]->gameObject()->name() != b[n]->gameObject()->name() || a[n]->sharedMaterial() != b[n]->sharedMaterial()) return false;
      return true;
    };
    EXPECT_TRUE(same(m->skinMonster->renderSkin, fresh->skinMonster->renderSkin));
    EXPECT_TRUE(same(m->GetComponent<engine::Model>()->parts, fresh->GetComponent<engine::Model>()->parts));
    ASSERT_EQ(m->skinMonster->renderSkin.size(), fresh->skinMonster->renderSkin.size());
    ASSERT_EQ(m->ragdollMonster->rgCraft.size(), fresh->ragdollMonster->rgCraft.size());
    for (size_t n = 0; n < m->ragdollMonster->rgCraft.size(); ++n) {
      auto* a = m->ragdollMonster->rgCraft[n]->GetComponent<engine::BoxCollider>();
      auto* b = fresh->ragdollMonster->rgCraft[n]->GetComponent<engine::BoxCollider>();
      EXPECT_EQ(a->center, b->center);
      EXPECT_EQ(a->size, b->size);
    }
  }
  // Starts the attack loop at full weight and counts the shots over `seconds`.
  int ShotsOver(MonsterManager* m, float speedAttack, double seconds) {
    // Stepping the world does not raise the attack weight of a monster made here, and below half
    // weight it does not fire. The weight, its target and the animator's layer are therefore all
    // set to 1 by hand, so shots count from the first loop.
    m->SetFloat("speedAttack", speedAttack);
    m->numLayerAttack = m->numLayerTarget = 1.0f;
    m->aniMonster->SetLayerWeight(1, 1.0f);
    int before = m->shots();
    StepSeconds(seconds);
    return m->shots() - before;
  }
};

TEST_F(MonsterModelsTest, EveryModelKeepsTheContractAndItsPowerRangeMatchesTheModelTable) {
  ASSERT_EQ(pc->characterConfig.monsters.size(), static_cast<size_t>(MonsterModels::kCount));
  for (int k = 0; k < MonsterModels::kCount; ++k) {
    SCOPED_TRACE(k);
    MonsterManager* m = Make(k);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->CompareTag("Monster"));
    // The lower limit belongs to the model itself and the upper limit to the next one. A range of
    // 10 to 20 would give model k for 10 and 19, and k + 1 for 20, so the ranges meet without gap
    // or overlap.
    EXPECT_EQ(CharacterManager::CheckPower(m->powerLimitDown), k);
    // The last model has no successor, so its upper limit is not checked.
    if (k + 1 < MonsterModels::kCount) {
      EXPECT_EQ(CharacterManager::CheckPower(m->powerLimitUp - 1), k);
      EXPECT_EQ(CharacterManager::CheckPower(m->powerLimitUp), k + 1);
    }
    engine::Animator* a = m->aniMonster.Get();
    ASSERT_NE(a, nullptr);
    for (const char* p : {"isRun", "isWin", "speedAttack"}) EXPECT_TRUE(a->HasParameter(engine::Animator::StringToHash(p))) << p;
    ASSERT_EQ(a->layerCount(), 2);
    // A new monster starts with its attack layer at zero; attacking has to be asked for.
    EXPECT_EQ(a->GetLayerWeight(1), 0.0f);
    EXPECT_NE(m->FxAttack, nullptr);
    EXPECT_TRUE(m->v3Begin.IsAlive());
    EXPECT_TRUE(m->psSpawn.IsAlive());
    EXPECT_TRUE(m->soundHappy && m->soundDead);
    EXPECT_GE(m->ragdollMonster->rgCraft.size(), 4u);
    EXPECT_EQ(m->skinMonster->itemMonster.size(), static_cast<size_t>(MonsterModels::kHeldItems));
    EXPECT_FALSE(m->CheckLimitPower());
  }
}

TEST_F(MonsterModelsTest, ModelsGrowAndDifferWithTheIndex) {
  // A set drops duplicates, so its size reaches the number of models only when no two bodies share
  // a colour.
  std::set<std::tuple<float, float, float>> colours;
  size_t lastParts = 0;
  float lastScale = 0;
  for (int k = 0; k < MonsterModels::kCount; ++k) {
    SCOPED_TRACE(k);
    MonsterManager* m = Make(k);
    EXPECT_GT(m->transform()->localScale().x, lastScale);
    lastScale = m->transform()->localScale().x;
    // Eyes, horns, spikes and teeth only ever add up.
    size_t parts = m->skinMonster->renderSkin.size();
    // Equal counts are allowed from one model to the next, while the scale above must grow
    // strictly.
    EXPECT_GE(parts, lastParts);
    lastParts = parts;
    engine::Renderer* bodyMesh = m->transform()->Find("Body/Mesh")->gameObject()->GetComponent<engine::Renderer>();
    engine::Color c = bodyMesh->sharedMaterial()->color();
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(colours.size(), static_cast<size_t>(MonsterModels::kCount));
  // After the loop lastParts belongs to the biggest model, which must have more than twice the
  // parts of the smallest.
  EXPECT_GT(lastParts, 2 * Make(0)->skinMonster->renderSkin.size());
}

TEST_F(MonsterModelsTest, ModelChangedInPlaceMatchesABuiltOneAndMakesNothing) {
  // Every model, reached from a smaller and from a bigger one that has run a while (its
  // animator bound and its parts posed).
  for (int k = 0; k < MonsterModels::kCount; ++k)
    for (int from : {(k + 7) % MonsterModels::kCount, MonsterModels::kCount - 1 - k}) {
      SCOPED_TRACE(::testing::Message() << "model " << from << " to " << k);
      MonsterManager* m = Make(from);
      m->SetBool("isRun", true);
      m->TurnOnItemSkin(2, false);
      StepSeconds(0.2);
      engine::Rigidbody* body = m->GetComponent<engine::Rigidbody>();
      // The counter is read right around the change. The fresh monster must be built after the
      // second reading, since making it creates objects and would hide what the change made.
      const uint64_t made = engine::detail::CreatedObjectCount();
      ASSERT_TRUE(MonsterModels::ChangeModel(*m, k));
      EXPECT_EQ(engine::detail::CreatedObjectCount(), made);
      // The same component pointer shows that the body was kept and not replaced.
      EXPECT_EQ(m->GetComponent<engine::Rigidbody>(), body);
      EXPECT_EQ(m->skinMonster->itemShown(), 2) << "the held item stays";
      MonsterManager* fresh = Make(k);
      // The fresh one gets the same held item, because the part comparison also looks at which
      // objects are active.
      fresh->TurnOnItemSkin(2, false);
      EXPECT_EQ(m->transform()->localScale(), fresh->transform()->localScale());
      EXPECT_EQ(m->powerLimitDown, fresh->powerLimitDown);
      EXPECT_EQ(m->powerLimitUp, fresh->powerLimitUp);
      EXPECT_EQ(m->FxAttack, fresh->FxAttack);
      EXPECT_EQ(m->poolAttack, fresh->poolAttack);
      EXPECT_EQ(m->soundHappy, fresh->soundHappy);
      EXPECT_EQ(m->soundDead, fresh->soundDead);
      EXPECT_EQ(m->psSpawn->startColor, fresh->psSpawn->startColor);
      EXPECT_EQ(m->aniMonster->runtimeAnimatorController(), fresh->aniMonster->runtimeAnimatorController());
      EXPECT_FALSE(m->aniMonster->GetBool("isRun")) << "the animator starts over";
      EXPECT_EQ(m->aniMonster->GetLayerWeight(1), 0.0f);
      ExpectLooksLike(m, fresh);
      world->DestroyImmediate(m->gameObject());
      world->DestroyImmediate(fresh->gameObject());
    }
}

TEST_F(MonsterModelsTest, ASpreadChangeTurnsPlayAtOnceAndTheLookWithinAFewFrames) {
  constexpr int kFrom = 3, kTo = 9;
  // Two full turns and one monster over, so the last turn is only partly filled. With 4 a frame
  // this would be 9 monsters: 4, 4 and 1.
  const int n = 2 * MonsterDresser::kPerFrame + 1;
  std::vector<MonsterManager*> crowd;
  for (int k = 0; k < n; ++k) crowd.push_back(Make(kFrom));
  for (MonsterManager* m : crowd) m->SetBool("isRun", true);
  StepSeconds(0.2);
  MonsterManager* fresh = Make(kTo);
  auto bodyMaterial = [](MonsterManager* m) {
    return m->transform()->Find("Body/Mesh")->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial();
  };
  const auto oldLook = bodyMaterial(crowd[0]);
  // If both models shared a body material, the checks for the old look below could not tell a
  // waiting monster from a changed one.
  ASSERT_NE(oldLook, bodyMaterial(fresh));

  const uint64_t made = engine::detail::CreatedObjectCount();
  for (MonsterManager* m : crowd) ASSERT_TRUE(MonsterModels::ChangeModel(*m, kTo, /*spreadParts=*/true));
  EXPECT_EQ(engine::detail::CreatedObjectCount(), made);
  for (MonsterManager* m : crowd) {
    // What play reads, at once: size, power range, bullets, animator, the frame and its boxes.
    EXPECT_EQ(m->transform()->localScale(), fresh->transform()->localScale());
    EXPECT_EQ(m->powerLimitDown, fresh->powerLimitDown);
    EXPECT_EQ(m->powerLimitUp, fresh->powerLimitUp);
    EXPECT_EQ(m->FxAttack, fresh->FxAttack);
    EXPECT_EQ(m->aniMonster->runtimeAnimatorController(), fresh->aniMonster->runtimeAnimatorController());
    // The pivots carry the moving parts and the item slot, so they must sit right before the first
    // frame, even while the meshes on them are still the old ones.
    for (const char* pivot : {"Body", "ArmL", "ArmR/ItemSlot", "LegR"}) {
      SCOPED_TRACE(pivot);
      EXPECT_EQ(m->transform()->Find(pivot)->localPosition(), fresh->transform()->Find(pivot)->localPosition());
    }
    for (size_t b = 0; b < m->ragdollMonster->rgCraft.size(); ++b)
      EXPECT_EQ(m->ragdollMonster->rgCraft[b]->GetComponent<engine::BoxCollider>()->size,
                fresh->ragdollMonster->rgCraft[b]->GetComponent<engine::BoxCollider>()->size);
    EXPECT_EQ(bodyMaterial(m), oldLook) << "the look waits for its turn";
  }
  // A few each frame, in the order they changed.
  for (int frame = 1; frame * MonsterDresser::kPerFrame < n + MonsterDresser::kPerFrame; ++frame) {
    SCOPED_TRACE(frame);
    Step();
    // Checked in both directions: monsters before the boundary must have the new look and those
    // from it on must still have the old. With 4 a frame, after frame 1 monsters 0 to 3 have
    // changed and 4 to 8 have not.
    for (int k = 0; k < n; ++k) EXPECT_EQ(bodyMaterial(crowd[static_cast<size_t>(k)]) == oldLook, k >= frame * MonsterDresser::kPerFrame) << k;
  }
  for (MonsterManager* m : crowd) {
    SCOPED_TRACE(m->gameObject()->name());
    ExpectLooksLike(m, fresh);
  }
}

TEST_F(MonsterModelsTest, AMonsterDyingBeforeItsTurnGreysItsNewModel) {
  MonsterManager* m = Make(2);
  Step();
  // No frame runs between this change and the death below, so the new look is still waiting when
  // the monster dies.
  ASSERT_TRUE(MonsterModels::ChangeModel(*m, 14, /*spreadParts=*/true));
  m->ChangeSkinDead();
  MonsterManager* fresh = Make(14);
  ASSERT_EQ(m->skinMonster->renderSkin.size(), fresh->skinMonster->renderSkin.size());
  for (size_t k = 0; k < m->skinMonster->renderSkin.size(); ++k) {
    // Dying must not leave the old model's parts in the list: the shared materials are already
    // those of model 14, and the grey lies over them on each renderer.
    EXPECT_EQ(m->skinMonster->renderSkin[k]->sharedMaterial(), fresh->skinMonster->renderSkin[k]->sharedMaterial());
    EXPECT_FALSE(m->skinMonster->renderSkin[k]->castShadows);
  }
  StepSeconds(0.2);  // its turn in the wave comes and goes
  // A late turn that dressed the monster as a living one would switch the shadows back on, and
  // this would catch it.
  for (auto& r : m->skinMonster->renderSkin) EXPECT_FALSE(r->castShadows) << "the dead stay grey";
}

TEST_F(MonsterModelsTest, AttackRateIsTheBaseRateTimesOnePlusSpeedAttack) {
  // Base loop 0.5 s: 2 shots a second at speedAttack 0, one more base rate per fire-rate gate.
  struct Case {
    float speedAttack;
    int shots;
  };
  // The counts are 2 shots a second times (1 + speedAttack) times 2 seconds: 2 x 1 x 2 = 4, 2 x 2
  // x 2 = 8 and 2 x 3 x 2 = 12.
  for (Case c : {Case{0, 4}, Case{1, 8}, Case{2, 12}}) {
    SCOPED_TRACE(c.speedAttack);
    MonsterManager* m = Make(5);
    StepSeconds(0.1);  // settle into the attack loop's start
    int n = ShotsOver(m, c.speedAttack, 2.0);
    // One shot either way is allowed, as the counting window need not begin and end at the same
    // point of the loop.
    EXPECT_NEAR(n, c.shots, 1);
    world->Destroy(m->gameObject());
  }
}

TEST_F(MonsterModelsTest, AttackLayerBelowHalfWeightDoesNotFire) {
  MonsterManager* m = Make(0);
  // The threshold itself fires: 0.5 is enough and 0.49 is not.
  for (auto [weight, fires] : {std::pair{0.49f, false}, std::pair{0.5f, true}}) {
    SCOPED_TRACE(weight);
    int before = m->shots();
    int inFlight = BulletsInFlight();
    m->numLayerAttack = weight;
    // Called directly and without a step in between, so neither the weight nor the bullets in
    // flight can change for another reason.
    m->OnAttackFrame();
    EXPECT_EQ(m->shots() - before, fires ? 1 : 0);
    EXPECT_EQ(BulletsInFlight() - inFlight, fires ? 1 : 0);
  }
}

TEST_F(MonsterModelsTest, AttackLayerWeightMovesAtTwoPerSecondAndNoShotsWhileIdle) {
  MonsterManager* m = Make(2);
  m->numLayerTarget = 1.0f;
  Step();  // a frame time to move by; UpdateInEndGame is the crowd's per-frame call
  for (int f = 0; f < 15; ++f) m->UpdateInEndGame();
  // Were kFrame 1/60 s, the 15 calls would give 15 x 2 / 60 = 0.5, still short of the target of 1.
  // The exact match also shows that the step before them added nothing.
  EXPECT_NEAR(m->numLayerAttack, 15 * 2.0f * kFrame, 1e-4f);
  EXPECT_NEAR(m->aniMonster->GetLayerWeight(1), m->numLayerAttack, 1e-5f);

  // Its target is left alone, so the weight stays too low to fire. In the same 2 seconds an
  // attacker at the base rate would fire about 4 shots.
  MonsterManager* idle = Make(2);
  int before = idle->shots();
  StepSeconds(2.0);
  EXPECT_EQ(idle->shots(), before);
}

TEST_F(MonsterModelsTest, HeldItemShowsTheEquippedAccessoryOnly) {
  MonsterManager* m = Make(7);
  SkinManager* skin = m->skinMonster.Get();
  // Gathers each active item instead of stopping at the first, so two items shown at once would
  // fail the comparison.
  auto shown = [&] {
    std::vector<int> on;
    for (size_t n = 0; n < skin->itemMonster.size(); ++n)
      if (skin->itemMonster[n]->activeSelf()) on.push_back(static_cast<int>(n));
    return on;
  };
  EXPECT_TRUE(shown().empty());
  m->TurnOnItemSkin(3, false);
  EXPECT_EQ(shown(), std::vector<int>{3});
  m->TurnOnItemSkin(-1, false);
  EXPECT_TRUE(shown().empty());
  // An item is put on first so that the next call has something to clear; on empty hands it would
  // pass even if it did nothing.
  m->TurnOnItemSkin(5, true);
  m->TurnOnItemSkin(6, false);  // no such accessory on this body
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(skin->itemShown(), -1);
}

TEST_F(MonsterModelsTest, DeadLookIsGreyUntexturedAndShadowlessWithoutTouchingTheSharedMaterial) {
  MonsterManager* m = Make(12);
  // A second monster of the same model uses the same shared materials, so it would turn grey too
  // if the dead look were written into them.
  MonsterManager* other = Make(12);
  m->ChangeSkinDead();
  for (auto& r : m->skinMonster->renderSkin) {
    // The grey is held in the renderer's own property block, which leaves the material's colour as
    // it was.
    EXPECT_EQ(r->propertyBlock().GetColor("_Color"), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(r->propertyBlock().properties().HasTexture("_MainTex"));
    EXPECT_FALSE(r->castShadows);
  }
  for (auto& r : other->skinMonster->renderSkin) {
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_NE(r->sharedMaterial()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  }
}

TEST_F(MonsterModelsTest, SpawnEffectPlaysOnce) {
  MonsterManager* m = Make(4);
  EXPECT_FALSE(m->psSpawn->isPlaying());
  m->PlayFxSpawn();
  Step();
  EXPECT_GT(m->psSpawn->particleCount(), 0);
  StepSeconds(1.0);
  // Being stopped after a second shows that the effect does not loop.
  EXPECT_TRUE(m->psSpawn->isStopped());
}

TEST_F(MonsterModelsTest, BystanderTemplatesAreTaggedPeopleAndHaveNoTriggerHandler) {
  for (std::string_view path : {"People", "People/9"}) {
    SCOPED_TRACE(path);
    MonsterManager* m = Make(0, path);
    EXPECT_TRUE(m->CompareTag("People"));
    // It carries the crowd's handler for the moment it joins, switched off until then.
    const MonsterEvent* ev = m->GetComponent<MonsterEvent>();
    // Having no handler and having one that is switched off are both fine; what matters is that
    // none is active before the bystander joins.
    EXPECT_TRUE(ev == nullptr || !ev->isActiveAndEnabled());
  }
  EXPECT_EQ(Make(0, "People/9")->powerLimitDown, MonsterModels::PowerLimitDown(9));
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

TEST_F(MonsterModelsTest, EnemySkinShowsTheWorkerPropOnlyForTheWorkerAndSetsTheTexture) {
  // The enemy is put together by hand with just a renderer and one prop, so the skin code runs
  // without a prefab.
  engine::GameObject* body = world->CreateGameObject("Enemy");
  auto* skin = body->AddComponent<SkinManager>();
  auto* r = body->AddComponent<engine::MeshRenderer>();
  skin->renderSkin = {engine::Ref<engine::Renderer>(r)};
  engine::GameObject* helmet = world->CreateGameObject("Helmet", body->transform());
  // Hidden beforehand, so that finding it active later can only come from the worker skin.
  helmet->SetActive(false);
  skin->objTurnOn = {engine::Ref<engine::GameObject>(helmet)};
  auto tex = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  skin->ChangeSkinEnemy(TypeSkinEnemy::SKIN_WORKER, tex);
  EXPECT_TRUE(helmet->activeSelf());
  EXPECT_EQ(r->propertyBlock().GetTexture("_MainTex"), tex);
  // A second skin on the same body must undo the first one's prop, while the null texture leaves
  // the one set before in place.
  skin->ChangeSkinEnemy(TypeSkinEnemy::SKIN_POLICE, nullptr);
  EXPECT_FALSE(helmet->activeSelf());
  EXPECT_EQ(r->propertyBlock().GetTexture("_MainTex"), tex);  // no texture for it: unchanged
  skin->TurnOnObjOff(1);                                      // no such prop: nothing
}

}  // namespace
}  // namespace hdtest
