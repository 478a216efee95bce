#pragma once
// `--autoplay N`: the bot plays N levels headless, and each level's line is printed as soon as
// the level is over. On the desktop a blocking loop; in a browser the page runs a slice of
// frames per animation frame (the page stays alive and the lines reach its console).
#include <memory>

#include "app/AppOptions.h"
#include "app/Content.h"

namespace engine {
class Engine;
}
class AutoplayBot;

namespace app {

class AutoplayRun {
 public:
  // `boot` fills the engine (false: the game could not start); `stop` runs after the last level.
  using Boot = std::function<bool(engine::Engine&, const AppOptions&)>;
  AutoplayRun(const AppOptions& options, Boot boot, Content stop, StatusFields statusFields);
  ~AutoplayRun();

  // The exit code (in a browser: 0 once the run is handed to the page, or 1 at once).
  static int Run(std::unique_ptr<AutoplayRun> run);

 private:
  // One frame; false once the run is over, with the exit code in code_.
  bool Frame();
  void Finish();

  AppOptions options_;
  Content stop_;
  StatusFields statusFields_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<AutoplayBot> bot_;
  size_t printed_ = 0;
  bool started_ = false;
  int code_ = 0;
};

}  // namespace app
