/*
 * Checks the order in which alerts open and close, mostly by comparing a shared journal of events
 * with an exact list. Show queues an alert, the front one opens, and Disappear runs its closing
 * animation before the next one opens. Within one closing the order is pause off, the callbacks
 * given to Show, the next alert's pause on and OnShow, and last the closed alert's OnDisappear.
 * Animations advance only through Frames, so stopping at frames 69 and 70 pins the exact frame of
 * a change. Later tests destroy alerts, the manager or the scene midway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlertsScene.h"
#include "platform/core/Log.h"
#include "presentation/AlertsManager.h"

using namespace PresentationTests;
using Platform::Vector3;
using Strings = std::vector<std::string>;

namespace {

using AlertQueueTest = AlertsScene;

// Only x and y shrink to zero; z stays 1, so the hidden scale is not a zero vector.
const Vector3 kHidden{0, 0, 1};
const Vector3 kFull{1, 1, 1};

}  // namespace

// The scale animations last 0.7 s: 70 frames here.

TEST_F(AlertQueueTest, ThreeAlertsShownInOneFrameAppearOneAfterAnother) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    ProbeAlert& c = ScaleAlert("C");
    a.Show();
    b.Show();
    c.Show();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(c));
    EXPECT_EQ(manager->Count(), 3u);
    EXPECT_EQ(manager->Current(), &a);
    // Waiting alerts leave no trace in the journal: B and C write nothing until they open.
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow"}));

    Frames(70);
    EXPECT_EQ(Scale(a), kFull);
    EXPECT_FALSE(Shown(b));  // the first stays on screen as long as the player keeps it open
    Frames(100);
    EXPECT_FALSE(Shown(b));

    a.Disappear();
    // The closing panel stays active through frame 69 and the queue waits for it, so the swap to B
    // falls wholly on frame 70.
    Frames(69);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(journal.size(), 2u);
    Frames(1);
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(Scale(a), kHidden);
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(Scale(b), kHidden);  // begins to appear only now
    EXPECT_FALSE(Shown(c));
    EXPECT_EQ(manager->Current(), &b);
    EXPECT_EQ(manager->Count(), 2u);

    Frames(70);
    EXPECT_EQ(Scale(b), kFull);
    b.Disappear();
    Frames(69);
    EXPECT_FALSE(Shown(c));
    Frames(1);
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(c));

    c.Disappear();
    Frames(70);
    EXPECT_FALSE(Shown(c));
    EXPECT_EQ(manager->Count(), 0u);
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_FALSE(tutorial->Pause());
    // A.OnDisappear follows B.OnShow because the queue moves on before the closed alert's own hook
    // runs. C has no successor, so its OnDisappear comes right after its pause off.
    EXPECT_EQ(journal,
              (Strings{"pause on", "A.OnShow", "pause off", "pause on", "B.OnShow", "A.OnDisappear",
                       "pause off", "pause on", "C.OnShow", "B.OnDisappear", "pause off", "C.OnDisappear"}));
}

TEST_F(AlertQueueTest, AnAlertOutsideTheQueueShowsOverTheQueuedOneWithoutMovingTheQueue) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    ProbeAlert& x = ScaleAlert("X", /*obeysQueue=*/false);
    a.Show();
    b.Show();
    Frames(70);

    x.Show();
    EXPECT_TRUE(Shown(x));
    EXPECT_TRUE(Shown(a));
    // X never enters the queue, so the count covers A and B alone.
    EXPECT_EQ(manager->Count(), 2u);
    EXPECT_FALSE(manager->Contains(&x));
    EXPECT_TRUE(tutorial->Pause());

    x.Disappear();
    Frames(70);
    EXPECT_FALSE(Shown(x));
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(manager->Current(), &a);
    // One flag, not a count: the first alert to finish unpauses the tutorial though A is still open.
    EXPECT_FALSE(tutorial->Pause());

    a.Disappear();
    Frames(70);
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(tutorial->Pause());  // the next queued alert pauses it again as it starts
    // Pause events are written on each set, even when the value stays the same: X adds a second
    // pause on, and closing A a second pause off.
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause on", "X.OnShow", "pause off", "X.OnDisappear",
                                "pause off", "pause on", "B.OnShow", "A.OnDisappear"}));
}

