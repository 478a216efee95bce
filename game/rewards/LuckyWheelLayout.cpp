/*
 * Builds the lucky wheel's popup in code and fills in the references LuckyWheel works with. The
 * order of the segments is the contract between the two: the painted wedges, the prize cells and
 * the stop angle all count clockwise from the top in steps of 45 degrees, so changing one means
 * changing the others. The texts and icons set here are starting values, replaced once the screen
 * is shown. The finished screen is handed to the UI controller hidden.
 */
#include "game/rewards/LuckyWheelLayout.h"

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/data/DataLuckyWheel.h"
#include "game/rewards/ItemFreeReward.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/RewardLuckyWheel.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

namespace {
// The wheel's face: eight wedges, segment i centred a clockwise 45 x i degrees from the top.
engine::ui::Pixmap WheelFace(int size) {
  engine::ui::Pixmap p(size, size);
  const engine::Vector2 c(size * 0.5f, size * 0.5f);
  // For a size of 512 the radius is 250: the gold disc reaches 254, just inside the edge at 256,
  // and the wedges reach 242, which leaves a gold rim of 12.
  const float r = size * 0.5f - 6.0f;
  p.FillCircle(c, r + 4.0f, Color::Bytes(250, 210, 90));
  const Color wedge[2] = {Color::Bytes(230, 80, 90), Color::Bytes(70, 120, 220)};
  for (int i = 0; i < 8; ++i) {
    // Each wedge is the centre plus 13 points along the rim, enough for the edge to look round.
    std::vector<engine::Vector2> pts{c};
    for (int k = 0; k <= 12; ++k) {
      // Half a segment is taken off so that the wedge is centred on its angle: segment 1 runs from
      // 22.5 to 67.5 degrees. Sine for x and cosine for y make 0 the top and count clockwise.
      const float a = glm::radians(45.0f * static_cast<float>(i) - 22.5f + 45.0f * static_cast<float>(k) / 12.0f);
      pts.push_back(c + engine::Vector2(std::sin(a), std::cos(a)) * (r - 8.0f));
    }
    // Eight is even, so the two colours also alternate where the last wedge meets the first.
    p.FillPolygon(pts, wedge[i % 2]);
  }
  p.FillCircle(c, 46.0f, Color::Bytes(250, 210, 90));
  return p;
}

// Painted when first shown (never in a headless run).
engine::ui::SpriteRef WheelSprite() {
  constexpr int kSize = 512;
  return engine::ui::SpriteFactory::FromDrawing(
      kSize, kSize, [] { return WheelFace(kSize); }, "LuckyWheel");
}
}  // namespace

void LuckyWheelLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* screen = UiScreen::Popup<LuckyWheel>(e, canvas, "LuckyWheel");
  engine::Transform* root = screen->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {1020, 1460}, "Panel");
  UiBuild::Label(e, root, {0, 640}, {800, 120}, UiBuild::Key("wheel.title"), 84);
  engine::ui::Image* face = UiBuild::Image(e, root, {0, 120}, {820, 820}, Color::White(), "Wheel");
  face->sprite = WheelSprite();
  face->raycastTarget = false;
  screen->wheel = Ref<engine::Transform>(face->transform());
  for (int i = 0; i < DataLuckyWheel::kSegments; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    // A child of the face, so the prize turns with the wheel. Segment 2, at 90 degrees, lands at
    // (270, 0), on the right.
    engine::Transform* slot = UiBuild::Rect(e, face->transform(), {std::sin(a) * 270.0f, std::cos(a) * 270.0f}, {150, 150}, "Segment")->transform();
    auto* cell = slot->gameObject()->AddComponent<RewardLuckyWheel>();
    engine::ui::Image* icon = UiBuild::Image(e, slot, {0, 15}, {110, 110}, Color::White(), "Icon");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->iconReward = Ref<engine::ui::Image>(icon);
    cell->txtNumberCoin = Ref<engine::ui::Text>(UiBuild::Label(e, slot, {0, -55}, {150, 56}, "0", 42));
    // The position in this list is the slot number: LuckyWheel fills cell i from row i of the
    // table.
    screen->listItemRewards.push_back(Ref<RewardLuckyWheel>(cell));
  }
  // Placed on the root and not on the face, so it stays still while the wheel turns. The face's
  // top edge is at 120 + 410 = 530, just below this centre.
  engine::ui::Text* pointer = UiBuild::Label(e, root, {0, 540}, {120, 120}, "\u25BC", 110);
  pointer->color = Color::Bytes(255, 236, 120);
  screen->btnFreeSpin =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {-220, -560}, {400, 160}, UiBuild::Key("wheel.free_spin"), Color::Bytes(255, 176, 40)));
  // Covers the whole free-spin button while the wait runs; LuckyWheel shows and hides it through
  // objClockFreeSpin.
  engine::ui::Image* clock = UiBuild::Image(e, screen->btnFreeSpin->transform(), {0, 0}, {400, 160}, Color::Bytes(120, 120, 140), "Clock");
  clock->raycastTarget = false;
  screen->txtClockFreeSpin = Ref<engine::ui::Text>(UiBuild::Label(e, clock->transform(), {0, 0}, {380, 140}, "15:00", 64));
  screen->objClockFreeSpin = Ref<engine::GameObject>(clock->gameObject());
  screen->btnVideoSpin =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {220, -560}, {400, 160}, UiBuild::Key("wheel.spin"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, screen->btnVideoSpin->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  screen->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  // Won coins start from the middle of the wheel.
  screen->parentCoin = Ref<engine::Transform>(face->transform());
  // The free rewards: markers on a bar of 20 spins under the wheel.
  UiBuild::Image(e, root, {0, -360}, {ItemFreeReward::WidthBar, 20}, Color(1, 1, 1, 0.3f), "SpinBar")->raycastTarget = false;
  // The bar is centred on the root, so its left end is at -315, and this parent puts zero spins
  // there. At 630 wide for 20 spins, one spin is 31.5 and 10 spins is 315, the middle.
  engine::Transform* bar = UiBuild::Rect(e, root, {-ItemFreeReward::WidthBar * 0.5f, -370}, {10, 10}, "Milestones")->transform();
  const engine::ui::SpriteRef earned = GameIcons::Sprite(GameIcon::Circle, 64, Color::Bytes(90, 200, 90));
  const engine::ui::SpriteRef toEarn = GameIcons::Sprite(GameIcon::Circle, 64, Color::Bytes(70, 80, 120));
  // Four markers are the most this screen can show; milestones beyond them in the table get no
  // marker.
  for (int m = 0; m < 4; ++m) {
    engine::ui::RectTransform* slot = UiBuild::Rect(e, bar, {0, 0}, {100, 100}, "Milestone");
    auto* marker = slot->gameObject()->AddComponent<ItemFreeReward>();
    auto* bg = UiBuild::Image(e, slot->transform(), {0, 0}, {96, 96}, Color::White(), "Bg");
    bg->raycastTarget = false;
    marker->imgBg = Ref<engine::ui::Image>(bg);
    // The order matters, since the marker picks by index: earned first, still to earn second.
    marker->listSprBg = {earned, toEarn};
    auto* mi = UiBuild::Image(e, slot->transform(), {0, 0}, {70, 70}, Color::White(), "Icon");
    mi->preserveAspect = true;
    mi->raycastTarget = false;
    marker->icon = Ref<engine::ui::Image>(mi);
    marker->txtNumberSpin = Ref<engine::ui::Text>(UiBuild::Label(e, slot->transform(), {0, -65}, {100, 40}, "0", 32));
    screen->listFreeRewards.push_back(Ref<ItemFreeReward>(marker));
  }
  // Hidden until it is opened, and LuckyWheel fills it in at that point.
  screen->gameObject()->SetActive(false);
  ui.LuckeyWheel = Ref<UICanvas>(screen);
}
