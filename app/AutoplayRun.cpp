/*
 * Plays levels with a bot on an engine of its own, at the fixed frame time and without waiting for
 * a clock. The constructor boots the game, Run repeats Frame until it returns false, and Finish
 * then closes a successful run. `started_` has to be checked before the first Frame, because the
 * bot exists only after a good boot.
 */
#include "app/AutoplayRun.h"

#include <chrono>
#include <cstdio>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "game/autoplay/AutoplayBot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

AutoplayRun::AutoplayRun(const AppOptions& options, Boot boot, Content stop, StatusFields statusFields)
    : options_(options), stop_(std::move(stop)), statusFields_(std::move(statusFields)), engine_(std::make_unique<engine::Engine>(options.seed)) {
  engine_->screen().width = 540;
  engine_->screen().height = 960;
  started_ = boot(*engine_, options_);
  if (started_) bot_ = std::make_unique<AutoplayBot>(*engine_);
}

// Defined here, where AutoplayBot and Engine are complete types, as the unique_ptr members need.
AutoplayRun::~AutoplayRun() {
  bot_.reset();  // it holds on to the engine's objects
}

bool AutoplayRun::Frame() {
  if (bot_->levelsDone() >= options_.autoplay) return false;
  // The bot acts first, so the tick that follows already sees its input.
  bot_->Step();
  engine_->Tick(kFixedFrame);
  // `printed_` counts the lines already written, so each goes out once even if one frame adds
  // several.
  for (; printed_ < bot_->lines().size(); ++printed_) {
    std::printf("%s\n", bot_->lines()[printed_].c_str());
    std::fflush(stdout);
  }
  // Levels count from 1 in the message: stuck with 3 done reports level 4.
  if (bot_->stuck()) {
    std::fprintf(stderr, "hordedash: the autoplay stopped making progress in level %d: %s\n", bot_->levelsDone() + 1,
                 bot_->stuckReason().c_str());
    code_ = 1;
    return false;
  }
  return true;
}

void AutoplayRun::Finish() {
  // A stuck run skips both `stop` and the status line.
  if (code_ != 0) return;
  if (stop_) stop_(*engine_, options_);
  if (options_.status) PrintStatus(*engine_, options_, statusFields_);
}

int AutoplayRun::Run(std::unique_ptr<AutoplayRun> run) {
  if (!run->started_) {
    std::fprintf(stderr, "hordedash: the game could not start (see the messages above)\n");
    return 1;
  }
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* self = static_cast<AutoplayRun*>(arg);
        // As many frames as fit in a slice of this animation frame: the run is not paced by real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
        // The clock is read before each frame, so a slice can run over 25 ms by the length of one
        // frame.
        while (std::chrono::steady_clock::now() < until)
          if (!self->Frame()) {
            self->Finish();
            std::printf("autoplay finished with exit code %d\n", self->code_);
            std::fflush(stdout);
            emscripten_cancel_main_loop();
            // The page's callback owns the run since `release()`, so it must return without
            // touching `self` again.
            delete self;
            return;
          }
      },
      run.release(), 0, true);
  return 0;
#else
  while (run->Frame()) {
  }
  run->Finish();
  return run->code_;
#endif
}

}  // namespace app
