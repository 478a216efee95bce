// Stored counters at the top of the int range (years of play, an edited save): every step
// that raises one stops at the limit instead of wrapping (or tripping the sanitiser).
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/kit/Helper.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/PopupRewardEndGame.h"
#include "game/rewards/UiGachapon.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

class StoredCountersTest : public GameFixture {
 protected:
  // Searches on each call because every case builds its own world, and a pointer kept from an
  // earlier case would be dead.
  UIUpgrade* Upgrade() { return world->FindObjectOfType<UIUpgrade>(true); }
};

TEST_F(StoredCountersTest, StopAtTheLimitInsteadOfWrapping) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // set to INT_MAX before the step
    std::function<void()> step;
  };
  const Case cases[] = {
      {"a power upgrade", {"POWER_MONSTER"}, [this] { Upgrade()->OnRewardPower(); }},
      {"a count upgrade", {"MONSTER_COUNT", "MISSON3"}, [this] { Upgrade()->OnRewardCount(); }},
      {"a free wheel spin",
       {"NumberWatchVideoSpin", "MISSON1"},
       [this] {
         gm()->GetUiController()->OpenLuckyWheel();
         auto* w = dynamic_cast<LuckyWheel*>(gm()->GetUiController()->LuckeyWheel.Get());
         // A failed ASSERT returns from this lambda only, so the key checks after the step still
         // run.
         ASSERT_NE(w, nullptr);
         w->OnClickBtnFreeSpin();
         StepSeconds(4.0);
       }},
      {"a gachapon roll",
       {"MISSON2"},
       [this] {
         gm()->GetUiController()->OpenShopCharacter();
         auto* g = world->FindObjectOfType<UiGachapon>(true);
         ASSERT_NE(g, nullptr);
         g->OnClickBtnGacha();
         // Pays in the price first, so that the second roll can be bought with gold.
         gm()->GetProfile()->AddGold(UiGachapon::GOLD_PRICE, "");
         g->OnClickBtnGachaByGold();
       }},
      {"the next end-of-level reward",
       {"CurrentRewardEndGame"},
       [this] {
         auto* p = dynamic_cast<PopupRewardEndGame*>(gm()->GetUiController()->PopupRewardEndGame.Get());
         ASSERT_NE(p, nullptr);
         p->SetupNextReward();
       }},
      {"a video toward a shop item",
       {"DataNumberWatchVideoHAT3"},
       [] {
         // HAT and the leading 3 select the counter named in this case's key,
         // DataNumberWatchVideoHAT3.
         ItemSkinShop::OnRewardedVideo(TypeEquipment::HAT, DataShop{3, 0, 5, 0, 0}, {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<engine::Engine>(5);
    auto saved = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*saved, 5);
    // Written after SaveAtNormalLevel so that nothing it stores can replace the limits.
    for (const auto& key : c.keys) saved->SetInt(key, INT_MAX);
    saved->SetString("TimeLoginUIMission", DateTime::Now().ToString());  // today's missions: no reset
    Boot(saved);
    ASSERT_TRUE(StepUntilLevel());
    StepSeconds(6.0);  // past the splash
    c.step();
    for (const auto& key : c.keys) {
      const int v = store->GetInt(key);
      // One step past INT_MAX would wrap to -2147483648, so a positive value rules out wrapping.
      EXPECT_GT(v, 0) << key << " wrapped to " << v;
      // MONSTER_COUNT need only stay positive, as it may end below INT_MAX; the other keys must
      // still hold exactly the limit.
      if (key != "MONSTER_COUNT") {
        EXPECT_EQ(v, INT_MAX) << key;
      }
    }
  }
}

}  // namespace
}  // namespace hdtest
