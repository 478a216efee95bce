#pragma once
// Runs the program: headless (no SDL, no GL), offscreen for a screenshot, or in a window.
#include "app/AppOptions.h"
#include "app/Content.h"

namespace app {

// The process exit code.
int Run(const AppOptions& options, const Content& content, const StatusFields& statusFields = {});

}  // namespace app
