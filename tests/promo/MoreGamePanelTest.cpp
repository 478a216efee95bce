// The more-games panel through the booted game against a real local promotion server: what
// is dealt, what is cached and when, and that nothing the server says becomes a path outside
// the cache, an address of another scheme or a replaced good document.
#include <gtest/gtest.h>
#include <png.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/PackageManager.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/services/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/MoreGamePanel.h"
#include "game/screens/UiController.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace hdtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds a square PNG of one colour in memory, so a test can serve a picture whose size and pixels
// it knows exactly. The buffer starts at libpng's upper bound for the image and is cut to the real
// length afterwards; leaving the tail on would serve zero bytes behind the picture.
std::string Png(engine::Rgba8 colour, int size = 4) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png.height = static_cast<png_uint_32>(size);
  png.format = PNG_FORMAT_RGBA;
  const std::vector<engine::Rgba8> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), colour);
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
  png_alloc_size_t used = bytes.size();
  // `used` goes in as the buffer's capacity and comes out as the bytes written. A row stride of 0
  // means tightly packed rows. The check is EXPECT because ASSERT returns without a value and so
  // cannot stand in a function that returns a string.
  EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &used, 0, pixels.data(), 0, nullptr)) << png.message;
  bytes.resize(used);
  return bytes;
}

// Holds the promotion server and the answer it gives. The document, its status and the last query
// are shared between the test and the server's threads, hence the mutex. A test calls Serve, then
// BootOnDisk, and then opens the panel, which makes the request.
class MoreGamePanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& s = server.server();
    // The handler reads `doc` and `docStatus` when a request comes in, not when it is registered,
    // so a test can change the answer between two runs of the game.
    s.Get("/api/cross_promotion", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> lock(mutex);
      lastQuery = q.get_param_value("PackageName") + "|" + q.get_param_value("Platform");
      r.status = docStatus;
      r.set_content(doc, "application/json");
    });
    // Made here, once: the server answers on several threads at a time.
    const std::string red = Png({255, 0, 0, 255}), blue = Png({0, 0, 255, 255}), green = Png({0, 255, 0, 255});
    s.Get("/img/red.png", [red](const httplib::Request&, httplib::Response& r) { r.set_content(red, "image/png"); });
    s.Get("/img/blue.png", [blue](const httplib::Request&, httplib::Response& r) { r.set_content(blue, "image/png"); });
    // The delay leaves time to deal another game to the card while this picture is still on its
    // way.
    s.Get("/img/slow.png", [green](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      r.set_content(green, "image/png");
    });
    // An http address that passes a check of its scheme and only then points at a local file, so
    // the redirect's target has to be checked as well.
    s.Get("/img/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd", 302); });
  }
  // One entry of the document's App array. The package name also serves as display name and as the
  // id in the store address; tests pass type 2 for a video creative.
  static json Game(const std::string& package, int id, int version, const std::string& creative, int type = 0) {
    return {{"Version", version},   {"Id", id},           {"PackageName", package},
            {"Name", package},      {"Description", "d"}, {"Url", "https://store.example/app?id=" + package},
            {"Creative", creative}, {"Type", type}};
  }
  void Serve(const std::vector<json>& games, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex);
    json doc_ = {{"PackageName", "x"}};
    // Made an array explicitly, so that an empty list of games is sent as [] and not as a missing
    // or null App.
    doc_["App"] = json::array();
    for (const json& g : games) doc_["App"].push_back(g);
    doc = doc_.dump();
    docStatus = status;
  }
  // Boots the game on the test's data directory with a services file that names the local server.
  // A second call in one test finds the settings and cached files of the first. A failed ASSERT in
  // here leaves this helper but not the test that called it.
  void BootOnDisk() {
    const auto services = DataDir() / "services.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start gets its path.
    std::ofstream(services)
        << json{{"promotion", {{"server", server.Url("")}}}, {"store", {{"marketPage", "https://store.example/details?id={id}"}}}}.dump();
    GameBootOptions o;
    o.dataDir = DataDir();
    o.servicesFile = services;
    world = std::make_unique<engine::Engine>(3);
    ASSERT_TRUE(GameBoot::Start(*world, o));
    // A shared reference, which can keep the settings store alive after the engine is gone; a test
    // that boots again has to release it as well as `world`.
    store = world->SharedService<engine::SettingsStore>();
    Step(2);
  }
  MoreGamePanel* Panel() { return dynamic_cast<MoreGamePanel*>(gm()->GetUiController()->MoreGamePanel.Get()); }
  // Steps frames (sleeping a little between) until `done` holds, at most 5 s of wall time.
  bool Until(const std::function<bool()>& done) {
    return WaitFor(done, [&] { Step(); });
  }
  // Package names on the visible cards, in card order. Hidden cards are left out because they may
  // still hold a config. Which game lands on which card is not fixed, so tests sort the result or
  // look a game up by name.
  std::vector<std::string> Dealt() {
    std::vector<std::string> out;
    for (auto& c : Panel()->listGames)
      if (c->gameObject()->activeSelf()) out.push_back(c->config.PackageName);
    return out;
  }
  // Playing alone is not enough for a picture card: the texture must have arrived too.
  bool Shown(AppInfoItem* c) { return c->nowState == AppInfoItem::State::Playing && c->Icon->texture; }

  LocalHttpServer server;
  std::mutex mutex;
  std::string doc, lastQuery;
  int docStatus = 200;
};

