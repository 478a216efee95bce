#pragma once
// The waiting overlay shown while a rewarded video is fetched. It never stays up longer than
// the time-out its caller gives; a new Show restarts the time-out and Hide cancels it.
// Created from "Popup/WaitingCanvas" on first use and kept across scene changes.
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/TimerHandle.h"
#include "game/kit/Singleton.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

class WaitingCanvas : public Singleton<WaitingCanvas> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"Popup/WaitingCanvas", true};
  static WaitingCanvas* Instance(engine::Engine& e) { return Singleton<WaitingCanvas>::Instance(e); }

  engine::Ref<engine::ui::Text> text;

  void Awake() override;
  void OnDestroy() override;
  // After `timeout` seconds of game time: Hide, then timeoutAction when given.
  void Show(std::string_view txt, std::function<void()> timeoutAction, float timeout);
  void Hide();
  bool IsShow() const { return isShow; }
  bool TimeOutPending() const { return timeOutDisposable.active(); }

 private:
  bool isShow = false;
  engine::TimerHandle timeOutDisposable;
};
