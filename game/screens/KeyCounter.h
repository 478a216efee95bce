#pragma once
// The top bar's key counter: shows the wallet's keys and follows its key notifications.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class KeyCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> txtKey;

  void Start() override;
  void OnDestroy() override;
  void Refresh();

 private:
  uint64_t subscription_ = 0;
};
