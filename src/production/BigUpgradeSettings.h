#pragma once

#include <cstdint>
#include <memory>

namespace Game {

namespace Rewards {
class RewardData;
}

// A milestone level of a worker. The floor and elevator kinds add the factors the milestone applies.
class BigUpgradeSettings {
public:
    virtual ~BigUpgradeSettings() = default;

    // The level at which the milestone takes effect.
    std::int32_t requiredLevel = 0;
    // Paid when the level is reached by buying levels (not when a restored level re-applies it); null for
    // milestones without a reward.
    std::shared_ptr<Rewards::RewardData> rewardData;

    [[nodiscard]] bool HasReward() const { return rewardData != nullptr; }
};

}  // namespace Game
