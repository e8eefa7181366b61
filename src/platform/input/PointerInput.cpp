/*
 * Turns raw pointer events into taps, list scrolling and world scrolling. Down decides once what
 * the gesture may drag, Move turns it into a drag when the finger leaves the tap distance, and Up
 * delivers a tap if that never happened. The interface comes first throughout: the world gets a
 * tap, drag or wheel turn only where no interface object was hit.
 */
#include "platform/input/PointerInput.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace Platform {
namespace {

// Searches from the object up through its parents and takes the nearest active component, so
// touching a label inside a list finds the list.
template <typename T>
T* FirstActiveUp(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (T* t : o->GetComponents<T>())
            if (t->isActiveAndEnabled())
                return t;
    return nullptr;
}

}  // namespace

PointerInput::TapResult PointerInput::Tap(Vector2 screenPoint) {
    TapResult result;
    result.ui = UIInput::Tap(screenPoint);
    if (!result.ui.hit)
        result.world = WorldInput::Tap(screenPoint);
    return result;
}

void PointerInput::Down(Vector2 screenPoint) {
    down_ = true;
    dragging_ = false;
    start_ = last_ = screenPoint;
    list_ = nullptr;
    held_ = nullptr;
    const std::vector<GameObject*> hits = UIInput::RaycastAll(screenPoint);
    if (hits.empty()) {
        target_ = DragTarget::World;
        return;
    }
    list_ = FirstActiveUp<ScrollRect>(hits.front());
    // Interface outside a list gets None, so dragging on it moves nothing rather than the world
    // behind it.
    target_ = list_ ? DragTarget::ScrollRect : DragTarget::None;
    // Only the nearest active Selectable counts: if it is not interactable, nothing is held, even
    // when one further up is.
    if (const Selectable* selectable = FirstActiveUp<Selectable>(hits.front());
        selectable && selectable->IsInteractable())
        held_ = selectable;
}

ScrollRect* PointerInput::LiveList() const {
    // The list may have gone while the finger was down.
    const Application* app = Application::Current();
    if (!app || !list_)
        return nullptr;
    // list_ may point to a destroyed object, so it is only compared with the lists that exist now
    // and not dereferenced.
    for (ScrollRect* list : app->FindObjectsOfType<ScrollRect>())
        if (list == list_ && list->isActiveAndEnabled())
            return list;
    return nullptr;
}

void PointerInput::ScrollList(ScrollRect* list, Vector2 screenDelta) const {
    const auto* rect = list->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // Screen pixels become canvas units: at a scale of 2, a drag of 30 pixels scrolls by 15.
    // Without a canvas the list stays put.
    const float scale = canvas ? canvas->ScaleFactor() : 0.0f;
    if (scale > 0)
        list->ScrollBy(screenDelta / scale);
}

void PointerInput::Move(Vector2 screenPoint) {
    if (!down_)
        return;
    if (!dragging_) {
        // Returning here leaves last_ at the press point: pressed at x 100 and first past the
        // limit at 130, the drag starts with the full 30.
        if (Vector2::Distance(start_, screenPoint) <= tapSlop)
            return;
        dragging_ = true;
        held_ = nullptr;
    }
    // The whole way from the press point, so what is dragged stays under the finger.
    const Vector2 delta = screenPoint - last_;
    last_ = screenPoint;
    if (target_ == DragTarget::World)
        WorldInput::Scroll(delta);
    else if (target_ == DragTarget::ScrollRect)
        if (ScrollRect* list = LiveList())
            ScrollList(list, delta);
}

std::optional<PointerInput::TapResult> PointerInput::Up(Vector2 screenPoint) {
    if (!down_)
        return std::nullopt;
    // The release point counts too, so a finger that jumps away just before lifting ends a drag
    // and does not tap.
    Move(screenPoint);
    const bool tap = !dragging_;
    // The gesture is cleared before the tap runs, so code called by the tap finds no press in
    // progress. start_ survives Cancel.
    Cancel();
    // Where the press began: what was drawn pressed is what gets the tap.
    if (tap)
        return Tap(start_);
    return std::nullopt;
}

void PointerInput::Cancel() {
    down_ = false;
    dragging_ = false;
    target_ = DragTarget::None;
    list_ = nullptr;
    held_ = nullptr;
}

void PointerInput::Wheel(Vector2 screenPoint, Vector2 notches) {
    const std::vector<GameObject*> hits = UIInput::RaycastAll(screenPoint);
    if (!hits.empty()) {
        if (ScrollRect* list = FirstActiveUp<ScrollRect>(hits.front()))
            list->ScrollBy(-notches * wheelStep);
        // Interface without a list still swallows the wheel.
        return;
    }
    const Application* app = Application::Current();
    if (!app)
        return;
    // The world step is a share of the screen height, so a notch scrolls the same part of the view
    // at any resolution.
    WorldInput::Scroll(-notches * (worldWheelStep * static_cast<float>(app->Backend().ScreenHeight())));
}

}  // namespace Platform
