#pragma once
// Tween shortcuts on components, in the manner of DOTween's extension methods:
//   DOLocalMove(transform(), {0, 0.52f, -0.47f}, 1.5f);
//   DOLocalRotate(wheel, {0, 0, -2160}, 3.0f).SetEase(Ease::InOutCubic).OnComplete([this] { Pay(); });
// Each one finds the TweenManager of the component's engine and targets the component, so the
// tween dies silently with it. A null component gives an inactive tween.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/ColorTweenable.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween DOMove(Transform* t, const Vector3& end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
// Euler angles in degrees; see RotateMode.
Tween DORotate(Transform* t, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vector3& end, float duration, RotateMode mode = RotateMode::Fast);
// Local scale.
Tween DOScale(Transform* t, const Vector3& end, float duration);
Tween DOScale(Transform* t, float end, float duration);
// Shakes about the current value and comes back to it (see TweenManager::Punch).
Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Kills every tween that targets `target`; returns how many.
int DOKill(Component* target, bool complete = false);

// A float of a component through its getter and setter (fill amount, canvas-group alpha...).
template <class G, class S>
Tween DOFloat(Component* target, G getter, S setter, float end, float duration) {
  if (!target) return {};
  return target->engine().GetSystem<TweenManager>().To(target, std::move(getter), std::move(setter), end, duration);
}
// A colour of a component through its getter and setter.
template <class G, class S>
Tween DOColor(Component* target, G getter, S setter, const Color& end, float duration) {
  if (!target) return {};
  return target->engine().GetSystem<TweenManager>().To(target, std::move(getter), std::move(setter), end, duration);
}
// Only the alpha of a component's colour.
template <class G, class S>
Tween DOFade(Component* target, G getter, S setter, float endAlpha, float duration) {
  if (!target) return {};
  return target->engine().GetSystem<TweenManager>().ToAlpha(target, std::move(getter), std::move(setter), endAlpha, duration);
}

// The same for components that are ColorTweenable.
template <class C>
  requires std::is_base_of_v<Component, C> && std::is_base_of_v<ColorTweenable, C>
Tween DOColor(C* target, const Color& end, float duration) {
  return DOColor(target, [target] { return target->tweenColor(); }, [target](const Color& c) { target->SetTweenColor(c); }, end, duration);
}
template <class C>
  requires std::is_base_of_v<Component, C> && std::is_base_of_v<ColorTweenable, C>
Tween DOFade(C* target, float endAlpha, float duration) {
  return DOFade(target, [target] { return target->tweenColor(); }, [target](const Color& c) { target->SetTweenColor(c); }, endAlpha, duration);
}

}  // namespace engine
