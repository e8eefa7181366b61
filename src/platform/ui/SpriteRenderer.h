#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

// The picture of a world object, drawn by the backend through the camera: size world units (times the
// object's scale) placed by the pivot on the object's position, tinted by colour. Renderers are drawn
// in ascending sortingOrder, ties in scene order; the backend draws the sprite by name, so a sprite it
// does not know still shows as a tinted shape. An Animator on the same object can change the look.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    Vector2 size{1, 1};
    // A fraction of the size: {0.5, 0.5} centres the picture on the object, {0.5, 0} stands it on it.
    Vector2 pivot{0.5f, 0.5f};
    int sortingOrder = 0;
    bool flipX = false;

    // The world rect the picture covers, ignoring rotation.
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace Platform
