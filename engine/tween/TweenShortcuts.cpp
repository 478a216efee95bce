/*
 * Turns the one-line tween calls for a Transform into requests to the TweenManager. The move,
 * rotate and scale calls go through Channel, the punch calls through PunchChannel, and both reach
 * the manager by way of the transform's own engine. A shortcut therefore only chooses the channel,
 * the axis mask and the rotate mode; no tween state is kept here.
 */
#include "engine/tween/TweenShortcuts.h"

namespace engine {

namespace {

// The null test has to come first, because the manager is looked up through t itself.
Tween Channel(Transform* t, TransformChannel c, const Vector3& end, float duration, uint8_t axes = axis::All,
              RotateMode mode = RotateMode::Fast) {
  if (!t) return {};
  return t->engine().GetSystem<TweenManager>().TweenTransform(t, c, end, duration, axes, mode);
}

Tween PunchChannel(Transform* t, TransformChannel c, const Vector3& punch, float duration, int vibrato, float elasticity) {
  if (!t) return {};
  return t->engine().GetSystem<TweenManager>().PunchTransform(t, c, punch, duration, vibrato, elasticity);
}

}  // namespace

Tween DOMove(Transform* t, const Vector3& end, float d) { return Channel(t, TransformChannel::Position, end, d); }
// The zeros are fillers: the axis::X mask names the one component this tween is asked to drive.
Tween DOMoveX(Transform* t, float end, float d) { return Channel(t, TransformChannel::Position, {end, 0, 0}, d, axis::X); }
Tween DOMoveY(Transform* t, float end, float d) { return Channel(t, TransformChannel::Position, {0, end, 0}, d, axis::Y); }
Tween DOMoveZ(Transform* t, float end, float d) { return Channel(t, TransformChannel::Position, {0, 0, end}, d, axis::Z); }
Tween DOLocalMove(Transform* t, const Vector3& end, float d) { return Channel(t, TransformChannel::LocalPosition, end, d); }
Tween DOLocalMoveX(Transform* t, float end, float d) { return Channel(t, TransformChannel::LocalPosition, {end, 0, 0}, d, axis::X); }
Tween DOLocalMoveY(Transform* t, float end, float d) { return Channel(t, TransformChannel::LocalPosition, {0, end, 0}, d, axis::Y); }
Tween DOLocalMoveZ(Transform* t, float end, float d) { return Channel(t, TransformChannel::LocalPosition, {0, 0, end}, d, axis::Z); }

// axis::All is spelled out only because mode follows it in Channel's parameter list.
Tween DORotate(Transform* t, const Vector3& end, float d, RotateMode mode) {
  return Channel(t, TransformChannel::Rotation, end, d, axis::All, mode);
}
Tween DOLocalRotate(Transform* t, const Vector3& end, float d, RotateMode mode) {
  return Channel(t, TransformChannel::LocalRotation, end, d, axis::All, mode);
}

Tween DOScale(Transform* t, const Vector3& end, float d) { return Channel(t, TransformChannel::Scale, end, d); }
// One number fills all three components, so an end of 2 asks for {2, 2, 2}.
Tween DOScale(Transform* t, float end, float d) { return Channel(t, TransformChannel::Scale, Vector3(end), d); }

Tween DOPunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return PunchChannel(t, TransformChannel::Scale, punch, d, vibrato, elasticity);
}
// Punches use the local channel, unlike DOMove, which uses the world Position channel.
Tween DOPunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return PunchChannel(t, TransformChannel::LocalPosition, punch, d, vibrato, elasticity);
}
Tween DOPunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return PunchChannel(t, TransformChannel::LocalRotation, punch, d, vibrato, elasticity);
}

// Matches on the component given. The shortcuts above pass the Transform as target, so stopping
// them takes that same Transform, not another component of its object.
int DOKill(Component* target, bool complete) {
  if (!target) return 0;
  return target->engine().GetSystem<TweenManager>().Kill(target, complete);
}

}  // namespace engine
