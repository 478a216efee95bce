/*
 * Builds the shop's objects by code and gives ShopCharacter the references it works with. Build
 * makes the popup, then the tabs with their pages and cells, the dots, the notice, the close
 * button, the preview stage and the gachapon; at the end it switches the shop off and registers it
 * with the UiController. The catalogue is moved into the shop early, because its rows decide how
 * many pages and cells are made. ShopCharacter later finds tabs, pages and cells by index, so the
 * order in which they are added here matters.
 */
#include "game/rewards/ShopLayout.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/SkinManager.h"
#include "game/rewards/GachaponLayout.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/ShopPreview.h"
#include "game/screens/ElementTabBottom.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

namespace {
// The shop's picture: a stage far below the road with the preview enemy, monster and pet,
// drawn by a camera of its own into the picture above the cells. It sleeps while the shop is
// closed, so its models are made as models only.
void BuildShopPreview(engine::Engine& e, ShopCharacter& shop, engine::Transform* body) {
  engine::GameObject* stage = e.CreateGameObject("ShopPreviewStage");
  // Put to sleep before anything is placed on it: ShopPreview::Still makes no copy under an active
  // parent.
  stage->SetActive(false);
  stage->transform()->SetPosition({0, -300, 0});
  engine::GameObject* camGo = e.CreateGameObject("PreviewCamera", stage->transform());
  camGo->transform()->SetLocalPosition({0, 1.6f, -7.5f});
  camGo->transform()->SetEulerAngles({8, 0, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  // Zero alpha leaves the space around the models clear, so the panel shows through the picture.
  cam->backgroundColor = Color(0, 0, 0, 0);
  cam->fieldOfView = 24;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 40;
  // 640 by 196 has nearly the same proportions as the 980 by 300 picture below (3.265 against
  // 3.267), so the models are not stretched. Change the two together.
  cam->targetTexture = std::make_shared<engine::RenderTarget>(640, 196);
  cam->cullingRoot = Ref<engine::Transform>(stage->transform());
  auto place = [&](engine::GameObject* go, float x) {
    if (!go) return;
    go->transform()->SetLocalPosition({x, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the camera
    // The position is set first because Fit keeps x and z and moves only y, to bring the feet to
    // the floor.
    ShopPreview::Fit(go, 2.0f);
  };
  engine::GameObject* enemy = ShopPreview::Still(e, e.resources().Load(EnemyModels::EnemyPath(TypeEnemy::NORMAL)), stage->transform());
  place(enemy, -2.4f);
  if (enemy) shop.skinEnemy = Ref<SkinManager>(enemy->GetComponent<SkinManager>());
  engine::GameObject* monster = ShopPreview::Still(e, e.resources().Load(MonsterModels::PeoplePath(0)), stage->transform());
  place(monster, 0);
  if (monster) shop.skinMonster = Ref<SkinManager>(monster->GetComponent<SkinManager>());
  // This holder carries the pet's place and turn. Still puts each new pet at the holder's origin,
  // so ShopCharacter::InitPetNew can swap models without knowing where they stand.
  engine::GameObject* pets = e.CreateGameObject("Pets", stage->transform());
  pets->transform()->SetLocalPosition({2.4f, 0, 0});
  pets->transform()->SetLocalEulerAngles({0, 180, 0});
  shop.transPets = Ref<engine::Transform>(pets->transform());
  shop.previewStage = Ref<engine::GameObject>(stage);
  auto* picture = UiBuild::Rect(e, body, {0, 330}, {980, 300}, "Preview")->gameObject()->AddComponent<engine::ui::RawImage>();
  picture->texture = cam->targetTexture->texture();
  // The picture is only for looking at and must not take touches.
  picture->raycastTarget = false;
}
}  // namespace

void ShopLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, DataShopSkin catalogue, GachaData gachapon,
                       const DataTexture* icons) {
  auto* shop = UiScreen::Popup<ShopCharacter>(e, canvas, "ShopCharacter");
  engine::Transform* root = shop->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {1020, 1500}, "Panel");
  UiBuild::Label(e, root, {0, 680}, {800, 110}, UiBuild::Key("shop.title"), 84);
  shop->dataShopSkin = std::move(catalogue);
  engine::Transform* body = UiBuild::Rect(e, root, {0, 0}, {1020, 1500}, "ShopBody")->transform();
  // These three arrays share the index t with ShopCharacter's tabs, GetDataShop and the cell's
  // kind. Reordering one alone would put items under the wrong heading.
  const char* names[4] = {"PETS", "SKINS", "ITEMS", "SKILLS"};
  const char* tabKeys[4] = {"shop.pets", "shop.skins", "shop.items", "shop.skills"};
  const Color tabColour[4] = {Color::Bytes(240, 120, 150), Color::Bytes(80, 150, 255), Color::Bytes(255, 176, 40), Color::Bytes(50, 200, 190)};
  for (int t = 0; t < 4; ++t) {
    ShopTab& tab = shop->tabs[static_cast<size_t>(t)];
    // The four buttons are centred at x = -360, -120, 120 and 360.
    engine::ui::Button* b =
        UiBuild::Button(e, body, {-360.0f + 240.0f * static_cast<float>(t), 560}, {220, 100}, UiBuild::Key(tabKeys[t]), tabColour[t]);
    tab.btnTab = Ref<engine::ui::Button>(b);
    tab.imgButton = Ref<engine::ui::Image>(b->gameObject()->GetComponent<engine::ui::Image>());
    // The tab is a masked viewport over a strip of pages, as many as its catalogue rows fill.
    engine::ui::RectTransform* viewport = UiBuild::Rect(e, body, {0, -230}, {980, 760}, names[t]);
    engine::GameObject* vgo = viewport->gameObject();
    tab.content = Ref<engine::GameObject>(vgo);
    vgo->AddComponent<engine::ui::RectMask2D>();
    auto* hit = vgo->AddComponent<engine::ui::Image>();  // drags between cells reach the view
    // Fully clear, so the image catches touches without being seen.
    hit->color = Color(0, 0, 0, 0);
    engine::ui::RectTransform* strip = UiBuild::Rect(e, viewport->transform(), {0, 0}, {980, 760}, "Pages");
    auto* scroll = vgo->AddComponent<engine::ui::PagedScrollView>();
    scroll->content = Ref<engine::ui::RectTransform>(strip);
    // Must equal the step between pages below, which sit at x = 0, 980, 1960 and so on; otherwise
    // the view would stop between two pages.
    scroll->pageWidth = 980;
    tab.scrollViewController = Ref<engine::ui::PagedScrollView>(scroll);
    const size_t rows = shop->dataShopSkin.GetDataShop(t).size();
    // The same rounding as in ShopCharacter::FillTab: 17 rows give (17 + 7) / 8 = 3 pages and so
    // 24 cells. Every row of the catalogue has a cell, and an empty list still gets one page.
    const int pages = std::max(1, static_cast<int>((rows + ShopCharacter::kCellsPerPage - 1) / ShopCharacter::kCellsPerPage));
    for (int p = 0; p < pages; ++p)
      tab.listPageItems.push_back(
          Ref<engine::GameObject>(UiBuild::Rect(e, strip->transform(), {980.0f * static_cast<float>(p), 0}, {980, 760}, "Page")->gameObject()));
    for (int i = 0; i < pages * ShopCharacter::kCellsPerPage; ++i) {
      engine::Transform* page = tab.listPageItems[static_cast<size_t>(i / ShopCharacter::kCellsPerPage)]->transform();
      const int k = i % ShopCharacter::kCellsPerPage;
      // A page is two rows of four. For k = 5 the column is 1 and the row is 1, which gives x =
      // -120 and y = -190.
      const float x = -360.0f + 240.0f * static_cast<float>(k % 4), y = 190.0f - 380.0f * static_cast<float>(k / 4);
      // Inside this loop, body is the cell's own button and hides the outer ShopBody.
      engine::ui::Button* body = UiBuild::Button(e, page, {x, y}, {225, 300}, "", Color::Bytes(70, 80, 120));
      auto* cell = body->gameObject()->AddComponent<ItemSkinShop>();
      cell->kind = static_cast<TypeEquipment>(t);
      cell->btnView = Ref<engine::ui::Button>(body);
      auto* bg = UiBuild::Image(e, body->transform(), {0, 35}, {150, 150}, Color::White(), "Bg");
      // The background, icon and name take no touches, so a tap on them counts for the cell's
      // button.
      bg->raycastTarget = false;
      cell->imgBg = Ref<engine::ui::Image>(bg);
      auto* icon = UiBuild::Image(e, body->transform(), {0, 35}, {130, 130}, Color::White(), "Icon");
      icon->preserveAspect = true;
      icon->raycastTarget = false;
      cell->icon = Ref<engine::ui::Image>(icon);
      // Only cells of the skills tab get a name; in the other tabs txtName stays unset.
      if (t == 3) {
        engine::ui::Text* name = UiBuild::Label(e, body->transform(), {0, 125}, {215, 40}, "", 28);
        name->raycastTarget = false;
        cell->txtName = Ref<engine::ui::Text>(name);
      }
      auto small = [&](float bx, float w, const UiCaption& text, Color c) {
        engine::ui::Button* sb = UiBuild::Button(e, body->transform(), {bx, -90}, {w, 64}, text, c);
        // Relies on the caption being the button's first child, as do the lines below that fetch
        // txtCoin and txtVideo.
        sb->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->fontSize = 30;
        return Ref<engine::ui::Button>(sb);
      };
      // The five buttons share one strip of the cell. Spin, worn and wear each span x = -100 to
      // 100, while coins (-102 to -2) and videos (2 to 102) fit side by side, so those two can
      // show together but the wide ones need the strip to themselves.
      cell->listBtnBehavior[0] = small(0, 200, UiBuild::Key("shop.spin"), Color::Bytes(255, 140, 60));
      cell->listBtnBehavior[1] = small(-52, 100, "", Color::Bytes(255, 176, 40));
      cell->txtCoin = Ref<engine::ui::Text>(cell->listBtnBehavior[1]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
      cell->listBtnBehavior[2] = small(52, 100, "", Color::Bytes(90, 170, 230));
      cell->txtVideo = Ref<engine::ui::Text>(cell->listBtnBehavior[2]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
      cell->listBtnBehavior[3] = small(0, 200, UiBuild::Key("shop.worn"), Color::Bytes(120, 120, 140));
      cell->listBtnBehavior[4] = small(0, 200, UiBuild::Key("shop.wear"), Color::Bytes(90, 200, 90));
      cell->shopCharacter = Ref<ShopCharacter>(shop);
      // Cells are added in page order, which ShopCharacter::ShowCell needs in order to work out a
      // cell's page from its index.
      tab.cells.push_back(Ref<ItemSkinShop>(cell));
    }
  }
  // One dot per page of the shown tab.
  const engine::ui::SpriteRef on = GameIcons::Sprite(GameIcon::Circle, 32, Color::White());
  const engine::ui::SpriteRef off = GameIcons::Sprite(GameIcon::Circle, 32, Color(0.45f, 0.45f, 0.5f));
  // Five dots, centred from x = -80 to 80, cover five pages or 40 items in a tab.
  for (int d = 0; d < 5; ++d) {
    auto* img = UiBuild::Image(e, body, {-80.0f + 40.0f * static_cast<float>(d), -690}, {28, 28}, Color::White(), "PageDot");
    img->raycastTarget = false;
    auto* dot = img->gameObject()->AddComponent<ElementTabBottom>();
    dot->imgIcon = Ref<engine::ui::Image>(img);
    dot->listSprTab = {on, off};
    shop->listObjTabBottom.push_back(Ref<ElementTabBottom>(dot));
  }
  engine::ui::Image* note = UiBuild::Image(e, root, {0, 0}, {225, 90}, Color::Bytes(200, 60, 60), "NotEnoughCoins");
  UiBuild::Label(e, note->transform(), {0, 0}, {215, 80}, UiBuild::Key("common.not_enough_coins"), 30);
  // The notice starts on the root and is still switched on; ShopCharacter::Init hides it when the
  // shop opens, and it moves under a cell when needed.
  shop->objNotEnoughtGold = Ref<engine::GameObject>(note->gameObject());
  shop->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {440, 690}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  BuildShopPreview(e, *shop, body);
  GachaponLayout::Build(e, root, body, std::move(gachapon), icons);
  // The shop starts closed, in step with its sleeping stage; ShopCharacter::Show switches the
  // stage along with it.
  shop->gameObject()->SetActive(false);
  ui.ShopCharater = Ref<UICanvas>(shop);
}
