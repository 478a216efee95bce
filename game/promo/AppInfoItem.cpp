/*
 * Fills a promotion card with a game's texts and its picture or video, and opens the game's link
 * with campaign parameters. LoadInfo resets the card and loads at once if it is active in the
 * hierarchy; otherwise OnEnable loads later. LoadData picks the picture or the video path, and
 * both prefer a file on disk whose stored version matches. nowState keeps a second load from
 * starting, and generation_ lets a late callback notice that the card was reset in the meantime.
 */
#include "game/promo/AppInfoItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/services/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void Debug(std::string_view s) { engine::Log::Debug(s); }

// The caller gives the cap because the media differ in size: 4 * 1024 * 1024 bytes for a picture,
// 30 * 1024 * 1024 for a video.
engine::HttpOptions MediaOptions(size_t cap) {
  engine::HttpOptions o;
  o.maxBodyBytes = cap;
  o.totalTimeout = 30;
  o.redirects = engine::RedirectPolicy::AnyHttpHost;  // media live on other hosts; still http(s) only
  return o;
}

}  // namespace

// These strings go into the link as the af_adset value, so changing one changes what the campaign
// data is grouped by.
const char* AppInfoItem::TypeName(TypeMoreGamePanel type) {
  switch (type) {
    case TypeMoreGamePanel::SceneMainHome: return "SceneMainHome";
    case TypeMoreGamePanel::SceneChoose: return "SceneChoose";
    case TypeMoreGamePanel::Pause_SceneLevel: return "Pause_SceneLevel";
    case TypeMoreGamePanel::EndGame_SceneLevel: return "EndGame_SceneLevel";
    case TypeMoreGamePanel::Reborn_SceneLevel: return "Reborn_SceneLevel";
  }
  // Reached when the value is none of the named ones, for example after a cast; it then counts as
  // the end-of-game panel, the member's default too.
  return "EndGame_SceneLevel";
}

// For example, "page?id=7#top" becomes "page?id=7&c=...&af_adset=...&af_ad=...#top", and "page"
// becomes "page?c=...".
std::string AppInfoItem::BuildOpenLink(const std::string& url, const std::string& source, const std::string& adset, const std::string& ad) {
  const size_t hash = url.find('#');
  // Without a '#', hash is npos and substr takes the whole string. Splitting first also keeps a
  // '?' inside the fragment from being taken for a query.
  std::string base = url.substr(0, hash), fragment = hash == std::string::npos ? "" : url.substr(hash);
  const std::string params = fmt::format("c={}&af_adset={}&af_ad={}", engine::HttpClient::PercentEncode(source),
                                         engine::HttpClient::PercentEncode(adset), engine::HttpClient::PercentEncode(ad));
  base += base.find('?') == std::string::npos ? "?" : "&";
  return base + params + fragment;
}

// Serves a card that was dealt while hidden. An empty package name means nothing was dealt yet,
// and a card already loading or playing is turned away in LoadData.
void AppInfoItem::OnEnable() {
  if (!config.PackageName.empty()) LoadData();
}

// The callbacks hold a bare pointer to this card, so a pending request must not outlive it.
void AppInfoItem::OnDestroy() { request_.Cancel(); }

void AppInfoItem::Clear() {
  request_.Cancel();
  // Cancel covers the HTTP request but not the player's prepareCompleted listener; the new number
  // makes that listener drop out too.
  ++generation_;
  config = {};
  nowState = State::None;
  // Drops the old picture, so the next game's name never stands beside the previous game's image.
  if (auto* i = Icon.Get()) i->texture.reset();
  if (auto* v = videoPlayer.Get()) v->Stop();
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type) {
  // Must come before config is set, since Clear empties it. It also puts nowState back to None,
  // without which LoadData would refuse the new game.
  Clear();
  config = info;
  typeMoreGamePanel = type;
  if (auto* t = Name.Get()) t->SetText(info.Name);
  if (auto* t = Des.Get()) t->SetText(info.Description);
  if (gameObject()->activeInHierarchy()) LoadData();
}

void AppInfoItem::LoadData() {
  Debug(fmt::format("nowState {}", static_cast<int>(nowState)));
  // Both Loading and Playing stop here. A failed download sets None again, so the next OnEnable
  // makes another try.
  if (nowState != State::None) {
    Debug(fmt::format("Already loading. | {} | {}", gameObject()->name(), config.PackageName));
    return;
  }
  if (config.Creative.empty()) {
    Debug("URL is nothing.");
    return;
  }
  if (config.Type == CreativeType::Image) LoadImage();
  else if (config.Type == CreativeType::Video) LoadVideo();
}

engine::Image::Budget AppInfoItem::PictureBudget() {
  engine::Image::Budget budget;
  engine::ui::RawImage* icon = Icon.Get();
  engine::ui::RectTransform* rt = icon ? icon->rectTransform() : nullptr;
  if (!rt) return budget;
  const engine::ui::Rect r = rt->rect();
  // A rectangle without size, such as one not laid out yet, gets the default budget instead of one
  // that would allow no pixels.
  if (r.width < 1 || r.height < 1) return budget;
  // The allowance is in canvas units, the same on every screen; the fit is this screen's pixels.
  budget.maxPixels = static_cast<int64_t>(std::ceil(r.width * kPictureOversize)) * static_cast<int64_t>(std::ceil(r.height * kPictureOversize));
  // For a rectangle of 200 by 100 and a scale factor of 1.5, the limit is 800 * 400 = 320000
  // pixels and the fit is 300 by 150.
  const float scale = icon->canvas() ? icon->canvas()->scaleFactor() : 1.0f;
  budget.fitWidth = std::max(1, static_cast<int>(std::ceil(r.width * scale)));
  budget.fitHeight = std::max(1, static_cast<int>(std::ceil(r.height * scale)));
  return budget;
}

