/*
 * Checks the easing curves, which map a progress from 0 to 1 to an eased value. Tables of curve
 * types drive the tests: known values at the midpoint, exact ends, symmetry of the in-out curves,
 * the overshoot of the back curves and the steady rise of the monotone ones. Evaluate is called as
 * a plain function of type, progress and an optional overshoot, so the tests share only constant
 * tables and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Ease.h"

using Platform::Ease;
using Type = Ease::Type;

namespace {

// Kept by hand: a curve missing from this list is not covered by the checks of the ends.
constexpr Type kAll[] = {
    Type::Linear,      Type::InSine,    Type::OutSine,    Type::InOutSine,    Type::InQuad,   Type::OutQuad,
    Type::InOutQuad,   Type::InCubic,   Type::OutCubic,   Type::InOutCubic,   Type::InQuart,  Type::OutQuart,
    Type::InOutQuart,  Type::InQuint,   Type::OutQuint,   Type::InOutQuint,   Type::InExpo,   Type::OutExpo,
    Type::InOutExpo,   Type::InCirc,    Type::OutCirc,    Type::InOutCirc,    Type::InBack,   Type::OutBack,
    Type::InOutBack,   Type::InElastic, Type::OutElastic, Type::InOutElastic, Type::InBounce, Type::OutBounce,
    Type::InOutBounce,
};

// The value a curve should have at half its progress, for instance 1 - 0.5^2 = 0.75 for OutQuad.
struct Midpoint {
    Type type;
    float expected;
};

// Values of the textbook curves at t = 0.5, worked out by hand from their closed forms.
const Midpoint kMidpoints[] = {
    {Type::Linear, 0.5f},          {Type::InSine, 1.0f - 0.70710678f},
    {Type::OutSine, 0.70710678f},  {Type::InOutSine, 0.5f},
    {Type::InQuad, 0.25f},         {Type::OutQuad, 0.75f},
    {Type::InOutQuad, 0.5f},       {Type::InCubic, 0.125f},
    {Type::OutCubic, 0.875f},      {Type::InOutCubic, 0.5f},
    {Type::InQuart, 0.0625f},      {Type::OutQuart, 0.9375f},
    {Type::InOutQuart, 0.5f},      {Type::InQuint, 0.03125f},
    {Type::OutQuint, 0.96875f},    {Type::InOutQuint, 0.5f},
    {Type::InExpo, 0.03125f},   // 2^-5
    {Type::OutExpo, 0.96875f},  // 1 - 2^-5
    {Type::InOutExpo, 0.5f},       {Type::InCirc, 1.0f - 0.8660254f},
    {Type::OutCirc, 0.8660254f},   {Type::InOutCirc, 0.5f},
    {Type::InBack, -0.0876975f},  // 2.70158/8 - 1.70158/4
    {Type::OutBack, 1.0876975f},   {Type::InOutBack, 0.5f},
    {Type::InElastic, -0.015625f},  // -2^-5 * sin(-5.75 * 2pi/3) = -2^-5 * 0.5
    {Type::OutElastic, 1.015625f}, {Type::InOutElastic, 0.5f},
    {Type::InBounce, 0.234375f},   {Type::OutBounce, 0.765625f},  // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
    {Type::InOutBounce, 0.5f},
};

}  // namespace

TEST(TweenEase, MidpointsMatchTheStandardCurves) {
    for (const auto& m : kMidpoints)
        EXPECT_NEAR(Ease::Evaluate(m.type, 0.5f), m.expected, 1e-5f) << Ease::Name(m.type);
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Type type : kAll) {
        // The comparison is exact on purpose. Some closed forms miss their ends: the textbook
        // InExpo, 2^(10t - 10), gives 2^-10, about 0.001, at t = 0, so the ends need to be handled
        // apart.
        EXPECT_EQ(Ease::Evaluate(type, 0.0f), 0.0f) << Ease::Name(type);
        EXPECT_EQ(Ease::Evaluate(type, 1.0f), 1.0f) << Ease::Name(type);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(Ease::Evaluate(type, -0.5f), 0.0f) << Ease::Name(type);
        EXPECT_EQ(Ease::Evaluate(type, 2.0f), 1.0f) << Ease::Name(type);
        // Close to the ends the curves are continuous with the exact end values (the circular curves are
        // the steepest there).
        EXPECT_NEAR(Ease::Evaluate(type, 1e-4f), 0.0f, 0.02f) << Ease::Name(type);
        // The tolerance follows from the circular curves: 1e-4 away from the steep end they differ
        // by sqrt(1 - 0.9999^2), about 0.0141, which is just within 0.02.
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f - 1e-4f), 1.0f, 0.02f) << Ease::Name(type);
    }
}

TEST(TweenEase, InOutCurvesAreSymmetric) {
    const Type inOut[] = {Type::InOutSine,    Type::InOutQuad,  Type::InOutCubic, Type::InOutQuart,
                          Type::InOutQuint,   Type::InOutExpo,  Type::InOutCirc,  Type::InOutBack,
                          Type::InOutElastic, Type::InOutBounce};
    // An in-out curve is its own mirror image around the point (0.5, 0.5), so the values at t and
    // 1 - t add up to 1. For InOutQuad at 0.2 that is 2 * 0.2^2 = 0.08 and 0.92.
    for (Type type : inOut)
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
            EXPECT_NEAR(Ease::Evaluate(type, t) + Ease::Evaluate(type, 1.0f - t), 1.0f, 1e-5f)
                << Ease::Name(type) << " at " << t;
}

TEST(TweenEase, BackCurvesOvershootAndTheOvershootIsAdjustable) {
    float highest = 0;
    float lowest = 0;
    // Samples 0.01 to 0.99 and keeps the extremes; the ends are left out since they are fixed at 0
    // and 1.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, Ease::Evaluate(Type::OutBack, t));
        lowest = std::min(lowest, Ease::Evaluate(Type::InBack, t));
    }
    // The default overshoot of 1.70158 makes the back curves pass their ends by about 10 %.
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_GT(Ease::Evaluate(Type::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Ease::Evaluate(Type::InBack, 0.3f), 0.0f);
    // No overshoot turns the back curves into plain cubics.
    EXPECT_NEAR(Ease::Evaluate(Type::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // The last argument replaces the default overshoot. With 1 + (s + 1)(t - 1)^3 + s(t - 1)^2 at
    // t = 0.8, s = 3 gives 1.088 and the default about 1.046.
    EXPECT_GT(Ease::Evaluate(Type::OutBack, 0.8f, 3.0f), Ease::Evaluate(Type::OutBack, 0.8f));
}

TEST(TweenEase, MonotoneCurvesNeverLeaveTheRange) {
    // Back and elastic curves are left out because they leave the range, and bounce curves because
    // they fall back between bounces.
    const Type monotone[] = {
        Type::Linear,     Type::InSine,  Type::OutSine,  Type::InOutSine,  Type::InQuad,  Type::OutQuad,
        Type::InOutQuad,  Type::InCubic, Type::OutCubic, Type::InOutCubic, Type::InQuart, Type::OutQuart,
        Type::InOutQuart, Type::InQuint, Type::OutQuint, Type::InOutQuint, Type::InExpo,  Type::OutExpo,
        Type::InOutExpo,  Type::InCirc,  Type::OutCirc,  Type::InOutCirc};
    for (Type type : monotone) {
        float previous = 0;
        for (int i = 0; i <= 200; ++i) {
            const float v = Ease::Evaluate(type, static_cast<float>(i) / 200.0f);
            // Neighbouring samples are 0.005 apart, so on flat stretches rounding may make a value
            // slightly smaller than the one before. The range checks below allow no such slack.
            EXPECT_GE(v, previous - 1e-6f) << Ease::Name(type) << " step " << i;
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            previous = v;
        }
    }
}
