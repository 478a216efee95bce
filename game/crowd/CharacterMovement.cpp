#include "game/crowd/CharacterMovement.h"
#include "game/kit/GameContext.h"
#include "game/kit/RunPause.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/ui/UiSystem.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"

// Without an owner or manager this falls back to 1, which selects the widest limits.
int CharacterMovement::Count() const {
  PlayerController* pc = owner.Get();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  return cm ? cm->countNow : 1;
}

void CharacterMovement::Init() {
  // The offset has to be computed first, because CheckLobbyMonsterParent applies it as it stands.
  CheckV3Parent();
  CheckLimitLeftRight();
  CheckLobbyMonsterParent();
}

void CharacterMovement::CheckLobbyMonsterParent() {
  if (auto* p = monsterParent.Get()) p->SetLocalPosition(v3monsterParent);
}

void CharacterMovement::CheckV3Parent() {
  int n = Count();
  float z = n <= 3 ? 0.01f : n <= 9 ? -0.02f : n <= 21 ? -0.05f : n <= 39 ? -0.08f : -0.11f;
  v3monsterParent = {0, 0, z};
}

void CharacterMovement::CheckLimitLeftRight() {
  int n = Count();
  if (n <= 1)
    limitLeft = 0.175f, limitRight = -0.175f;
  else if (n <= 4)
    limitLeft = 0.14f, limitRight = -0.175f;
  else if (n == 5)
    limitLeft = 0.14f, limitRight = -0.14f;
  else if (n <= 12)
    limitLeft = 0.11f, limitRight = -0.14f;
  else if (n == 13)
    limitLeft = 0.1f, limitRight = -0.1f;
  else if (n <= 28)
    limitLeft = 0.085f, limitRight = -0.1f;
  else
    limitLeft = 0.085f, limitRight = -0.085f;
}

void CharacterMovement::CheckLimit2() {
  PlayerController* pc = owner.Get();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  if (!cm) return;
  // Starting both at 0 leaves the full 0.175 on a side with no occupied column. Columns -2 to 1
  // give 0.1 on the left and -0.13 on the right.
  int minI = 0, maxI = 0;
  for (const auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) {
      minI = std::min(minI, m->i);
      maxI = std::max(maxI, m->i);
    }
  limitLeft = minI <= -3 ? 0.085f : minI == -2 ? 0.1f : minI == -1 ? 0.13f : 0.175f;
  limitRight = maxI >= 3 ? -0.085f : maxI == 2 ? -0.1f : maxI == 1 ? -0.13f : -0.175f;
}

float CharacterMovement::TouchUnitsPerPixel(int w) { return w <= 480 ? 0.0012f : w <= 720 ? 0.0009f : w <= 1080 ? 0.00042f : 0.0003f; }

void CharacterMovement::EnterInGame() {
  speedLeftRight = engine().time().fixedDeltaTime * 0.75f;
  speedTouchLeftRight = TouchUnitsPerPixel(engine().screen().width);
}

void CharacterMovement::UpdateFull() {
  // At 0.25 units per second, easing from -0.02 to -0.05 takes 0.12 s.
  if (auto* p = monsterParent.Get())
    p->SetLocalPosition(engine::math::MoveTowards(p->localPosition(), v3monsterParent, 0.25f * engine().time().deltaTime()));
}

void CharacterMovement::UpdateInGame() {
  PlayerController* pc = owner.Get();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  if (ev && ev->isGameOver) return;
  // Under the pause panel the run takes no input: a drag there is not a steer.
  if (GameContext* gm = GameContext::Current(); gm && gm->runPause().held()) {
    // The pointer's travel under the panel is not a drag after it either.
    const engine::Vector2 p = engine().input().mousePosition();
    lastPositon = {p.x, p.y, 0};
    keys.Stop();
    keysSteering_ = false;
    return;
  }
  float dt = engine().time().deltaTime();
  if (cm && cm->isTouchNotMove) {
    transform()->SetLocalPosition(engine::math::MoveTowards(transform()->localPosition(), {0, 0, 0}, speedLeftRight * dt * 10.0f));
  } else {
    MoveLeftRight();
    limitRealLeft = engine::math::MoveTowards(limitRealLeft, limitLeft, 0.2f * dt);
    limitRealRight = engine::math::MoveTowards(limitRealRight, limitRight, 0.2f * dt);
  }
  if (engine().input().GetKey(engine::KeyCode::Space) && pc)
    if (auto* path = pc->pathFollower.Get()) path->speed = 2.0f;
}

