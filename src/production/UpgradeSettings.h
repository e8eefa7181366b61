#pragma once

namespace Game {

// The price curve of a worker's levels. Part of the worker's configuration; the remote tuning may replace
// it in memory, so stats read it at every level-up instead of keeping copies of the numbers.
class UpgradeSettings {
public:
    virtual ~UpgradeSettings() = default;

    // Coins for level 1.
    double basePrice = 0;
    // Each level costs this factor times the previous one.
    float priceMultiplierPerLevel = 1;

    [[nodiscard]] double BasePrice() const { return basePrice; }
    void SetBasePrice(double value) { basePrice = value; }
    [[nodiscard]] float PriceMultiplierPerLevel() const { return priceMultiplierPerLevel; }
    void SetPriceMultiplierPerLevel(float value) { priceMultiplierPerLevel = value; }
};

}  // namespace Game
