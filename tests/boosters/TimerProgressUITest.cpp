/*
 * Checks the panel that shows a timer's remaining time as a bar and a clock text. Build puts the
 * panel into the level and starts the game, and has to come first because the component pointers
 * are null until then. A test creates a timer in the registry, shows it and advances the host;
 * ticks and the stop reach the panel through the timer's events. The listener counts on the timer
 * tell whether the panel has let go of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "boosters/Timer.h"
#include "boosters/TimerProgressUI.h"
#include "boosters/TimerTestHost.h"
#include "boosters/TimersManager.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "presentation/IAppearAnimation.h"

using namespace TimerTest;
using Timers::Timer;
using Timers::TimerProgressUI;
using Utilities::CSTimeProperty;

namespace {

// Opens and closes its panel at once and counts how often it was asked to.
class FakeAppear final : public Platform::Component, public UI::IAppearAnimation {
public:
    int appears = 0;
    int disappears = 0;
    void Appear(std::function<void()> callback) override {
        ++appears;
        gameObject().SetActive(true);
        // Calling an empty std::function throws, so a request without a callback is let through
        // here.
        if (callback)
            callback();
    }
    void Disappear(std::function<void()> callback) override {
        ++disappears;
        gameObject().SetActive(false);
        if (callback)
            callback();
    }
};

class TimersProgressUI : public testing::Test {
protected:
    void Build(bool withAnimation, bool startsOpen = true) {
        // The flags are copied because the builder is stored in the game and can run after Build
        // has returned.
        game.level = [=, this](Platform::Scene& s) {
            auto& panel = s.CreateObject("TimerPanel");
            // Set before the components are added, so that those of a closed panel are not awake
            // until it is first shown.
            panel.SetActive(startsOpen);
            bar = &panel.AddComponent<Platform::ProgressBar>();
            label = &panel.AddComponent<Platform::Text>();
            ui = &panel.AddComponent<TimerProgressUI>();
            ui->progressBar = bar;
            ui->timerLabel = label;
            ui->timeFormat = CSTimeProperty::Minutes | CSTimeProperty::Seconds;
            animation = withAnimation ? &panel.AddComponent<FakeAppear>() : nullptr;
            ui->OnTimerStoped.Add([this] { ++stoppedEvents; });
        };
        game.Start();
    }

    // Listener counts a panel leaves behind on a timer.
    static std::pair<std::size_t, std::size_t> Listeners(const Timer& t) {
        return {t.OnTick.Count(), t.OnStop.Count()};
    }

    TimersGame game;
    // These point into the scene, which owns the components; a test that destroys the panel must
    // not use them afterwards.
    Platform::ProgressBar* bar = nullptr;
    Platform::Text* label = nullptr;
    TimerProgressUI* ui = nullptr;
    FakeAppear* animation = nullptr;
    int stoppedEvents = 0;
};

}  // namespace

TEST_F(TimersProgressUI, ShowsTheFractionLeftAndTheClockTextOnEachTick) {
    Build(true);
    // Half a second into the run, so that the registry's ticks fall between whole seconds left.
    game.host->Advance(0.5);
    const auto timer = game.Manager().Create("wheel", Seconds(90), false);
    ui->Show(timer);
    EXPECT_EQ(animation->appears, 1);
    EXPECT_EQ(ui->CurrentTimer(), timer);
    EXPECT_EQ(label->text, "01:30") << "the panel is filled in as it opens";
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);

    // Reaches the registry's tick at second 1, half a second after the timer was created. The 89.5
    // s left are shown as 01:29, so the text drops the fraction while the bar keeps it.
    game.host->Advance(0.5);
    EXPECT_EQ(label->text, "01:29");
    EXPECT_NEAR(bar->Value(), 89.5f / 90.0f, 1e-5f);
    game.host->Advance(60);
    EXPECT_EQ(label->text, "00:29");
    EXPECT_NEAR(bar->Value(), 29.5f / 90.0f, 1e-5f);
    // Exact equality, as the bar takes the timer's own fraction without computing it again.
    EXPECT_EQ(bar->Value(), timer->Percents());
}

TEST_F(TimersProgressUI, RaisesOnTimerStopedOnceWhenTheShownTimerStops) {
    Build(true);
    const auto timer = game.Manager().Create("wheel", Seconds(3), true);
    // As the prize wheel does: close the panel when the wait is over.
    ui->OnTimerStoped.Add([this] { ui->Hide(); });
    ui->Show(timer);
    game.host->Advance(2.5);
    EXPECT_EQ(stoppedEvents, 0);
    EXPECT_EQ(label->text, "00:01");

    // The tick at second 3 is the stop. The listener hides the panel from inside that event, so
    // the panel has to cope with losing its timer while it is still reporting the stop.
    game.host->Advance(1);
    EXPECT_EQ(stoppedEvents, 1);
    EXPECT_EQ(ui->CurrentTimer(), nullptr);
    EXPECT_EQ(animation->disappears, 1);
    EXPECT_FALSE(timer->Running());
    game.host->Advance(3);
    EXPECT_EQ(stoppedEvents, 1);
}

TEST_F(TimersProgressUI, HideLeavesTheTimerAndClosesThePanel) {
    Build(true);
    const auto timer = game.Manager().Create("wheel", Seconds(3), true);
    // Compared with a count taken before Show, not with zero, because the timer may carry
    // listeners that are not the panel's.
    const auto before = Listeners(*timer);
    ui->Show(timer);
    game.host->Advance(1);
    const std::string shown = label->text;

    ui->Hide();
    EXPECT_EQ(animation->disappears, 1);
    EXPECT_EQ(ui->CurrentTimer(), nullptr);
    EXPECT_EQ(Listeners(*timer), before);
    // Takes the timer to second 4, past its end at 3, with the panel no longer listening.
    game.host->Advance(3);
    EXPECT_EQ(stoppedEvents, 0);
    EXPECT_EQ(label->text, shown);
    EXPECT_EQ(game.Manager().GetTimer("wheel"), nullptr) << "the timer itself ran on and stopped";
}

TEST_F(TimersProgressUI, ShowingAnotherTimerLeavesTheFirst) {
    Build(true);
    const auto first = game.Manager().Create("first", Seconds(2), false);
    const auto second = game.Manager().Create("second", Seconds(600), false);
    const auto before = Listeners(*first);
    ui->Show(first);
    // No Hide in between: Show itself has to leave the timer shown before.
    ui->Show(second);
    EXPECT_EQ(Listeners(*first), before);
    // The first timer ends at second 2, unheard by the panel, and the second has 600 - 3 = 597 s
    // left, which is 09:57.
    game.host->Advance(3);
    EXPECT_EQ(stoppedEvents, 0) << "the first timer's stop is no longer the panel's business";
    EXPECT_EQ(label->text, "09:57");
    EXPECT_EQ(ui->CurrentTimer(), second);
}

TEST_F(TimersProgressUI, ADestroyedPanelLeavesTheTimer) {
    Build(true);
    const auto timer = game.Manager().Create("wheel", Seconds(3), false);
    const auto before = Listeners(*timer);
    ui->Show(timer);
    Platform::Destroy(ui->gameObject());
    // A frame is stepped so that the destruction has been carried out before the listeners are
    // counted.
    game.host->StepFrames(1);
    EXPECT_EQ(Listeners(*timer), before);
    game.host->Advance(4);  // ticks and the stop must not reach the destroyed panel
    EXPECT_FALSE(timer->Running());
}

TEST_F(TimersProgressUI, WithoutAnAppearAnimationThePanelIsSwitchedOnAndOff) {
    Build(false, false);
    const auto timer = game.Manager().Create("wheel", Seconds(30), false);
    auto& panel = *game.host->App().ActiveScene()->FindRoot("TimerPanel");
    ASSERT_FALSE(ui->IsAwake());
    // Show is called on a component that is not awake yet, so it cannot rely on anything set up on
    // waking. Switching the panel on is what wakes it.
    ui->Show(timer);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(ui->IsAwake());
    game.host->Advance(1);
    EXPECT_EQ(label->text, "00:29");
    ui->Hide();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(TimersProgressUI, APanelThatStartsClosedOpensThroughItsAnimation) {
    Build(true, false);
    const auto timer = game.Manager().Create("wheel", Seconds(30), false);
    ui->Show(timer);
    // The animation sits on the closed panel too, yet it must be found and asked once, and it is
    // the one that switches the panel on.
    EXPECT_EQ(animation->appears, 1);
    EXPECT_TRUE(ui->gameObject().activeSelf());
    ui->Hide();
    EXPECT_EQ(animation->disappears, 1);
}
