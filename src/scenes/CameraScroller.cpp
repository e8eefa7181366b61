#include "scenes/CameraScroller.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Game {

void CameraScroller::OnWorldScroll(Platform::Vector2 delta) {
    // The finger drags the building, so the camera moves the other way.
    ScrollTo(transform().localPosition().y - delta.y);
}

void CameraScroller::ScrollTo(float y) {
    Platform::Vector3 position = transform().localPosition();
    position.y = std::clamp(y, std::min(minY, maxY), std::max(minY, maxY));
    transform().SetLocalPosition(position);
}

}  // namespace Game