// Used for cached and downloaded bytes alike. On failure the texture and nowState stay as they
// were and why holds the reason, so the caller decides what comes next.
bool AppInfoItem::ShowImageBytes(const std::string& bytes, std::string& why) {
  auto image = engine::Image::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, PictureBudget(), &why);
  if (!image) return false;
  if (auto* i = Icon.Get()) i->texture = std::make_shared<engine::Texture>(std::move(*image));
  nowState = State::Playing;
  return true;
}

void AppInfoItem::LoadImage() {
  engine::Files* files = engine().Service<engine::Files>();
  engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
  // Without a path the cache is skipped for both reading and writing, and the picture is still
  // downloaded.
  auto path = files ? files->SafeChild(kImageFolder, ImageFileName(config)) : std::nullopt;
  nowState = State::Loading;
  std::string why;
  if (path && store && files->Exists(*path) && store->GetInt(VersionKey(config), 0) == config.Version) {
    Debug(fmt::format("cache exist Version {}", config.Version));
    std::string bytes;
    if (files->ReadAllBytes(*path, kMaxImageBytes, bytes, why) && ShowImageBytes(bytes, why)) {
      Debug("use file from cache");
      return;
    }
    // A cached file that does not load is never trusted again: fetch it anew.
    Debug("cache load error.\n" + why);
    files->Delete(*path);
    // The version goes together with the file, so that it does not vouch for a file that is gone.
    store->DeleteKey(VersionKey(config));
  }
  auto* http = engine().Service<engine::HttpClient>();
  if (!http) {
    nowState = State::None;
    return;
  }
  Debug("load new file " + config.Creative);
  const int generation = generation_;
  request_ = http->Get(config.Creative, MediaOptions(kMaxImageBytes), [this, generation, path](const engine::HttpResult& r) {
    if (generation != generation_) return;  // dealt another game meanwhile
    std::string why = r.error;
    // Decoding comes before writing, so bytes that do not make a picture never reach the disk.
    if (!r.ok || !ShowImageBytes(r.body, why)) {
      Debug("File load error.\n" + why);
      nowState = State::None;
      return;
    }
    Debug("use file from url");
    engine::Files* files = engine().Service<engine::Files>();
    engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
    // The picture is already on the card by now; failing to keep it only means downloading it
    // again another time.
    if (!files || !path || !store) return;
    if (!files->CreateDirectory(kImageFolder) || !files->WriteAllBytes(*path, r.body, why)) {
      Debug("File write error " + why);
      return;
    }
    // Stored after the file is written: a failed write returns above, and the new version is not
    // recorded for it.
    store->SetInt(VersionKey(config), config.Version);
    store->Save();
  }, this);
}

void AppInfoItem::LoadVideo() {
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  engine::Files* files = engine().Service<engine::Files>();
  engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
  auto path = files ? files->SafeChild(kVideoFolder, VideoFileName(config)) : std::nullopt;
  nowState = State::Loading;
  // Set before SetUrl, as a cached video is given to the player as a path inside this folder.
  if (files) player->allowedFolder = files->root() / kVideoFolder;
  const bool cached = path && store && files->Exists(*path) && store->GetInt(VersionKey(config), 0) == config.Version;
  if (cached) {
    Debug(fmt::format("cache exist Version {}", config.Version));
    Debug("use file from cache");
    player->SetUrl(path->string());
  } else {
    Debug("load new file " + config.Creative);
    if (!player->SetUrl(config.Creative)) {
      Debug("File load error.\nrefused address");
      nowState = State::None;
      return;
    }
  }
  const int generation = generation_;
  // The player is reused from game to game; without this, listeners of earlier games would pile
  // up.
  player->prepareCompleted.RemoveAllListeners();
  player->prepareCompleted.AddListener([this, generation, cached, path](engine::VideoPlayer* p) {
    if (generation != generation_) return;
    OnVideoReady(p);
    // Streamed first; kept for next time only once it played.
    auto* http = engine().Service<engine::HttpClient>();
    if (cached || !http || !path) return;
    // A second transfer, apart from the playback, that fills the cache. Its failure leaves
    // nowState alone because the video is already playing, and keeping it in request_ lets Clear
    // cancel it.
    request_ = http->Get(config.Creative, MediaOptions(kMaxVideoBytes), [this, generation, path](const engine::HttpResult& r) {
      if (generation != generation_ || !r.ok) return;
      engine::Files* files = engine().Service<engine::Files>();
      engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
      std::string why;
      if (!files || !store || !files->CreateDirectory(kVideoFolder) || !files->WriteAllBytes(*path, r.body, why)) {
        Debug("File write error " + why);
        return;
      }
      store->SetInt(VersionKey(config), config.Version);
      store->Save();
    }, this);
  });
  // Called last, so the listener is in place before preparation can complete.
  player->Prepare();
}

void AppInfoItem::OnVideoReady(engine::VideoPlayer* player) {
  Debug("OnVideoReady");
  if (auto* i = Icon.Get()) i->texture = player->texture();
  player->Play();
  Debug("PlayVideo");
  nowState = State::Playing;
}

void AppInfoItem::OnOpenButtonClick() {
  // The panel's name goes in as the ad set and the kind of creative as the ad.
  const std::string link = BuildOpenLink(config.Url, ownPackage, TypeName(typeMoreGamePanel), PromotionDocument::TypeName(config.Type));
  auto* opener = engine().Service<engine::UrlOpener>();
  std::string launch, why = "no URL opener";
  // Open runs only if Check accepts the link. The starting text of why covers the case where there
  // is no opener to fill it in.
  if (!opener || !opener->Check(link, launch, why) || !opener->Open(link))
    Debug(why + " không có package name làm ơn điền vào");
}
