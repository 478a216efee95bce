#pragma once
// One card of the more-games panel: the game's name, description and picture or video, and
// the button that opens its store link. Pictures are kept in AppPromotion/Image under the
// data folder as "<package>_<id>", videos in AppPromotion/Video as "<package>.mp4", each with
// its version in the store ("TolvarPromoVersion_<package>"): a cached file of the game's
// current version is shown without downloading; a cached file that does not load is deleted
// and downloaded again.
//
// Dealing the card another game cancels what it was loading: an answer for the game before
// is dropped, never shown.
//
// A picture is decoded within the card's budget: one of more pixels than kPictureOversize
// times the picture's rectangle each way is refused from its header (the card stays without
// media), and what is kept is scaled down to the pixels the rectangle covers on the screen.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "game/promo/PromotionConfig.h"

namespace engine {
class GameObject;
class VideoPlayer;
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

enum class TypeMoreGamePanel { SceneMainHome = 0, SceneChoose = 1, Pause_SceneLevel = 2, EndGame_SceneLevel = 3, Reborn_SceneLevel = 4 };

class AppInfoItem : public engine::Behaviour {
 public:
  enum class State { None = 0, Loading = 1, Playing = 2 };
  static constexpr size_t kMaxImageBytes = 4 * 1024 * 1024;
  static constexpr size_t kMaxVideoBytes = 30 * 1024 * 1024;
  static constexpr int kPictureOversize = 4;
  static constexpr const char* kImageFolder = "AppPromotion/Image";
  static constexpr const char* kVideoFolder = "AppPromotion/Video";

  engine::Ref<engine::GameObject> gAds;
  engine::Ref<engine::ui::RawImage> Icon;
  engine::Ref<engine::ui::Text> Name, Des;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  PromotionConfig config;
  TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
  State nowState = State::None;
  // The package the campaign link names as its source (the service settings' ownPackage).
  std::string ownPackage = "com.casual.vorpa.trampler";

  void OnEnable() override;
  void OnDestroy() override;
  void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type);
  void LoadData();
  void OnOpenButtonClick();
  void OnVideoReady(engine::VideoPlayer* player);
  // Stops loading and forgets the game (a card left undealt).
  void Clear();

  // `url` with the campaign parameters c, af_adset and af_ad added to its query (a query is
  // started when it has none), before any fragment, each value percent-encoded.
  static std::string BuildOpenLink(const std::string& url, const std::string& source, const std::string& adset, const std::string& ad);
  static const char* TypeName(TypeMoreGamePanel type);
  static std::string ImageFileName(const PromotionConfig& c) { return c.PackageName + "_" + std::to_string(c.Id); }
  static std::string VideoFileName(const PromotionConfig& c) { return c.PackageName + ".mp4"; }
  static std::string VersionKey(const PromotionConfig& c) { return "TolvarPromoVersion_" + c.PackageName; }
  // What a picture for this card may cost (see above); the default budget without an Icon.
  engine::Image::Budget PictureBudget();

 private:
  void LoadImage();
  void LoadVideo();
  bool ShowImageBytes(const std::string& bytes, std::string& why);
  engine::HttpRequest request_;
  int generation_ = 0;
};