TEST_F(MoreGamePanelTest, DealsTheGamesNotInstalledAndCachesTheirPictures) {
  // Four games, of which two may be dealt: the third is the game's own package and the fourth is
  // marked installed below.
  Serve({Game("com.a.one", 1, 3, server.Url("/img/red.png")), Game("com.a.two", 2, 1, server.Url("/img/blue.png")),
         Game("com.casual.vorpa.trampler", 9, 1, server.Url("/img/red.png")), Game("com.a.installed", 3, 1, server.Url("/img/red.png"))});
  BootOnDisk();
  // Has to come before the panel opens, since the deal looks at what is installed.
  world->Service<engine::PackageManager>()->SetInstalled("com.a.installed", true);
  gm()->GetUiController()->OpenMoreGamePanel();
  ASSERT_TRUE(Until([&] { return Dealt().size() == 2 && Shown(Panel()->listGames[0].Get()) && Shown(Panel()->listGames[1].Get()); }));
  EXPECT_EQ(lastQuery, "com.casual.vorpa.trampler|0");
  auto dealt = Dealt();
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<std::string>{"com.a.one", "com.a.two"})) << "never our own game, never an installed one";
  EXPECT_FALSE(Panel()->listGames[2]->gameObject()->activeSelf()) << "a card without a game is hidden";
  EXPECT_TRUE(fs::exists(DataDir() / "AppPromotion/Image/com.a.one_1"));
  // The picture's file name carries the package and the Id (com.a.one_1), not the version. The
  // version, 3 here, is kept in the settings, and comparing it with the document's tells whether
  // the cached file is still current.
  EXPECT_EQ(store->GetInt("TolvarPromoVersion_com.a.one"), 3);
  EXPECT_FALSE(store->GetString(MoreGamePanel::TolvarPromoJsonCacheKey).empty());
  // Baseline for the checks below: no further request while the cache serves, exactly one more
  // after the file is damaged.
  const size_t redAsks = server.count("/img/red.png");

  // Dealt again: the cached picture of the current version serves.
  Panel()->HandleData();
  ASSERT_TRUE(Until([&] { return Shown(Panel()->listGames[0].Get()) && Shown(Panel()->listGames[1].Get()); }));
  EXPECT_EQ(server.count("/img/red.png"), redAsks);
  // A corrupt cached file of the current version is replaced; a new version is fetched.
  std::ofstream(DataDir() / "AppPromotion/Image/com.a.one_1", std::ios::trunc) << "garbage";
  Panel()->HandleData();
  ASSERT_TRUE(Until([&] {
    return server.count("/img/red.png") == redAsks + 1 && fs::exists(DataDir() / "AppPromotion/Image/com.a.one_1") &&
           store->GetInt("TolvarPromoVersion_com.a.one") == 3;
  })) << "fetched again and kept";
  // Raises com.a.two from version 1 to 2 in the loaded document itself, so the next deal sees a
  // newer version without asking the server again.
  Panel()->data->App[1].Version = 2;
  Panel()->HandleData();
  ASSERT_TRUE(Until([&] { return store->GetInt("TolvarPromoVersion_com.a.two") == 2; }));
  // A document without a game takes its cached picture away; the others stay.
  ASSERT_TRUE(fs::exists(DataDir() / "AppPromotion/Image/com.a.two_2"));
  // The _2 in com.a.two_2 is the game's Id and not its new version. The document is handed in
  // directly and the files are checked with no frame stepped, so the removal must be done when
  // this call returns.
  Panel()->OnLoadAdData(json{{"App", json::array({Game("com.a.one", 1, 3, server.Url("/img/red.png"))})}}.dump());
  EXPECT_FALSE(fs::exists(DataDir() / "AppPromotion/Image/com.a.two_2"));
  EXPECT_TRUE(fs::exists(DataDir() / "AppPromotion/Image/com.a.one_1"));
}

