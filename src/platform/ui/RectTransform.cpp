/*
 * Computes layout on demand from anchors, pivot and offsets; nothing is cached, so a changed field
 * shows in the next query. Sizes and points are resolved recursively through the nearest ancestor
 * rects, up to a root canvas, whose size is its reference resolution. Each rect's local space has
 * its pivot at the origin, while canvas space starts at the lower-left corner.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform& RectTransform::Create(GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* rect = o->GetComponent<RectTransform>())
            return rect;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>())
            root = canvas;
    return root;
}

bool RectTransform::IsCanvasRoot() const {
    // A canvas nested under another rect is not a root and is laid out by its anchors like any
    // other rect.
    return GetComponent<Canvas>() != nullptr && ParentRect() == nullptr;
}

Vector2 RectTransform::Scale() const {
    const Vector3 s = transform().localScale();
    return {s.x, s.y};
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    // Without a parent rect the anchors span nothing, so the size is just sizeDelta.
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::size() const {
    if (IsCanvasRoot())
        return GetComponent<Canvas>()->referenceResolution;
    // With anchors 0 to 1 in a parent 1080 wide, a sizeDelta of -40 gives a width of 1040.
    return Mul(anchorMax - anchorMin, ParentLocalRect().Size()) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::PivotInParent() const {
    const Rect parent = ParentLocalRect();
    const Vector2 anchorsMin = parent.Min() + Mul(anchorMin, parent.Size());
    const Vector2 anchorsMax = parent.Min() + Mul(anchorMax, parent.Size());
    // The pivot also picks the reference point between the anchors. In a parent 1080 wide with its
    // pivot at 0.5, x runs from -540 to 540; both anchors at 1 and an offset of -20 put this pivot
    // at 520.
    return anchorsMin + Mul(anchorsMax - anchorsMin, pivot) + anchoredPosition;
}

Vector2 RectTransform::LocalToCanvasPoint(Vector2 localPoint) const {
    // Moves the origin from the pivot to the lower-left corner.
    if (IsCanvasRoot())
        return localPoint + Mul(pivot, size());
    // Only the local point is scaled, not the pivot's place, so the rect shrinks about its pivot.
    const Vector2 inParent = PivotInParent() + Mul(Scale(), localPoint);
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalToCanvasPoint(inParent) : inParent;
}

bool RectTransform::CanvasToLocalPoint(Vector2 canvasPoint, Vector2& localPoint) const {
    if (IsCanvasRoot()) {
        localPoint = canvasPoint - Mul(pivot, size());
        return true;
    }
    // Undoes LocalToCanvasPoint from the root down: the parent first brings the point into its own
    // space, then this rect's offset and scale are removed. On failure localPoint is left
    // untouched.
    Vector2 inParent = canvasPoint;
    if (const RectTransform* parent = ParentRect())
        if (!parent->CanvasToLocalPoint(canvasPoint, inParent))
            return false;
    const Vector2 scale = Scale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    const Vector2 offset = inParent - PivotInParent();
    localPoint = {offset.x / scale.x, offset.y / scale.y};
    return true;
}

Rect RectTransform::WorldRect() const {
    const Rect local = rect();
    const Vector2 a = LocalToCanvasPoint(local.Min());
    const Vector2 b = LocalToCanvasPoint(local.Max());
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::position() const {
    return LocalToCanvasPoint({0, 0});
}

void RectTransform::SetPosition(Vector2 canvasPoint) {
    if (IsCanvasRoot())
        return;
    Vector2 inParent = canvasPoint;
    if (const RectTransform* parent = ParentRect())
        if (!parent->CanvasToLocalPoint(canvasPoint, inParent))
            return;
    // Moves by the difference in the parent's space, which leaves anchors and size alone. If a
    // parent is scaled to zero, the method has already returned without moving.
    anchoredPosition += inParent - PivotInParent();
}

void RectTransform::SetSize(Vector2 newSize) {
    // Solves size() for sizeDelta: a width of 1000 with anchors 0 to 1 in a parent 1080 wide gives
    // -80.
    sizeDelta = newSize - Mul(anchorMax - anchorMin, ParentLocalRect().Size());
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace Platform
