// Memory the more-games panel keeps for its pictures: the booted game (no window, so every
// texture stays on the CPU) deals three cards whose creatives are 4096x4096 PNGs of one colour
// (small files, 64 MB of pixels each), served from a local promotion server. Goal: at most 16 MB more resident once the cards
// have loaded than before the panel opened.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Goal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameManager.h"
#include "game/promo/AppInfoItem.h"
#include "game/promo/MoreGamePanel.h"
#include "game/screens/UiController.h"

namespace {

namespace fs = std::filesystem;

// Reads the status file word by word until the VmRSS label, whose next word is the resident size
// in kB. The result stays -1 when the file cannot be opened or has no such entry.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long kb = -1;
  while (in >> key)
    if (key == "VmRSS:" && in >> kb) break;
  return kb;
}

// Returns the encoded bytes, not the pixels: the 64 MB image (4096 x 4096 x 4 bytes) dies with the
// call. Each call overwrites the same large.png, so the file must be read back before the next
// colour is written.
std::string LargePng(const fs::path& dir, engine::Rgba8 colour) {
  engine::Image img(4096, 4096, colour);
  const fs::path file = dir / "large.png";
  img.SavePng(file);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  engine::Log::SetEnabled(false);
  const fs::path dir = fs::temp_directory_path() / ("hd-promomem-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string pngs[3] = {LargePng(dir, {200, 40, 40, 255}), LargePng(dir, {40, 200, 40, 255}), LargePng(dir, {40, 40, 200, 255})};

  httplib::Server server;
  // The port is bound before the thread starts, because the address built from it goes into the
  // card list and the services file.
  const int port = server.bind_to_any_port("127.0.0.1");
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  nlohmann::json doc = {{"App", nlohmann::json::array()}};
  for (int i = 0; i < 3; ++i) {
    const std::string path = "/img/" + std::to_string(i) + ".png";
    doc["App"].push_back({{"Version", 1},
                          {"Id", i},
                          {"PackageName", "com.bench.game" + std::to_string(i)},
                          {"Name", "Game"},
                          {"Description", "d"},
                          {"Url", "https://store.example/x"},
                          {"Creative", base + path},
                          {"Type", 0}});
    // The index is captured by value, since the loop variable is gone when a request arrives. The
    // pictures are captured by reference and must outlive the server.
    server.Get(path, [&pngs, i](const httplib::Request&, httplib::Response& r) { r.set_content(pngs[i], "image/png"); });
  }
  server.Get("/api/cross_promotion", [&doc](const httplib::Request&, httplib::Response& r) { r.set_content(doc.dump(), "application/json"); });
  std::thread serving([&] { server.listen_after_bind(); });

  std::ofstream(dir / "services.json") << nlohmann::json{{"promotion", {{"server", base}}}}.dump();
  GameBootOptions options;
  options.dataDir = dir / "save";
  options.servicesFile = dir / "services.json";
  long before = -1, after = -1;
  int shown = 0;
  {
    // This scope ends the engine while the server still answers and the folder still exists.
    engine::Engine e(3);
    if (!GameBoot::Start(e, options)) {
      std::fprintf(stderr, "bench_promo_pictures: the game did not start\n");
      return 1;
    }
    for (int f = 0; f < 10; ++f) e.Tick(1.0f / 60.0f);
    // The encoded PNGs are already in memory here, so they count in both readings and cancel out.
    before = ResidentKb();
    GameManager::Instance()->GetUiController()->OpenMoreGamePanel();
    auto* panel = dynamic_cast<MoreGamePanel*>(GameManager::Instance()->GetUiController()->MoreGamePanel.Get());
    // Until every dealt card has its answer (shown or refused), at most 20 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (bool done = false; !done && std::chrono::steady_clock::now() < deadline;) {
      e.Tick(1.0f / 60.0f);
      // A tick advances game time without waiting, so this pause gives the loads real time to
      // progress.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      int dealt = 0, loading = 0;
      shown = 0;
      for (auto& card : panel->listGames) {
        if (!card || !card->gameObject()->activeSelf() || card->config.PackageName.empty()) continue;
        ++dealt;
        loading += card->nowState == AppInfoItem::State::Loading;
        shown += card->nowState == AppInfoItem::State::Playing;
      }
      // Both conditions are needed: before the list arrives no card is dealt and none is loading,
      // so testing loading alone would end the wait on the first frame.
      done = dealt == 3 && loading == 0;
    }
    for (int f = 0; f < 30; ++f) e.Tick(1.0f / 60.0f);
    after = ResidentKb();
  }
  server.stop();
  // The join returns because stopping the server ends its listening call.
  serving.join();
  fs::remove_all(dir);
  std::printf("promotion panel, three 4096x4096 PNGs of %zu KB: %d shown, resident %.1f MB before, %.1f MB after\n", pngs[0].size() / 1024, shown,
              before / 1024.0, after / 1024.0);
  // Kilobytes become megabytes here: a growth of 8192 kB is reported as 8 MB against the limit of
  // 16.
  hdbench::Goal("promotion pictures resident growth", (after - before) / 1024.0, true, 16, "MB");
  return 0;
}
