// Every screen in every language the game ships, drawn offscreen: no text may run out of its
// box (a best-fit text not even at its smallest size), no word may be split between letters,
// and the font must have every character. Ends with a table of screens by languages.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/lang/Strings.h"
#include "engine/platform/FixedLocale.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/GraphicsContext.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/UiGachapon.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/PopupRateGame.h"
#include "game/screens/UICanvas.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiTop.h"
#include "game/screens/UiWin.h"
#include "support/EngineFixture.h"
#include "support/HiddenScreen.h"

namespace hdtest {
namespace {

// Runs a real game per language against a hidden 540x960 graphics context, opens its screens
// through UiController and has Faults judge the texts under each root. BootIn replaces the
// fixture's world, so pointers into a game must be fetched again after it. Within one language the
// screens share a single running game, and what one opener leaves open or spends is still so for
// the next. Faults are gathered by screen and language and reported at the end, so a bad text does
// not stop the run.
class ScreenTextFitTest : public EngineFixture {
 protected:
  // The context comes first and must exist: a fatal failure here makes gtest skip the test body,
  // so the tests use gfx without checking it.
  void SetUp() override {
    std::string err;
    gfx = HiddenScreen(540, 960, &err);
    ASSERT_TRUE(gfx) << kNoHiddenScreen << err;
    EngineFixture::SetUp();
  }
  // The reverse of SetUp: the context stays alive until the fixture's own teardown is over.
  void TearDown() override {
    EngineFixture::TearDown();
    gfx.reset();
  }

  // A fresh game in `code`, in its lobby, with coins and keys to open everything.
  void BootIn(const std::string& code) {
    world = std::make_unique<engine::Engine>(7);
    // 540x960 is exactly 9:16 (60 units each way), so at that size the letterbox takes nothing
    // away.
    world->screen().Letterbox(gfx->drawableWidth(), gfx->drawableHeight(), 9, 16);
    // Store and locale are provided before Start, so the game comes up with this gold and language
    // instead of being switched to them later.
    auto store = std::make_shared<engine::MemorySettingsStore>();
    store->SetInt("GOLD", 123456);
    world->Provide<engine::SettingsStore>(store);
    world->Provide<engine::LocaleSource>(std::make_shared<engine::FixedLocale>(std::vector<std::string>{code}));
    ASSERT_TRUE(GameBoot::Start(*world, {}));
    // 420 frames for the game to get through its start; callers go straight on to the lobby.
    Step(60 * 7);
    // A code the game did not take would otherwise have another language's texts checked under
    // this code's name.
    ASSERT_EQ(world->GetSystem<engine::Strings>().language(), code);
  }

