/*
 * Turns screen pixels into world positions through the main camera and passes taps and scrolls on
 * to components. Tap takes the front entry of RaycastAll and clicks it; Scroll converts its delta
 * with WorldUnitsPerPixel before it calls the handlers. Nothing is stored between calls, so the
 * camera and the scene objects are looked up anew.
 */
#include "platform/input/WorldInput.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/IWorldScrollHandler.h"
#include "platform/input/WorldClickable.h"

namespace Platform {

std::vector<WorldClickable*> WorldInput::RaycastAll(Vector2 screenPoint) {
    const Application* app = Application::Current();
    const Camera* camera = Camera::main();
    if (!app || !camera || camera->ScreenSize().y <= 0)
        return {};
    const Vector2 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY();
    std::vector<WorldClickable*> hits;
    for (WorldClickable* clickable : app->FindObjectsOfType<WorldClickable>())
        if (clickable->CanClick() && clickable->WorldBounds().Contains(world))
            hits.push_back(clickable);
    // Scene order is drawing order, so the later of two equal sorting orders is on top.
    std::reverse(hits.begin(), hits.end());
    // The sort must be stable to keep the reversed order among equals. Scene order A(0), B(1),
    // C(0) is reversed to C, B, A and sorted to B, C, A.
    std::stable_sort(hits.begin(), hits.end(), [](const WorldClickable* a, const WorldClickable* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return hits;
}

WorldInput::TapResult WorldInput::Tap(Vector2 screenPoint) {
    TapResult result;
    // Filled in before the hit test, so a tap that hits nothing still reports where it landed.
    if (const Camera* camera = Camera::main())
        result.worldPoint = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const std::vector<WorldClickable*> hits = RaycastAll(screenPoint);
    if (hits.empty())
        return result;
    result.hit = hits.front();
    result.clicked = result.hit->Click();
    return result;
}

float WorldInput::WorldUnitsPerPixel() {
    const Camera* camera = Camera::main();
    if (!camera)
        return 0;
    const float height = camera->ScreenSize().y;
    // orthographicSize is half the visible height, hence the 2: size 5 on a screen 1000 pixels
    // high gives 0.01 units per pixel.
    return height > 0 ? 2 * camera->orthographicSize / height : 0.0f;
}

void WorldInput::Scroll(Vector2 screenDelta) {
    const Application* app = Application::Current();
    const float unitsPerPixel = WorldUnitsPerPixel();
    if (!app || unitsPerPixel <= 0 || (screenDelta.x == 0 && screenDelta.y == 0))
        return;
    const Vector2 delta = screenDelta * unitsPerPixel;
    for (IWorldScrollHandler* handler : app->FindObjectsOfType<IWorldScrollHandler>())
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component && component->isActiveAndEnabled())
            handler->OnWorldScroll(delta);
}

}  // namespace Platform
