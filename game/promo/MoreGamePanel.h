#pragma once
// The more-games panel: cards of other games from the promotion server, dealt at random from
// those not installed (and never this game itself). On opening it deals from the document it
// holds; with none it asks the server (when one is set and the network is up) and keeps a
// valid 2xx answer in the store ("TolvarPromoJsonCache"); failing that it deals from the kept
// answer or the built-in default. While open it deals again every timeToLoadPromo seconds of
// real time (no dealing again when that is 0 or less; never more often than every 5 s).
// Cards left without a game are hidden. A new document deletes the cached files of the games
// it no longer names.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/TimerHandle.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/PromotionConfig.h"
#include "game/screens/UICanvas.h"
#include "game/services/ServiceSettings.h"

namespace engine::ui {
class Button;
}

class MoreGamePanel : public UICanvas {
 public:
  static constexpr const char* TolvarPromoJsonCacheKey = ServiceSettings::kPromoCacheKey;
  static constexpr float kMinDealSeconds = 5.0f;

  std::vector<engine::Ref<AppInfoItem>> listGames;
  std::optional<PromotionDocument> data;
  std::string PromoteDefault;
  TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
  float timeToLoadPromo = 30.0f;
  engine::Ref<engine::ui::Button> btnClose;

  void Start() override;
  void Show(bool isShown, bool isHideMain) override;
  void HandleData();
  void OnLoadAdData(const std::string& json);
  void OnClickBack() {}
  // Deletes the cached pictures and videos of games the document no longer names.
  void RemoveStaleCache();

 private:
  void Begin();
  std::string OwnPackage() const;
  engine::HttpRequest request_;
  engine::TimerHandle timer_;
  engine::Random random_{1};
  bool seeded_ = false, started_ = false;
};
