#pragma once
// What the program shows: a function that fills a fresh engine. main() picks one; the game's
// boot replaces the test scene by passing its own.
#include <functional>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

using Content = std::function<void(engine::Engine&, const AppOptions&)>;
// Adds the content's own fields to the --status line.
using StatusFields = std::function<void(engine::Engine&, nlohmann::json&)>;

// Primitives in a row (a red box on the left, a green cone on the right), a small crowd of
// compound models, a particle fountain, a spinner, a ball that follows the mouse drag, world
// texts and a UI panel (counters with icons, a button). Shown with --test-scene.
void BuildTestScene(engine::Engine& engine, const AppOptions& options);

}  // namespace app