void CharacterMovement::HideSteerHint() {
  // The hint has done its work once the player steers; over the crowd it only hides the road.
  GameContext* gm = GameContext::Current();
  if (engine::GameObject* hint = gm ? gm->SteerHint() : nullptr)
    if (hint->activeSelf()) hint->SetActive(false);
}

void CharacterMovement::MoveLeftRight() {
  PlayerController* pc = owner.Get();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  engine::PathFollower* path = pc ? pc->pathFollower.Get() : nullptr;
  const auto& input = engine().input();
  // A press that began on a button belongs to the UI until it is released.
  const bool ui = engine().GetSystem<engine::ui::UiSystem>().PointerOwnedByUI();
  engine::Vector2 p = input.mousePosition();
  currentPosition = {p.x, p.y, 0};
  if (isEndgame) {
    lastPositon = currentPosition;
    deltaPositon = {0, 0, 0};
    MoveTouch = {0, 0, 0};
    isEndgame = false;
    keys.Stop();
    keysSteering_ = false;
  } else {
    deltaPositon = currentPosition - lastPositon;
    lastPositon = currentPosition;
  }
  if (!ui && input.GetMouseButtonDown(0)) MoveTouch = transform()->localPosition();
  bool done = cm && cm->isGoDoneEndgame;
  if (!done) {
    if (path) path->speed = 0.3f;
    if (ev) ev->SetMonsterRun();
  }
  const float axis = HeldAxis();
  const bool touchMoved = !ui && input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Moved;
  if (!touchMoved && MoveByKeys(axis)) {
    HideSteerHint();
    if (ev) ev->SetMonsterRun();
  }
  if (touchMoved) {
    keysSteering_ = false;
    keys.Stop();
    HideSteerHint();
    engine::Vector3 local = transform()->localPosition();
    float y = engine::math::Clamp(MoveTouch.y - deltaPositon.x * speedTouchLeftRight, limitRealRight, limitRealLeft);
    MoveTouch = {local.x, y, local.z};
    transform()->SetLocalPosition(engine::math::MoveTowards(local, MoveTouch, speedLeftRight));
    if (ev) ev->SetMonsterRun();
  }
  // A held key is a finger on the glass: let go, the crowd stands in the battle.
  const bool held = (!ui && input.GetMouseButton(0)) || axis != 0.0f;
  if (!held && done) {
    if (ev) ev->SetMonsterIdle();
    if (path) path->speed = 0.0f;
  }
  if (done && ev && !ev->isRotate) ev->SetLayerWeightAniMonsters(1);
}

float CharacterMovement::HeldAxis() const {
  const auto& in = engine().input();
  using engine::KeyCode;
  float axis = 0.0f;
  if (in.GetKey(KeyCode::Left) || in.GetKey(KeyCode::A)) axis += 1.0f;
  if (in.GetKey(KeyCode::Right) || in.GetKey(KeyCode::D)) axis -= 1.0f;
  // A controller: its d-pad as the keys, its left stick by how far it leans past a dead zone.
  using engine::PadButton;
  if (in.GetPadButton(PadButton::DpadLeft)) axis += 1.0f;
  if (in.GetPadButton(PadButton::DpadRight)) axis -= 1.0f;
  const float stick = in.GetPadAxis(engine::PadAxis::LeftX);
  constexpr float kDeadZone = 0.2f;
  if (std::fabs(stick) > kDeadZone) axis -= (stick - std::copysign(kDeadZone, stick)) / (1.0f - kDeadZone);
  return engine::math::Clamp(axis, -1.0f, 1.0f);
}

bool CharacterMovement::MoveByKeys(float axis) {
  if (axis == 0.0f && !keysSteering_) return false;
  engine::Vector3 local = transform()->localPosition();
  // The target starts where the crowd stands: what a drag left behind must not pull it.
  if (!keysSteering_) MoveTouch = local;
  keysSteering_ = true;
  const float dt = engine().time().deltaTime();
  const float y = engine::math::Clamp(MoveTouch.y + keys.Step(axis, dt), limitRealRight, limitRealLeft);
  // Stopped against a limit, the target waits there instead of winding up past it.
  if (y == limitRealRight || y == limitRealLeft) keys.Stop();
  MoveTouch = {local.x, y, local.z};
  // A drag steps speedLeftRight per 60 Hz frame; keys take the same pace at any frame rate.
  const float step = speedLeftRight * dt * 60.0f;
  transform()->SetLocalPosition(engine::math::MoveTowards(local, MoveTouch, step));
  const bool there = transform()->localPosition().y == MoveTouch.y;
  if (axis == 0.0f && !keys.moving() && there) keysSteering_ = false;
  return true;
}
