#pragma once

#include <string>

namespace Game {

// One animated part of a worker and the animation set it switches to.
template <typename T>
struct AnimationVisualUpgradeData {
    T Id{};
    // The animation set (controller) by name.
    std::string AnimatorController;
};

}  // namespace Game
