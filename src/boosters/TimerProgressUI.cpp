/*
 * Binds a panel to one shared timer at a time by listening to its tick and stop events. Show swaps
 * the subscriptions and opens the panel, ticks refresh the bar and label, and Hide or the timer's
 * stop lets the timer go. The subscriptions capture this panel, so they are dropped before the
 * timer pointer changes and when the panel is destroyed.
 */
#include "boosters/TimerProgressUI.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "presentation/IAppearAnimation.h"
#include "shell/Formatter.h"

namespace Timers {

void TimerProgressUI::Awake() {
    Animation();
}

UI::IAppearAnimation* TimerProgressUI::Animation() {
    // A panel that starts closed is shown before it ever awoke.
    if (!animationLookedUp) {
        appearAnimation = GetComponent<UI::IAppearAnimation>();
        // Set even when no animation was found, so a null result is remembered too and the callers
        // fall back to SetActive.
        animationLookedUp = true;
    }
    return appearAnimation;
}

void TimerProgressUI::Show(std::shared_ptr<Timer> timer) {
    if (!timer) {
        Platform::Log::Warning("TimerProgressUI on '{}' was asked to show no timer", gameObject().name());
        return;
    }
    // Must run before currentTimer is replaced, because it removes the handles from the timer held
    // there; it also keeps a repeated Show of the same timer from subscribing twice.
    Unsubscribe();
    currentTimer = std::move(timer);
    tickHandle =
        currentTimer->OnTick.Add([this](Timer& t, double secondsLeft) { OnTimerTick(t, secondsLeft); });
    stopHandle = currentTimer->OnStop.Add([this](Timer&, double) { OnTimerStop(); });
    // Without this the panel would show the previous timer's values until the next tick.
    if (currentTimer->Running())
        UpdateView(*currentTimer, currentTimer->SecondsLeft());
    if (auto* animation = Animation())
        animation->Appear();
    else
        gameObject().SetActive(true);
}

void TimerProgressUI::Hide() {
    Unsubscribe();
    currentTimer.reset();
    if (auto* animation = Animation())
        animation->Disappear();
    else
        gameObject().SetActive(false);
}

void TimerProgressUI::OnDestroy() {
    Unsubscribe();
}

void TimerProgressUI::OnTimerTick(Timer& timer, double secondsLeft) {
    UpdateView(timer, secondsLeft);
}

void TimerProgressUI::OnTimerStop() {
    // The timer drops its listeners right after the stop; the handles are spent.
    Unsubscribe();
    // Cleared before the event is raised, so a listener may call Show with another timer and that
    // one stays. The panel itself is left open.
    currentTimer.reset();
    OnTimerStoped.Invoke();
}

void TimerProgressUI::UpdateView(const Timer& timer, double secondsLeft) {
    // The bar and the label are each optional. For a 100-second timer with 25 passed, the bar gets
    // 0.75 and the label 75 seconds.
    if (progressBar)
        progressBar->SetValue(timer.Percents());
    if (timerLabel)
        timerLabel->text = Utilities::Formatter::TimeFormat(static_cast<float>(secondsLeft), timeFormat);
}

void TimerProgressUI::Unsubscribe() {
    if (!currentTimer)
        return;
    currentTimer->OnTick.Remove(tickHandle);
    currentTimer->OnStop.Remove(stopHandle);
    tickHandle = 0;
    stopHandle = 0;
}

}  // namespace Timers
