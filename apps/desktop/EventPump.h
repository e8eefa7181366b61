#pragma once

#include <SDL.h>

#include "platform/math/Vector.h"

namespace Platform {
class Application;
}

namespace Desktop {

class DesktopBackend;

// Turns SDL's events into what the application and its input hear: the window's focus (and a phone's
// trip to the background) into focus changes, the left mouse button and one finger into the pointer
// input, the wheel into scrolls, Escape and a phone's back key into the back gesture, and the window
// closing into the end of the run. Presses on the bars beside the game area belong to nothing.
class EventPump {
public:
    EventPump(SDL_Window* window, DesktopBackend& backend, Platform::Application& app)
        : window_(window), backend_(backend), app_(app) {}

    // Handles every waiting event. False once the player has asked to close the game.
    bool Pump();
    void Handle(const SDL_Event& event);
    [[nodiscard]] bool QuitAsked() const { return quit_; }

    // Window coordinates (top-left origin, in window units) to the runtime's screen pixels (lower-left).
    [[nodiscard]] Platform::Vector2 ToScreen(float x, float y) const;

private:
    [[nodiscard]] Platform::Vector2 FingerToScreen(float nx, float ny) const;
    [[nodiscard]] bool InGameArea(Platform::Vector2 p) const;
    void Focus(bool focused);
    void Down(Platform::Vector2 p);

    SDL_Window* window_;
    DesktopBackend& backend_;
    Platform::Application& app_;
    SDL_FingerID finger_ = -1;
    bool quit_ = false;
};

}  // namespace Desktop
