/*
 * Computes eased progress for tweens. Evaluate settles both ends itself, then hands the open range
 * between 0 and 1 to Curve, which works in double and picks a formula by type. Many curves are
 * built from one another: an Out curve is its In curve turned around, 1 - f(1 - t), and an InOut
 * curve plays the two at double speed and half height. There is no state, so a result depends on
 * the arguments alone.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness, each moved to its own low point and lifted. Since 7.5625 is
// 2.75 squared, they reach 1 at the seams: at t = 2 / 2.75 the second arc gives 0.25 + 0.75.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Whole powers by multiplication: pow is several times slower, and this runs for every tween every frame.
double Power(double x, int power) {
    // Starting from x means a power below 2 returns x itself; the curves here pass 2 to 5.
    double r = x;
    for (int i = 1; i < power; ++i)
        r *= x;
    return r;
}
double InPower(double t, int power) {
    return Power(t, power);
}
// At t = 0.5 with power 2 this gives 1 - 0.25 = 0.75, where InPower gives 0.25.
double OutPower(double t, int power) {
    return 1 - Power(1 - t, power);
}
// With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both branches come to 0.5 in the
// middle.
double InOutPower(double t, int power) {
    return t < 0.5 ? Power(2 * t, power) / 2 : 1 - Power(-2 * t + 2, power) / 2;
}

// Expects t strictly between 0 and 1. s is the overshoot and matters to the back curves alone.
double Curve(Ease::Type type, double t, double s) {
    using T = Ease::Type;
    switch (type) {
        case T::Linear:
            return t;
        case T::InSine:
            return 1 - std::cos(t * kPi / 2);
        case T::OutSine:
            return std::sin(t * kPi / 2);
        case T::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case T::InQuad:
            return InPower(t, 2);
        case T::OutQuad:
            return OutPower(t, 2);
        case T::InOutQuad:
            return InOutPower(t, 2);
        case T::InCubic:
            return InPower(t, 3);
        case T::OutCubic:
            return OutPower(t, 3);
        case T::InOutCubic:
            return InOutPower(t, 3);
        case T::InQuart:
            return InPower(t, 4);
        case T::OutQuart:
            return OutPower(t, 4);
        case T::InOutQuart:
            return InOutPower(t, 4);
        case T::InQuint:
            return InPower(t, 5);
        case T::OutQuint:
            return OutPower(t, 5);
        case T::InOutQuint:
            return InOutPower(t, 5);
        case T::InExpo:
            // At t = 0 the formula would give 1/1024 rather than 0, which is why Evaluate answers
            // the ends itself. OutExpo misses 1 by the same amount.
            return std::exp2(10 * t - 10);
        case T::OutExpo:
            return 1 - std::exp2(-10 * t);
        case T::InOutExpo:
            return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case T::InCirc:
            // The circular curves rely on t staying within 0 and 1, or the square root would get a
            // negative number.
            return 1 - std::sqrt(1 - t * t);
        case T::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case T::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
        case T::InBack:
            // Negative until t = s / (s + 1), about 0.63 for the default overshoot, with a lowest
            // value near -0.1.
            return (s + 1) * t * t * t - s * t * t;
        case T::OutBack: {
            const double u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case T::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot; the larger
            // factor brings the default dip back to about -0.1.
            const double s2 = s * 1.525;
            return t < 0.5 ? (Power(2 * t, 2) * ((s2 + 1) * 2 * t - s2)) / 2
                           : (Power(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case T::InElastic: {
            // Multiplied by 10t, this makes one swing last 0.3 of the tween.
            constexpr double c = 2 * kPi / 3;
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75) * c);
        }
        case T::OutElastic: {
            constexpr double c = 2 * kPi / 3;
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75) * c) + 1;
        }
        case T::InOutElastic: {
            // The swing lasts 4.5 / 20 = 0.225 of the tween. At t = 0.5 the sine is -1, so both
            // branches meet at 0.5.
            constexpr double c = 2 * kPi / 4.5;
            return t < 0.5 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                           : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
        }
        case T::InBounce:
            return 1 - OutBounce(1 - t);
        case T::OutBounce:
            return OutBounce(t);
        case T::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value that is no enumerator, which then behaves as linear.
    return t;
}

}  // namespace

// NaN fails the first comparison and so returns 0, like a negative t.
float Ease::Evaluate(Type type, float t, float overshoot) {
    // The ends are exact for every curve, so a finished tween lands precisely on its values.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return static_cast<float>(Curve(type, static_cast<double>(t), static_cast<double>(overshoot)));
}

// The views point at string literals and stay valid for the whole run. With no default label,
// compilers that check enum switches can report a curve added without a name.
std::string_view Ease::Name(Type type) {
    using T = Type;
    switch (type) {
        case T::Linear:
            return "Linear";
        case T::InSine:
            return "InSine";
        case T::OutSine:
            return "OutSine";
        case T::InOutSine:
            return "InOutSine";
        case T::InQuad:
            return "InQuad";
        case T::OutQuad:
            return "OutQuad";
        case T::InOutQuad:
            return "InOutQuad";
        case T::InCubic:
            return "InCubic";
        case T::OutCubic:
            return "OutCubic";
        case T::InOutCubic:
            return "InOutCubic";
        case T::InQuart:
            return "InQuart";
        case T::OutQuart:
            return "OutQuart";
        case T::InOutQuart:
            return "InOutQuart";
        case T::InQuint:
            return "InQuint";
        case T::OutQuint:
            return "OutQuint";
        case T::InOutQuint:
            return "InOutQuint";
        case T::InExpo:
            return "InExpo";
        case T::OutExpo:
            return "OutExpo";
        case T::InOutExpo:
            return "InOutExpo";
        case T::InCirc:
            return "InCirc";
        case T::OutCirc:
            return "OutCirc";
        case T::InOutCirc:
            return "InOutCirc";
        case T::InBack:
            return "InBack";
        case T::OutBack:
            return "OutBack";
        case T::InOutBack:
            return "InOutBack";
        case T::InElastic:
            return "InElastic";
        case T::OutElastic:
            return "OutElastic";
        case T::InOutElastic:
            return "InOutElastic";
        case T::InBounce:
            return "InBounce";
        case T::OutBounce:
            return "OutBounce";
        case T::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace Platform
