#pragma once

#include <optional>

#include "platform/input/WorldInput.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIInput.h"

namespace Platform {

class ScrollRect;
class Selectable;

// One finger (or the mouse) on the screen, turned into what the game hears. A press and release that
// stays within tapSlop is a tap: the interface takes it first, and a tap that no interface element takes
// goes to the world. A press that moves further is a drag: it scrolls the ScrollRect under the point where
// it started, or the world when it started on no interface at all, and taps nothing. A wheel turn scrolls
// the same way. Screen points are pixels from the lower-left corner. Main loop only.
class PointerInput {
public:
    // How far, in screen pixels, a finger may move and still tap.
    float tapSlop = 12;
    // How far one wheel notch scrolls a list, in canvas units.
    float wheelStep = 120;
    // How far one wheel notch scrolls the world, as a fraction of the screen height.
    float worldWheelStep = 0.08f;

    struct TapResult {
        UIInput::TapResult ui;
        WorldInput::TapResult world;  // only tried when the interface took nothing
    };

    // A tap at a point: the interface first, then the world.
    static TapResult Tap(Vector2 screenPoint);

    void Down(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    // The tap the release made, if it was one.
    std::optional<TapResult> Up(Vector2 screenPoint);
    // Ends the press without a tap (the finger left the window, the window lost focus).
    void Cancel();
    // notches: positive y turns away from the user (shows what is above), positive x to the right.
    void Wheel(Vector2 screenPoint, Vector2 notches);

    [[nodiscard]] bool IsDown() const { return down_; }
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    // The interactable button or toggle held under the finger, which a backend draws pressed; null while
    // dragging. For comparison only: it is not kept alive.
    [[nodiscard]] const Selectable* Held() const { return held_; }

private:
    enum class DragTarget { None, ScrollRect, World };

    void ScrollList(ScrollRect* list, Vector2 screenDelta) const;
    [[nodiscard]] ScrollRect* LiveList() const;

    bool down_ = false;
    bool dragging_ = false;
    Vector2 start_{};
    Vector2 last_{};
    DragTarget target_ = DragTarget::None;
    const ScrollRect* list_ = nullptr;
    const Selectable* held_ = nullptr;
};

}  // namespace Platform
