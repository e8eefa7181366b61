#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

// An orthographic camera looking down -z at the world. Screen points are in pixels from the lower-left
// corner of the screen.
class Camera : public Component {
public:
    float orthographicSize = 10.0f;  // half the visible height in world units
    Color backgroundColor = Color::FromRgb(0x1E2233);

    // The first active camera of the running application.
    static Camera* main();

    [[nodiscard]] Vector2 ScreenSize() const;
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

}  // namespace Platform
