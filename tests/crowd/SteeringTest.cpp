/*
 * Checks how the crowd is steered sideways and how the arena entry, the hint, the re-arm zone and
 * the camera go along with it. Many tests boot a crowd of a given size, start the level, feed
 * pointer, key or controller input for some frames and then read the local y of the movement
 * object, where positive is left and negative is right. A drag sets a target in MoveTouch, held
 * within the limits, and the crowd follows it by a bounded step per frame; keys and controllers go
 * through a speed ramp instead. The limits depend on the crowd's size and on the columns still
 * standing, and the arena replaces them with its own. Two tests need no world: they check the view
 * test and the key ramp by numbers alone.
 */
#include <gtest/gtest.h>

#include "crowd/CrowdFixture.h"
#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/control/GameManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/MonsterEvent.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

using SteeringTest = CrowdFixture;

// Expected bounds in local y for one crowd size: left is the positive bound and right the negative
// one.
struct LimitCase {
  int count;
  float left, right;
};

TEST_F(SteeringTest, LimitsFollowTheCrowdSize) {
  Boot(1, 0);
  // The counts stand on both sides of the changes. From 12 to 13, for example, the left bound goes
  // from 0.11 to 0.1 and the right one from -0.14 to -0.1, so an off-by-one in a comparison shows
  // up.
  const LimitCase cases[] = {{1, 0.175f, -0.175f}, {2, 0.14f, -0.175f},   {4, 0.14f, -0.175f},  {5, 0.14f, -0.14f},
                             {6, 0.11f, -0.14f},   {12, 0.11f, -0.14f},   {13, 0.1f, -0.1f},    {14, 0.085f, -0.1f},
                             {28, 0.085f, -0.1f},  {29, 0.085f, -0.085f}, {49, 0.085f, -0.085f}};
  for (const auto& c : cases) {
    // Just the number is set and no monster is made, so this checks the rule by count apart from
    // the one by columns.
    cm->countNow = c.count;
    mv->CheckLimitLeftRight();
    EXPECT_FLOAT_EQ(mv->limitLeft, c.left) << c.count;
    EXPECT_FLOAT_EQ(mv->limitRight, c.right) << c.count;
  }
  // The z offset moves back in steps at 4, 10, 22 and 40, and the counts just below each step are
  // listed too.
  const std::pair<int, float> offsets[] = {{3, 0.01f},   {4, -0.02f},  {9, -0.02f},  {10, -0.05f},
                                           {21, -0.05f}, {22, -0.08f}, {39, -0.08f}, {40, -0.11f}};
  for (auto [count, z] : offsets) {
    cm->countNow = count;
    mv->CheckV3Parent();
    EXPECT_FLOAT_EQ(mv->v3monsterParent.z, z) << count;
  }
}

TEST_F(SteeringTest, GrowingThroughAGateNarrowsTheLimits) {
  Boot(13, 0);
  StartLevel();
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.1f);
  // Goes from 13 to 14, where just the left bound changes, from 0.1 to 0.085. No frame is run
  // before the check: the limits must follow the count at once.
  cm->ChangeCountDoor(1, u'+');
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.085f);
  EXPECT_FLOAT_EQ(mv->limitRight, -0.1f);
}

TEST_F(SteeringTest, LimitsWidenWhenDeathsEmptyColumns) {
  Boot(5, 0);  // columns -1, 0, 0, 0, 1
  StartLevel();
  cm->ChangeCountDoor(8, u'+');  // 13: columns -2..2
  // The new monsters have to be in place before columns can be emptied; the size check below makes
  // sure that they are.
  StepJoins();
  ASSERT_EQ(Size(), 13u);
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.1f);
  // Kill every monster standing left of the centre column.
  std::vector<MonsterEvent*> left;
  // The monsters are collected first and destroyed in a second loop, so that the list is not being
  // walked while its members die.
  for (auto& r : cm->_monstersManagers)
    if (r->i < 0) left.push_back(r->GetComponent<MonsterEvent>());
  for (MonsterEvent* e : left) e->DestroyMonster();
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.1f) << "not yet: decided 0.01 s later";
  // One step is enough to get past the 0.01 s delay.
  Step();
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.175f);
  EXPECT_FLOAT_EQ(mv->limitRight, -0.1f);
  // Then column 2 goes: only columns 0 and 1 are left.
  std::vector<MonsterEvent*> far;
  for (auto& r : cm->_monstersManagers)
    if (r->i == 2) far.push_back(r->GetComponent<MonsterEvent>());
  // Guards against a false pass: with nobody in column 2, no death would follow and the limits
  // would be read for the wrong reason.
  ASSERT_FALSE(far.empty());
  for (MonsterEvent* e : far) e->DestroyMonster();
  Step();
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.175f);
  // With column 1 now the outermost, the right bound opens from -0.1 to -0.13. The left bound
  // keeps the value it got from the earlier deaths.
  EXPECT_FLOAT_EQ(mv->limitRight, -0.13f);
}

