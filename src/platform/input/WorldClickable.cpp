/*
 * Works out the world-space box a tap is tested against, and delivers the tap once it lands.
 * WorldInput calls CanClick and WorldBounds to choose a target, then Click. Click raises onClick
 * first and the object's click handlers after it.
 */
#include "platform/input/WorldClickable.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/ui/SpriteRenderer.h"

namespace Platform {

Rect WorldClickable::WorldBounds() const {
    if (size.x == 0 && size.y == 0)
        if (const auto* sprite = GetComponent<SpriteRenderer>())
            return sprite->WorldBounds();
    const Vector3 scale = transform().lossyScale();
    const Vector3 position = transform().position();
    // Mirrored objects have a negative scale: the box size drops the sign, the offset keeps it.
    // With scale.x -2, size.x 3 and offset.x 1, the box is 6 wide, centred 2 left of the position.
    const float width = size.x * std::abs(scale.x);
    const float height = size.y * std::abs(scale.y);
    const Vector2 center{position.x + offset.x * scale.x, position.y + offset.y * scale.y};
    return {center.x - width / 2, center.y - height / 2, width, height};
}

bool WorldClickable::CanClick() const {
    return interactable && isActiveAndEnabled() && !gameObject().IsDestroyed();
}

bool WorldClickable::Click() {
    if (!CanClick())
        return false;
    GameObject& object = gameObject();
    onClick.Invoke();
    // A handler may deactivate or destroy the object; the ones after it still hear this tap.
    for (IPointerClickHandler* handler : object.GetComponents<IPointerClickHandler>())
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component && component->enabled())
            handler->OnPointerClick();
    return true;
}

}  // namespace Platform
