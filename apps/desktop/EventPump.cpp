/*
 * Drains SDL's event queue and passes what matters to the application, the pointer and the back
 * input. Mouse and touch share one pointer, so finger_ records which finger owns the press and
 * keeps the two sources apart. Positions become screen pixels with y upwards before presses and
 * wheel turns are tested against the game area.
 */
#include "desktop/EventPump.h"

#include "desktop/DesktopBackend.h"
#include "platform/engine/Application.h"
#include "platform/input/BackInput.h"
#include "platform/ui/Canvas.h"

namespace Desktop {

// A quit event does not end the loop: events queued behind it are still handled. Nothing here
// clears quit_, so later calls return false as well.
bool EventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    return !quit_;
}

// Scales by the ratio of screen pixels to window units, then flips y. With a 540 x 960 window over
// 1080 x 1920 pixels, (100, 100) becomes (200, 1720). A window side of 0 falls back to a scale of
// 1 instead of dividing by zero.
Platform::Vector2 EventPump::ToScreen(float x, float y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(backend_.ScreenWidth()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(backend_.ScreenHeight()) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(backend_.ScreenHeight()) - y * sy};
}

// SDL gives touch positions as fractions of the window, so its size is not needed: ny = 0.25 on a
// height of 1920 gives 1440.
Platform::Vector2 EventPump::FingerToScreen(float nx, float ny) const {
    return {nx * static_cast<float>(backend_.ScreenWidth()),
            static_cast<float>(backend_.ScreenHeight()) * (1 - ny)};
}

bool EventPump::InGameArea(Platform::Vector2 p) const {
    const Platform::Vector2 screen{static_cast<float>(backend_.ScreenWidth()),
                                   static_cast<float>(backend_.ScreenHeight())};
    return Platform::Canvas::FitRect(Platform::Canvas::kDefaultReferenceResolution, screen).Contains(p);
}

// Losing focus drops a press in progress, since its release may never arrive. SDL can report one
// change through both app and window events, so the application is told only when its state
// differs.
void EventPump::Focus(bool focused) {
    if (!focused)
        backend_.Pointer().Cancel();
    if (app_.HasFocus() != focused)
        app_.SetFocus(focused);
}

// The press may be dropped, so a caller that depends on it must ask the pointer afterwards, as the
// finger case does.
void EventPump::Down(Platform::Vector2 p) {
    // The bars beside the game belong to nothing.
    if (InGameArea(p))
        backend_.Pointer().Down(p);
}

void EventPump::Handle(const SDL_Event& e) {
    Platform::PointerInput& pointer = backend_.Pointer();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Focus(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Focus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Focus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    backend_.UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    // A drag that leaves the window with the left button still held goes on.
                    if (pointer.IsDown() && !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK))
                        pointer.Cancel();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also synthesises mouse events from touches; without this test a touch would be
            // handled twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointer.IsDown() && finger_ < 0)
                pointer.Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
                pointer.Up(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int mx = 0;
            int my = 0;
            SDL_GetMouseState(&mx, &my);
            const Platform::Vector2 at = ToScreen(static_cast<float>(mx), static_cast<float>(my));
            if (InGameArea(at))
                pointer.Wheel(at, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
            // The first finger owns the pointer until it lifts; others are ignored meanwhile.
            if (finger_ < 0 && !pointer.IsDown()) {
                finger_ = e.tfinger.fingerId;
                Down(FingerToScreen(e.tfinger.x, e.tfinger.y));
                // A touch on the bars started no press, so the finger is let go and the next one
                // can be taken.
                if (!pointer.IsDown())
                    finger_ = -1;
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_)
                pointer.Move(FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == finger_) {
                finger_ = -1;
                pointer.Up(FingerToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key counts as one press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Platform::BackInput::Press();
            break;
        default:
            break;
    }
}

}  // namespace Desktop