TEST_F(SteeringTest, TouchStepFollowsTheScreenWidth) {
  Boot(1, 0);
  // Each width range includes its upper end, hence the pairs 480/481, 720/721 and 1080/1081. The
  // step per pixel falls as the screen widens, so that a full swipe covers a comparable distance:
  // 480 px give 0.576 and 1440 px give 0.432.
  const std::pair<int, float> cases[] = {{320, 0.0012f},  {480, 0.0012f},   {481, 0.0009f},  {720, 0.0009f},
                                         {721, 0.00042f}, {1080, 0.00042f}, {1081, 0.0003f}, {1440, 0.0003f}};
  for (auto [width, step] : cases) {
    world->screen().width = width;
    // The touch step is worked out on entering the game, so this must be called again after each
    // change of width.
    mv->EnterInGame();
    EXPECT_FLOAT_EQ(mv->speedTouchLeftRight, step) << width;
    // The step per frame depends on the fixed time step alone and has to be the same at all
    // widths.
    EXPECT_FLOAT_EQ(mv->speedLeftRight, world->time().fixedDeltaTime * 0.75f);
  }
}

TEST_F(SteeringTest, DragRightMovesTheCrowdRightWithinTheLimit) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  engine::Vector3 startWorld = pc->characterMovement->monsterParent->position();
  engine::Vector3 right = startWorld;
  ASSERT_NE(pc->pathFollower->path(), nullptr);
  // World right of travel at the start of the path.
  engine::Vector3 forward = pc->pathFollower->path()->TangentAt(pc->pathFollower->distanceTravelled);
  // Up crossed with forward gives right in these axes: with forward (0, 0, 1) the result is (1, 0,
  // 0).
  engine::Vector3 rightDir = glm::normalize(glm::cross(engine::Vector3(0, 1, 0), forward));
  Drag({540, 500}, {1080, 500}, 30);  // 540 px at 0.00042 per pixel: 0.227 wanted, 0.175 allowed
  float y = mv->transform()->localPosition().y;
  EXPECT_LT(y, 0.0f) << "a drag to the right lowers y";
  // The small tolerance allows for float rounding at the limit itself.
  EXPECT_GE(y, mv->limitRealRight - 1e-6f);
  EXPECT_FLOAT_EQ(mv->MoveTouch.y, -0.175f) << "the target is clamped at the limit";
  right = pc->characterMovement->monsterParent->position();
  // Projected on the world's right, so the distance run along the road does not count. This also
  // proves that a lower local y really is to the right on screen.
  float sideways = glm::dot(right - startWorld, rightDir);
  EXPECT_GT(sideways, 0.05f) << "the crowd moved to the right of the road";
  // The crowd chases the target at a bounded step per frame.
  Step(30);
  EXPECT_NEAR(mv->transform()->localPosition().y, y, 1e-6f) << "released: no further steering";
}

// The swipe hint stays through taps and goes with the first drag.
TEST_F(SteeringTest, TheSwipeHintGoesWithTheFirstDrag) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  engine::GameObject* hint = GameManager::Instance()->GetUiController()->UITut.Get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf());
  // Pressed and released at the same point, so there is a touch but no movement.
  world->input().SetPointer({540, 500}, true);
  Step();
  world->input().SetPointer({540, 500}, false);
  Step(5);
  EXPECT_TRUE(hint->activeSelf()) << "a tap without moving keeps it";
  Drag({540, 500}, {700, 500}, 10);
  EXPECT_FALSE(hint->activeSelf());
  Step(60);
  EXPECT_FALSE(hint->activeSelf()) << "and it stays away";
}

