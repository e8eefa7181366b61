#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

// The area of a world object that a finger can tap: a box of size world units centred on the object's
// position plus offset, scaled with the object. A size of zero takes the bounds of the object's
// SpriteRenderer instead. A tap that no interface element takes goes to the topmost clickable under the
// finger (highest sortingOrder, then the one latest in scene order), which raises onClick and calls
// OnPointerClick on every enabled IPointerClickHandler of its object.
class WorldClickable : public Component {
public:
    Vector2 size{0, 0};
    Vector2 offset{};
    int sortingOrder = 0;
    bool interactable = true;

    Event<> onClick;

    [[nodiscard]] Rect WorldBounds() const;
    // Whether a tap can reach it now: active, enabled and interactable.
    [[nodiscard]] bool CanClick() const;
    // Acts as a tap would. False (and nothing happens) when it cannot be clicked.
    bool Click();
};

}  // namespace Platform
