#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {
class Camera;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Game {

// Keeps an interface element over a point of the world: its rect's pivot goes where the camera shows the
// target's position plus an offset. It moves the rect only after the camera, the screen or the target has
// moved, so a still building costs one comparison per frame.
class ScreenFollower : public Platform::Component {
public:
    Platform::Transform* target = nullptr;
    Platform::Vector3 worldOffset{};
    // The main camera when not set (looked up once).
    Platform::Camera* camera = nullptr;

    // Places the rect now.
    void Refresh();

    void Start() override;
    void Update() override;

private:
    struct View {
        Platform::Vector3 targetPosition{};
        Platform::Vector3 cameraPosition{};
        float cameraSize = 0;
        Platform::Vector2 screen{};

        bool operator==(const View&) const = default;
    };

    [[nodiscard]] bool CurrentView(View& view) const;

    Platform::RectTransform* rect = nullptr;
    View placedFor{};
    bool placed = false;
};

}  // namespace Game
