/*
 * Builds the win screen once: a dark full-screen panel, the prize texts, a multiplier bar, two
 * buttons, a star and the end-of-level track. Each widget that must change later is stored in a
 * field of the UiWin component, and the finished screen is stored in the UiController. Fixed
 * captions are taken by key, while texts that vary start with a placeholder or empty. No payout or
 * animation is started here.
 */
#include "game/screens/WinLayout.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/screens/ForceBar.h"
#include "game/screens/UiController.h"
#include "game/screens/UiWin.h"

using engine::Color;
using engine::Ref;

// Positions are centre points relative to the parent, followed by the size, so the segments and
// the needle move with the bar while the rest hangs on the screen's root.
void WinLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* win = UiScreen::Add<UiWin>(e, canvas, "UiWin", Color(0, 0, 0, 0.7f));
  engine::Transform* root = win->transform();
  UiBuild::Label(e, root, {0, 640}, {900, 160}, UiBuild::Key("win.title"), 90);
  win->txtCoinBonus = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 100}, {600, 120}, "+0", 80));
  // The multiplier bar over the video button: five segments and a needle sweeping over them.
  engine::ui::RectTransform* bar = UiBuild::Rect(e, root, {0, -20}, {600, 90}, "ForceBar");
  auto* force = bar->gameObject()->AddComponent<ForceBar>();
  // The colours mirror around the middle segment. There must be one colour and one entry in the
  // ForceBar's values for each turn of the loop below.
  const Color segment[] = {Color::Bytes(70, 150, 230), Color::Bytes(90, 200, 90), Color::Bytes(250, 190, 40), Color::Bytes(90, 200, 90),
                           Color::Bytes(70, 150, 230)};
  for (int k = 0; k < 5; ++k) {
    // Centres run -240, -120, 0, 120, 240. With a width of 116 in a step of 120, each gap is 4
    // units and the row fills the 600-wide bar.
    engine::ui::Image* seg = UiBuild::Image(e, bar->transform(), {-240.0f + 120.0f * static_cast<float>(k), 0}, {116, 80}, segment[k], "Segment");
    // The label is read from the ForceBar's own values, so the printed multiplier follows that
    // table when it is changed.
    UiBuild::Label(e, seg->transform(), {0, 0}, {116, 80}, fmt::format("x{}", force->values[static_cast<size_t>(k)]), 46);
  }
  engine::ui::Image* needle = UiBuild::Image(e, bar->transform(), {-300, 0}, {14, 120}, Color::White(), "Needle");
  force->handle = Ref<engine::ui::RectTransform>(needle->rectTransform());
  // The limits are the bar's ends, half of its 600 width on each side. Change them together with
  // the bar's width or the segment step, or the needle will no longer match the segments.
  force->MinPosition = -300.0f;
  force->MaxPosition = 300.0f;
  win->forceBar = Ref<ForceBar>(force);
  win->btnX3Coin =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -200}, {560, 160}, UiBuild::Key("win.watch_video"), Color::Bytes(90, 200, 90)));
  win->btnCollectGold =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -420}, {560, 130}, UiBuild::Key("win.collect"), Color::Bytes(120, 120, 140)));
  // Relies on the button's first child holding its caption Text. That caption becomes txtCoin, so
  // the collect text can be rewritten later.
  win->txtCoin = Ref<engine::ui::Text>(win->btnCollectGold->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
  // The celebration: a big gold star that comes in half a second after the screen.
  win->objFx = Ref<engine::GameObject>(UiBuild::Icon(e, root, {0, 440}, {240, 240}, GameIcon::Star, "Fx")->gameObject());
  // The end-of-level track: the next item's icon fills from its shadow as the bar does.
  UiBuild::SolidPanel(e, root, {0, 250}, {760, 170}, "Track");
  // Has the same centre and size as the icon that follows, so the faint copy shows wherever the
  // icon is not yet filled. Move or resize both together.
  auto* shadow = UiBuild::Image(e, root, {-270, 250}, {140, 140}, Color(1, 1, 1, 0.3f), "TrackIconBg");
  shadow->preserveAspect = true;
  shadow->raycastTarget = false;
  auto* icon = UiBuild::Image(e, root, {-270, 250}, {140, 140}, Color::White(), "TrackIcon");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  icon->type = engine::ui::Image::Type::Filled;
  icon->fillMethod = engine::ui::Image::FillMethod::Vertical;
  win->iconRewardBg = Ref<engine::ui::Image>(shadow);
  win->iconReward = Ref<engine::ui::Image>(icon);
  // Spans y 160 to 220 while the icon's lower edge is at 180, so a coin amount overlaps the bottom
  // of the icon. It starts empty.
  win->txtCoinReward = Ref<engine::ui::Text>(UiBuild::Label(e, root, {-270, 190}, {200, 60}, "", 40));
  UiBuild::Label(e, root, {70, 290}, {480, 60}, UiBuild::Key("win.next_reward"), 40);
  UiBuild::Image(e, root, {40, 225}, {420, 44}, Color(0.1f, 0.1f, 0.18f, 0.8f), "TrackBarBg")->raycastTarget = false;
  auto* fill = UiBuild::Image(e, root, {40, 225}, {420, 44}, Color::Bytes(250, 190, 40), "TrackBar");
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  win->imgProcessReward = Ref<engine::ui::Image>(fill);
  // Spans x 230 to 380 and so ends exactly at the right edge of the 760-wide track panel.
  win->txtProcessReward = Ref<engine::ui::Text>(UiBuild::Label(e, root, {305, 225}, {150, 60}, "0%", 40));
  win->txtProcessReward->wrap = false;  // "100%" on one line
  // Hidden last, so the screen is handed over complete but not showing.
  win->gameObject()->SetActive(false);
  ui.UiWin = Ref<UiWin>(win);
}
