#pragma once

#include <string_view>

namespace Platform {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic curves leave
// the 0..1 range in between.
class Ease {
public:
    enum class Type {
        Linear,
        InSine,
        OutSine,
        InOutSine,
        InQuad,
        OutQuad,
        InOutQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        InQuart,
        OutQuart,
        InOutQuart,
        InQuint,
        OutQuint,
        InOutQuint,
        InExpo,
        OutExpo,
        InOutExpo,
        InCirc,
        OutCirc,
        InOutCirc,
        InBack,
        OutBack,
        InOutBack,
        InElastic,
        OutElastic,
        InOutElastic,
        InBounce,
        OutBounce,
        InOutBounce,
    };

    // What a tween uses unless it is given another curve.
    static constexpr Type Default = Type::OutQuad;
    static constexpr float DefaultOvershoot = 1.70158f;

    // The eased progress for t in 0..1 (t is clamped). overshoot applies to the back curves only.
    [[nodiscard]] static float Evaluate(Type type, float t, float overshoot = DefaultOvershoot);
    [[nodiscard]] static std::string_view Name(Type type);
};

}  // namespace Platform
