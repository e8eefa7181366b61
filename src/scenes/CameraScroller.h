#pragma once

#include "platform/engine/Component.h"
#include "platform/input/IWorldScrollHandler.h"

namespace Game {

// Lets the player drag the building up and down: the camera on the same object follows the finger along
// the vertical axis and stays between the top and the bottom of the building.
class CameraScroller : public Platform::Component, public Platform::IWorldScrollHandler {
public:
    // The camera's y is kept within these.
    float minY = 0;
    float maxY = 0;

    void OnWorldScroll(Platform::Vector2 delta) override;
    // Moves the camera to y, within the limits.
    void ScrollTo(float y);
};

}  // namespace Game