TEST_F(SteeringTest, SteeringStepIsBoundedPerFrame) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  world->input().SetPointer({540, 500}, true);
  Step();
  world->input().SetPointer({100, 500}, true);  // one big jump to the left
  Step();
  float y = mv->transform()->localPosition().y;
  // The target may jump, the crowd may not. With a fixed step of 0.02 s, speedLeftRight is 0.02 ×
  // 0.75 = 0.015, so this is how far it gets however far the finger went.
  EXPECT_NEAR(y, mv->speedLeftRight, 1e-6f) << "one step of speedLeftRight towards the target";
  // 440 px × 0.00042 is about 0.185, more than the 0.175 allowed to a crowd of one, so the limit
  // decides the target.
  EXPECT_NEAR(mv->MoveTouch.y, std::min(440 * 0.00042f, mv->limitRealLeft), 1e-5f);
  world->input().SetPointer({100, 500}, false);
  Step();
}

TEST_F(SteeringTest, PressesOnTheUiDoNotSteer) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  // A button-like target under the pointer.
  engine::GameObject* canvas = GameManager::Instance()->GetUiController()->gameObject();
  engine::GameObject* go = world->CreateGameObject("Blocker", canvas->transform());
  auto* img = go->AddComponent<engine::ui::Image>();
  img->raycastTarget = true;
  // Covers the whole canvas, so that the drag starts and stays over the blocker wherever it goes.
  img->rectTransform()->StretchToParent();
  // A frame passes before the drag, so that the new image is laid out when the press arrives.
  Step();
  Drag({540, 500}, {1080, 500}, 20);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, 0.0f);
}

TEST_F(SteeringTest, ArenaEntryRecentresThenAllowsNarrowSteering) {
  Boot(6, 0);
  SkipSplash();
  StartLevel();
  // One final-battle enemy far away keeps the battle going.
  engine::GameObject* enemy = world->CreateGameObject("Enemy");
  enemy->transform()->SetPosition({0, 0, 50});
  auto* move = enemy->AddComponent<EnemyMoveEnd>();
  // This enemy is put together by hand, so the controller reference has to be filled in here.
  move->zombieController = engine::Ref<engine::CharacterController>(enemy->AddComponent<engine::CharacterController>());
  // An empty list would win the level shortly after entry, and the battle state checked below
  // would not come about.
  pc->endgameManager->zombieEndgame = {engine::Ref<EnemyMoveEnd>(move)};
  // Placed off centre on purpose, otherwise the re-centring could not be seen.
  mv->transform()->SetLocalPosition({0, 0.1f, 0});
  ev->EnterEndgame();
  EXPECT_TRUE(ev->isEndGame);
  EXPECT_TRUE(cm->isGoDoneEndgame);
  EXPECT_TRUE(cm->isTouchNotMove);
  // Both limits are zero while the crowd is led back to the middle, which leaves no room for
  // steering until the narrow arena limits are set.
  EXPECT_EQ(mv->limitLeft, 0.0f);
  EXPECT_EQ(mv->limitRight, 0.0f);
  EXPECT_FLOAT_EQ(mv->v3monsterParent.z, -0.05f);
  EXPECT_FLOAT_EQ(cm->dis2Mon, 0.06f);
  StepSeconds(1.0);
  EXPECT_LT(mv->transform()->localPosition().y, 0.1f) << "re-centring";
  EXPECT_TRUE(cm->isTouchNotMove);
  // Together with the second above this makes 1.3 s: steering is still locked at 1.0 s and free by
  // now.
  StepSeconds(0.3);
  EXPECT_FALSE(cm->isTouchNotMove);
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.08f);
  EXPECT_FLOAT_EQ(mv->limitRight, -0.08f);
  // Released in the battle, the crowd stands; pressing again alone does not restart it.
  EXPECT_EQ(pc->pathFollower->speed, 0.0f);
  world->input().SetPointer({300, 300}, true);
  Step(3);
  EXPECT_EQ(pc->pathFollower->speed, 0.0f);
  world->input().SetPointer({300, 300}, false);
  Step();
  // Entering twice changes nothing more.
  mv->limitLeft = 0.05f;
  ev->EnterEndgame();
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.05f);
}

