#pragma once

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "production/MoveDirection.h"

namespace Game {

class LayoutInitilizeWaiter;

// Moves its object to a point along one axis or freely, as an eased animation of the local position, and
// turns the object to face its way. Moves are tweens, so nothing here needs frame-by-frame updates.
class Movement : public Platform::Component {
public:
    MoveDirection direction = MoveDirection::Horizontal;
    Platform::Ease::Type moveType = Platform::Ease::Type::InOutQuad;
    bool faceToMoveDirection = false;
    // Swaps which way counts as facing forward, for art drawn facing the other side.
    bool reverseFaceDirection = false;

    // Starts a move toward the world point at speed (world units per second) and returns it; the caller
    // attaches its completion. The time is the distance along the moving axes divided by speed.
    Platform::Tween MoveToWorldPos(float speed, Platform::Vector3 pos);
    Platform::Tween MoveToWorldPosForTime(Platform::Vector3 pos, float time);
    // Toward the recorded start point, taken from the parent's space at the moment of the call.
    Platform::Tween MoveToStartPoint(float speed);
    Platform::Tween MoveToStartPointForTime(float time);

    // What a move from the current position toward pos covers (along the moving axes), and how long it
    // takes at speed.
    [[nodiscard]] float DistanceTo(Platform::Vector3 pos) const;
    [[nodiscard]] float DurationTo(float speed, Platform::Vector3 pos) const;
    // Takes the rest rotation, or the rest rotation turned half a turn, by where pos lies.
    void FaceTowards(Platform::Vector3 pos);

    [[nodiscard]] Platform::Vector3 DefaultRotation() const { return defaultRotation; }
    // In the parent's local space.
    [[nodiscard]] Platform::Vector3 StartPoint() const { return startPoint; }
    [[nodiscard]] Platform::Vector3 StartPointWorld() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void RecordRestPose();
    Platform::Tween Animate(Platform::Vector3 pos, float duration);

    Platform::Vector3 defaultRotation{};
    Platform::Vector3 startPoint{};
    // Once this object has been moved or turned by us, its pose is no longer the rest pose.
    bool hasMoved = false;
    LayoutInitilizeWaiter* layoutInitilizeWaiter = nullptr;
    std::size_t layoutHandle = 0;
};

}  // namespace Game
