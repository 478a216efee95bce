/*
 * Swaps a tab's icon, leaving it alone when the list lacks that sprite.
 */
#include "game/screens/ElementTabBottom.h"

#include "engine/ui/Image.h"

void ElementTabBottom::Setup(bool isActiveTab) {
  engine::ui::Image* img = imgIcon.Get();
  const size_t k = isActiveTab ? 0 : 1;
  if (img && k < listSprTab.size()) img->sprite = listSprTab[k];
}
