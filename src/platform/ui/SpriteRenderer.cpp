/*
 * Computes a sprite's world rect from its size, scale and pivot.
 */
#include "platform/ui/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace Platform {

Rect SpriteRenderer::WorldBounds() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 position = transform().position();
    // A mirrored object has a negative scale; the absolute value keeps the extent from changing
    // sign.
    const float width = size.x * std::abs(scale.x);
    const float height = size.y * std::abs(scale.y);
    return {position.x - pivot.x * width, position.y - pivot.y * height, width, height};
}

}  // namespace Platform
