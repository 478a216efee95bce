#pragma once
// The shop's item icons, drawn from the same looks the models wear, so that a cell shows what
// it gives: the pet (HAT id), the enemy in its skin (SKIN id), the held item (PET id) and the
// win celebration a skill gives (SKILL id). Square, `size` pixels, transparent around.
#include "engine/ui/Pixmap.h"

class ShopIcons {
 public:
  static engine::ui::Pixmap Pet(int id, int size);
  static engine::ui::Pixmap EnemyLook(int id, int size);
  static engine::ui::Pixmap HeldItem(int id, int size);
  static engine::ui::Pixmap Celebration(int id, int size);
};
