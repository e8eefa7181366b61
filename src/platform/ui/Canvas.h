#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class RectTransform;
class Scene;

// The root of a screen interface. Canvas space is measured in reference units with the origin at the
// lower-left corner; the canvas is scaled to fit the screen keeping its aspect, so a screen of another
// aspect shows bars on two sides. Canvases are drawn in ascending sortingOrder (ties in scene order).
class Canvas : public Component {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080, 1920};

    Vector2 referenceResolution = kDefaultReferenceResolution;
    int sortingOrder = 0;

    // A new root object with a RectTransform and a Canvas.
    static Canvas& Create(Scene& scene, std::string name = "Canvas");

    void Awake() override;

    // The canvas's own rect (added when the object has none).
    RectTransform& rectTransform();

    [[nodiscard]] Vector2 ScreenSize() const;
    // Screen pixels per canvas unit.
    [[nodiscard]] float ScaleFactor() const;
    // Where the canvas is drawn on the screen, in pixels from the lower-left corner.
    [[nodiscard]] Rect ScreenRect() const;
    [[nodiscard]] Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
    [[nodiscard]] Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // False on the bars around the canvas.
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The fitted area of a canvas of the reference size on a screen (empty when either size is empty).
    [[nodiscard]] static Rect FitRect(Vector2 referenceResolution, Vector2 screenSize);
    [[nodiscard]] static Vector2 ScreenToCanvasPoint(Vector2 screenPoint, Vector2 referenceResolution,
                                                     Vector2 screenSize);
};

}  // namespace Platform
