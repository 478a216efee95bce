#include "engine/platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::StorageSync {

void Changed() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM({ if (Module.hdStorageChanged) Module.hdStorageChanged(); });
  // clang-format on
#endif
}

}  // namespace engine::StorageSync
