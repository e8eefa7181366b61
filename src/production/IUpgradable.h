#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace Game {

// What the upgrade shop sees of a worker.
class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    // Applies bought levels; the caller has already taken the coins.
    virtual void Upgrade(std::int32_t levelAmount) = 0;
    // Price of the next single level.
    [[nodiscard]] virtual double CurrentUpgradePrice() const = 0;
    virtual void SetCurrentUpgradePrice(double value) = 0;
    // Each further level costs this factor times the previous one.
    [[nodiscard]] virtual double UpgradePriceMultiplierPerLevel() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    // Whether a milestone with a reward is still ahead.
    [[nodiscard]] virtual bool AnyReward() const = 0;
    // 0..100 from the last milestone reached toward the next one with a reward.
    [[nodiscard]] virtual float NextRewardProgressPercents() const = 0;
    // Levels to the next milestone; -1 when none is left.
    [[nodiscard]] virtual std::int32_t LevelsForNextBigUpgrade() const = 0;
    [[nodiscard]] virtual std::int32_t Level() const = 0;
    // Empty when no milestone with a reward is left.
    [[nodiscard]] virtual std::string NextRewardDescription() const = 0;
    // Sprite name.
    [[nodiscard]] virtual const std::string& Icon() const = 0;
    // Raised after level-ups, balance changes and price changes.
    virtual Platform::EventHandle AddOnStatsChanged(std::function<void()> handler) = 0;
    virtual void RemoveOnStatsChanged(Platform::EventHandle handle) = 0;
};

}  // namespace Game
