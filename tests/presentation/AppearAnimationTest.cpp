/*
 * Steps the appear and disappear animations frame by frame and checks panel state, easing and
 * callback timing. Tests build small object trees through Instantiate, start an animation with
 * Appear or Disappear and advance the clock. Callback runs are counted, so a test can tell an
 * animation that ended from one that was replaced or destroyed. Values in mid-animation are
 * checked against bounds or tolerances taken from the ease curve, while end values are compared
 * exactly, because an animation has to land on its target and not just near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlertsScene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "presentation/AppearAnimationWithBGTint.h"
#include "presentation/BaseScaleAppearAnimation.h"
#include "presentation/IAppearAnimation.h"
#include "presentation/RotationAppearAnimation.h"
#include "presentation/ScaleAppearAnimation.h"
#include "presentation/SetActiveAppearAnimation.h"

using namespace PresentationTests;
using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vector3;

namespace {

// The same host as the alert tests: 100 frames per second, so 0.7 s is 70 frames.
class AppearAnimationTest : public AlertsScene {
protected:
    // Plain pointers to objects that the scene owns; they are good only until the object is
    // destroyed.
    struct ScalePanel {
        UI::ScaleAppearAnimation* animation;
        GameObject* panel;
    };

    // Unlike ScaleAlert, this does not call ResetView, so the panel starts active at full scale.
    // Tests that begin with Disappear rely on that; tests that need a hidden panel hide it
    // themselves.
    ScalePanel MakeScale(bool scaleX = true, bool scaleY = true) {
        return TheScene().Instantiate([&](Scene& s) {
            GameObject& root = s.CreateObject("Popup");
            GameObject& panel = s.CreateObject("Panel", &root);
            auto& animation = root.AddComponent<UI::ScaleAppearAnimation>();
            animation.alert = &panel;
            animation.scaleX = scaleX;
            animation.scaleY = scaleY;
            return ScalePanel{&animation, &panel};
        });
    }

    // Counts runs of a callback and remembers the frame of the last one.
    struct Calls {
        int count = 0;
        // Means that the callback has not run yet.
        std::int64_t frame = -1;
    };
    std::function<void()> Count(Calls& calls) {
        // The counter is held by reference, so it must outlive any animation that may still run
        // the callback.
        return [this, &calls] {
            ++calls.count;
            calls.frame = App().GetTime().frameCount;
        };
    }
    std::int64_t Now() { return App().GetTime().frameCount; }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// ScaleAppearAnimation

TEST_F(AppearAnimationTest, ScaleHidesOnTheAnimatedAxesOnly) {
    struct Case {
        bool scaleX;
        bool scaleY;
        Vector3 hidden;
    };
    // These are all four axis choices. An animated axis hides at 0 and an idle one keeps 1, as in
    // {1, 0, 1} when only y is scaled; with neither, the panel is hidden by its active flag alone.
    for (const Case& c : {Case{true, true, {0, 0, 1}}, Case{false, true, {1, 0, 1}},
                          Case{true, false, {0, 1, 1}}, Case{false, false, {1, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << "scaleX " << c.scaleX << " scaleY " << c.scaleY);
        auto [animation, panel] = MakeScale(c.scaleX, c.scaleY);
        animation->ResetView();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(panel->transform().localScale(), c.hidden);

        animation->Appear();
        Frames(70);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));

        // Starts as true so that a callback that never runs fails the check below.
        bool activeInCallback = true;
        Vector3 scaleInCallback{};
        // A structured binding cannot be captured by a default capture in C++17, so panel is
        // copied into a variable of the lambda.
        animation->Disappear([&, panel = panel] {
            activeInCallback = panel->activeSelf();
            scaleInCallback = panel->transform().localScale();
        });
        // The case with no animated axis waits the full 70 frames too.
        Frames(69);
        EXPECT_TRUE(panel->activeSelf());
        Frames(1);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(panel->transform().localScale(), c.hidden);
        // The hidden state is in place before the callback runs.
        EXPECT_FALSE(activeInCallback);
        EXPECT_EQ(scaleInCallback, c.hidden);
    }
}

TEST_F(AppearAnimationTest, ScaleAppearOvershootsAndLandsExactlyWhenItsDurationIsUp) {
    auto [animation, panel] = MakeScale();
    animation->ResetView();
    Calls done;
    const std::int64_t start = Now();
    animation->Appear(Count(done));
    EXPECT_TRUE(panel->activeSelf());
    float highest = 0;
    // Stops one frame short of the end, so the peak comes from the running curve and the callback
    // is still due.
    for (int i = 0; i < 69; ++i) {
        Frames(1);
        highest = std::max(highest, panel->transform().localScale().x);
    }
    EXPECT_GT(highest, 1.05f);  // out-back swings past full size before it settles
    EXPECT_EQ(done.count, 0);
    Frames(1);
    EXPECT_EQ(done.count, 1);
    // The callback runs in the same frame that puts the final scale in place, exactly 70 after the
    // call.
    EXPECT_EQ(done.frame, start + 70);
    EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(AppearAnimationTest, ScaleAppearStartsFromWhereThePanelIs) {
    auto [animation, panel] = MakeScale();
    panel->SetActive(false);
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    animation->Appear();
    // One frame is 1/70 of the time: a start from zero would leave x far below 0.5, and a jump to
    // full size would pass 0.6.
    Frames(1);
    EXPECT_GT(panel->transform().localScale().x, 0.5f);
    EXPECT_LT(panel->transform().localScale().x, 0.6f);
}

TEST_F(AppearAnimationTest, ScaleDisappearPullsBackBeforeCollapsing) {
    auto [animation, panel] = MakeScale();
    Frames(1);
    animation->Disappear();
    Frames(10);
    EXPECT_GT(panel->transform().localScale().x, 1.0f);  // in-back first moves away from the target
    EXPECT_TRUE(panel->activeSelf());
    // Together with the 10 frames above, this makes up the full 70 of the closing.
    Frames(60);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), Vector3(0, 0, 1));
}

TEST_F(AppearAnimationTest, ANewAnimationReplacesTheRunningOne) {
    auto [animation, panel] = MakeScale();
    Calls closed;
    animation->Disappear(Count(closed));
    Frames(30);
    Calls opened;
    animation->Appear(Count(opened));
    // The closing had 40 frames left, so if it still ran beside the new animation it would finish
    // in this time, hide the panel and count once.
    Frames(100);
    EXPECT_EQ(closed.count, 0);  // the disappearance never ended
    EXPECT_EQ(opened.count, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(AppearAnimationTest, AnAnimationOrPanelDestroyedMidwayStopsWithoutItsCallback) {
    {
        auto [animation, panel] = MakeScale();
        Calls closed;
        animation->Disappear(Count(closed));
        Frames(30);
        Platform::Destroy(*animation);
        // Destroy gets one frame to take effect before the scale is recorded as the value that
        // must no longer move.
        Frames(1);
        const Vector3 stopped = panel->transform().localScale();
        Frames(100);
        EXPECT_EQ(panel->transform().localScale(), stopped);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(closed.count, 0);
    }
    {
        auto [animation, panel] = MakeScale();
        Calls closed;
        animation->Disappear(Count(closed));
        Frames(30);
        // The panel pointer is stale from here, so only the counter is checked. The animation
        // component is still alive and has to give up because its panel is gone.
        Platform::Destroy(*panel);
        Frames(100);
        EXPECT_EQ(closed.count, 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// RotationAppearAnimation

namespace {

// The target is the transform of the Leaf child, not of the Door that holds the animation, so
// hiding it leaves the component's own object active.
struct RotationPanel {
    UI::RotationAppearAnimation* animation;
    Platform::Transform* target;
};

RotationPanel MakeRotation(Scene& scene, Vector3 angle) {
    return scene.Instantiate([&](Scene& s) {
        GameObject& root = s.CreateObject("Door");
        GameObject& leaf = s.CreateObject("Leaf", &root);
        auto& animation = root.AddComponent<UI::RotationAppearAnimation>();
        animation.target = &leaf.transform();
        animation.angle = angle;
        // Differs from the 0.7 s of opening, so the test can tell that closing uses its own time.
        animation.disappearTime = 0.4f;
        // The target has to be set first, since this call hides it and clears its rotation.
        animation.ResetView();
        return RotationPanel{&animation, &leaf.transform()};
    });
}

}  // namespace

TEST_F(AppearAnimationTest, RotationOpensToItsAngleAndClosesToNoneOnTheirOwnTimes) {
    auto [animation, target] = MakeRotation(TheScene(), {0, 0, 90});
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_EQ(target->eulerAngles(), Vector3(0, 0, 0));

    Calls opened;
    animation->Appear(Count(opened));
    EXPECT_TRUE(target->gameObject().activeSelf());
    float highest = 0;
    for (int i = 0; i < 69; ++i) {
        Frames(1);
        highest = std::max(highest, target->eulerAngles().z);
    }
    // A curve without overshoot would peak at 90, so the limit lies 2 degrees beyond it.
    EXPECT_GT(highest, 92.0f);  // out-back
    EXPECT_EQ(opened.count, 0);
    Frames(1);
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(target->eulerAngles(), Vector3(0, 0, 90));

    Calls closed;
    animation->Disappear(Count(closed));
    // The closing takes 40 frames, so the leaf is still active after 39.
    Frames(39);
    EXPECT_TRUE(target->gameObject().activeSelf());
    EXPECT_EQ(closed.count, 0);
    Frames(1);
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_EQ(target->eulerAngles(), Vector3(0, 0, 0));
}

TEST_F(AppearAnimationTest, RotationTurnsTheShortWay) {
    auto [animation, target] = MakeRotation(TheScene(), {0, 0, 270});
    animation->Appear();
    // Half of the time is not half of the turn: the usual out-back curve is at about 1.09 here,
    // which puts the angle near -98 degrees.
    Frames(35);
    // 270 degrees is a quarter turn backwards.
    EXPECT_LT(target->eulerAngles().z, -80.0f);
    EXPECT_GT(target->eulerAngles().z, -110.0f);
    Frames(35);
    // At the end the angle reads as the 270 that was set, not as the equal turn of -90.
    EXPECT_EQ(target->eulerAngles().z, 270.0f);

    // And from 270 back to none is a quarter turn forwards (in-back: past the first pull-back).
    animation->Disappear();
    // At frame 30 of 40 the usual in-back curve has covered about 0.18 of the turn, and 270 + 0.18
    // * 90 is near 286. The long way round would have brought the angle below 270.
    Frames(30);
    EXPECT_GT(target->eulerAngles().z, 280.0f);
    EXPECT_LT(target->eulerAngles().z, 300.0f);
    Frames(10);
    // The full turn reads as 0 at the end, not as 360.
    EXPECT_EQ(target->eulerAngles(), Vector3(0, 0, 0));
}

// ---------------------------------------------------------------------------------------------------------
// SetActiveAppearAnimation

TEST_F(AppearAnimationTest, SetActiveCompletesInsideTheCall) {
    auto [animation, target] = TheScene().Instantiate([&](Scene& s) {
        GameObject& root = s.CreateObject("Menu");
        GameObject& panel = s.CreateObject("Panel", &root);
        auto& a = root.AddComponent<UI::SetActiveAppearAnimation>();
        a.target = &panel;
        return std::pair{&a, &panel};
    });
    // One counter serves both calls, and no frame is stepped, so a callback must have run before
    // its call returns.
    Calls calls;
    animation->ResetView();
    EXPECT_FALSE(target->activeSelf());
    animation->Appear(Count(calls));
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(calls.count, 1);
    animation->Disappear(Count(calls));
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(calls.count, 2);
    animation->Appear();  // no callback is fine
    EXPECT_TRUE(target->activeSelf());
}

// ---------------------------------------------------------------------------------------------------------
// AppearAnimationWithBGTint

namespace {

// The tint drives bg and the inner scale animation drives panel; holding both lets the test see
// which of the two has moved.
struct TintedPanel {
    UI::AppearAnimationWithBGTint* animation;
    Platform::Image* bg;
    GameObject* panel;
};

// The four components differ and alpha is below 1, so a swapped channel or a fade to full opacity
// would show.
constexpr Color kShade{0.1f, 0.2f, 0.3f, 0.6f};

}  // namespace

TEST_F(AppearAnimationTest, BackgroundTintFadesInLinearlyAndOutLateWhileTheInnerAnimationOwnsTheCallback) {
    auto [animation, bg, panel] = TheScene().Instantiate([&](Scene& s) {
        GameObject& root = s.CreateObject("Offer");
        GameObject& shade = s.CreateObject("BG", &root);
        auto& image = shade.AddComponent<Platform::Image>();
        image.color = kShade;
        GameObject& inner = s.CreateObject("Inner", &root);
        GameObject& window = s.CreateObject("Window", &inner);
        auto& scale = inner.AddComponent<UI::ScaleAppearAnimation>();
        scale.alert = &window;
        // Shorter than the 0.7 s of the tint, so the two ends fall on different frames. The same
        // value times the inner closing, which also ends at frame 30 below.
        scale.appearDuration = 0.3f;
        scale.ResetView();
        auto& tint = root.AddComponent<UI::AppearAnimationWithBGTint>();
        tint.appearAnimation = &scale;
        tint.bg = &image;
        return TintedPanel{&tint, &image, &window};
    });
    EXPECT_EQ(animation->normalBgColor, kShade);  // taken from the background as it was authored

    // Shown by hand, so that a ResetView that reached the inner animation would be caught hiding
    // it.
    panel->SetActive(true);
    animation->ResetView();
    EXPECT_EQ(bg->color, Color::Clear());
    EXPECT_FALSE(bg->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());  // the inner panel is not touched

    // Hidden again, so that an active panel after Appear can only be the work of the inner
    // animation.
    panel->SetActive(false);
    Calls opened;
    animation->Appear(Count(opened));
    EXPECT_TRUE(bg->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    Frames(30);
    EXPECT_EQ(opened.count, 1);  // the inner animation's end
    Frames(5);
    // Frame 35 of 70 on a straight line from clear: alpha is 0.6 * 0.5 = 0.3 and blue is 0.3 * 0.5
    // = 0.15.
    EXPECT_NEAR(bg->color.a, 0.3f, 1e-5f);
    EXPECT_NEAR(bg->color.b, 0.15f, 1e-5f);
    Frames(35);
    EXPECT_EQ(bg->color, kShade);

    Calls closed;
    animation->Disappear(Count(closed));
    // The callback and the hidden panel come at frame 30, while the shade still has 40 frames to
    // go.
    Frames(30);
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(bg->gameObject().activeSelf());
    Frames(5);
    // Halfway through, in-expo has covered about 2^-5, or 3 percent, so alpha is near 0.58, above
    // the limit of 0.57.
    EXPECT_GT(bg->color.a, 0.95f * kShade.a);  // in-expo keeps the shade almost to the end
    // 30 + 5 + 34 reaches frame 69, the last one on which the shade is still active.
    Frames(34);
    EXPECT_TRUE(bg->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(bg->color, Color::Clear());
    EXPECT_FALSE(bg->gameObject().activeSelf());
}

// ---------------------------------------------------------------------------------------------------------
// BaseScaleAppearAnimation

TEST_F(AppearAnimationTest, BaseScaleScalesItsOwnObjectWithTheDefaultEaseAndNeverHidesIt) {
    auto& animation = TheScene().Instantiate([&](Scene& s) -> UI::BaseScaleAppearAnimation& {
        GameObject& o = s.CreateObject("Wheel");
        // The closed state here is zero on all three axes, unlike the panels above, whose z stays
        // 1.
        o.transform().SetLocalScale({0, 0, 0});
        return o.AddComponent<UI::BaseScaleAppearAnimation>();
    });
    // The calls go through the interface, as a caller that does not know the concrete type would
    // make them.
    UI::IAppearAnimation& panel = animation;
    Platform::Transform& t = animation.transform();

    Calls opened;
    panel.Appear(Count(opened));
    // Half of the 50 frames that this animation takes by default.
    Frames(25);
    // The expected scale comes from the ease code itself; the fixed 0.75, which is 1 - 0.5 * 0.5,
    // then pins which curve the default is.
    const float half = Platform::Ease::Evaluate(Platform::Ease::Default, 0.5f);
    EXPECT_NEAR(half, 0.75f, 1e-6f);  // out-quad
    EXPECT_NEAR(t.localScale().x, half, 1e-5f);
    Frames(25);
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));

    panel.Disappear();
    Frames(50);
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    EXPECT_TRUE(animation.gameObject().activeSelf());
}
