#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ObjectTemplate.h"
#include "production/AnimationVisualUpgradeData.h"

namespace Game {

// One change of a worker's look, part of its settings.
template <typename T>
struct VisualUpgradeData {
    // Applies once the worker's level is greater than this (an entry at 10 shows from level 11 on).
    std::int32_t RequiredLevel = 0;
    // Decorations added to the scene, in order.
    std::vector<Platform::ObjectTemplate> VisualUpgrades;
    // Animation sets switched, in order.
    std::vector<AnimationVisualUpgradeData<T>> AnimationUpgrades;
};

}  // namespace Game