TEST_F(AlertQueueTest, CallbacksOfAShowWaitForTheFinalDisappearanceAndRunBeforeTheNextAlertShows) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    ProbeAlert& c = ScaleAlert("C");
    a.Show(Note("a closed"));
    b.Show(Note("b closed 1"));
    c.Show();
    b.Show(Note("b closed 2"));  // still waiting: keeps its place and adds its callback
    EXPECT_FALSE(Shown(b));
    // Four Show calls make three entries, since a waiting alert is not queued twice.
    EXPECT_EQ(manager->Count(), 3u);

    a.Disappear();
    Frames(70);
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause off", "a closed", "pause on", "B.OnShow",
                                "A.OnDisappear"}));

    journal.clear();
    b.Disappear();
    Frames(70);
    // Both of B's callbacks run at its one closing, in the order they were given, though they came
    // from separate Show calls.
    EXPECT_EQ(journal,
              (Strings{"pause off", "b closed 1", "b closed 2", "pause on", "C.OnShow", "B.OnDisappear"}));

    // The callbacks belonged to that showing only.
    journal.clear();
    c.Disappear();
    Frames(70);
    // The queue is empty after C, so B opens inside this call and can be closed in the same frame,
    // before its appear animation has moved.
    b.Show();
    b.Disappear();
    Frames(70);
    EXPECT_EQ(journal,
              (Strings{"pause off", "C.OnDisappear", "pause on", "B.OnShow", "pause off", "B.OnDisappear"}));
}

TEST_F(AlertQueueTest, OnShowRunsInsideShowBeforeTheAppearAnimationHasEnded) {
    ProbeAlert& a = ScaleAlert("A");
    a.Show();
    // Asserted first, because the probe fields below hold only their defaults if OnShow never ran.
    ASSERT_EQ(journal, (Strings{"pause on", "A.OnShow"}));
    EXPECT_TRUE(a.panelActiveAtShow);
    // The panel is already active but still has no width or height, as no frame has been stepped
    // since Show.
    EXPECT_EQ(a.panelScaleAtShow, kHidden);
}

TEST_F(AlertQueueTest, EveryShowingOfTheSameAlertWaitsItsTurn) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    a.Show();
    EXPECT_TRUE(a.IsAddedToAlertsManager());
    a.Disappear();
    Frames(70);
    // Membership ends with the closing, so the next Show of A is a new entry behind B.
    EXPECT_FALSE(a.IsAddedToAlertsManager());

    b.Show();
    a.Show();
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(manager->Count(), 2u);
    Frames(70);
    EXPECT_FALSE(Shown(a));

    b.Disappear();
    Frames(69);
    EXPECT_FALSE(Shown(a));
    Frames(1);
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(manager->Current(), &a);
}

TEST_F(AlertQueueTest, AShowOfTheAlertOnScreenPlaysItsAppearAgainInPlace) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    a.Show();
    b.Show();
    Frames(70);
    a.Show(Note("again"));
    // The repeat neither adds an entry nor sends A behind B; it runs the pause and OnShow steps
    // again and keeps the new callback for A's closing.
    EXPECT_EQ(manager->Count(), 2u);
    EXPECT_EQ(manager->Current(), &a);
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause on", "A.OnShow"}));

    a.Disappear();
    Frames(70);
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(manager->Count(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "again"), journal.end());
}

TEST_F(AlertQueueTest, AShowFromItsOwnDisappearanceCallbackQueuesBehindTheOthers) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    // The expectations below need A to have left the queue and given up its callback list before
    // its callbacks run. Otherwise the inner Show would count as a repeat on the open alert, and
    // its note could run in this same closing.
    a.Show([&] {
        journal.push_back("a closed");
        a.Show(Note("a closed again"));
    });
    b.Show();
    a.Disappear();
    Frames(70);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(manager->Count(), 2u);
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause off", "a closed", "pause on", "B.OnShow",
                                "A.OnDisappear"}));

    journal.clear();
    b.Disappear();
    Frames(70);
    EXPECT_TRUE(Shown(a));
    a.Disappear();
    Frames(70);
    // The note from the inner Show waited for A's second closing.
    EXPECT_EQ(journal, (Strings{"pause off", "pause on", "A.OnShow", "B.OnDisappear", "pause off",
                                "a closed again", "A.OnDisappear"}));
    EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(AlertQueueTest, AnInstantAlertRunsItsDisappearStepsInsideDisappear) {
    ProbeAlert& a = InstantAlert("A");
    ProbeAlert& b = InstantAlert("B");
    a.Show(Note("a closed"));
    b.Show();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));

    // No frame is stepped in this test: everything from pause off through B.OnShow to
    // A.OnDisappear has to finish before this call returns.
    a.Disappear();
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause off", "a closed", "pause on", "B.OnShow",
                                "A.OnDisappear"}));
}

