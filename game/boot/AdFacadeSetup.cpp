/*
 * Creates the ad facade and, when the engine holds an ad network, puts a mediation adapter on the
 * same object and ties the two together. The network and the account's units must be provided to
 * the engine before Build, which looks them up once.
 */
#include "game/boot/AdFacadeSetup.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsRevenueAds.h"

using engine::Ref;

AdManager* AdFacadeSetup::Build(engine::Engine& e) {
  engine::GameObject* adsGo = e.CreateGameObject("AdManager");
  auto* ads = adsGo->AddComponent<AdManager>();
  // With a network provided the facade has its adapter; without one nothing ever loads.
  if (auto network = e.SharedService<engine::LocalAdNetwork>()) {
    auto* max = adsGo->AddComponent<MaxMediationController>();
    max->adsManager = Ref<AdManager>(ads);
    max->sdk = std::move(network);
    if (const AdUnits* units = e.Service<AdUnits>()) max->units = *units;
    max->TypeAdsUse = max->units.typeAdsUse;
    // The facade is held by Ref and looked up at each impression, so revenue that arrives once it
    // is gone is dropped, both for the facade's total and for analytics.
    max->revenueSink = [ref = Ref<AdManager>(ads)](const ImpressionData& d, AdFormat kind) {
      AdManager* a = ref.Get();
      if (!a) return;
      a->RecordRevenue(d.Revenue);
      AnalyticsRevenueAds::SendEvent(a->engine(), d, kind);
    };
    max->attributionSink = [](const std::string& event) { Analytics::LogAttribution(event); };
    max->attributionDeviceId = [&e] {
      const engine::LocalAnalytics* analytics = e.Service<engine::LocalAnalytics>();
      return analytics ? analytics->installId() : std::string();
    };
    // With no manager or no state machine the show is allowed; otherwise only LOBBY passes.
    max->coldStartShowAllowed = [] {
      GameManager* gm = GameManager::Instance();
      GameFSM* fsm = gm ? gm->GameStateController() : nullptr;
      return !fsm || fsm->CurrentGameState == GameState::LOBBY;
    };
    ads->MaxMediation = Ref<MaxMediationController>(max);
  }
  return ads;
}