// A creative far larger than its card is refused from its header, and one that is kept is
// scaled to the pixels its picture covers on the screen.
TEST_F(MoreGamePanelTest, APictureIsHeldToItsCardsBudget) {
  // One flat colour compresses well, so both files are small to download although the larger would
  // decode to 4096 x 4096 x 4 = 67,108,864 bytes. What matters is the size in pixels, not the
  // length of the file.
  const std::string hugePng = Png({9, 9, 9, 255}, 4096), largePng = Png({200, 100, 0, 255}, 1024);
  server.server().Get("/img/huge.png", [hugePng](const httplib::Request&, httplib::Response& r) { r.set_content(hugePng, "image/png"); });
  server.server().Get("/img/large.png", [largePng](const httplib::Request&, httplib::Response& r) { r.set_content(largePng, "image/png"); });
  Serve({Game("com.a.huge", 1, 1, server.Url("/img/huge.png")), Game("com.a.large", 2, 1, server.Url("/img/large.png"))});
  BootOnDisk();
  MoreGamePanel* panel = Panel();
  // Two cards for two games, so that both are dealt and the lookup below finds each of them.
  panel->listGames.resize(2);
  gm()->GetUiController()->OpenMoreGamePanel();
  ASSERT_TRUE(Until([&] { return server.count("/img/huge.png") >= 1 && server.count("/img/large.png") >= 1 && Dealt().size() == 2; }));
  AppInfoItem *huge = nullptr, *large = nullptr;
  ASSERT_TRUE(Until([&] {
    // The deal's order is not fixed, so the cards are told apart by package name. The choice
    // between the two pointers is itself assigned to, which works because there are exactly two
    // cards.
    for (auto& c : panel->listGames) (c->config.PackageName == "com.a.huge" ? huge : large) = c.Get();
    return huge && large && huge->nowState == AppInfoItem::State::None && Shown(large);
  }));
  EXPECT_FALSE(huge->Icon->texture) << "4096x4096 for a card of 320x320";
  EXPECT_TRUE(log.Contains("is over its budget")) << "the refusal says why";
  EXPECT_FALSE(fs::exists(DataDir() / "AppPromotion/Image/com.a.huge_1")) << "a refused picture is not kept";

  engine::Vector3 corners[4];
  large->Icon->rectTransform()->GetWorldCorners(corners);
  // Opposite corners give the drawn size. The 0.01 keeps float noise from adding a pixel: 200.004
  // becomes 199.994 and rounds up to 200, where without it the result would be 201.
  const int drawnW = static_cast<int>(std::ceil(corners[2].x - corners[0].x - 0.01f)),
            drawnH = static_cast<int>(std::ceil(corners[2].y - corners[0].y - 0.01f));
  // If the picture were drawn at 1024 pixels or more, the size checks below would not show that it
  // was scaled down.
  ASSERT_LT(drawnW, 1024);
  EXPECT_EQ(large->Icon->texture->width(), drawnW);
  EXPECT_EQ(large->Icon->texture->height(), drawnH);
  EXPECT_EQ(large->Icon->texture->GetPixel(drawnW / 2, drawnH / 2), engine::Color::Bytes(200, 100, 0));
}

