/*
 * Builds the daily missions popup once, hidden, and hands it to the UiController. Each of the five
 * table rows becomes a panel with its own ItemMission, which receives the row's numbers and
 * references to the widgets made for it. The screen then keeps the items in table order, so index
 * n means the same mission in the table, in the panels and in itemMisson.
 */
#include "game/rewards/MissionLayout.h"

#include "engine/lang/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/rewards/ItemMission.h"
#include "game/rewards/UIMission.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

namespace {
// A task's title from the tasks' table, in the language in use when the string tables have it.
UiCaption MissionTitle(engine::Engine& e, const std::string& title) {
  // The title doubles as the lookup key: "Collect 5 wins" is sought as "mission.Collect 5 wins". A
  // title the string tables lack is shown as written, so new missions in the data need no
  // translation to appear.
  const std::string key = "mission." + title;
  return e.GetSystem<engine::Strings>().Has(key) ? UiBuild::Key(key) : UiCaption(title);
}
}  // namespace

void MissionLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, const MissionTable::Rows& table) {
  auto* screen = UiScreen::Popup<UIMission>(e, canvas, "UIMission");
  engine::Transform* root = screen->transform();
  UiBuild::SolidPanel(e, root, {0, 120}, {980, 1230}, "Panel");
  UiBuild::Label(e, root, {0, 640}, {800, 110}, UiBuild::Key("tasks.title"), 76);
  screen->txtNumMissonDone =
      Ref<engine::ui::Text>(UiBuild::Label(e, root, {-200, 540}, {500, 70}, UiBuild::Key("tasks.completed", {{"done", 0}, {"all", 5}}), 42));
  screen->txtTime = Ref<engine::ui::Text>(UiBuild::Label(e, root, {260, 540}, {360, 70}, "00:00:00", 42));
  engine::Transform* rows = UiBuild::Rect(e, root, {0, -225}, {940, 1100}, "Rows")->transform();
  screen->tranRect = Ref<engine::Transform>(rows);
  for (int n = 0; n < 5; ++n) {
    const MissionRow& row = table[static_cast<size_t>(n)];
    // The rows run from the top down at 660, 460, 260, 60 and -140; cells 180 high leave a gap of
    // 20 between them.
    const float y = 660.0f - 200.0f * static_cast<float>(n);
    engine::ui::Image* cell = UiBuild::Panel(e, rows, {0, y}, {920, 180}, "Mission");
    auto* item = cell->gameObject()->AddComponent<ItemMission>();
    item->numNeed = row.numNeed;
    item->numMoney = row.numMoney;
    item->isBtnVideo = row.isBtnVideo;
    UiBuild::Label(e, cell->transform(), {-120, 40}, {620, 70}, MissionTitle(e, row.title), 44)->alignment = engine::TextAnchor::MiddleLeft;
    UiBuild::Image(e, cell->transform(), {-120, -35}, {620, 40}, Color(0.1f, 0.1f, 0.18f, 0.8f), "BarBg")->raycastTarget = false;
    // The bar has the same place and size as BarBg and is built after it, so the background shows
    // only where the fill has not reached.
    engine::ui::Image* bar = UiBuild::Image(e, cell->transform(), {-120, -35}, {620, 40}, Color::Bytes(90, 200, 90), "Bar");
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    item->imgNum = Ref<engine::ui::Image>(bar);
    item->txtNumDone = Ref<engine::ui::Text>(UiBuild::Label(e, cell->transform(), {-120, -35}, {300, 40}, "0 / 1", 34));
    engine::ui::Button* b =
        UiBuild::Button(e, cell->transform(), {320, 0}, {230, 130}, "", row.isBtnVideo ? Color::Bytes(90, 170, 230) : Color::Bytes(120, 120, 140));
    item->btnMission = Ref<engine::ui::Button>(b);
    // Icon and amount hang under one Money object so that a single reference in the item switches
    // both.
    engine::GameObject* money = UiBuild::Rect(e, b->transform(), {0, 0}, {220, 120}, "Money")->gameObject();
    UiBuild::Icon(e, money->transform(), {-60, 0}, {70, 70}, row.isBtnVideo ? GameIcon::Video : GameIcon::Coin, "Icon");
    UiBuild::Label(e, money->transform(), {30, 0}, {130, 80}, std::to_string(row.numMoney), 44);
    item->objMoney = Ref<engine::GameObject>(money);
    // Claim is as large as the button, 230 by 130, and is no raycast target, so a press on it is
    // left to the button beneath.
    engine::ui::Image* claim = UiBuild::Image(e, b->transform(), {0, 0}, {230, 130}, Color::Bytes(90, 200, 90), "Claim");
    claim->raycastTarget = false;
    UiBuild::Label(e, claim->transform(), {0, 0}, {220, 100}, UiBuild::Key("common.claim"), 48);
    item->objClaim = Ref<engine::GameObject>(claim->gameObject());
    // The tick is a child of the cell, not of the button, though it has the button's place and
    // size: hiding the button takes Money and Claim with it but leaves the tick.
    engine::ui::Text* tick = UiBuild::Label(e, cell->transform(), {320, 0}, {230, 130}, "\u2714", 96);
    tick->color = Color::Bytes(120, 230, 120);
    item->objTick = Ref<engine::GameObject>(tick->gameObject());
    screen->itemMisson[static_cast<size_t>(n)] = Ref<ItemMission>(item);
  }
  screen->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  screen->gameObject()->SetActive(false);
  ui.UIMission = Ref<UICanvas>(screen);
}
