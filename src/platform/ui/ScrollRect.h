#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class RectTransform;

// Scrolls a content rect inside a viewport. The normalized position is 0 when the content's left
// (bottom) edge meets the viewport's and 1 when its right (top) edge does; on an axis where the content
// fits in the viewport there is nothing to scroll and the position reads 0.
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    // Null: the scroll rect's own rect.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;

    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition() const;
    // Clamped to 0..1 on each axis; works whatever the axis flags say.
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) {
        SetNormalizedPosition({value, normalizedPosition().y});
    }
    void SetVerticalNormalizedPosition(float value) {
        SetNormalizedPosition({normalizedPosition().x, value});
    }

    // Moves the content by delta canvas units, as a drag would, on the enabled axes, keeping the
    // viewport inside the content.
    void ScrollBy(Vector2 delta);

private:
    [[nodiscard]] const RectTransform* Viewport() const;
    void MoveContent(Vector2 delta);
};

}  // namespace Platform