TEST_F(SteeringTest, FirstSteeringFrameAfterTheArenaEntryHasNoJump) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  engine::GameObject* enemy = world->CreateGameObject("Enemy");
  enemy->transform()->SetPosition({0, 0, 50});
  auto* move = enemy->AddComponent<EnemyMoveEnd>();
  move->zombieController = engine::Ref<engine::CharacterController>(enemy->AddComponent<engine::CharacterController>());
  pc->endgameManager->zombieEndgame = {engine::Ref<EnemyMoveEnd>(move)};
  // Steered right, finger still down, when the crowd enters the arena.
  world->input().SetPointer({400, 500}, true);
  Step();
  // From 400 to 640 is 240 px, which at 0.00042 per pixel puts the target at about -0.1, clearly
  // away from the centre as the ASSERT below demands.
  for (int x = 410; x <= 640; x += 10) {
    world->input().SetPointer({static_cast<float>(x), 500}, true);
    Step();
  }
  ASSERT_LT(mv->MoveTouch.y, -0.09f);
  ev->EnterEndgame();
  // The pointer stays down through the whole re-centring; this is the state in which an old target
  // could survive.
  StepSeconds(1.25);
  ASSERT_FALSE(cm->isTouchNotMove);
  float y = mv->transform()->localPosition().y;
  EXPECT_NEAR(y, 0.0f, 1e-4f) << "re-centred";
  world->input().SetPointer({642, 500}, true);
  Step();
  // The finger moved 2 px, worth 0.00084, which is within the tolerance. A crowd still chasing the
  // old target near -0.1 would move by a full steering step and fail.
  EXPECT_NEAR(mv->transform()->localPosition().y, y, 0.002f) << "the old target is forgotten";
  world->input().SetPointer({642, 500}, false);
  Step();
}

TEST_F(SteeringTest, ArenaWithoutEnemiesIsWonOnEntry) {
  Boot(3, 0);
  StartLevel();
  pc->endgameManager->zombieEndgame.clear();
  ev->EnterEndgame();
  // The win is not given inside the call but a moment later, so the state is read both before and
  // after 0.05 s.
  EXPECT_FALSE(ev->isGameOver);
  StepSeconds(0.05);
  EXPECT_TRUE(ev->isGameOver);
  EXPECT_EQ(Result(), LevelResult::Win);
  // With nobody to fight, the battle state is not entered at all.
  EXPECT_FALSE(cm->isGoDoneEndgame);
}

TEST_F(SteeringTest, ReArmZoneClearsThePairLatchOnce) {
  Boot(1, 0);
  engine::GameObject* zone = world->CreateGameObject("ReturnNormal");
  ev->EnterReturnNormal(zone);
  // A pass with the latch clear must not use the zone up. Only the pass that really clears
  // isTouchHeart switches it off, so it remains ready for the gate pair it belongs to.
  EXPECT_TRUE(zone->activeSelf()) << "passed while clear: stays armed";
  pc->isTouchHeart = true;
  ev->EnterReturnNormal(zone);
  EXPECT_FALSE(pc->isTouchHeart);
  EXPECT_FALSE(zone->activeSelf());
}

