#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace UI {

// Runs the tutorial steps of the scene. Alerts pause it: the current step hides while an alert is on
// screen and shows again once the alert has disappeared.
class TutorialManager : public Platform::Component {
public:
    [[nodiscard]] bool Pause() const { return pause; }
    // A plain flag, not a count: the last writer wins however many alerts are on screen.
    void SetPause(bool value);

    // Raised on every write of Pause, with the new value, after it is stored.
    Platform::Event<bool> OnPauseSet;

private:
    bool pause = false;
};

}  // namespace UI
