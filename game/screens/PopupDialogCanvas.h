#pragma once
// The message dialog: a short text ("No Video!", "Not Enough Key") or, for "No Internet!",
// the picture group that tells the network is down. Messages are the string tables' keys. Created from "Popup/PopupDialogCanvas"
// on first use and kept across scene changes.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ads/RewardAdStatus.h"
#include "game/kit/Singleton.h"

namespace engine {
namespace ui {
class Button;
}
namespace ui {
class Text;
}
}  // namespace engine

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"Popup/PopupDialogCanvas", true};
  static PopupDialogCanvas* Instance(engine::Engine& e) { return Singleton<PopupDialogCanvas>::Instance(e); }

  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Ref<engine::GameObject> objNoInternet;
  engine::Ref<engine::GameObject> objText;

  static constexpr const char* kNoVideo = "dialog.no_video";
  static constexpr const char* kNoInternet = "dialog.no_internet";

  void Awake() override;
  // `key`: the message's key in the string tables.
  void Show(std::string_view key);
  // What a rewarded video that did not play tells the player ("No Video!", "No Internet!");
  // nothing for a video that plays.
  static void ShowAdStatus(engine::Engine& e, RewardAdStatus status);
  void Hide();
  bool IsShow() const { return isShow; }

 private:
  bool isShow = false;
};
