#pragma once

#include <string_view>

namespace Game {

// What a carrier (or a customer) is doing, as its animation shows it.
enum class AnimationState { Idle = 0, Moving = 1, Loading = 2, Unloading = 3 };

// The state's name, which is also the name of its animator parameter.
[[nodiscard]] constexpr std::string_view AnimationStateName(AnimationState state) {
    switch (state) {
        case AnimationState::Idle:
            return "Idle";
        case AnimationState::Moving:
            return "Moving";
        case AnimationState::Loading:
            return "Loading";
        case AnimationState::Unloading:
            return "Unloading";
    }
    return "Idle";
}

}  // namespace Game
