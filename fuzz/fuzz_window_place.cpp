// The window's kept place, read from the data folder: any text is refused or gives a place of
// sane size that writes back to the same place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/WindowPlace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto place = app::WindowPlace::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!place) return 0;
  if (place->width < app::WindowPlace::kMinSide || place->width > app::WindowPlace::kMaxSide || place->height < app::WindowPlace::kMinSide ||
      place->height > app::WindowPlace::kMaxSide)
    std::abort();
  auto again = app::WindowPlace::Parse(place->ToJson());
  if (!again || again->x != place->x || again->y != place->y || again->width != place->width || again->height != place->height ||
      again->fullscreen != place->fullscreen)
    std::abort();
  (void)place->Shows(-2147483647, -2147483647, 2147483647, 2147483647);
  return 0;
}
