#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {

class Canvas;
class GameObject;

// The rectangle of an interface object inside the rectangle of its nearest ancestor RectTransform.
// The anchors are fractions of the parent rect; the pivot is a fraction of this rect; anchoredPosition
// is the pivot's offset from the anchors' reference point; sizeDelta is what the size adds to the
// distance between the anchors. On a root Canvas the rect is the whole canvas and these fields are
// unused. Of the object's Transform only the scale applies (about the pivot, so scale animations of
// panels shrink them where they stand); rotation only affects drawing.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // A new child object with a RectTransform.
    static RectTransform& Create(GameObject& parent, std::string name);

    [[nodiscard]] RectTransform* ParentRect() const;
    // The outermost canvas above (or on) this object; null outside any canvas.
    [[nodiscard]] Canvas* RootCanvas() const;
    [[nodiscard]] bool IsCanvasRoot() const;

    [[nodiscard]] Vector2 size() const;
    // The rect in its own space: the pivot is the origin.
    [[nodiscard]] Rect rect() const;
    // The rect in canvas space, through the chain of parents and their scales.
    [[nodiscard]] Rect WorldRect() const;
    // The pivot in canvas space.
    [[nodiscard]] Vector2 position() const;
    void SetPosition(Vector2 canvasPoint);

    [[nodiscard]] Vector2 LocalToCanvasPoint(Vector2 localPoint) const;
    // False when a scale of zero on the way makes the point unreachable.
    bool CanvasToLocalPoint(Vector2 canvasPoint, Vector2& localPoint) const;

    // Sets sizeDelta so that the rect has this size with the current anchors.
    void SetSize(Vector2 newSize);
    void SetAnchoredPosition(Vector2 position) { anchoredPosition = position; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent rect exactly.
    void StretchToParent();

private:
    [[nodiscard]] Rect ParentLocalRect() const;
    // The pivot in the parent's space.
    [[nodiscard]] Vector2 PivotInParent() const;
    [[nodiscard]] Vector2 Scale() const;
};

}  // namespace Platform
