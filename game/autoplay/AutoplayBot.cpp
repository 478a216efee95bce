#include "game/autoplay/AutoplayBot.h"

#include "game/autoplay/RoadAim.h"

#include "game/crowd/TrapChan.h"
#include "game/crowd/TrapLock.h"
#include "game/crowd/TrapPodium.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/screens/UIChooseEnterIngame.h"

#include "engine/path/PathFollower.h"
#include "game/rules/GateRule.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Network.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelGenerator.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/ItemMission.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/PopupChestKey.h"
#include "game/rewards/PopupRewardEndGame.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIMission.h"
#include "game/rewards/UITimeTravel.h"
#include "game/screens/ForceBar.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"

namespace {

constexpr int kMaxLevelFrames = 60 * 240;  // no level runs four minutes
constexpr int kMaxLobbyFrames = 60 * 60;   // a minute of game time without reaching a level
// Upgrades bought in one lobby visit, a tap every 6 frames: 20 s, well inside the minute; coins
// left over buy more at the next visit.
constexpr int kMaxUpgradesPerVisit = 200;

GameState CurrentState() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameStateController() ? gm->GameStateController()->CurrentGameState : GameState::LOBBY;
}

bool ButtonReady(engine::ui::Button* b) { return b && b->gameObject()->activeInHierarchy() && b->interactable; }

}  // namespace

void AutoplayBot::SetReflexes(const Reflexes& r) {
  reflexes_ = r;
  reflexes_.reactionFrames = std::clamp(r.reactionFrames, 0, kMaxReaction);
  aimNoise_.InitState(r.noiseSeed);
}

