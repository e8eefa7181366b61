/*
 * Resolves a screen point to the object a tap lands on and presses what it belongs to. RaycastAll
 * sorts the outermost canvases by sortingOrder and walks each tree in drawing order, with the
 * point converted to that canvas's coordinates. Tap takes the first hit and climbs its parents
 * until it finds a selectable. With no current application there are no hits.
 */
#include "platform/ui/UIInput.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Checks only the components' own enabled flags; inactive objects are dropped by the tree walk.
bool TakesTaps(const GameObject& o) {
    for (const auto* image : o.GetComponents<Image>())
        if (image->enabled() && image->raycastTarget)
            return true;
    for (const auto* text : o.GetComponents<Text>())
        if (text->enabled() && text->raycastTarget)
            return true;
    for (const auto* selectable : o.GetComponents<Selectable>())
        if (selectable->enabled())
            return true;
    return false;
}

// Pre-order is drawing order: a parent is drawn under its children, an earlier sibling under a later one.
void CollectInDrawOrder(GameObject& o, Vector2 canvasPoint, std::vector<GameObject*>& hits) {
    // Returning here skips the whole subtree, so children of an inactive object are never tested.
    if (!o.activeSelf() || o.IsDestroyed())
        return;
    if (TakesTaps(o) && CanvasGroup::EffectiveBlocksRaycasts(o))
        if (const auto* rect = o.GetComponent<RectTransform>();
            rect && rect->WorldRect().Contains(canvasPoint))
            hits.push_back(&o);
    // Children are visited even when the parent was not hit, so one that sticks out of its
    // parent's rect can still be tapped.
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectInDrawOrder(*o.GetChild(i), canvasPoint, hits);
}

}  // namespace

std::vector<GameObject*> UIInput::RaycastAll(Vector2 screenPoint) {
    const Application* app = Application::Current();
    if (!app)
        return {};
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : app->FindObjectsOfType<Canvas>()) {
        // A canvas inside another one is drawn as part of it.
        const GameObject* parent = canvas->gameObject().parent();
        // Walking a nested canvas separately would list its objects twice, as the outer canvas's
        // walk already reaches them.
        if (canvas->isActiveAndEnabled() && !(parent && parent->GetComponentInParent<Canvas>()))
            canvases.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<GameObject*> hits;
    for (Canvas* canvas : canvases) {
        if (!canvas->ContainsScreenPoint(screenPoint))
            continue;
        CollectInDrawOrder(canvas->gameObject(), canvas->ScreenToCanvasPoint(screenPoint), hits);
    }
    // Hits were gathered bottom to top; reversing puts the last drawn first, which Tap relies on.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UIInput::TapResult UIInput::Tap(Vector2 screenPoint) {
    TapResult result;
    const std::vector<GameObject*> hits = RaycastAll(screenPoint);
    if (hits.empty())
        return result;
    result.hit = hits.front();
    // The climb ends at the first active, enabled selectable even if it is not interactable, so a
    // greyed-out toggle does not pass the tap to one further up.
    for (GameObject* o = result.hit; o && !result.selectable; o = o->parent())
        for (Selectable* selectable : o->GetComponents<Selectable>())
            if (selectable->isActiveAndEnabled()) {
                result.selectable = selectable;
                break;
            }
    if (result.selectable)
        result.pressed = result.selectable->Press();
    return result;
}

}  // namespace Platform