TEST_F(MoreGamePanelTest, ABadAnswerNeverReplacesTheKeptDocument) {
  Serve({Game("com.a.one", 1, 1, server.Url("/img/red.png"))});
  BootOnDisk();
  gm()->GetUiController()->OpenMoreGamePanel();
  ASSERT_TRUE(Until([&] { return Dealt().size() == 1; }));
  const std::string kept = store->GetString(MoreGamePanel::TolvarPromoJsonCacheKey);
  // Each body fails in its own way: an error page, a well-formed empty list under an error status,
  // JSON cut off in the middle, valid JSON that is no object, and 2,097,152 spaces with no value
  // in them.
  for (auto [status, body] : std::vector<std::pair<int, std::string>>{{404, "<html>not found</html>"},
                                                                      {500, "{\"App\": []}"},
                                                                      {200, "{\"App\": [ {\"Id\": 1"},
                                                                      {200, "[1]"},
                                                                      {200, std::string(2 << 20, ' ')}}) {
    {
      // The lock ends with this block. Held any longer, it would stall the server's handler, which
      // takes the same mutex to answer the panel.
      std::lock_guard<std::mutex> lock(mutex);
      docStatus = status;
      doc = body;
    }
    store.reset();
    world.reset();
    BootOnDisk();  // a new run: the panel holds no document and asks
    // Counted before the panel opens, so a higher number proves that this run really asked the
    // server and did not merely deal from the kept document.
    const size_t asks = server.count("/api/cross_promotion");
    gm()->GetUiController()->OpenMoreGamePanel();
    ASSERT_TRUE(Until([&] { return server.count("/api/cross_promotion") > asks && Dealt().size() == 1; })) << status;
    EXPECT_EQ(store->GetString(MoreGamePanel::TolvarPromoJsonCacheKey), kept) << status;
    EXPECT_EQ(Dealt(), std::vector<std::string>{"com.a.one"}) << "dealt from the kept document";
  }
}

TEST_F(MoreGamePanelTest, ServerTextNeverLeavesTheCacheOrOpensAnotherScheme) {
  // Four names that cannot be package names, then three good names whose creatives lead to a
  // forbidden scheme, the last one by way of a redirect. The last three are still dealt, as cards
  // without a picture.
  Serve({Game("../../evil", 1, 1, server.Url("/img/red.png")), Game("a/b", 1, 1, server.Url("/img/red.png")),
         Game(std::string(300, 'a') + ".b", 1, 1, server.Url("/img/red.png")), Game("", 1, 1, server.Url("/img/red.png")),
         Game("com.a.file", 1, 1, "file:///etc/passwd"), Game("com.a.ftp", 2, 1, "ftp://127.0.0.1/x"),
         Game("com.a.redirect", 3, 1, server.Url("/img/to-file"))});
  BootOnDisk();
  gm()->GetUiController()->OpenMoreGamePanel();
  ASSERT_TRUE(Until([&] { return Dealt().size() == 3 && server.count("/img/to-file") == 1; }));
  // Lets the answer to the redirect be handled first; the checks below are for things that must be
  // absent and would pass too early otherwise.
  StepSeconds(0.2);
  for (auto& c : Panel()->listGames) EXPECT_FALSE(c->Icon->texture) << c->config.PackageName;
  EXPECT_FALSE(fs::exists(DataDir() / "AppPromotion/Image") && !fs::is_empty(DataDir() / "AppPromotion/Image"));
  EXPECT_FALSE(fs::exists(DataDir().parent_path() / "evil_1"));
  for (const char* key : {"TolvarPromoVersion_../../evil", "TolvarPromoVersion_a/b", "TolvarPromoVersion_com.a.file"})
    EXPECT_FALSE(store->HasKey(key)) << key;
  // The index counts from 0 in the served array, so App[3] is the entry with the empty name.
  EXPECT_TRUE(log.Contains("App[3].PackageName: is not a package name; skipped"));

  // The links a card opens.
  struct Case {
    const char* url;
    const char* opened;
  } cases[] = {{"javascript:alert(1)", nullptr},
               {"file:///etc/passwd", nullptr},
               {"-x", nullptr},
               {"https://h.example/p", "https://h.example/p?c=com.casual.vorpa.trampler&af_adset=EndGame_SceneLevel&af_ad=Image"},
               {"https://h.example/p?a=1#f", "https://h.example/p?a=1&c=com.casual.vorpa.trampler&af_adset=EndGame_SceneLevel&af_ad=Image#f"},
               // A store link as the panel builds it: the configured store page, campaign kept.
               {"market://details?id=com.other.game",
                "https://store.example/details?id=com.other.game&c=com.casual.vorpa.trampler&af_adset=EndGame_SceneLevel&af_ad=Image"},
               {"market://details?id=com.other.game&id=com.evil.app", nullptr}};
  AppInfoItem* card = Panel()->listGames[0].Get();
  auto* opener = world->Service<engine::UrlOpener>();
  for (const Case& c : cases) {
    const size_t before = opener->opened().size();
    // The card's config is overwritten in place, so the click works on this address without a new
    // deal. Type ends up in the link as af_ad=Image.
    card->config.Url = c.url;
    card->config.Type = CreativeType::Image;
    card->OnOpenButtonClick();
    if (c.opened) {
      ASSERT_EQ(opener->opened().size(), before + 1) << c.url;
      EXPECT_EQ(opener->opened().back(), c.opened);
    } else {
      EXPECT_EQ(opener->opened().size(), before) << c.url;
    }
  }
  // Without a separator both names would end in the same text: com.a.b with 17 and com.a.b1 with 7
  // each give com.a.b17. The underscore keeps them apart as com.a.b_17 and com.a.b1_7.
  PromotionConfig a, b;
  a.PackageName = "com.a.b";
  a.Id = 17;
  b.PackageName = "com.a.b1";
  b.Id = 7;
  EXPECT_NE(AppInfoItem::ImageFileName(a), AppInfoItem::ImageFileName(b)) << "names cannot collide";
}