  // What is wrong with the shown texts under `root` (every text under it with `all`).
  std::vector<std::string> Faults(engine::GameObject* root, bool all = false) {
    // Gives one line for each fault, and an empty list when there is none. One text can add
    // several: missing characters, an overflow, and a line for each word that is too wide.
    std::vector<std::string> out;
    // A screen that never came up counts as a fault; an empty list here would read as "ok" in the
    // table.
    if (!root) return {"the screen is missing"};
    std::vector<engine::ui::Text*> texts;
    // Inactive children are fetched too, because `all` needs them; the loop drops them again when
    // it is not set.
    root->GetComponentsInChildren(texts, true);
    for (engine::ui::Text* t : texts) {
      if (t->text().empty() || (!all && !t->gameObject()->activeInHierarchy())) continue;
      // With `all`, only texts tied to a table key are judged, so a hidden text without one is
      // passed over.
      if (all && !engine::ui::LocalizedText::KeyOf(t)) continue;
      engine::Font* font = t->font();
      if (!font) {
        out.push_back("\"" + t->text() + "\": no font");
        // Everything below measures with the font, so nothing more can be said of this text.
        continue;
      }
      // Decoded to whole characters, so that the word search below cannot cut inside a multi-byte
      // letter.
      const std::u32string text = engine::DecodeUtf8(t->text());
      if (!font->MissingGlyphs(text).empty()) out.push_back("\"" + t->text() + "\": characters the font lacks");
      // The overflow message cuts both sides to whole numbers: a box 136.8 high reads 136.
      const engine::ui::Rect box = t->rectTransform()->rect();
      const engine::TextLayoutResult laid = t->Layout();
      // A best-fit text by its line boxes, at its smallest size if need be; others as drawn.
      if (!(t->resizeTextForBestFit ? laid.fits : laid.inkFits))
        out.push_back("\"" + t->text() + "\" overflows its " + std::to_string(static_cast<int>(box.width)) + "x" +
                      std::to_string(static_cast<int>(box.height)) + " box at size " + std::to_string(static_cast<int>(t->fontSizeUsed())));
      // Without wrapping no word is broken, and a line that is too long has already been caught as
      // an overflow.
      if (!t->wrap) continue;
      // A wrapped word wider than its box is broken between letters.
      engine::TextSettings one{t->fontSizeUsed(), t->alignment, false, false, t->lineSpacing};
      size_t start = 0;
      // For "PLAY NOW" the first word is 0 to 4 and start becomes 5; no separator follows, so end
      // is the size, 8, and start becomes 9, which ends the loop. Two spaces in a row give an
      // empty word, which is skipped.
      while (start < text.size()) {
        size_t end = text.find_first_of(U" \n", start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string word = text.substr(start, end - start);
        // Each word is laid out alone at the size the whole text ended up with. Half a unit is
        // allowed for rounding: in a box 100 wide, a word of 100.4 passes and one of 100.6 is
        // reported.
        if (!word.empty() && engine::LayoutText(*font, word, box, one).preferredWidth > box.width + 0.5f)
          out.push_back("\"" + t->text() + "\": a word is split between letters");
        start = end + 1;
      }
    }
    return out;
  }

  std::unique_ptr<engine::GraphicsContext> gfx;
};

// Turns an empty reference into null, which Faults reports as a missing screen.
template <class T>
engine::GameObject* Root(const engine::Ref<T>& r) {
  return r ? r->gameObject() : nullptr;
}

// The check itself: a caption too long for its button even at its smallest size, a word that
// cannot fit its box, and a character the font lacks are each named.
TEST_F(ScreenTextFitTest, TheCheckNamesAnOverflowASplitWordAndAMissingCharacter) {
  BootIn("en");
  UiController* ui = GameManager::Instance()->GetUiController();
  auto* lobby = ui->UiMainLobby.Get();
  ASSERT_NE(lobby, nullptr);
  // The untouched lobby must be free of faults first, so that those found below come from the
  // caption put in.
  EXPECT_TRUE(Faults(lobby->gameObject()).empty());
  // The caption is the Text on the first child of btnHide, so the order of that button's children
  // matters here.
  auto* play = lobby->btnHide->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY PLAY", "overflows its 600x136 box"},
      {"SUPERCALIFRAGILISTICEXPIALIDOCIOUSLY", "a word is split between letters"},
      {"一二", "characters the font lacks"},
  };
  for (const auto& c : cases) {
    play->SetText(c.text);
    Step();
    const std::vector<std::string> found = Faults(lobby->gameObject());
    std::string all;
    // A caption may bring more than one fault, so all are joined and the expected one only has to
    // be among them.
    for (const std::string& f : found) all += f + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << c.text << ": " << all;
  }
}

TEST_F(ScreenTextFitTest, EveryScreenInEveryLanguageKeepsItsTextsInTheirBoxes) {
  // The languages the game ships, read from its tables.
  std::vector<std::string> codes;
  {
    // A throwaway engine reads the tables, and is gone before the first game is built.
    engine::Engine probe(1);
    ASSERT_TRUE(probe.GetSystem<engine::Strings>().LoadFolder(std::filesystem::path(HD_SOURCE_DIR) / "assets" / "lang"));
    codes = probe.GetSystem<engine::Strings>().languages();
  }
  // With no codes the loops below would check nothing and the test would pass.
  ASSERT_GE(codes.size(), 6u);
  struct Screen {
    const char* name;
    // Opens the screen and gives its root; a screen with several looks checks each.
    std::function<std::vector<engine::GameObject*>(engine::Engine&, UiController&)> open;
  };
  auto settle = [this](int frames = 30) { Step(frames); };
  // Openers run in this order within one game, so the lobby is looked at before anything has been
  // opened over it.
  const Screen screens[] = {
      {"lobby", [&](engine::Engine&, UiController& ui) { return std::vector{Root(ui.UiMainLobby)}; }},
      {"top bar", [&](engine::Engine&, UiController& ui) { return std::vector{Root(ui.UiTop)}; }},
      {"win",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenUiWin(134);
         settle(60);
         return std::vector{Root(ui.UiWin)};
       }},
      {"lose",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenUiLose();
         settle();
         return std::vector{Root(ui.UiLose)};
       }},
      {"boost",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenUIChoose();
         settle();
         return std::vector{Root(ui.UIChooseEnterIngame)};
       }},
      {"daily",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenUIDalyReward();
         settle();
         return std::vector{Root(ui.UIDailyReward)};
       }},
      {"settings",
       [&](engine::Engine&, UiController& ui) {
         if (auto* s = dynamic_cast<UISetting*>(ui.UISetting.Get())) s->Open();
         settle();
         return std::vector{Root(ui.UISetting)};
       }},
      {"pause",
       [&](engine::Engine&, UiController& ui) {
         if (UICanvas* p = ui.UIPause.Get()) p->Show(true, false);
         settle();
         return std::vector{Root(ui.UIPause)};
       }},
      {"tasks",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenUIMission();
         settle();
         return std::vector{Root(ui.UIMission)};
       }},
      {"wheel",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenLuckyWheel();
         settle();
         return std::vector{Root(ui.LuckeyWheel)};
       }},
      {"reward",
       [&](engine::Engine&, UiController& ui) {
         const auto& track = GameManager::Instance()->GetPlayerDataManager()->DataRewardEndGame.Datas;
         std::vector<engine::GameObject*> looks;
         for (TypeDialogReward mode : {TypeDialogReward::END_GAME, TypeDialogReward::LUCKY_WHEEL}) {
           ui.OpenPopupReward(track.at(0), mode);
           settle(10);
           looks.push_back(Root(ui.PopupRewardEndGame));
         }
         return looks;
       }},
      {"chest room",
       [&](engine::Engine&, UiController& ui) {
         // The keys are added before the popup opens, so it opens on a profile that already has
         // them.
         GameManager::Instance()->GetProfile()->AddKey(3, "");
         ui.OpenPopupChestKey(GameManager::Instance()->GetPlayerDataManager()->DataRewardEndGame.Datas.at(0));
         settle();
         return std::vector{Root(ui.PopupChestKey)};
       }},
      {"time travel",
       [&](engine::Engine&, UiController& ui) {
         if (UICanvas* t = ui.UITimeTravel.Get()) t->Show(true, true);
         settle();
         return std::vector{Root(ui.UITimeTravel)};
       }},
      {"shop",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenShopCharacter();
         std::vector<engine::GameObject*> looks;
         if (auto* shop = dynamic_cast<ShopCharacter*>(ui.ShopCharater.Get()))
           for (int tab = 0; tab < 4; ++tab) {
             shop->ActiveContentTab(tab);
             settle(10);
             looks.push_back(shop->gameObject());
           }
         return looks;
       }},
      {"gachapon",
       [&](engine::Engine& e, UiController& ui) {
         ui.OpenShopCharacter();
         // The search includes inactive objects, so the gachapon is found even while its part of
         // the shop is hidden.
         if (auto* g = e.FindObjectOfType<UiGachapon>(true)) {
           g->OnClickBtnGacha();
           g->OnClickBtnGachaByGold();
         }
         // 300 frames, ten times the usual wait, after both draws were clicked with no frame
         // between them.
         settle(60 * 5);
         return std::vector{Root(ui.ShopCharater)};
       }},
      {"more games",
       [&](engine::Engine&, UiController& ui) {
         ui.OpenMoreGamePanel();
         settle();
         return std::vector{Root(ui.MoreGamePanel)};
       }},
      {"dialogs",
       [&](engine::Engine& e, UiController&) {
         std::vector<engine::GameObject*> looks;
         PopupDialogCanvas* d = PopupDialogCanvas::Instance(e);
         for (const char* key : {PopupDialogCanvas::kNoVideo, PopupDialogCanvas::kNoInternet, "dialog.not_enough_key", "dialog.save_failed"}) {
           d->Show(key);
           settle(2);
           looks.push_back(d->gameObject());
         }
         d->Hide();
         return looks;
       }},
      {"rate prompt",
       [&](engine::Engine& e, UiController&) {
         PopupRateGame* rate = PopupRateGame::Instance(e);
         rate->Show();
         settle(5);
         return std::vector{rate->gameObject()};
       }},
  };
  // Faults by screen and language.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> faults;
  for (const std::string& code : codes) {
    // Indexing creates the empty lists, so these rows show "ok" for a language even when nothing
    // is ever added to them.
    for (const char* row : {"lose causes", "language names", "(all from tables)"}) faults[row][code];
    BootIn(code);
    UiController* ui = GameManager::Instance()->GetUiController();
    ASSERT_NE(ui, nullptr);
    for (const Screen& s : screens) {
      auto& here = faults[s.name][code];
      for (engine::GameObject* root : s.open(*world, *ui)) {
        Step();  // drawn, as a player sees it
        // The range-for keeps the returned vector alive, so its strings can be moved out.
        for (std::string& f : Faults(root)) here.push_back(std::move(f));
      }
    }
    // Every way a run ends, on the lose screen's line.
    auto* lose = dynamic_cast<UiLose*>(ui->UiLose.Get());
    ASSERT_NE(lose, nullptr);
    // No frame passes between the new text and the check; Faults asks each text for its layout
    // itself. The whole screen is judged each time, so a lasting fault elsewhere on it is counted
    // five times.
    for (int loss = 0; loss < 5; ++loss) {
      engine::ui::LocalizedText::Set(lose->txtCause.Get(), UiLose::CauseText(loss));
      for (std::string& f : Faults(Root(ui->UiLose))) faults["lose causes"][code].push_back(std::move(f));
    }
    // The language button with every language's own name.
    auto* setting = dynamic_cast<UISetting*>(ui->UISetting.Get());
    ASSERT_NE(setting, nullptr);
    // Every name is tried under every language: six languages make 36 pairs.
    for (const std::string& other : codes) {
      setting->txtLanguage->SetText(world->GetSystem<engine::Strings>().Table(other)->name());
      for (std::string& f : Faults(Root(ui->UISetting))) faults["language names"][code].push_back(std::move(f));
    }
    // Whatever else comes from the tables, shown now or not (loading, hints, the splash).
    std::vector<engine::ui::Canvas*> canvases;
    // Hidden canvases are included. A text under two nested canvases would be counted once for
    // each.
    world->FindObjectsOfType(canvases, true);
    for (engine::ui::Canvas* c : canvases)
      for (std::string& f : Faults(c->gameObject(), true)) faults["(all from tables)"][code].push_back(std::move(f));
  }
  // The table, then every fault by name.
  std::printf("%-20s", "screen");
  for (const std::string& code : codes) std::printf("%8s", code.c_str());
  std::printf("\n");
  int total = 0;
  // The map sorts the rows by name, not in the order the screens were opened, so "(all from
  // tables)" comes first; the columns keep the order of codes, as in the heading.
  for (const auto& [screen, byCode] : faults) {
    std::printf("%-20s", screen.c_str());
    for (const std::string& code : codes) {
      auto it = byCode.find(code);
      const size_t n = it == byCode.end() ? 0 : it->second.size();
      total += static_cast<int>(n);
      // The joined text is a temporary, which lives until printf returns, so its c_str is still
      // valid there.
      std::printf("%8s", n == 0 ? "ok" : (std::to_string(n) + " bad").c_str());
    }
    std::printf("\n");
  }
  // ADD_FAILURE does not stop the test, so every fault gets its own line.
  for (const auto& [screen, byCode] : faults)
    for (const auto& [code, list] : byCode)
      for (const std::string& f : list) ADD_FAILURE() << screen << " [" << code << "] " << f;
  // Fails just when a fault was listed above, and adds their number to the log.
  EXPECT_EQ(total, 0);
}

}  // namespace
}  // namespace hdtest
