/*
 * Animates the loading bar with tweens chained by a completion callback: the slow fill ends in
 * Fade, which finishes the bar and removes the splash. The group reference doubles as the state,
 * since it dies with the splash.
 */
#include "game/flow/LoadingStartManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void LoadingStartManager::Start() {
  engine().scenes().DontDestroyOnLoad(gameObject());
  engine::ui::Image* bar = imgLoading.Get();
  // With no bar there is no tween to call Fade on completion, so it is called directly.
  if (!bar) {
    Fade();
    return;
  }
  engine().GetSystem<engine::TweenManager>()
      .To(bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 0.9f, timeLoading)
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([self = engine::Ref<LoadingStartManager>(this)] {
        if (LoadingStartManager* m = self.Get()) m->Fade();
      });
}

bool LoadingStartManager::splashShown() const { return group.IsAlive(); }

void LoadingStartManager::Fade() {
  auto& tweens = engine().GetSystem<engine::TweenManager>();
  if (engine::ui::Image* bar = imgLoading.Get())
    tweens.To(bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1.0f, 0.1f);
  engine::ui::CanvasGroup* g = group.Get();
  if (!g) return;
  tweens.To(g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 0.0f, 0.2f).OnComplete([g] {
    g->engine().Destroy(g->gameObject());
  });
}

void LoadingStartManager::LoadMasterLevel() { loadSceneAsync = engine().scenes().LoadSceneAsync(1, engine::LoadSceneMode::Single); }
