#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Animator.h"
#include "production/AnimationVisualUpgradeData.h"
#include "production/UpgradableAnimatorData.h"

namespace Game {

// Switches the animation sets of a worker's upgradable parts. The parts are configured in the scene.
template <typename T>
class AnimatorUpgrader : public Platform::Component {
public:
    std::vector<UpgradableAnimatorData<T>> upgradables;

    // Gives each listed part its new animation set, in order; parts the scene has no animator for are left
    // alone.
    void Upgrade(const std::vector<AnimationVisualUpgradeData<T>>& data) {
        if (upgradableImages.empty()) {
            // A later entry for the same part replaces an earlier one.
            for (const auto& upgradable : upgradables)
                upgradableImages[upgradable.Id] = upgradable.Animator;
        }
        for (const auto& entry : data) {
            const auto found = upgradableImages.find(entry.Id);
            if (found != upgradableImages.end() && found->second)
                found->second->SetController(entry.AnimatorController);
        }
    }

private:
    // Built from upgradables at the first upgrade.
    std::map<T, Platform::Animator*> upgradableImages;
};

}  // namespace Game
