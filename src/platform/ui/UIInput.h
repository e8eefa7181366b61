#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace Platform {

class GameObject;
class Selectable;

// Taps on the screen canvases, for backends and tests. A tap stops at the topmost object under the
// finger that takes taps (an active Image or Text marked raycastTarget, or a Button or Toggle), unless a
// canvas group lets taps through it. What it hit belongs to the nearest enabled Button or Toggle on it or
// above it, which is pressed when it is interactable; a hit that belongs to none is swallowed, as a
// panel's background swallows taps meant for what lies under it.
class UIInput {
public:
    struct TapResult {
        GameObject* hit = nullptr;         // topmost object under the point
        Selectable* selectable = nullptr;  // what the hit belongs to
        bool pressed = false;
    };

    // Objects under the screen point that take taps, topmost (last drawn) first.
    [[nodiscard]] static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    static TapResult Tap(Vector2 screenPoint);
};

}  // namespace Platform
