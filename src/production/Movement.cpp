/*
 * Turns a world-space target into an eased tween of the object's local position, turning the
 * object toward it first when asked to. The speed-based calls derive a duration from the distance
 * and the timed ones take it as given; both end in Animate. Awake records the rest pose that
 * facing and the start-point moves rely on, and it is recorded again when the layout gate opens,
 * unless the object has moved by then.
 */
#include "production/Movement.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "production/Vector2Extension.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {
namespace {

// Wraps into [0, 360). fmod keeps the sign, so -90 stays -90 and is then lifted to 270.
float NormalizeDegrees(float angle) {
    angle = std::fmod(angle, 360.0f);
    if (angle < 0)
        angle += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which belongs at 0.
    return angle >= 360.0f ? 0.0f : angle;
}

}  // namespace

void Movement::Awake() {
    // Objects that are moved before their layout gate opens (customers spawned on demand, pooled ones whose
    // gate never runs while inactive) keep the pose they were created with.
    RecordRestPose();
    layoutInitilizeWaiter = GetComponent<LayoutInitilizeWaiter>();
    if (!layoutInitilizeWaiter)
        layoutInitilizeWaiter = &gameObject().AddComponent<LayoutInitilizeWaiter>();
    layoutHandle = layoutInitilizeWaiter->AddOnInitializedWithHandle([this] {
        layoutHandle = 0;
        // After a move the current pose may be partway along a path and must not become the start
        // point.
        if (!hasMoved)
            RecordRestPose();
    });
}

void Movement::OnDestroy() {
    if (layoutInitilizeWaiter && layoutHandle != 0 && !layoutInitilizeWaiter->IsDestroyed())
        layoutInitilizeWaiter->RemoveOnInitialized(layoutHandle);
    layoutHandle = 0;
}

void Movement::RecordRestPose() {
    defaultRotation = transform().eulerAngles();
    startPoint = transform().localPosition();
}

Platform::Vector3 Movement::StartPointWorld() const {
    const Platform::Transform* parent = transform().parent();
    return parent ? parent->TransformPoint(startPoint) : startPoint;
}

float Movement::DistanceTo(Platform::Vector3 pos) const {
    const Platform::Vector3 current = transform().position();
    // Free movement counts z too; the single-axis directions compare only x and y.
    if (direction == MoveDirection::All)
        return Platform::Vector3::Distance(current, pos);
    return Vector2Extension::DistanceTo(current.XY(), pos.XY(), direction);
}

float Movement::DurationTo(float speed, Platform::Vector3 pos) const {
    // Written as a negation so that a NaN speed also gives 0.
    if (!(speed > 0))
        return 0;
    return DistanceTo(pos) / speed;
}

Platform::Tween Movement::MoveToWorldPos(float speed, Platform::Vector3 pos) {
    if (!(speed > 0)) {
        // A carrier that never arrives would hold its worker forever; arrive at once instead.
        Platform::Log::Warning("Movement speed must be positive, got {}; moving at once", speed);
    }
    const float duration = DurationTo(speed, pos);
    if (faceToMoveDirection)
        FaceTowards(pos);
    return Animate(pos, duration);
}

Platform::Tween Movement::MoveToWorldPosForTime(Platform::Vector3 pos, float time) {
    if (faceToMoveDirection)
        FaceTowards(pos);
    return Animate(pos, time);
}

Platform::Tween Movement::MoveToStartPoint(float speed) {
    return MoveToWorldPos(speed, StartPointWorld());
}

Platform::Tween Movement::MoveToStartPointForTime(float time) {
    return MoveToWorldPosForTime(StartPointWorld(), time);
}

void Movement::FaceTowards(Platform::Vector3 pos) {
    const Platform::Vector3 current = transform().position();
    const bool vertical = direction == MoveDirection::Vertical;
    // Horizontal art faces left at rest; vertical art faces up.
    const bool towardRestSide = vertical ? pos.y > current.y : pos.x < current.x;
    // Starting from the rest rotation, not the current one, keeps repeated calls from adding up
    // half turns.
    Platform::Vector3 rotation = defaultRotation;
    // Without reversal, going from x 2 to x 5 is not toward the rest side, so false equals false
    // and y turns by 180; going to x 0 keeps the rest rotation. An equal coordinate counts as away
    // from the rest side.
    if (towardRestSide == reverseFaceDirection) {
        if (vertical)
            rotation.x = NormalizeDegrees(rotation.x + 180.0f);
        else
            rotation.y = NormalizeDegrees(rotation.y + 180.0f);
    }
    transform().SetEulerAngles(rotation);
    hasMoved = true;
}

Platform::Tween Movement::Animate(Platform::Vector3 pos, float duration) {
    hasMoved = true;
    Platform::Transform& t = transform();
    const Platform::Transform* parent = t.parent();
    // Converted once, so a parent that moves during the tween carries the end point along.
    const Platform::Vector3 local = parent ? parent->InverseTransformPoint(pos) : pos;
    // Negative and NaN times become 0 here, for timed moves as well.
    if (!(duration > 0))
        duration = 0;
    Platform::Tween tween;
    switch (direction) {
        case MoveDirection::All:
            tween = Platform::Tween::LocalMove(t, local, duration);
            break;
        case MoveDirection::Vertical:
            tween = Platform::Tween::LocalMoveY(t, local.y, duration);
            break;
        case MoveDirection::Horizontal:
            tween = Platform::Tween::LocalMoveX(t, local.x, duration);
            break;
    }
    tween.SetEase(moveType);
    return tween;
}

}  // namespace Game
