#pragma once

#include <memory>

#include "boosters/Timer.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "shell/CSTimeProperty.h"

namespace Platform {
class ProgressBar;
class Text;
}  // namespace Platform

namespace UI {
class IAppearAnimation;
}

namespace Timers {

// A small panel that shows one timer: a progress bar of the fraction of the duration left and a clock
// text of the seconds left, refreshed on each tick of the timer.
class TimerProgressUI : public Platform::Component {
public:
    Platform::ProgressBar* progressBar = nullptr;
    Platform::Text* timerLabel = nullptr;
    // Configured per panel; all fields by default, so that no part of a long wait is cut off.
    Utilities::CSTimeProperty timeFormat = Utilities::CSTimeProperty::Hour |
                                           Utilities::CSTimeProperty::Minutes |
                                           Utilities::CSTimeProperty::Seconds;

    // Raised when the shown timer stops.
    Platform::Event<> OnTimerStoped;

    // Shows the timer (leaving the one shown before) and opens the panel.
    void Show(std::shared_ptr<Timer> timer);
    // Stops showing the timer and closes the panel.
    void Hide();

    // The timer shown, or null.
    [[nodiscard]] const std::shared_ptr<Timer>& CurrentTimer() const { return currentTimer; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnTimerTick(Timer& timer, double secondsLeft);
    void OnTimerStop();
    void UpdateView(const Timer& timer, double secondsLeft);
    void Unsubscribe();
    UI::IAppearAnimation* Animation();

    std::shared_ptr<Timer> currentTimer;
    UI::IAppearAnimation* appearAnimation = nullptr;
    bool animationLookedUp = false;
    Platform::EventHandle tickHandle = 0;
    Platform::EventHandle stopHandle = 0;
};

}  // namespace Timers
