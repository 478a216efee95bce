/*
 * Builds the shop's gachapon: two entry buttons on the shop body, and a holder under root with the
 * UiGachapon and its panel. The panels are nested: the machine's panel holds the roll with its
 * capsules, and the roll holds the reward view. UiGachapon takes over the prize data and gets
 * references to the widgets it works with. All three panels start inactive.
 */
#include "game/rewards/GachaponLayout.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameIcons.h"
#include "game/art/UiBuild.h"
#include "game/data/DataTexture.h"
#include "game/rewards/UiGachapon.h"

using engine::Color;
using engine::Ref;

void GachaponLayout::Build(engine::Engine& e, engine::Transform* root, engine::Transform* shopBody, GachaData prizes, const DataTexture* icons) {
  engine::GameObject* holder = e.CreateGameObject("UiGachapon", root);
  holder->AddComponent<engine::ui::RectTransform>();
  // The component sits on the holder, not on the panel, so hiding the panel does not deactivate
  // the object UiGachapon is on.
  auto* gacha = holder->AddComponent<UiGachapon>();
  gacha->objShop = Ref<engine::GameObject>(shopBody->gameObject());
  gacha->btnGachaShop =
      Ref<engine::ui::Button>(UiBuild::Button(e, shopBody, {-380, 690}, {200, 100}, UiBuild::Key("gacha.button"), Color::Bytes(200, 100, 230)));
  // The second way in: the capsule machine's own button on the shop's picture.
  gacha->btnGacha =
      Ref<engine::ui::Button>(UiBuild::IconButton(e, shopBody, {395, 380}, {160, 160}, "2500", Color::Bytes(200, 100, 230), GameIcon::Gift));
  // Moved before the icon loop, which therefore reads the gachapon's own data; prizes must not be
  // used after this. The loop adds one entry per prize, a null one if there is no icon table, so
  // listIcon[i] belongs to listGachaponRewards[i]. Skills get the drawn lightning with or without
  // a table.
  gacha->dataGachapon = std::move(prizes);
  // Icons by prize, shells and packs drawn in code.
  for (const GachaponReward& r : gacha->dataGachapon.listGachaponRewards)
    gacha->listIcon.push_back(r.typeEquipment == TypeEquipment::SKILL ? GameIcons::Sprite(GameIcon::Lightning, 96)
                              : icons                                 ? icons->GetIcon(r.typeEquipment, r.id)
                                                                      : nullptr);
  // Order matters: entry 0 is the shell given to the capsules below.
  gacha->listIconHolder = {
      GameIcons::Sprite(GameIcon::Circle, 96, Color::Bytes(120, 200, 255)), GameIcons::Sprite(GameIcon::Circle, 96, Color::Bytes(255, 200, 60)),
      GameIcons::Sprite(GameIcon::Gift, 160, Color::White()), GameIcons::Sprite(GameIcon::Star, 160, Color::Bytes(255, 200, 60))};
  engine::ui::Image* panel = UiBuild::SolidPanel(e, holder->transform(), {0, 0}, {1020, 1500}, "PanelGacha");
  gacha->panelGacha = Ref<engine::GameObject>(panel->gameObject());
  engine::Transform* p = panel->transform();
  UiBuild::Label(e, p, {0, 580}, {800, 110}, UiBuild::Key("gacha.title"), 80);
  gacha->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, p, {440, 690}, {110, 110}, "\u2190", Color::Bytes(120, 120, 140)));
  UiBuild::Icon(e, p, {0, 170}, {520, 520}, GameIcon::Circle, "Machine")->color = Color::Bytes(90, 60, 140);
  UiBuild::Label(e, p, {0, 170}, {500, 200}, "?", 200);
  // The number is label text; no price is set here.
  gacha->btnGachaByGold = Ref<engine::ui::Button>(UiBuild::Button(e, p, {-220, -330}, {400, 160}, "2500", Color::Bytes(255, 176, 40)));
  UiBuild::Icon(e, gacha->btnGachaByGold->transform(), {-140, 0}, {70, 70}, GameIcon::Coin, "Coin");
  gacha->btnGachaByVid =
      Ref<engine::ui::Button>(UiBuild::Button(e, p, {220, -330}, {400, 160}, UiBuild::Key("common.free"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, gacha->btnGachaByVid->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  engine::ui::Image* notice = UiBuild::Image(e, p, {0, -480}, {600, 90}, Color::Bytes(200, 60, 60), "NotEnoughCoins");
  UiBuild::Label(e, notice->transform(), {0, 0}, {580, 80}, UiBuild::Key("common.not_enough_coins"), 44);
  gacha->objDontEnoughCoin = Ref<engine::GameObject>(notice->gameObject());
  notice->gameObject()->SetActive(false);
  // The roll: twenty capsules, one of them the prize's place.
  engine::ui::Image* roll = UiBuild::Image(e, p, {0, 0}, {1020, 1500}, Color(0.05f, 0.05f, 0.1f, 0.92f), "Roll");
  // Added after the machine's widgets and as large as the panel, so the roll is drawn over them
  // while it is active.
  gacha->panelGachaRoll = Ref<engine::GameObject>(roll->gameObject());
  for (int i = 0; i < UiGachapon::kCapsules; ++i) {
    // Five to a row: capsule 7 has column 2 and row 1, so x is -360 + 360 = 0 and y is 420 - 200 =
    // 220. Twenty capsules fill four rows, down to y -180.
    const float x = -360.0f + 180.0f * static_cast<float>(i % 5), y = 420.0f - 200.0f * static_cast<float>(i / 5);
    auto* shell = UiBuild::Image(e, roll->transform(), {x, y}, {160, 160}, Color::White(), "Shell");
    shell->sprite = gacha->listIconHolder[0];
    shell->raycastTarget = false;
    gacha->listHolder.push_back(Ref<engine::ui::Image>(shell));
    auto* icon = UiBuild::Image(e, shell->transform(), {0, 0}, {110, 110}, Color::White(), "Prize");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // listHolder and listImage are filled in the same pass, so one index gives a capsule's shell
    // and its prize picture.
    gacha->listImage.push_back(Ref<engine::ui::Image>(icon));
  }
  // A child of the roll, so it can be seen only while the roll is active too.
  engine::ui::Image* reward = UiBuild::Image(e, roll->transform(), {0, 0}, {1020, 1500}, Color(0, 0, 0, 0.75f), "Reward");
  auto* pack = UiBuild::Image(e, reward->transform(), {0, 150}, {460, 460}, Color::White(), "Pack");
  pack->raycastTarget = false;
  gacha->packReward = Ref<engine::ui::Image>(pack);
  auto* prize = UiBuild::Image(e, reward->transform(), {0, 150}, {300, 300}, Color::White(), "Icon");
  prize->preserveAspect = true;
  prize->raycastTarget = false;
  gacha->iconReward = Ref<engine::ui::Image>(prize);
  UiBuild::Label(e, reward->transform(), {0, 520}, {800, 100}, UiBuild::Key("gacha.you_got"), 72);
  gacha->txtRewardName = Ref<engine::ui::Text>(UiBuild::Label(e, reward->transform(), {0, -110}, {800, 90}, "", 64));
  gacha->txtRewardName->color = Color::Bytes(255, 236, 120);
  gacha->btnClaim = Ref<engine::ui::Button>(
      UiBuild::Button(e, reward->transform(), {0, -250}, {460, 150}, UiBuild::Key("common.claim"), Color::Bytes(255, 176, 40)));
  gacha->panelReward = Ref<engine::GameObject>(reward->gameObject());
  // The inner panels are switched off as well as the outer one, so activating the outer panel
  // alone shows the machine without the roll or the reward.
  reward->gameObject()->SetActive(false);
  roll->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
}