TEST_F(SteeringTest, CameraFramesFollowTheCrowd) {
  Boot(1, 0);
  CameraController* cam = GameManager::Instance()->MainCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->transform()->localPosition().y, 0.25f, 1e-6f);
  EXPECT_NEAR(cam->transform()->localPosition().z, -0.3f, 1e-6f);
  StartLevel();
  // Leaves time for the camera to move from its lobby place, checked above, to its height and tilt
  // for the run.
  StepSeconds(2.0);
  EXPECT_NEAR(cam->transform()->localPosition().y, 0.52f, 1e-4f);
  EXPECT_NEAR(cam->transform()->localEulerAngles().x, 42.0f, 1e-2f);
  engine::Transform* rig = cam->Parent.Get();
  EXPECT_NEAR(glm::length(rig->position() - pc->transform()->position()), 0.0f, 1e-5f);
  EXPECT_NEAR((rig->rotation() * engine::Vector3(0, 1, 0)).y, 1.0f, 1e-4f) << "the root's roll is dropped";
  // A dot product near 1 means that the rig looks along the path at the point the crowd has
  // reached, so the view turns with the road.
  EXPECT_NEAR(glm::dot(rig->forward(), pc->pathFollower->path()->TangentAt(pc->pathFollower->distanceTravelled)), 1.0f, 1e-3f);
  // The crowd in front of the camera is visible, a point behind it is not.
  EXPECT_TRUE(cam->isVisible(pc->characterMovement->monsterParent->position()));
  // Half a unit straight behind the lens, outside the view whatever the field of view.
  engine::Vector3 behind = cam->transform()->position() - cam->transform()->forward() * 0.5f;
  EXPECT_FALSE(cam->isVisible(behind));
  // With a render camera on the object (the main scene gives it one) its own frustum decides.
  auto* lens = cam->GetComponent<engine::Camera>();
  // Added only if missing, so the check works whether or not the scene already gave the object a
  // camera.
  if (!lens) lens = cam->gameObject()->AddComponent<engine::Camera>();
  // Distances here are small, with the camera about half a unit up, so the near plane is drawn in
  // to keep it from cutting off the crowd.
  lens->nearClipPlane = 0.01f;
  EXPECT_TRUE(cam->isVisible(pc->characterMovement->monsterParent->position()));
  EXPECT_FALSE(cam->isVisible(behind));
  // So narrow an angle holds little more than the centre line of the view. The crowd stands off
  // that line, so this fails if the lens is ignored.
  lens->fieldOfView = 2.0f;
  EXPECT_FALSE(cam->isVisible(pc->characterMovement->monsterParent->position())) << "outside a narrow lens";
}

TEST(CameraView, FrustumEdges) {
  // The identity rotation: the first component is w.
  const engine::Quaternion id{1, 0, 0, 0};
  // 90 degrees vertical, square: the planes are x = +-z and y = +-z.
  EXPECT_TRUE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {0, 0, 1}));
  EXPECT_TRUE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {0.99f, 0, 1}));
  EXPECT_FALSE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {1.01f, 0, 1}));
  EXPECT_FALSE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {0, -1.01f, 1}));
  EXPECT_FALSE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {0, 0, 0.05f})) << "before near";
  EXPECT_FALSE(CameraController::InsideView({0, 0, 0}, id, 90, 1, 0.1f, 10, {0, 0, 11})) << "beyond far";
  // An aspect of 2 doubles the half-width to 2 at z = 1, so 1.9 is inside; with the square view
  // above it would be out.
  EXPECT_TRUE(CameraController::InsideView({0, 0, 0}, id, 90, 2, 0.1f, 10, {1.9f, 0, 1})) << "wide aspect";
  const engine::Quaternion turned = engine::math::Euler(0, 90, 0);
  // The point is turned together with the camera and so lies straight ahead of it. If the rotation
  // were ignored, it would lie to the side at z = 0, before the near plane.
  EXPECT_TRUE(CameraController::InsideView({0, 0, 0}, turned, 60, 1, 0.1f, 10, turned * engine::Vector3(0, 0, 2)));
}