bool AutoplayBot::Tap(engine::Engine& e, engine::ui::Button* b) {
  if (!ButtonReady(b)) return false;
  auto* rt = b->gameObject()->GetComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Vector2 centre((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  Release();
  // Down this frame, up the next: the engine samples one press or release per frame.
  e.input().SetPointer(centre, true);
  e.input().SetPointer(centre, false);
  return true;
}

void AutoplayBot::Stuck(const char* why) {
  if (stuckReason_.empty()) stuckReason_ = why;
}

void AutoplayBot::Release() {
  if (fingerDown_) e_.input().SetPointer(finger_, false);
  fingerDown_ = false;
  if (keyHeld_ != 0) e_.input().SetKey(keyHeld_ > 0 ? engine::KeyCode::Left : engine::KeyCode::Right, false);
  keyHeld_ = 0;
}

void AutoplayBot::SteerByKeys(CharacterMovement& mv, float wantDy) {
  // Let go early enough to stop on the spot (a player learns the braking), press again when
  // the spot moves away; a small dead zone keeps it from tapping back and forth.
  const float v = mv.keys.velocity();
  const float stopping = v * v / (2.0f * std::max(mv.keys.braking, 1e-3f));
  int want = 0;
  if (wantDy > 0.006f + (v > 0.0f ? stopping : 0.0f))
    want = 1;
  else if (wantDy < -0.006f - (v < 0.0f ? stopping : 0.0f))
    want = -1;
  if (want == keyHeld_) return;
  if (keyHeld_ != 0) e_.input().SetKey(keyHeld_ > 0 ? engine::KeyCode::Left : engine::KeyCode::Right, false);
  if (want != 0) e_.input().SetKey(want > 0 ? engine::KeyCode::Left : engine::KeyCode::Right, true);
  keyHeld_ = want;
}

bool AutoplayBot::VideoReady() const {
  AdManager* ads = AdManager::Instance();
  MaxMediationController* m = ads ? ads->MaxMediation.Get() : nullptr;
  const engine::Network* net = e_.Service<engine::Network>();
  return m && m->IsLoadRewardedAd() && !m->IsShowing() && (!net || net->IsReachable());
}

void AutoplayBot::Step() {
  // An ad is in front: a player waits for it.
  if (e_.suspended()) return;
  GameManager* gm = GameManager::Instance();
  ++phaseFrames_;
  // The message dialog ("No Video!", "Progress cannot be saved!") in front of everything but
  // the road: read, then closed, as a player would; everything under it waits. A message about
  // the save (it cannot be written, it was mended) is closed on the road too.
  const engine::SettingsStore* store = e_.Service<engine::SettingsStore>();
  const bool saveSpoke = store && (!store->saveProblem().empty() || !store->saveNotices().empty());
  if ((phase_ != Phase::Running || saveSpoke) && PopupDialogCanvas::Instantiated())
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(e_); dialog && dialog->IsShow()) {
      if (++dialogFrames_ % 20 == 10 && !Tap(e_, dialog->btnClose.Get())) {
        ++fallbacks_;
        dialog->Hide();
      }
      return;
    }
  dialogFrames_ = 0;
  // The reward popup over any screen: a prize given elsewhere is claimed; the track's offer is
  // taken with a video when one is ready (and the bot spends), else declined.
  if (phase_ != Phase::Running && gm && gm->GetUiController())
    if (auto* popup = dynamic_cast<PopupRewardEndGame*>(gm->GetUiController()->PopupRewardEndGame.Get()); popup && popup->IsShow()) {
      if (++popupFrames_ % 20 != 10) return;
      if (popup->mode == TypeDialogReward::LUCKY_WHEEL)
        Tap(e_, popup->btnClaim.Get());
      else if (spends_ && !careless_ && VideoReady() && popupFrames_ < 40)
        Tap(e_, popup->btnVideo.Get());
      else
        Tap(e_, popup->btnClose.Get());
      return;
    }
  popupFrames_ = 0;
  switch (phase_) {
    case Phase::WaitLobby: {
      if (!gm || gm->IsLevelLoading() || !gm->CurrentLevelManager() || CurrentState() != GameState::LOBBY || !PlayerController::Ins()) {
        // No level to play (none builds, or the game never booted): stop, do not spin.
        if (phaseFrames_ > kMaxLobbyFrames) Stuck("no level reached the lobby");
        return;
      }
      // A short look at the lobby before the tap, as a player would.
      if (phaseFrames_ < 30 + reflexes_.startDelayFrames) return;
      if (phaseFrames_ > kMaxLobbyFrames) {
        Stuck("the lobby's screens never let the bot through");
        return;
      }
      // The time-travel offer (every third level): taken with a video when the bot spends and
      // one is ready, else declined.
      if (gm->GetUiController())
        if (auto* travel = dynamic_cast<UITimeTravel*>(gm->GetUiController()->UITimeTravel.Get()); travel && travel->IsShow()) {
          if (phaseFrames_ < upgradeFrame_ + 6) return;
          upgradeFrame_ = phaseFrames_;
          if (spends_ && !careless_ && !videoTried_ && VideoReady() && Tap(e_, travel->btnGetMonster.Get())) {
            videoTried_ = true;
            return;
          }
          Tap(e_, travel->btnBack.Get());
          return;
        }
      // The tasks screen (it opens by itself every fifth level): claim what is ready, close.
      if (gm->GetUiController())
        if (auto* tasks = dynamic_cast<UIMission*>(gm->GetUiController()->UIMission.Get()); tasks && tasks->IsShow()) {
          if (phaseFrames_ < upgradeFrame_ + 6) return;
          upgradeFrame_ = phaseFrames_;
          if (spends_ && !careless_)
            for (const auto& ref : tasks->itemMisson)
              if (ItemMission* m = ref.Get(); m && m->objClaim && m->objClaim->activeInHierarchy() && Tap(e_, m->btnMission.Get())) return;
          Tap(e_, tasks->btnClose.Get());
          return;
        }
      // The chest room (it opens by itself with three keys): a key per chest, then out. It opens
      // before the lobby's other screens, so those stand in front of it and go first.
      if (gm->GetUiController())
        if (auto* room = dynamic_cast<PopupChestKey*>(gm->GetUiController()->PopupChestKey.Get()); room && room->IsShow()) {
          if (phaseFrames_ < upgradeFrame_ + 6) return;
          upgradeFrame_ = phaseFrames_;
          if (gm->GetProfile() && gm->GetProfile()->GetKey() > 0)
            for (const auto& ref : room->listChest)
              if (ItemChest* c = ref.Get(); c && ButtonReady(c->btnChest.Get()) && Tap(e_, c->btnChest.Get())) return;
          if (!Tap(e_, room->btnDone.Get())) Tap(e_, room->btnClose.Get());
          return;
        }
      // The daily gift, when the lobby's badge says it is waiting.
      if (spends_ && !careless_ && gm->GetUiController()) {
        auto* daily = dynamic_cast<UIDailyReward*>(gm->GetUiController()->UIDailyReward.Get());
        auto* lobby = gm->GetUiController()->UiMainLobby.Get();
        if (daily && daily->IsShow()) {
          if (phaseFrames_ < upgradeFrame_ + 6) return;
          upgradeFrame_ = phaseFrames_;
          if (ButtonReady(daily->buttonFree.Get())) {
            if (!videoTried_ && VideoReady() && Tap(e_, daily->buttonX2.Get())) {
              videoTried_ = true;
              return;
            }
            if (videoTried_ && phaseFrames_ < videoFrame_ + 90) return;
            Tap(e_, daily->buttonFree.Get());
            return;
          }
          Tap(e_, daily->buttonClose.Get());
          return;
        }
        // The lobby's own buttons only while no screen covers the lobby (a tap there would land on
        // the screen in front and the bot would tap for ever).
        auto* wheelScreen = dynamic_cast<LuckyWheel*>(gm->GetUiController()->LuckeyWheel.Get());
        auto* shopScreen = dynamic_cast<ShopCharacter*>(gm->GetUiController()->ShopCharater.Get());
        const bool covered = (wheelScreen && wheelScreen->IsShow()) || (shopScreen && shopScreen->IsShow());
        if (!covered && lobby && lobby->objNotiMission && lobby->objNotiMission->activeInHierarchy() && phaseFrames_ >= upgradeFrame_ + 6 &&
            Tap(e_, lobby->btnMission.Get())) {
          upgradeFrame_ = phaseFrames_;
          return;
        }
        // The wheel when its free spin is ready: open, spin, wait for the prize, close.
        if (auto* wheel = dynamic_cast<LuckyWheel*>(gm->GetUiController()->LuckeyWheel.Get())) {
          if (wheel->IsShow()) {
            if (wheel->isSpinning || phaseFrames_ < upgradeFrame_ + 6) return;
            upgradeFrame_ = phaseFrames_;
            if (!spunFree_ && ButtonReady(wheel->btnFreeSpin.Get()) && Tap(e_, wheel->btnFreeSpin.Get())) {
              spunFree_ = true;
              return;
            }
            Tap(e_, wheel->btnClose.Get());
            return;
          }
          spunFree_ = false;
          PlayerDataManager* data = gm->GetPlayerDataManager();
          if (data && data->DataLuckyWheel.ListDataRewrds.size() == 8 && wheel->FreeSpinWait() == 0 && !spinOpened_ &&
              phaseFrames_ >= upgradeFrame_ + 6 && lobby && Tap(e_, lobby->btnLuckySpin.Get())) {
            spinOpened_ = true;  // once per lobby visit
            upgradeFrame_ = phaseFrames_;
            return;
          }
        }
        // The shop, once per lobby visit with coins to spare: the cheapest item it can pay for.
        if (auto* shop = dynamic_cast<ShopCharacter*>(gm->GetUiController()->ShopCharater.Get())) {
          if (shop->IsShow()) {
            if (phaseFrames_ < upgradeFrame_ + 6) return;
            upgradeFrame_ = phaseFrames_;
            const int coins = gm->GetProfile() ? gm->GetProfile()->GetGold() : 0;
            ItemSkinShop* best = nullptr;
            for (int t = 0; t < 3 && !shopBought_; ++t) {
              shop->ActiveContentTab(t);
              for (const auto& ref : shop->tabs[static_cast<size_t>(t)].cells)
                if (ItemSkinShop* c = ref.Get(); c && c->gameObject()->activeInHierarchy() && ButtonReady(c->listBtnBehavior[1].Get()) &&
                                                 c->dataShop.numberCoinUnlock <= coins / 2 &&
                                                 (!best || c->dataShop.numberCoinUnlock < best->dataShop.numberCoinUnlock))
                  best = c;
              if (best) break;
            }
            if (best) shop->ShowCell(best);
            if (best && Tap(e_, best->listBtnBehavior[1].Get())) {
              shopBought_ = true;
              return;
            }
            Tap(e_, shop->btnClose.Get());
            return;
          }
          if (!shopOpened_ && gm->GetProfile() && gm->GetProfile()->GetGold() >= 1000 && phaseFrames_ >= upgradeFrame_ + 6 && lobby &&
              Tap(e_, lobby->btnSkin.Get())) {
            shopOpened_ = true;  // once per lobby visit
            shopBought_ = false;
            upgradeFrame_ = phaseFrames_;
            return;
          }
        }
        videoTried_ = false;
        if (!covered && lobby && lobby->objNotiDaily && lobby->objNotiDaily->activeInHierarchy() && phaseFrames_ >= upgradeFrame_ + 6 &&
            Tap(e_, lobby->btnDaily.Get())) {
          upgradeFrame_ = phaseFrames_;
          videoFrame_ = phaseFrames_;
          return;
        }
      }
      // Coins buy upgrades first, one tap at a time: another monster while the crowd can grow
      // and one costs no more than four power upgrades, else power.
      if (auto* up = e_.FindObjectOfType<UIUpgrade>(); up && spends_ && !careless_ && gm->GetProfile() && visitUpgrades_ < kMaxUpgradesPerVisit) {
        if (phaseFrames_ < upgradeFrame_ + 6) return;
        const int coins = gm->GetProfile()->GetGold();
        const int count = UIUpgrade::ChangeMoneyCount(up->numCount), power = UIUpgrade::ChangeMoneyPower(up->numPower);
        const bool more = up->numCount < UIUpgrade::kMaxCount && coins >= count && count <= 4 * power;
        engine::ui::Button* b = more ? up->btnCount.Get() : coins >= power ? up->btnPower.Get() : nullptr;
        if (b && Tap(e_, b)) {
          upgradeFrame_ = phaseFrames_;
          ++upgrades_;
          ++visitUpgrades_;
          return;
        }
      }
      displayLevel_ = gm->GetDataLevel() ? gm->GetDataLevel()->displayLevel : 0;
      phase_ = Phase::Starting;
      phaseFrames_ = 0;
      upgradeFrame_ = -100;
      visitUpgrades_ = 0;
      spinOpened_ = false;
      shopOpened_ = false;
      tapped_ = false;
      boostTried_ = false;
      return;
    }
    case Phase::Starting: {
      if (CurrentState() == GameState::IN_GAME) {
        phase_ = Phase::Running;
        phaseFrames_ = 0;
        startTime_ = e_.time().time();
        distance_ = 0.0f;
        steerFrames_ = 0;
        return;
      }
      // The boost choice: double damage is worth a video before a boss; otherwise, or when
      // the video paid nothing, "NO THANKS".
      if (auto* boost = e_.FindObjectOfType<UIChooseEnterIngame>(); boost && boost->IsShow()) {
        const bool boss = displayLevel_ > 0 && displayLevel_ % LevelGenerator::kBossEvery == 0;
        if (!boostTried_ && boss && VideoReady() && Tap(e_, boost->btnDamage.Get())) {
          boostTried_ = true;
          boostFrame_ = phaseFrames_;
          return;
        }
        if (boostTried_ && phaseFrames_ - boostFrame_ < 90) return;
        if (Tap(e_, boost->btnClose.Get())) return;
      }
      // The splash may still cover the lobby: tap again every half second until the level runs.
      auto* lobby = e_.FindObjectOfType<UiMainLobby>();
      if (phaseFrames_ % 30 == 1 && lobby && Tap(e_, lobby->btnHide.Get())) return;
      // No play button took the taps: what the button does.
      if (phaseFrames_ > 60 * 12 && gm) {
        ++fallbacks_;
        gm->StartCurrentLevel();
      }
      if (phaseFrames_ > kMaxLobbyFrames) Stuck("the level did not start");
      return;
    }
    case Phase::Running: {
      PlayerController* pc = PlayerController::Ins();
      if (CurrentState() == GameState::END_GAME) {
        Release();
        LevelManager* lm = gm ? gm->CurrentLevelManager() : nullptr;
        won_ = lm && lm->Result() == LevelResult::Win;
        CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
        crowd_ = cm ? cm->countNow : 0;
        power_ = cm ? cm->powerNow : 0;
        kills_ = cm ? cm->numKill : 0;
        endTime_ = e_.time().time();
        phase_ = Phase::Result;
        phaseFrames_ = 0;
        tapped_ = false;
        videoTried_ = false;
        return;
      }
      if (phaseFrames_ > kMaxLevelFrames) {
        Stuck("the level did not end");
        return;
      }
      if (!pc || !pc->characterEvent || pc->characterEvent->isGameOver) {
        Release();
        return;
      }
      // The level's content stays while the level runs: look for it only when it went.
      LevelContent* content = content_.Get();
      if (!content || !content->gameObject()->activeInHierarchy() || content->gameObject()->pendingDestroy()) {
        content = e_.FindObjectOfType<LevelContent>();
        content_ = engine::Ref<LevelContent>(content);
      }
      if (content && !careless_) Steer(*pc, *content);
      return;
    }
    case Phase::Result: {
      // The next level is loading: the screen has done its work, whichever way it was paid.
      if (gm && (gm->IsLevelLoading() || !gm->CurrentLevelManager())) {
        phase_ = Phase::Leaving;
        phaseFrames_ = 0;
        return;
      }
      // The result screen's buttons appear after their opening animation.
      if (phaseFrames_ < 45) return;
      if (!tapped_) {
        if (won_) {
          auto* win = e_.FindObjectOfType<UiWin>();
          if (win && !videoTried_ && VideoReady() && ButtonReady(win->btnX3Coin.Get())) {
            // The needle sweeps about once a second: wait for x5 (give up after four seconds).
            const bool best = win->forceBar && win->forceBar->GetValue() == 5;
            if (best && Tap(e_, win->btnX3Coin.Get())) {
              videoTried_ = true;
              videoFrame_ = phaseFrames_;
              return;
            }
            if (phaseFrames_ < 45 + 240) return;
          }
          // After a video: collect only when it paid nothing (closed early, failed to show).
          if (videoTried_ && (phaseFrames_ - videoFrame_ < 90 || (win && win->paid()))) return;
          if (win) tapped_ = Tap(e_, win->btnCollectGold.Get());
        } else if (auto* lose = e_.FindObjectOfType<UiLose>()) {
          // Lost this level twice in a row: a video skips it, while the offer lasts.
          if (!videoTried_ && lossesHere_ >= 2 && VideoReady() && Tap(e_, lose->btnSkipLevel.Get())) {
            videoTried_ = true;
            videoFrame_ = phaseFrames_;
            return;
          }
          if (videoTried_ && phaseFrames_ - videoFrame_ < 90) return;
          tapped_ = Tap(e_, lose->btnRetry.Get());
        }
        if (tapped_) return;
      }
      auto* win = e_.FindObjectOfType<UiWin>();
      if (phaseFrames_ > 600 && gm && !(win && win->paid())) {
        // No screen took the tap: do what the result screens do.
        ++fallbacks_;
        if (won_ && gm->GetProfile()) gm->GetProfile()->AddGold(GateRule::WinPayout({crowd_, power_}), "end_game");
        gm->LoadLevel();
        phase_ = Phase::Leaving;
        phaseFrames_ = 0;
      }
      if (phaseFrames_ > kMaxLevelFrames) Stuck("the result screen did not close");
      return;
    }
    case Phase::Leaving: {
      if (!gm || gm->IsLevelLoading() || !gm->CurrentLevelManager() || CurrentState() != GameState::LOBBY) {
        if (phaseFrames_ > kMaxLobbyFrames) Stuck("the next level did not reach the lobby");
        return;
      }
      int coins = gm->GetProfile() ? gm->GetProfile()->GetGold() : 0;
      std::string line = fmt::format("level={} result={} crowd={} power={} coins={} seconds={:.2f} kills={}", displayLevel_, won_ ? "win" : "lose",
                                     crowd_, power_, coins, endTime_ - startTime_, kills_);
      if (const engine::LocalAdNetwork* net = e_.Service<engine::LocalAdNetwork>()) {
        const engine::AdFormatKind kinds[4] = {engine::AdFormatKind::Interstitial, engine::AdFormatKind::Rewarded, engine::AdFormatKind::AppOpen,
                                               engine::AdFormatKind::Banner};
        int now[4];
        for (int i = 0; i < 4; ++i) now[i] = net->shown(kinds[i]);
        line += fmt::format(" ads=inter{},video{},open{},banner{}", now[0] - adsSeen_[0], now[1] - adsSeen_[1], now[2] - adsSeen_[2],
                            now[3] - adsSeen_[3]);
        std::copy(now, now + 4, adsSeen_);
      }
      lines_.push_back(std::move(line));
      lossesHere_ = won_ || displayLevel_ != lastLevel_ ? (won_ ? 0 : 1) : lossesHere_ + 1;
      lastLevel_ = displayLevel_;
      phase_ = Phase::WaitLobby;
      phaseFrames_ = 0;
      return;
    }
  }
}

void AutoplayBot::Steer(PlayerController& pc, const LevelContent& content) {
  CharacterMovement* mv = pc.characterMovement.Get();
  if (!mv || !content.objects.path) return;
  const engine::SplinePath& path = *content.objects.path;
  // The crowd root rides the path: its follower knows where it is without a search.
  engine::PathFollower* follower = pc.pathFollower.Get();
  distance_ = follower && follower->path() == &path ? follower->distanceTravelled : RoadAim::Project(path, distance_, pc.transform()->position());
  float current = LevelBuilder::Sideways(path, distance_, mv->transform()->position());
  float target = aim_.Target(pc, content, distance_, current);
  if (reflexes_.steerNoise > 0.0f) {
    if (steerFrames_ % 20 == 0) aimMiss_ = aimNoise_.Range(-reflexes_.steerNoise, reflexes_.steerNoise);
    target += aimMiss_;
  }
  if (reflexes_.reactionFrames > 0) {
    // What it saw a few frames ago, or where it is until it has seen that far back.
    seen_[steerFrames_ % (kMaxReaction + 1)] = target;
    target = steerFrames_ >= reflexes_.reactionFrames ? seen_[(steerFrames_ - reflexes_.reactionFrames) % (kMaxReaction + 1)] : current;
  }
  ++steerFrames_;
  // In the arena a player stands and shoots: the crowd stops while no finger is down, so the
  // finger comes down only to face another enemy. Held, the crowd would run on past the enemies
  // and leave them behind it, where no bullet flies.
  if (CharacterManager* cm = pc.characterManager.Get(); cm && cm->isGoDoneEndgame && std::fabs(target - current) < 0.01f) {
    Release();
    return;
  }

  // How a step of the steering object's local y shows on the road's sideways axis.
  engine::Transform* parent = mv->transform()->parent();
  engine::Vector3 axisY = (parent ? parent->rotation() : engine::Quaternion(1, 0, 0, 0)) * engine::Vector3(0, 1, 0);
  engine::Vector3 right = LevelBuilder::RoadRotation(path, distance_) * engine::Vector3(1, 0, 0);
  float s = glm::dot(axisY, right);
  if (std::fabs(s) < 0.3f) return;
  float wantY = mv->transform()->localPosition().y + (target - current) / s;
  if (hands_ == Hands::Keys) return SteerByKeys(*mv, (target - current) / s);
  // MoveTouch.y moves by -dx * speedTouchLeftRight for a finger move of dx pixels.
  float k = std::max(mv->speedTouchLeftRight, 1e-6f);
  float dx = std::clamp((mv->MoveTouch.y - wantY) / k, -60.0f, 60.0f);
  const float w = static_cast<float>(e_.screen().width), h = static_cast<float>(e_.screen().height);
  if (!fingerDown_) {
    finger_ = {w * 0.5f, h * 0.3f};
    e_.input().SetPointer(finger_, true);
    fingerDown_ = true;
    return;
  }
  // The crowd only follows while the finger moves: keep it moving until the crowd is there.
  if (std::fabs(target - current) < 0.004f && std::fabs(dx) < 0.5f) return;
  if (std::fabs(dx) < 1.0f) dx = (wiggle_ = !wiggle_) ? 1.0f : -1.0f;
  if (finger_.x + dx < 5.0f || finger_.x + dx > w - 5.0f) {
    // Out of room on the glass: lift and put the finger down in the middle again.
    Release();
    return;
  }
  finger_.x += dx;
  e_.input().SetPointer(finger_, true);
}

uint64_t AutoplayBot::StateHash(engine::Engine& e) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  auto mixf = [&mix](float f) { mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(static_cast<double>(f) * 1e5)))); };
  if (GameManager* gm = GameManager::Instance()) {
    if (DataLevel* r = gm->GetDataLevel()) {
      mix(static_cast<uint64_t>(r->level));
      mix(static_cast<uint64_t>(r->displayLevel));
    }
    if (gm->GetProfile()) mix(static_cast<uint64_t>(gm->GetProfile()->GetGold()));
    mix(static_cast<uint64_t>(CurrentState()));
  }
  if (PlayerController* pc = PlayerController::Ins()) {
    if (CharacterManager* cm = pc->characterManager.Get()) {
      mix(static_cast<uint64_t>(cm->countNow));
      mix(static_cast<uint64_t>(cm->powerNow));
    }
    engine::Vector3 p = pc->transform()->position();
    mixf(p.x), mixf(p.y), mixf(p.z);
  }
  std::vector<MonsterManager*> monsters;
  e.FindObjectsOfType(monsters);
  for (auto* m : monsters) {
    engine::Vector3 p = m->transform()->position();
    mixf(p.x), mixf(p.y), mixf(p.z);
  }
  return h;
}