TEST_F(AlertQueueTest, AnAlertWithoutAQueueOrAnimationIsStillShownAndClosed) {
    Platform::LogCapture log;
    auto& bare = TheScene().Instantiate([&](Platform::Scene& s) -> ProbeAlert& {
        auto& alert = s.CreateObject("Bare").AddComponent<ProbeAlert>();
        alert.journal = &journal;
        return alert;
    });
    // Puts null in place of the manager that the fixture's injector passes, which sends Show down
    // the path without a queue.
    bare.Construct(tutorial, nullptr);
    bare.Show(Note("bare closed"));
    bare.Disappear();
    // Bare has no panel, so Shown would follow a null pointer; the journal and the log are the
    // evidence here.
    EXPECT_EQ(journal, (Strings{"pause on", "Bare.OnShow", "pause off", "bare closed", "Bare.OnDisappear"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Alert 'Bare' has no alert queue and is shown at once"),
              1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "Alert 'Bare' has no appear animation"), 2);
}

// ---------------------------------------------------------------------------------------------------------
// Objects that go away while alerts are on screen or waiting

TEST_F(AlertQueueTest, DestroyingTheAlertOnScreenLetsTheQueueMoveOn) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    a.Show(Note("a closed"));
    b.Show();
    Frames(70);
    a.Disappear();
    // Only 30 of the 70 closing frames run, so A goes away before its closing can end.
    Frames(30);
    Platform::Destroy(a.gameObject());
    Frames(1);
    EXPECT_EQ(manager->Count(), 1u);
    // The destroyed alert drops out in the first frame and the next one opens a frame later, so B
    // is not on screen yet.
    EXPECT_FALSE(Shown(b));
    Frames(1);
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(manager->Current(), &b);
    // Longer than the 40 frames A's closing had left, so a late finish would show up in the
    // journal.
    Frames(100);
    // The destroyed alert's showing never ended.
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow", "pause on", "B.OnShow"}));
}

TEST_F(AlertQueueTest, ADestroyedWaitingAlertLeavesTheQueue) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    ProbeAlert& c = ScaleAlert("C");
    a.Show();
    b.Show();
    c.Show();
    // B goes while it waits; the count falls to 2 within one frame, and A's closing then passes
    // straight to C.
    Platform::Destroy(b.gameObject());
    Frames(1);
    EXPECT_EQ(manager->Count(), 2u);
    a.Disappear();
    Frames(70);
    EXPECT_TRUE(Shown(c));
    EXPECT_EQ(manager->Current(), &c);
}

TEST_F(AlertQueueTest, AnAlertDestroyedWhileItsAnimationRunsOnIsNotFinishedByIt) {
    // Only the alert component goes: the animation beside it lives on and completes.
    ProbeAlert& a = TheScene().Instantiate([&](Platform::Scene& s) -> ProbeAlert& {
        Platform::GameObject& root = s.CreateObject("A");
        Platform::GameObject& panel = s.CreateObject("Panel", &root);
        auto& animation = root.AddComponent<UI::ScaleAppearAnimation>();
        animation.alert = &panel;
        animation.ResetView();
        auto& alert = root.AddComponent<ProbeAlert>();
        alert.journal = &journal;
        alert.panel = &panel;
        return alert;
    });
    // Taken now because the alert, and the panel pointer inside it, are gone after Destroy.
    Platform::GameObject& panel = *a.panel;
    a.Show(Note("a closed"));
    a.Disappear();
    Platform::Destroy(a);
    // Outlasts the 70 frames of the closing, so the animation does reach its end. With the alert
    // gone, neither pause off nor the callback's note may follow.
    Frames(80);
    EXPECT_FALSE(panel.activeSelf());  // the animation ended
    EXPECT_EQ(manager->Count(), 0u);
    EXPECT_EQ(journal, (Strings{"pause on", "A.OnShow"}));
}

TEST_F(AlertQueueTest, AlertsOutliveADestroyedManager) {
    Platform::LogCapture log;
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    a.Show();
    b.Show();
    // The manager pointer is stale from here on, so the test judges by the panels and the log.
    Platform::Destroy(manager->gameObject());
    Frames(1);
    a.Disappear();
    Frames(70);
    // Without a manager, nothing opens B when A closes; B needs a Show of its own, which takes the
    // path without a queue.
    EXPECT_FALSE(Shown(b));
    b.Show();
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Alert 'B' has no alert queue and is shown at once"), 1);
}

TEST_F(AlertQueueTest, LeavingTheSceneWithAlertsOnScreenAndWaitingIsClean) {
    ProbeAlert& a = ScaleAlert("A");
    ProbeAlert& b = ScaleAlert("B");
    ProbeAlert& c = InstantAlert("C");
    ProbeAlert& x = ScaleAlert("X", /*obeysQueue=*/false);
    a.Show(Note("a closed"));
    b.Show();
    c.Show();
    x.Show();
    Frames(20);
    a.Disappear();
    x.Disappear();
    Frames(20);
    // A and X are 20 frames into closing while B and C still wait. All four belong to the old
    // scene and are not touched again; the builder run for the new scene points tutorial and
    // manager at new objects.
    App().LoadScene("S");
    journal.clear();
    // Outlasts the 50 frames left of both closings, so a callback held over from the old scene
    // would write to the journal, which lives in the fixture.
    Frames(100);
    EXPECT_TRUE(journal.empty());

    ProbeAlert& d = ScaleAlert("D");
    d.Show();
    // D opens at once, which shows that the new queue starts empty.
    EXPECT_TRUE(Shown(d));
    EXPECT_EQ(manager->Count(), 1u);
    // The application quits while D is still opening, as no frame has run since its Show.
    host->Quit();
}