// Held keys against the drag that a swipe across half the screen makes: the crowd gets to the
// same side about as quickly, stops when let go, and never passes the limits.
TEST_F(SteeringTest, HeldKeysSteerLikeASwipe) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  struct Case {
    engine::KeyCode key;
    // Multiplying y by this makes movement in the key's direction positive, so the same
    // comparisons serve all four keys.
    float sign;  // +1: towards the left limit
  };
  for (const Case c :
       {Case{engine::KeyCode::Right, -1.0f}, Case{engine::KeyCode::D, -1.0f}, Case{engine::KeyCode::Left, 1.0f}, Case{engine::KeyCode::A, 1.0f}}) {
    // Back to the middle for each key, as the one before ended against a limit.
    mv->transform()->SetLocalPosition({0, 0, 0});
    world->input().SetKey(c.key, true);
    Step();
    const float first = mv->transform()->localPosition().y * c.sign;
    EXPECT_GT(first, 0.0f) << "moves on the first frame";
    EXPECT_LT(first, 0.005f) << "a tap is a nudge, not a jump";
    int frames = 1;
    // Turned into a positive distance, because the right limit itself is negative.
    const float limit = c.sign > 0 ? mv->limitRealLeft : -mv->limitRealRight;
    while (mv->transform()->localPosition().y * c.sign < limit - 1e-5f && frames < 120) Step(), ++frames;
    // A swipe of half the screen reaches the limit in about a third of a second.
    EXPECT_GE(frames, 12) << static_cast<int>(c.key);
    EXPECT_LE(frames, 24) << static_cast<int>(c.key);
    Step(30);
    EXPECT_NEAR(mv->transform()->localPosition().y * c.sign, limit, 1e-5f) << "held against the limit, it stays there";
    world->input().SetKey(c.key, false);
    Step();
    // The ramp's speed must be dropped on reaching the limit. If it were kept, the crowd would
    // seem to stand still while speed remained to be braked off after the release.
    EXPECT_FALSE(mv->keys.moving()) << "against the limit there is no speed left to brake";
  }
  // From the middle: let go at speed, the crowd stops within a few frames.
  mv->transform()->SetLocalPosition({0, 0, 0});
  world->input().SetKey(engine::KeyCode::Left, true);
  Step(8);
  world->input().SetKey(engine::KeyCode::Left, false);
  const float atRelease = mv->transform()->localPosition().y;
  Step(4);
  const float stopped = mv->transform()->localPosition().y;
  // The crowd brakes rather than stopping dead, so a little movement after the release is
  // expected, within the bound checked next.
  EXPECT_GT(stopped, atRelease);
  EXPECT_LT(stopped - atRelease, 0.02f) << "no long coast";
  Step(20);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, stopped);
  // Both directions at once cancel.
  world->input().SetKey(engine::KeyCode::Left, true);
  world->input().SetKey(engine::KeyCode::Right, true);
  Step(10);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, stopped);
  world->input().SetKey(engine::KeyCode::Left, false);
  world->input().SetKey(engine::KeyCode::Right, false);
  Step();
}

// A drag that ended short of its target leaves MoveTouch behind; keys start from the crowd.
TEST_F(SteeringTest, KeysStartFromWhereTheCrowdStands) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  world->input().SetPointer({540, 500}, true);
  Step();
  world->input().SetPointer({100, 500}, true);
  Step();
  world->input().SetPointer({100, 500}, false);
  Step();
  const float y = mv->transform()->localPosition().y;
  // Makes sure the situation is really there: the target went to the left limit while the crowd
  // followed by small steps and was left far short of it.
  ASSERT_GT(mv->MoveTouch.y, y + 0.05f) << "the drag's target lies far ahead of the crowd";
  world->input().SetKey(engine::KeyCode::Right, true);
  Step();
  // If the key moved the old target instead of the crowd's own place, the crowd would first go on
  // to the left.
  EXPECT_LT(mv->transform()->localPosition().y, y) << "right goes right, not on to the old target";
  world->input().SetKey(engine::KeyCode::Right, false);
  Step(5);
}

TEST_F(SteeringTest, KeysDoNotSteerInTheLobby) {
  Boot(1, 0);
  SkipSplash();
  // StartLevel has not been called, so the key is held with the run not yet begun.
  world->input().SetKey(engine::KeyCode::Right, true);
  Step(30);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, 0.0f);
  world->input().SetKey(engine::KeyCode::Right, false);
  Step();
}

