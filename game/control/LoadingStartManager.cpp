/*
 * Fills the splash bar on a timer and then fades the splash away. Start notes the real time and
 * the bar's present fill, Update derives the fill from the time elapsed, and Fade hands the rest
 * to tweens. running_ keeps Update idle until Start has run and again once the fade has begun.
 */
#include "game/control/LoadingStartManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void LoadingStartManager::Start() {
  engine().scenes().DontDestroyOnLoad(gameObject());
  engine::ui::Image* bar = imgLoading.Get();
  if (!bar) {
    Fade();
    return;
  }
  startedAt_ = engine().time().realtimeSinceStartup();
  fillFrom_ = bar->fillAmount();
  running_ = true;
  // Run at once, so that a timeLoading of 0 or less gives t = 1 and starts the fade within Start.
  Update();
}

void LoadingStartManager::Update() {
  if (!running_) return;
  engine::ui::Image* bar = imgLoading.Get();
  const double elapsed = engine().time().realtimeSinceStartup() - startedAt_;
  const float t = timeLoading > 0.0f ? static_cast<float>(std::min(1.0, elapsed / timeLoading)) : 1.0f;
  // From an empty bar at half the time, out-quint gives 1 - 0.5^5 = 0.96875, so the fill is
  // already about 0.87.
  if (bar) bar->SetFillAmount(fillFrom_ + (0.9f - fillFrom_) * engine::EaseEvaluate(engine::Ease::OutQuint, t));
  if (t < 1.0f) return;
  running_ = false;
  Fade();
}

bool LoadingStartManager::splashShown() const { return group.IsAlive(); }

void LoadingStartManager::Fade() {
  auto& tweens = engine().GetSystem<engine::TweenManager>();
  // The tween holds a plain pointer to the bar, so its 0.1 s must stay shorter than the 0.2 s
  // after which the splash object is destroyed.
  if (engine::ui::Image* bar = imgLoading.Get())
    tweens.To(
        bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1.0f, 0.1f);
  engine::ui::CanvasGroup* g = group.Get();
  if (!g) return;
  tweens
      .To(
          g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 0.0f, 0.2f)
      .OnComplete([g] { g->engine().Destroy(g->gameObject()); });
}

void LoadingStartManager::LoadMasterLevel() { loadSceneAsync = engine().scenes().LoadSceneAsync(1, engine::LoadSceneMode::Single); }
