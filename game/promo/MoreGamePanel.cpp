/*
 * Deals random games from a promotion document to the panel's cards, and deals again at an
 * interval while the panel is shown. Showing it runs Begin, which uses the document in memory,
 * else asks the server, else falls back to the text kept in the settings store. New text passes
 * through OnLoadAdData, which parses it, removes stale media files and deals. Hiding cancels the
 * request and the timer but keeps the document, so the next showing can deal at once.
 */
#include "game/promo/MoreGamePanel.h"

#include <fmt/format.h>
#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Network.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TimerService.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/services/PackageUtils.h"
#include "game/services/ServiceSettings.h"

std::string MoreGamePanel::OwnPackage() const {
  const ServiceSettings* s = engine().Service<ServiceSettings>();
  // Without the service, a default-made ServiceSettings supplies the name, so the default is
  // written in one place.
  return s ? s->promotionOwnPackage : ServiceSettings{}.promotionOwnPackage;
}

void MoreGamePanel::Start() {
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnBackPressed(); });
}

void MoreGamePanel::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShown)
    Begin();
  else {
    request_.Cancel();
    timer_.Dispose();
    // Lets the next showing run Begin again.
    started_ = false;
  }
}

void MoreGamePanel::Begin() {
  // A second Show(true) without a hide between must not start another request and timer.
  if (started_) return;
  started_ = true;
  type = TypeMoreGamePanel::EndGame_SceneLevel;
  // Cards stay hidden until dealt, so no blank ones show while the server is answering.
  for (auto& card : listGames)
    if (AppInfoItem* c = card.Get()) c->gameObject()->SetActive(false);
  engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
  // Reads the kept text when called, not now. The request callback takes a copy of this lambda,
  // since it runs after Begin has returned.
  auto stored = [this, store] { return store ? store->GetString(TolvarPromoJsonCacheKey, PromoteDefault) : PromoteDefault; };
  const ServiceSettings* settings = engine().Service<ServiceSettings>();
  const engine::Network* network = engine().Service<engine::Network>();
  auto* http = engine().Service<engine::HttpClient>();
  if (data) {
    HandleData();
  } else if (settings && !settings->promotionServer.empty() && http && network && network->IsReachable()) {
    const std::string url = fmt::format("{}/api/cross_promotion?PackageName={}&Platform={}", settings->promotionServer,
                                        engine::HttpClient::PercentEncode(OwnPackage()), 0);
    engine::HttpOptions o;
    o.maxBodyBytes = PromotionDocument::kMaxBytes;
    o.totalTimeout = 10;
    request_ = http->Get(
        url, o,
        [this, stored](const engine::HttpResult& r) {
          std::vector<std::string> warnings;
          // This parse only decides whether the text is worth keeping; OnLoadAdData parses it
          // again to fill data.
          std::string why = r.error;
          // Only a document that reads is kept: an error page or a cut answer never replaces it.
          if (r.ok && PromotionDocument::Parse(r.body, OwnPackage(), warnings, why)) {
            if (auto* s = engine().Service<engine::SettingsStore>()) {
              s->SetString(TolvarPromoJsonCacheKey, r.body);
              s->Save();
            }
            OnLoadAdData(r.body);
          } else {
            engine::Log::Warning("Promotion server: " + why + "; the kept games are shown");
            OnLoadAdData(stored());
          }
        },
        this);
  } else {
    OnLoadAdData(stored());
  }
  // Zero or less turns dealing again off, and a shorter interval than kMinDealSeconds is raised to
  // it. The timer counts real time, not game time.
  if (timeToLoadPromo > 0)
    timer_ = engine().GetSystem<engine::TimerService>().Interval(
        std::max(timeToLoadPromo, kMinDealSeconds),
        [this] {
          if (gameObject()->activeInHierarchy()) HandleData();
        },
        engine::TimeKind::Real, this);
}

void MoreGamePanel::OnLoadAdData(const std::string& json) {
  if (json.empty()) return;
  std::vector<std::string> warnings;
  std::string why;
  auto doc = PromotionDocument::Parse(json, OwnPackage(), warnings, why);
  for (const std::string& w : warnings) engine::Log::Warning(w);
  // The document in memory, if there is one, stays in use when the new text does not parse.
  if (!doc) {
    engine::Log::Error("Promotion document not read: " + why);
    return;
  }
  data = std::move(doc);
  // Runs before dealing, so old files are cleared before the cards look for theirs or start
  // writing new ones.
  RemoveStaleCache();
  HandleData();
}

// Keeps the picture and video names of the listed games and deletes the rest of both folders. If
// package "a" goes from Id 3 to Id 4, "a_3" is removed while "a.mp4" stays. The names must come
// from the same functions AppInfoItem saves under, or good files would be deleted.
void MoreGamePanel::RemoveStaleCache() {
  engine::Files* files = engine().Service<engine::Files>();
  if (!files || !data) return;
  std::set<std::string> keep;
  for (const PromotionConfig& g : data->App) {
    keep.insert(AppInfoItem::ImageFileName(g));
    keep.insert(AppInfoItem::VideoFileName(g));
  }
  for (const char* folder : {AppInfoItem::kImageFolder, AppInfoItem::kVideoFolder})
    for (const std::string& name : files->List(folder))
      if (!keep.count(name))
        if (auto path = files->SafeChild(folder, name)) files->Delete(*path);
}

void MoreGamePanel::HandleData() {
  if (!data || data->App.empty()) return;
  // Seeded once, so later deals continue the sequence instead of repeating the first one.
  if (!seeded_) {
    random_ = engine::Random(engine().seed() * 0x9E3779B97F4A7C15ull + 0x9A4E1);
    seeded_ = true;
  }
  // A copy, because games are taken out below while data->App must stay whole for the next deal.
  std::vector<PromotionConfig> games = data->App;
  const std::string own = OwnPackage();
  // Runs from the back so that erasing does not shift entries still to be checked: a size of 3
  // visits 2, 1, 0, and an empty list ends at once without wrapping below zero.
  for (size_t i = games.size(); i-- > 0;)
    if (games[i].PackageName == own || PackageUtils::CheckInstalled(engine(), games[i].PackageName))
      games.erase(games.begin() + static_cast<long>(i));
  for (auto& ref : listGames) {
    AppInfoItem* card = ref.Get();
    if (!card) continue;
    // With fewer games than cards, the spare cards are emptied and hidden.
    if (games.empty()) {
      card->Clear();
      card->gameObject()->SetActive(false);
      continue;
    }
    const size_t pick = static_cast<size_t>(random_.Range(0, static_cast<int>(games.size())));
    PromotionConfig game = games[pick];
    // Removing the picked entry keeps it from going to two cards in the same deal.
    games.erase(games.begin() + static_cast<long>(pick));
    card->ownPackage = own;
    card->LoadInfo(game, type);  // loads now when shown, else when it is shown below
    card->gameObject()->SetActive(true);
  }
}
