/*
 * Checks single tweens by stepping a headless application a set number of frames and reading back
 * the float, colour or transform they drive. The fixture starts a fresh host for each test, the
 * scene's builder stores its object in object_, and FloatTo makes tweens that drive value_. Tests
 * create tweens through the static functions, chain their settings, then alternate Frames with
 * expectations, using the returned handle to pause, kill or complete. Halfway values are compared
 * with a tolerance, while end values are often compared exactly, because a tween lands on its
 * target. The last test does without the fixture, since it needs no application to be running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

using namespace Platform;

namespace {

// An owner for linked tweens, added to an object so that a test can destroy either the component
// or the whole object.
class Probe : public Component {
public:
    // Counts OnUpdate calls made through a raw pointer; a copy has to be taken before the
    // component is destroyed.
    int updates = 0;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Start(100); }

    // 100 frames per second: a frame is exactly 10 ms, so the times below are exact.
    void Start(int fps, std::uint64_t seed = 1) {
        // Destroys the old application before the next one is built, so the two never overlap.
        // value_ keeps whatever it held.
        host_.reset();
        HeadlessHostOptions options;
        options.frameRate = fps;
        options.seed = seed;
        host_ = std::make_unique<HeadlessHost>(
            options,
            [this](Application& app) {
                // Runs whenever the scene is built, so a reload points object_ at the new object
                // instead of leaving it on the destroyed one.
                app.RegisterScene("S", [this](Scene& s) { object_ = &s.CreateObject("Thing"); });
            },
            "S");
        host_->Start();
    }

    Application& App() { return host_->App(); }
    Transform& T() { return object_->transform(); }
    void Frames(int n) { host_->StepFrames(n); }
    // The first stepped frame reads 1, so with 10 ms frames a time of 0.25 s is up in frame 25.
    std::int64_t Frame() { return App().GetTime().frameCount; }
    GameObject& NewObject(const std::string& name) { return App().ActiveScene()->CreateObject(name); }

    // A float the tweens drive.
    float value_ = 0;
    // The getter supplies the start value when the tween starts, not when it is made, so a change
    // to value_ during a delay moves the starting point.
    Tween FloatTo(float to, float seconds) {
        return Tween::Float([this] { return value_; }, [this](float v) { value_ = v; }, to, seconds);
    }

    std::unique_ptr<HeadlessHost> host_;
    // Owned by the scene, not by the fixture; null until the scene has been built.
    GameObject* object_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Values, easing and timing

TEST_F(TweenTest, LandsExactlyOnTheEndValueInTheFrameItsTimeIsUp) {
    Start(60);  // frames of 16.666667 ms: 0.3 s is up during frame 18
    value_ = 0.1f;
    std::int64_t completedIn = -1;
    Tween t = FloatTo(0.7f, 0.3f).SetEase(Ease::Type::OutBack).OnComplete([&] { completedIn = Frame(); });
    // 17 frames come to about 283.3 ms, short of 300; the eighteenth reaches 300.000006 ms and
    // finishes the tween.
    Frames(17);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completedIn, -1);
    EXPECT_GT(value_, 0.7f);  // out-back overshoots before it settles
    Frames(1);
    // Exact equality on purpose: a result interpolated from 0.1 could miss 0.7 by a rounding
    // error.
    EXPECT_EQ(value_, 0.7f);
    EXPECT_EQ(completedIn, 18);
    EXPECT_FALSE(t.IsActive());
    // Further frames must not write to the value again after completion.
    Frames(5);
    EXPECT_EQ(value_, 0.7f);
}

TEST_F(TweenTest, FollowsItsCurveWithTheDefaultOrAGivenEase) {
    float linear = 0;
    float byDefault = 0;
    float inQuad = 0;
    Tween::Float([&] { return linear; }, [&](float v) { linear = v; }, 10, 1).SetEase(Ease::Type::Linear);
    Tween::Float([&] { return byDefault; }, [&](float v) { byDefault = v; }, 10, 1);
    Tween::Float([&] { return inQuad; }, [&](float v) { inQuad = v; }, 10, 1).SetEase(Ease::Type::InQuad);
    // At half time linear gives 0.5, out-quad 1 - 0.5 * 0.5 = 0.75 and in-quad 0.5 * 0.5 = 0.25 of
    // the way to 10.
    Frames(50);
    EXPECT_NEAR(linear, 5.0f, 1e-4f);
    EXPECT_NEAR(byDefault, 7.5f, 1e-4f);  // out-quad
    EXPECT_NEAR(inQuad, 2.5f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenTheDelayEnds) {
    std::int64_t startedIn = -1;
    Tween t = FloatTo(10, 1).SetEase(Ease::Type::Linear).SetDelay(0.5f).OnStart([&] { startedIn = Frame(); });
    Frames(20);
    value_ = 4;  // someone moves the value during the delay: the tween starts from there
    // Frame 49 is the last one inside the 0.5 s delay, so neither the callback nor the setter may
    // have run.
    Frames(29);
    EXPECT_EQ(startedIn, -1);
    EXPECT_EQ(value_, 4);
    Frames(1);
    EXPECT_EQ(startedIn, 50);
    // Half of the way from 4 to 10 is 7; had the start been taken at creation, from 0, this would
    // read 5.
    Frames(50);
    EXPECT_NEAR(value_, 7.0f, 1e-4f);
    Frames(50);
    EXPECT_EQ(value_, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Duration(), 0.0f);  // an inert handle reports nothing
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesFree) {
    T().SetPosition({1, 2, 3});
    Tween::MoveX(T(), 11, 1).SetEase(Ease::Type::Linear);
    Frames(50);
    EXPECT_NEAR(T().position().x, 6, 1e-4f);
    // Changes y in the middle of the run; a tween that wrote back the whole position it started
    // with would reset it to 2.
    T().SetPosition({T().position().x, 5, 3});
    Frames(50);
    EXPECT_EQ(T().position(), (Vector3{11, 5, 3}));
}

TEST_F(TweenTest, MoveWorksInWorldSpaceAndLocalMoveInTheParentsSpace) {
    GameObject& parent = NewObject("Parent");
    parent.transform().SetPosition({100, 0, 0});
    // The offset and the scale make the two spaces differ: world x 110 is local (110 - 100) / 2 =
    // 5, and local x 1 is world 100 + 2 * 1 = 102.
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& a = parent.CreateChild("A");
    GameObject& b = parent.CreateChild("B");
    Tween::Move(a.transform(), {110, 4, 0}, 1);
    Tween::LocalMove(b.transform(), {1, 2, 0}, 1);
    Frames(100);
    EXPECT_NEAR(a.transform().position().x, 110, 1e-3f);
    EXPECT_NEAR(a.transform().position().y, 4, 1e-3f);
    EXPECT_NEAR(a.transform().localPosition().x, 5, 1e-3f);
    EXPECT_EQ(b.transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(b.transform().position().x, 102, 1e-3f);
}

TEST_F(TweenTest, ScaleReachesTheTargetScale) {
    Tween::Scale(T(), Vector3{0, 1, 1}, 0.5f).SetEase(Ease::Type::Linear);
    Frames(25);
    EXPECT_NEAR(T().localScale().x, 0.5f, 1e-5f);
    Frames(25);
    EXPECT_EQ(T().localScale(), (Vector3{0, 1, 1}));
    // The overload that takes one number applies it to all three axes, starting from the uneven
    // scale left by the first tween.
    Tween::Scale(T(), 3.0f, 0.5f);
    Frames(50);
    EXPECT_EQ(T().localScale(), (Vector3{3, 3, 3}));
}

namespace {

// One row of the rotation table: the z angle before the tween, the target and how to read it, and
// the angle expected at half time.
struct RotationCase {
    float from;
    float to;
    RotateMode mode;
    bool relative;
    // The raw angle, not wrapped into 0 to 360: 350 turning by +20 passes 360 here, where a
    // wrapped reading would be 0.
    float halfway;
};

}  // namespace

TEST_F(TweenTest, RotationsTakeTheShortWayOrCountFullTurns) {
    const RotationCase cases[] = {
        {350, 10, RotateMode::ShortestPath, false, 360},  // +20 through 360, not -340
        {10, 350, RotateMode::ShortestPath, false, 0},    // -20
        {0, 190, RotateMode::ShortestPath, false, -85},   // -170
        {-30, 30, RotateMode::ShortestPath, false, 360},  // the start reads as 330
        {0, 810, RotateMode::FullTurns, false, 405},      // two turns and a quarter
        // A wheel that already spun once: its angle has piled up to 1845 but shows 45, so spinning to
        // 5 turns + 45 turns it by five whole turns again.
        {1845, 1845, RotateMode::FullTurns, false, 945},
        {350, 90, RotateMode::ShortestPath, true, 395},  // relative: 90 more, literally
    };
    for (const RotationCase& c : cases) {
        // Each row sets its own start, because the previous row leaves its end angle on the same
        // object.
        T().SetLocalEulerAngles({0, 0, c.from});
        Tween t =
            Tween::LocalRotateZ(T(), c.to, 1, c.mode).SetEase(Ease::Type::Linear).SetRelative(c.relative);
        Frames(50);
        EXPECT_NEAR(T().localEulerAngles().z, c.halfway, 1e-3f) << c.from << " -> " << c.to;
        Frames(50);
        // The relative row ends at 440, its start plus its offset. The 350 and 90 are written out,
        // so a second relative row with other angles would need this line changed. The other rows
        // end on the target as given, even when the turn went through another equivalent angle:
        // 350 to 10 passes 360 but ends on 10, not 370.
        const float end = c.relative ? 350 + 90 : c.to;
        EXPECT_EQ(T().localEulerAngles().z, end) << c.from << " -> " << c.to;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, FullRotationsTurnEachAxisTheShortWay) {
    T().SetLocalEulerAngles({0, 270, 10});
    Tween::LocalRotate(T(), {0, 90, 350}, 1).SetEase(Ease::Type::Linear);
    Frames(50);
    EXPECT_NEAR(T().localEulerAngles().y, 360, 1e-3f);  // 180 either way: the positive one
    // From 10 to 350 the short way is -20, so half time reads 0; y goes from 270 by +180 and reads
    // 360.
    EXPECT_NEAR(T().localEulerAngles().z, 0, 1e-3f);
    Frames(50);
    EXPECT_EQ(T().localEulerAngles(), (Vector3{0, 90, 350}));
}

TEST_F(TweenTest, ColoursBlendEveryChannelAndAlphaTweensOnlyTheAlpha) {
    Color tint = Color::White();
    Color fade{0.2f, 0.4f, 0.6f, 1};
    Tween::ColorTo([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 0}, 1)
        .SetEase(Ease::Type::Linear);
    // Only the alpha is taken from the tween; the other channels must come from the colour as it
    // is at each step.
    Tween::AlphaTo([&] { return fade; }, [&](Color c) { fade = c; }, 0, 1).SetEase(Ease::Type::Linear);
    // White starts at 1 in every channel, so green is halfway between 1 and 0.5, and blue, already
    // on its target, stays put.
    Frames(50);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.b, 1.0f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    EXPECT_NEAR(fade.a, 0.5f, 1e-5f);
    fade.r = 0.9f;  // the alpha tween must not put the old red back
    Frames(50);
    EXPECT_EQ(tint, (Color{0, 0.5f, 1, 0}));
    EXPECT_EQ(fade, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsAndFromStartsAtTheGivenValueAtOnce) {
    T().SetPosition({2, 0, 0});
    // With SetRelative the 5 is a distance, so x goes from 2 to 7 and not to 5.
    Tween::MoveX(T(), 5, 1).SetRelative();
    value_ = 3;
    // From replaces the start: the value jumps from 3 to 10 and then runs down to 0, passing 5 at
    // half time.
    FloatTo(0, 1).SetEase(Ease::Type::Linear).From(10.0f);
    EXPECT_EQ(value_, 10);  // applied before the first frame
    Frames(50);
    EXPECT_NEAR(value_, 5, 1e-4f);
    Frames(50);
    EXPECT_EQ(T().position().x, 7);
    EXPECT_EQ(value_, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Time domains

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
    App().GetTime().timeScale = 0.5f;
    Tween t = FloatTo(10, 1).SetEase(Ease::Type::Linear);
    // 100 frames are 1 s of real time but only 0.5 s of game time, so the tween needs 200 frames
    // to finish.
    Frames(100);
    EXPECT_NEAR(value_, 5, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    Frames(100);
    EXPECT_EQ(value_, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AtTimeScaleZeroGameTimeFreezesAndRealTimeRuns) {
    float real = 0;
    int gameCalls = 0;
    int realCalls = 0;
    Tween::Float([&] { return real; }, [&](float v) { real = v; }, 10, 1)
        .SetEase(Ease::Type::Linear)
        .SetRealTime();
    FloatTo(10, 1).SetEase(Ease::Type::Linear);
    Tween::DelayedCall(0.5f, [&] { ++gameCalls; });
    // The last argument puts the call on real time, so it still fires while the time scale is
    // zero.
    Tween::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    Time::SetTimeScale(0);
    Frames(50);
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    EXPECT_NEAR(real, 5, 1e-4f);
    Frames(100);
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(real, 10);
    Time::SetTimeScale(1);
    // The 150 frozen frames count for nothing: the call still needs its full 0.5 s, which is up in
    // the fiftieth frame from here.
    Frames(49);
    EXPECT_EQ(gameCalls, 0);
    Frames(1);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, DelayedCallsRunOnceWhenTheirTimeIsUp) {
    std::vector<std::int64_t> calls;
    Tween::DelayedCall(0.25f, [&] { calls.push_back(Frame()); });
    // A delay of zero still waits for the first step, and it runs before the earlier-made call
    // because its time comes first.
    Tween::DelayedCall(0, [&] { calls.push_back(Frame()); });
    EXPECT_TRUE(calls.empty());  // never inside the call that makes it
    Frames(100);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{1, 25}));
}

TEST_F(TweenTest, ATweenCanSwitchToRealTimeAfterItWasMade) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Type::Linear);
    Frames(20);
    // The 0.2 s already played on game time is kept. The next 30 frames add 0.3 s of real time
    // although the time scale is zero, which gives half of 10.
    t.SetRealTime();
    App().GetTime().timeScale = 0;
    Frames(30);
    EXPECT_NEAR(value_, 5, 1e-4f);
}

// ---------------------------------------------------------------------------------------------------------
// Loops

TEST_F(TweenTest, RestartLoopsReplayAndCountTheirSteps) {
    int steps = 0;
    int completes = 0;
    Tween t = FloatTo(1, 0.2f)
                  .SetEase(Ease::Type::Linear)
                  .SetLoops(3)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    Frames(20);
    EXPECT_EQ(value_, 1);  // the end of the first loop is shown
    EXPECT_EQ(steps, 1);
    // Frame 21 is 10 ms into the second loop, 10 / 200 = 0.05 of the way; the frame on the
    // boundary showed the end value, not the new start.
    Frames(1);
    EXPECT_NEAR(value_, 0.05f, 1e-5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // Frame 60 ends the third loop: the step callback has run once for each loop, the completion
    // callback once in total.
    Frames(39);
    EXPECT_EQ(value_, 1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndAnEvenCountEndsOnTheStartValue) {
    value_ = 2;
    FloatTo(4, 0.2f).SetEase(Ease::Type::Linear).SetLoops(2, LoopType::Yoyo);
    // 0.3 s is halfway through the second, backward loop, so the value is between 4 and 2 again.
    Frames(30);
    EXPECT_NEAR(value_, 3, 1e-5f);
    Frames(10);
    EXPECT_EQ(value_, 2);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    int completes = 0;
    Tween t = FloatTo(1, 0.2f).SetEase(Ease::Type::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    // An endless tween has no finite total length, so code that adds up durations has to expect
    // infinity.
    EXPECT_TRUE(std::isinf(t.Duration()));
    Frames(1030);  // 51 loops and a half: playing backwards
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value_, 0.5f, 1e-4f);
    // The loop in progress runs backwards, so its end is the start value 0, not the target 1.
    t.Complete();
    EXPECT_EQ(value_, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------------------------------------------------
// Kill, complete, pause

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    std::vector<std::string> events;
    Tween a = FloatTo(10, 1)
                  .SetEase(Ease::Type::Linear)
                  .OnComplete([&] { events.push_back("a complete"); })
                  .OnKill([&] { events.push_back("a kill"); });
    float other = 0;
    Tween b = Tween::Float([&] { return other; }, [&](float v) { other = v; }, 10, 1)
                  .OnComplete([&] { events.push_back("b complete"); })
                  .OnKill([&] { events.push_back("b kill"); });
    Frames(30);
    // Killing writes nothing: the value stays at the 0.3 s mark and only the kill callback runs,
    // not the completion one.
    a.Kill();
    EXPECT_NEAR(value_, 3, 1e-4f);
    EXPECT_FALSE(a.IsActive());
    // Calls on a dead handle do nothing; a second "a kill" or a late "a complete" would show up in
    // the list below.
    a.Kill();
    a.Complete();
    // Passing true completes first: the value jumps to its end and the completion callback runs
    // before the kill callback.
    b.Kill(true);
    EXPECT_EQ(other, 10);
    Frames(100);
    EXPECT_NEAR(value_, 3, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
}

TEST_F(TweenTest, CompleteRunsTheRestOfTheTweenAtOnce) {
    std::vector<std::string> events;
    Tween t = FloatTo(10, 1).SetDelay(1).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
        events.push_back("complete");
    });
    Frames(10);
    // Called 0.1 s into a 1 s delay, it skips the remaining wait but still runs the start callback
    // before the completion one.
    t.Complete();
    EXPECT_EQ(value_, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Tween old = FloatTo(10, 0.1f);
    Frames(20);  // completed and released
    float other = 0;
    Tween fresh = Tween::Float([&] { return other; }, [&](float v) { other = v; }, 10, 1);
    old.Kill();
    old.Pause();
    // Each setting would leave a trace if it reached the new tween: a delay of 5 s would keep
    // other at 0 for the 100 frames below, and the callback would fail the test.
    old.SetDelay(5).SetEase(Ease::Type::InBack).OnComplete([] { FAIL(); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    Frames(100);
    EXPECT_EQ(other, 10);
}

TEST_F(TweenTest, PauseFreezesTheTweenAndPlayResumesFromTheSameMoment) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Type::Linear);
    Frames(30);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    EXPECT_FALSE(t.IsPlaying());
    // A paused tween still counts as active; only IsPlaying tells the two states apart.
    EXPECT_TRUE(t.IsActive());
    Frames(50);
    EXPECT_NEAR(value_, 3, 1e-4f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // The 50 paused frames are not counted: 30 + 20 played frames make 0.5 s, and completion comes
    // after 100 played frames, not 100 frames in all.
    Frames(20);
    EXPECT_NEAR(value_, 5, 1e-4f);
    Frames(49);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(value_, 10);
}

TEST_F(TweenTest, KillByTargetAndById) {
    GameObject& other = NewObject("Other");
    float v = 0;
    Tween::MoveX(T(), 10, 1);
    Tween::Scale(T(), 2.0f, 1);
    Tween::MoveX(other.transform(), 10, 1);
    Tween::Float([&] { return v; }, [&](float x) { v = x; }, 5, 1).SetId("fader");
    EXPECT_TRUE(Tween::IsTweening(&T()));
    // Returns how many tweens were killed: the move and the scale on this transform, not the move
    // on the other one.
    EXPECT_EQ(Tween::KillTarget(&T()), 2);
    EXPECT_FALSE(Tween::IsTweening(&T()));
    // The second argument completes the tween before it is killed, so v reaches 5 without a frame;
    // asking again finds nothing.
    EXPECT_EQ(Tween::KillById("fader", true), 1);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(Tween::KillById("fader"), 0);
    Frames(100);
    EXPECT_EQ(T().position().x, 0);
    EXPECT_EQ(other.transform().position().x, 10);
}

// ---------------------------------------------------------------------------------------------------------
// Callbacks that change the tweens

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallbacks) {
    int updates = 0;
    int kills = 0;
    // Declared before the assignment because the callback captures it by reference. The callback
    // first runs in a later frame, when the handle has been filled in.
    Tween self;
    self = FloatTo(10, 1).SetEase(Ease::Type::Linear).OnKill([&] { ++kills; }).OnUpdate([&] {
        ++updates;
        if (value_ >= 5)
            self.Kill();
    });
    float other = 0;
    int otherCompletes = 0;
    Tween finisher;
    finisher = Tween::Float([&] { return other; }, [&](float v) { other = v; }, 10, 1)
                   .SetEase(Ease::Type::Linear)
                   .OnUpdate([&] {
                       if (other >= 2)
                           finisher.Complete();
                   })
                   .OnComplete([&] { ++otherCompletes; });
    // The first tween kills itself in frame 50, when its value reaches 5. The second completes
    // itself in frame 20 and must not complete again when its full second would be up.
    Frames(100);
    EXPECT_EQ(updates, 50);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(value_, 5, 1e-4f);
    EXPECT_EQ(other, 10);
    EXPECT_EQ(otherCompletes, 1);
}

TEST_F(TweenTest, ACallbackMayKillATweenDueInTheSameFrame) {
    std::vector<std::string> events;
    Tween second;
    // Made first, so it runs first in frame 50, where both calls are due; the other must then
    // report its kill but not its own callback.
    Tween::DelayedCall(0.5f, [&] {
        events.push_back("first");
        second.Kill();
    });
    second = Tween::DelayedCall(0.5f, [&] { events.push_back("second"); }).OnKill([&] {
        events.push_back("second killed");
    });
    Frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second killed"}));
}

TEST_F(TweenTest, CallbacksMayMakeManyTweensWhichStartNextFrame) {
    std::vector<float> values(600, 0.0f);
    int completes = 0;
    Tween::DelayedCall(0.1f, [&] {
        // Enough to need fresh storage while the manager is in the middle of its pass.
        for (std::size_t i = 0; i < values.size(); ++i)
            Tween::Float([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; },
                         static_cast<float>(i), 0.1f)
                .OnComplete([&] { ++completes; });
    });
    Frames(10);
    // The 600 new tweens exist but have not moved, and the delayed call that made them is already
    // gone from the count.
    EXPECT_EQ(App().Tweens().ActiveCount(), 600u);
    EXPECT_EQ(values[599], 0);
    // They first advance in the frame after they were made, so their 0.1 s is up exactly ten
    // frames later.
    Frames(10);
    EXPECT_EQ(completes, 600);
    EXPECT_EQ(values[599], 599);
    EXPECT_EQ(App().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int later = 0;
    // The exception must not escape from the frame step or keep the second call, due in the same
    // frame, from running.
    Tween::DelayedCall(0.1f, [] { throw std::runtime_error("boom"); });
    Tween::DelayedCall(0.1f, [&] { ++later; });
    Frames(10);
    EXPECT_EQ(log.Count(LogLevel::Error, "Tween callback failed: boom"), 1);
    EXPECT_EQ(later, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Owners

TEST_F(TweenTest, ATweenLinkedToAComponentDiesSilentlyWithIt) {
    GameObject& holder = NewObject("Holder");
    Probe& probe = holder.AddComponent<Probe>();
    int ends = 0;
    Probe* raw = &probe;
    // Both end callbacks raise the same counter, so a zero at the end shows that neither
    // completion nor kill was reported.
    Tween t = FloatTo(10, 1)
                  .SetLink(probe)
                  .OnUpdate([raw] { ++raw->updates; })
                  .OnComplete([&] { ++ends; })
                  .OnKill([&] { ++ends; });
    Frames(30);
    // Copied now, since the component cannot be read after its object is destroyed.
    const int seen = probe.updates;
    EXPECT_EQ(seen, 30);
    Destroy(holder);
    Frames(100);  // the update callback would touch freed memory if it still ran
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(ends, 0);
}

TEST_F(TweenTest, TransformTweensDieWithTheirObjectEvenWithoutComponents) {
    GameObject& bare = NewObject("Bare");
    GameObject& child = bare.CreateChild("Child");
    Tween a = Tween::Move(bare.transform(), {10, 0, 0}, 1);
    // Nothing links this shake explicitly, and only the parent is destroyed; the tween has to end
    // because the child goes with it.
    Tween b = Tween::ShakePosition(child.transform(), 1, {3, 3, 0});
    float v = 0;
    Tween c = Tween::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetLink(bare);
    Frames(30);
    Destroy(bare);
    Frames(100);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    // The float itself is still alive, so a value below 1 shows that the link stopped the tween
    // before its end.
    EXPECT_LT(v, 1);
    EXPECT_EQ(App().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyingOneComponentKillsOnlyTheTweensLinkedToIt) {
    Probe& probe = object_->AddComponent<Probe>();
    Tween linked = FloatTo(10, 1).SetLink(probe);
    Tween move = Tween::MoveX(T(), 5, 1);
    Frames(10);
    // The object stays, so the move on its transform must go on while the tween linked to the
    // component ends.
    Destroy(probe);
    Frames(10);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, AnOwnerDestroyedByACallbackMidFrameIsSafe) {
    GameObject& holder = NewObject("Holder");
    Probe& probe = holder.AddComponent<Probe>();
    Probe* raw = &probe;
    // Made before the other two, so the scene is torn down in frame 20 while they may still be
    // waiting for their turn in the same pass.
    Tween::DelayedCall(0.2f, [this] { App().LoadScene("S"); });  // tears the scene down at once
    Tween linked = FloatTo(10, 1).SetLink(probe).OnUpdate([raw] { ++raw->updates; });
    Tween move = Tween::Move(T(), {1, 1, 1}, 1);
    // Steps well past the teardown, so a tween left alive would touch its destroyed owner.
    Frames(100);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(move.IsActive());
}

// ---------------------------------------------------------------------------------------------------------
// Shake

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsWhereItStarted) {
    T().SetLocalPosition({5, 5, 1});
    Tween::ShakePosition(T(), 1, {30, 20, 0}, 10, 90, false, true).SetEase(Ease::Type::Linear);
    float farthest = 0;
    float early = 0;
    float late = 0;
    // Stops one frame before the end, because the hundredth frame puts the object back on its
    // start.
    for (int i = 0; i < 99; ++i) {
        Frames(1);
        const Vector3 offset = T().localPosition() - Vector3{5, 5, 1};
        // The small extra allows for float rounding in adding the offset to the start and
        // subtracting it again.
        EXPECT_LE(std::fabs(offset.x), 30.001f);
        EXPECT_LE(std::fabs(offset.y), 20.001f);
        EXPECT_EQ(offset.z, 0);
        farthest = std::max(farthest, offset.Magnitude());
        // Frames 1 to 25 and frames 75 to 99 give 25 samples each, so the two sums can be compared
        // directly.
        if (i < 25)
            early += offset.Magnitude();
        else if (i >= 74)
            late += offset.Magnitude();
    }
    // The upper bounds alone would also pass for an object that never moved.
    EXPECT_GT(farthest, 10);
    EXPECT_LT(late, early);  // the last quarter shakes less than the first
    Frames(1);
    EXPECT_EQ(T().localPosition(), (Vector3{5, 5, 1}));
}

TEST_F(TweenTest, ShakeStartsAroundWhereTheObjectIsWhenItsDelayEnds) {
    Tween shake = Tween::ShakePosition(T(), 0.5f, {2, 2, 2}).SetDelay(0.5f);
    Frames(20);
    EXPECT_EQ(T().localPosition(), Vector3{});
    // Moved inside the delay, so the shake has to centre on 7 and return there, not to the origin
    // where it was made.
    T().SetLocalPosition({7, 0, 0});
    // Frame 60 is 0.1 s into the shake, which ends in frame 100 after 0.5 s of delay and 0.5 s of
    // shaking.
    Frames(40);
    EXPECT_NE(T().localPosition(), (Vector3{7, 0, 0}));
    Frames(40);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(T().localPosition(), (Vector3{7, 0, 0}));
}

TEST_F(TweenTest, ShakeIsDrawnFromTheApplicationsRandomSource) {
    const auto run = [this](std::uint64_t seed) {
        // A new application for each run restarts the random source from the seed, so equal seeds
        // must give equal paths frame by frame.
        Start(100, seed);
        Tween::ShakePosition(T(), 0.5f, {10, 10, 0}, 10, 45, true);
        std::vector<Vector3> path;
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            path.push_back(T().localPosition());
        }
        return path;
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Whole numbers in each frame, not just at the end, show that every written position is
    // rounded.
    for (const Vector3& p : first) {
        EXPECT_EQ(p.x, std::round(p.x));  // snapping
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Handles and runs

TEST_F(TweenTest, OperationsOnATweenOwnedByASequenceAreIgnored) {
    LogCapture log;
    Tween child = FloatTo(10, 1);
    // The sequence handle is a temporary that is dropped at once; the sequence plays on without
    // it.
    Sequence::Create().Append(child);
    child.Kill();
    child.Pause();
    child.SetDelay(3);
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Kill ignored: the tween belongs to a sequence"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "SetDelay ignored: the tween belongs to a sequence"), 1);
    // The value reaches 10 on time, so the pause and the 3 s delay really had no effect.
    Frames(100);
    EXPECT_EQ(value_, 10);
}

TEST_F(TweenTest, HandlesOfAnEndedRunAreInertInTheNextRun) {
    // Long enough that it cannot end by itself, so only the restart can make it inactive.
    Tween old = FloatTo(10, 100);
    int killed = 0;
    old.OnKill([&] { ++killed; });
    host_->Restart();
    EXPECT_EQ(killed, 0);  // the run's end drops tweens without callbacks
    EXPECT_FALSE(old.IsActive());
    Tween fresh = FloatTo(5, 1);
    // The handle from the earlier run must not reach the tween made after the restart.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
    Frames(100);
    EXPECT_EQ(value_, 5);
}

// A plain TEST, so no host is built and there is no application to hold the tween.
TEST(TweenWithoutApplication, MakingATweenIsLoggedAndGivesAnInertHandle) {
    LogCapture log;
    float v = 0;
    Tween t = Tween::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    // The inert handle still accepts chained settings and a kill, so calling code needs no check
    // after a failed creation; only the creation itself is logged as an error.
    t.SetEase(Ease::Type::Linear).OnComplete([] {});
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "A tween was requested with no running application"), 1);
}
