#include "progression/RewardData.h"

#include "boosters/GlobalActiveBoostersHandler.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"

namespace Game::Rewards {

std::string RewardData::Description() const {
    if (descriptionLocalizationId.empty())
        return description;
    const std::string amountText = rewardType == Rewards::RewardType::Booster
                                       ? Utilities::Formatter::FormatSecondsToHours(amount)
                                       : Utilities::Formatter::FormatNumberWithSpaces(amount);
    auto* app = Platform::Application::Current();
    // Without a running application there is no table; a missing text shows its key, as the table does.
    if (!app)
        return Platform::Localization::FormatText(descriptionLocalizationId, {amountText});
    return app->GetLocalization().Get(descriptionLocalizationId, {amountText});
}

void RewardData::Collect(GemsSource gemsSource) {
    const double paid = static_cast<double>(multiplier) * static_cast<double>(amount);
    switch (rewardType) {
        case Rewards::RewardType::Coins:
        case Rewards::RewardType::Gems: {
            // Assets are shared across scenes, so the bank is the one of the scene running now.
            auto* bank = Platform::FindObjectOfType<Bank>();
            if (!bank) {
                Platform::Log::Error("No bank to pay the reward {} to", id);
            } else if (rewardType == Rewards::RewardType::Coins) {
                bank->AddCoins(paid);
            } else {
                bank->AddGems(paid, gemsSource);
            }
            break;
        }
        case Rewards::RewardType::Booster: {
            // The handler of the scene running now; the multiplier does not reach the booster.
            auto* handler = Platform::FindObjectOfType<Boosters::GlobalActiveBoostersHandler>();
            if (!handler) {
                Platform::Log::Error("No global boosters handler to start the reward {}", id);
            } else if (!boost) {
                Platform::Log::Error("The reward {} has no booster to start", id);
            } else {
                handler->Apply(*boost);
            }
            break;
        }
        default:
            Platform::Log::Error("Unsupported reward type");
            break;
    }
    multiplier = 1;
    OnCollected.Invoke();
}

}  // namespace Game::Rewards
