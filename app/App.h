#pragma once
// Runs the program: headless (no SDL, no GL), offscreen for a screenshot, or in a window.
#include "app/AppOptions.h"
#include "app/Content.h"

namespace app {

// The process exit code.
// `stop`, when given, runs once the frames are over, before the engine goes.
int Run(const AppOptions& options, const Content& content, const StatusFields& statusFields = {}, const Content& stop = {});

// The one-line JSON status of --status: the engine's fields, then the content's.
nlohmann::json StatusJson(engine::Engine& e, const AppOptions& options, const StatusFields& fields);
void PrintStatus(engine::Engine& e, const AppOptions& options, const StatusFields& fields);

}  // namespace app