TEST_F(MoreGamePanelTest, ADealReplacesWhatTheCardWasLoadingAndNoTimerMeansNoRedeal) {
  Serve({Game("com.a.slow", 1, 1, server.Url("/img/slow.png")), Game("com.a.quick", 2, 1, server.Url("/img/blue.png"))});
  BootOnDisk();
  MoreGamePanel* panel = Panel();
  // Set before the panel opens, so that no timed deal can change the card while the test deals to
  // it by hand.
  panel->timeToLoadPromo = 0;
  panel->listGames.resize(1);
  gm()->GetUiController()->OpenMoreGamePanel();
  AppInfoItem* card = panel->listGames[0].Get();
  ASSERT_TRUE(Until([&] { return !card->config.PackageName.empty(); }));
  // Whatever came first, deal the slow one, then the quick one while it loads.
  card->LoadInfo(panel->data->App[0], TypeMoreGamePanel::EndGame_SceneLevel);
  // No frame is stepped between the two calls, so the slow picture cannot have been shown when the
  // quick one takes its place.
  card->LoadInfo(panel->data->App[1], TypeMoreGamePanel::EndGame_SceneLevel);
  ASSERT_TRUE(Until([&] { return Shown(card); }));
  // Longer than the server's 400 ms delay, so the slow answer has had time to arrive; the frames
  // stepped next give the game its chance to mishandle it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  StepSeconds(0.2);
  ASSERT_TRUE(card->Icon->texture);
  EXPECT_EQ(card->config.PackageName, "com.a.quick");
  EXPECT_FALSE(fs::exists(DataDir() / "AppPromotion/Image/com.a.slow_1")) << "the dropped answer is not kept either";
  // No re-deal while open with timeToLoadPromo 0.
  const std::string first = card->config.PackageName;
  StepSeconds(10);
  EXPECT_EQ(card->config.PackageName, first);
}

TEST_F(MoreGamePanelTest, AVideoCardPlaysOnItsPlayerAndKeepsTheFileAfterward) {
  // The body is no real video: the test is about the download, the card's state and the kept file,
  // not about decoding.
  server.server().Get("/video/a.mp4", [](const httplib::Request&, httplib::Response& r) { r.set_content("not really a video", "video/mp4"); });
  Serve({Game("com.a.video", 1, 2, server.Url("/video/a.mp4"), 2)});
  BootOnDisk();
  gm()->GetUiController()->OpenMoreGamePanel();
  AppInfoItem* card = Panel()->listGames[0].Get();
  // A video is kept under its package name with .mp4 and no Id, in a folder of its own beside the
  // pictures.
  ASSERT_TRUE(Until([&] { return card->nowState == AppInfoItem::State::Playing && fs::exists(DataDir() / "AppPromotion/Video/com.a.video.mp4"); }));
  EXPECT_TRUE(card->videoPlayer->isPlaying());
  EXPECT_EQ(store->GetInt("TolvarPromoVersion_com.a.video"), 2);
  EXPECT_FALSE(card->videoPlayer->SetUrl("file:///etc/passwd"));
  // Starts inside the video cache, but the two steps up lead to settings.db in the data directory.
  // Comparing only the beginning of the path would let it through.
  EXPECT_FALSE(card->videoPlayer->SetUrl((DataDir() / "AppPromotion/Video/../../settings.db").string()));
  EXPECT_TRUE(card->videoPlayer->SetUrl((DataDir() / "AppPromotion/Video/com.a.video.mp4").string()));
}

}  // namespace
}  // namespace hdtest