// A controller plugged in mid-run steers with its d-pad and stick, and pulling it out while it
// leans stops the steering at once.
TEST_F(SteeringTest, AControllerPluggedInMidRunSteersUntilPulledOut) {
  Boot(1, 0);
  SkipSplash();
  StartLevel();
  StepSeconds(1.0);
  auto& in = world->input();
  in.SetPadConnected(0, true);
  in.SetPadAxis(0, engine::PadAxis::LeftX, 0.1f);  // resting in the dead zone
  Step(10);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, 0.0f) << "a stick at rest does not drift";
  in.SetPadButton(0, engine::PadButton::DpadRight, true);
  Step(6);
  EXPECT_LT(mv->transform()->localPosition().y, 0.0f) << "d-pad right steers right";
  in.SetPadButton(0, engine::PadButton::DpadRight, false);
  Step(5);
  // Half a lean is about half the speed of a full one.
  auto speed = [&](float lean) {
    in.SetPadAxis(0, engine::PadAxis::LeftX, lean);
    // Nine frames bring the stick up to speed, then the distance over the next five gives the
    // speed. Afterwards the stick is let go and the crowd put back in the middle, so that neither
    // leftover speed nor a limit spoils the next measurement.
    Step(9);
    const float a = mv->transform()->localPosition().y;
    Step(5);
    const float v = (mv->transform()->localPosition().y - a) / (5 * kFrame);
    in.SetPadAxis(0, engine::PadAxis::LeftX, 0.0f);
    Step(5);
    mv->transform()->SetLocalPosition({0, 0, 0});
    return v;
  };
  // A lean of 0.6 is expected to count as half, because the lean is measured from the edge of the
  // dead zone: for an edge at 0.2 that is (0.6 - 0.2) / (1 - 0.2) = 0.5.
  const float full = speed(-1.0f), half = speed(-0.6f);
  EXPECT_NEAR(full, mv->keys.maxSpeed, 0.01f) << "stick left steers left at the keys' top speed";
  EXPECT_NEAR(half, 0.5f * full, 0.05f);
  in.SetPadAxis(0, engine::PadAxis::LeftX, 1.0f);
  Step(5);
  // The axis is still at full lean when the connection goes, and no later event brings it back to
  // zero.
  in.SetPadConnected(0, false);
  // A few frames are allowed for braking before the position has to stand still.
  Step(3);
  const float y = mv->transform()->localPosition().y;
  Step(20);
  EXPECT_FLOAT_EQ(mv->transform()->localPosition().y, y) << "pulled out: no stuck lean";
}

TEST(KeySteeringRamp, SpeedsUpBrakesAndTurns) {
  KeySteering k;
  const float dt = 1.0f / 60.0f;
  float moved = 0.0f;
  // The frame count also ends the loops at 100, so a ramp that stops short of its top speed fails
  // a check instead of hanging the test.
  int frames = 0;
  while (k.velocity() < k.maxSpeed && frames < 100) moved += k.Step(1.0f, dt), ++frames;
  EXPECT_NEAR(frames * dt, k.maxSpeed / k.acceleration, 2 * dt) << "top speed after the ramp";
  // Under steady acceleration the distance is the area of a triangle, v² / (2a), reached while the
  // speed climbs from zero to the top.
  EXPECT_NEAR(moved, 0.5f * k.maxSpeed * k.maxSpeed / k.acceleration, 0.01f);
  EXPECT_NEAR(k.Step(1.0f, dt), k.maxSpeed * dt, 1e-6f) << "capped";
  // Turned round, it brakes at the braking rate first.
  const float back = k.Step(-1.0f, dt);
  // The first frame of the turn takes braking × dt off the speed. The direction does not flip yet,
  // so the crowd still drifts the old way for that frame.
  EXPECT_NEAR(k.velocity(), k.maxSpeed - k.braking * dt, 1e-5f);
  EXPECT_GT(back, 0.0f) << "still going the old way during the first frame";
  frames = 0;
  while (k.velocity() > -k.maxSpeed && frames < 100) k.Step(-1.0f, dt), ++frames;
  EXPECT_FLOAT_EQ(k.velocity(), -k.maxSpeed);
  // Half a tilt is half the speed.
  for (int i = 0; i < 60; ++i) k.Step(0.5f, dt);
  // Sixty frames are one second, enough to come from full speed the other way and settle. The tilt
  // sets the speed aimed for, not just how fast it is reached.
  EXPECT_FLOAT_EQ(k.velocity(), 0.5f * k.maxSpeed);
  for (int i = 0; i < 60; ++i) k.Step(0.0f, dt);
  EXPECT_FALSE(k.moving());
  // A zero time step must give exactly zero.
  EXPECT_EQ(k.Step(0.0f, 0.0f), 0.0f) << "no time, no movement";
}

}  // namespace
}  // namespace hdtest
