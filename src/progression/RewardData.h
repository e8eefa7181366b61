#pragma once

#include <memory>
#include <string>

#include "boosters/BoosterSettings.h"
#include "platform/core/Event.h"
#include "progression/RewardType.h"
#include "shell/GemsSource.h"
#include "shell/SettingsWithID.h"

namespace Game::Rewards {

// A reward authored with the game's content (milestone, quest, level, daily and drone prizes). The asset is
// shared by everyone who pays it; its multiplier applies to the next collection only.
class RewardData : public SettingsWithID {
public:
    Rewards::RewardType rewardType = Rewards::RewardType::Coins;
    // Coins or gems; for a booster reward its duration in seconds, used in the description.
    float amount = 0;
    // Sprite name.
    std::string icon;
    // Shown as it stands when descriptionLocalizationId is empty.
    std::string description;
    // Key of a localized pattern whose "{0}" receives the amount.
    std::string descriptionLocalizationId;
    // The booster a Booster reward starts; null for the other kinds.
    std::shared_ptr<Boosters::BoosterSettings> boost;

    [[nodiscard]] Rewards::RewardType RewardType() const { return rewardType; }
    // As configured, without the multiplier.
    [[nodiscard]] float Amount() const { return amount; }
    [[nodiscard]] const std::string& Icon() const { return icon; }
    [[nodiscard]] const std::shared_ptr<Boosters::BoosterSettings>& Boost() const { return boost; }
    [[nodiscard]] float Multiplier() const { return multiplier; }

    [[nodiscard]] virtual std::string Description() const;
    // Hands the reward out to the running scene's bank (coins, gems), then resets the multiplier and raises
    // OnCollected, also when nothing could be given.
    virtual void Collect(GemsSource gemsSource);
    virtual void AddMultiplier(float value) { multiplier += value; }

    Platform::Event<> OnCollected;

protected:
    float multiplier = 1;
};

}  // namespace Game::Rewards
