/*
 * Maps between screen pixels and canvas units by fitting the reference resolution into the screen.
 * FitRect finds the centred area, and the scale and point conversions are derived from it, so they
 * agree with each other. The static versions take the sizes as arguments; the members pass in the
 * backend's current screen size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

Canvas& Canvas::Create(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

void Canvas::Awake() {
    // Called for its side effect: it adds the RectTransform if the object has none.
    rectTransform();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rect = GetComponent<RectTransform>())
        return *rect;
    return gameObject().AddComponent<RectTransform>();
}

Vector2 Canvas::ScreenSize() const {
    const IBackend& backend = App().Backend();
    return {static_cast<float>(backend.ScreenWidth()), static_cast<float>(backend.ScreenHeight())};
}

Rect Canvas::FitRect(Vector2 referenceResolution, Vector2 screenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return {};
    // The smaller ratio makes both sides fit. A 1080x1920 canvas on a 1920x1080 screen gets
    // min(1.78, 0.5625) = 0.5625, so it is 607.5x1080 with bars 656.25 wide at left and right.
    const float scale = std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    const float width = referenceResolution.x * scale;
    const float height = referenceResolution.y * scale;
    return {(screenSize.x - width) / 2, (screenSize.y - height) / 2, width, height};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint, Vector2 referenceResolution, Vector2 screenSize) {
    const Rect area = FitRect(referenceResolution, screenSize);
    // An empty fit has no scale; returning here avoids dividing by zero.
    if (area.width <= 0)
        return {};
    const float scale = area.width / referenceResolution.x;
    return (screenPoint - area.Min()) / scale;
}

float Canvas::ScaleFactor() const {
    const Rect area = ScreenRect();
    return area.width > 0 ? area.width / referenceResolution.x : 0.0f;
}

Rect Canvas::ScreenRect() const {
    return FitRect(referenceResolution, ScreenSize());
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
    return ScreenToCanvasPoint(screenPoint, referenceResolution, ScreenSize());
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    const Rect area = ScreenRect();
    // With an empty fit both terms are zero, so every point maps to the origin.
    return area.Min() + canvasPoint * ScaleFactor();
}

bool Canvas::ContainsScreenPoint(Vector2 screenPoint) const {
    const Rect area = ScreenRect();
    return area.width > 0 && area.Contains(screenPoint);
}

}  // namespace Platform
