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
// target's position plus an offset. It moves the rect again only after the target or the camera has moved
// (by its own position) or the screen or the zoom has changed.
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
    // What the placement depends on. Only the target's and the camera's own positions are compared, so a
    // still building costs a few comparisons per frame: the targets of the building and its camera move by
    // their own positions, never by a parent's.
    struct View {
        Platform::Vector3 target{};
        Platform::Vector3 camera{};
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
