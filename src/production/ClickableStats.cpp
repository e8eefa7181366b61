/*
 * Keeps a worker's level, balance and upgrade price, and turns level gains into stat changes,
 * milestones, rewards and quest progress. Initialize must come first: it restores the saved level
 * and balance, derives the price and silently catches up on milestones already passed. Upgrade
 * then moves the level on, saves, and runs the same milestone check with rewards enabled.
 * Milestones still ahead sit in a working list that shrinks as they are reached, and the progress
 * queries read that list.
 */
#include "production/ClickableStats.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "progression/QuestManager.h"
#include "progression/RewardData.h"
#include "services/EventLogger.h"
#include "shell/GemsSource.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

namespace {
// Gives the getters that return a reference something that outlives the call when there are no
// settings.
const std::string kEmpty;
}

float ClickableStats::LevelPower(float factor, std::int32_t exponent) {
    return std::pow(factor, static_cast<float>(exponent));
}

void ClickableStats::Initialize(IGameSaveProvider* saveProvider, Analytics::EventLogger* logger,
                                Quests::QuestManager* quests, const ClickableSettings& clickableSettings,
                                const UpgradeSettings& upgrades) {
    if (isInitialized) {
        Platform::Log::Error("Stats {} are already initialized", clickableSettings.ID());
        return;
    }
    gameSaveProvider = saveProvider;
    eventLogger = logger;
    questManager = quests;
    settings = &clickableSettings;
    upgradeSettings = &upgrades;

    if (gameSaveProvider) {
        SaveData stored;
        // When nothing is stored, level and balance keep the values they had before this call.
        if (gameSaveProvider->TryLoadState(ID(), stored)) {
            level = stored.Level;
            balance = stored.Balance;
            LoadSaveData(stored.AdditionData);
        }
    } else {
        Platform::Log::Error("Stats {} have no save store; their level will not persist", ID());
    }

    // The base price belongs to level 1. With a base of 100 and a multiplier of 2, level 3 costs
    // 100 * 2^2 = 400, while level 0 costs 50, which the step to level 1 doubles to 100.
    currentUpgradePrice =
        upgradeSettings->BasePrice() *
        static_cast<double>(LevelPower(upgradeSettings->PriceMultiplierPerLevel(), level - 1));

    // Works on its own copy of the list, since reached entries are erased and the shared settings
    // must stay whole.
    bigUpgradeSettings.clear();
    for (const auto& bigUpgrade : settings->bigUpgradeSettings) {
        if (bigUpgrade) {
            bigUpgradeSettings.push_back(bigUpgrade);
        } else {
            Platform::Log::Error("Stats {} skip an empty big upgrade entry", ID());
        }
    }

    InitializeStats();
    // False because these milestones were reached in an earlier session or by the restored level:
    // their effects are applied again, but their rewards are not paid again. As isInitialized is
    // still false, they are not logged either.
    CheckForAndApplyBigUpgrades(false);
    OnInitialization();
    CheckForAndApplyVisualUpgrades();
    if (questManager)
        questManager->ChangeQuest(Quests::QuestChangeData(GetUpgradeQuestType(), level));
    isInitialized = true;
}

void ClickableStats::Upgrade(std::int32_t levelAmount) {
    if (levelAmount < 0) {
        Platform::Log::Error("Stats {} refuse to lose {} levels", ID(),
                             -static_cast<std::int64_t>(levelAmount));
        return;
    }
    if (!upgradeSettings) {
        Platform::Log::Error("Stats are upgraded before they are initialized");
        return;
    }
    level += levelAmount;
    Save();
    // Scales the current price instead of deriving it from the base, so a price set through
    // SetCurrentUpgradePrice carries over: 80 with a multiplier of 2 becomes 320 after two levels.
    // A levelAmount of 0 leaves it unchanged.
    currentUpgradePrice *=
        static_cast<double>(LevelPower(upgradeSettings->PriceMultiplierPerLevel(), levelAmount));
    if (questManager)
        questManager->ChangeQuest(Quests::QuestChangeData(GetUpgradeQuestType(), level));
    UpgradeStats(levelAmount);
    CheckForAndApplyBigUpgrades(true);
    CheckForAndApplyVisualUpgrades();
    onStatsChanged.Invoke();
}

void ClickableStats::CheckForAndApplyBigUpgrades(bool applyRewards) {
    if (level <= 0)
        return;
    // Each entry leaves the list before it takes effect, so a reward whose payment reaches back into these
    // stats sees a consistent list and the entry can never apply twice.
    while (!bigUpgradeSettings.empty() && bigUpgradeSettings.front()->requiredLevel <= level) {
        // The copied pointer keeps the entry usable after the erase on the next line.
        std::shared_ptr<BigUpgradeSettings> entry = bigUpgradeSettings.front();
        bigUpgradeSettings.erase(bigUpgradeSettings.begin());
        ApplyBigUpgrade(*entry);
        // Set before the reward is paid, so code run by the payment already measures progress from
        // this milestone.
        lastBigUpgrade = entry;
        if (applyRewards && entry->rewardData)
            entry->rewardData->Collect(GemsSource::Upgrade);
        // Analytics group every worker's milestones under the floor sender.
        if (isInitialized && eventLogger)
            eventLogger->BigUpgradeReached(Analytics::Sender::Floor);
    }
}

void ClickableStats::SetCurrentUpgradePrice(double value) {
    currentUpgradePrice = value;
    onStatsChanged.Invoke();
}

double ClickableStats::UpgradePriceMultiplierPerLevel() const {
    return upgradeSettings ? static_cast<double>(upgradeSettings->PriceMultiplierPerLevel()) : 1.0;
}

const std::string& ClickableStats::Name() const {
    return settings ? settings->name : kEmpty;
}

const std::string& ClickableStats::Icon() const {
    return settings ? settings->icon : kEmpty;
}

const std::string& ClickableStats::ID() const {
    return settings ? settings->ID() : kEmpty;
}

const BigUpgradeSettings* ClickableStats::NextRewardedBigUpgrade() const {
    // Returns the first rewarded entry in list order, which is the nearest one as long as the
    // settings are sorted by level.
    for (const auto& bigUpgrade : bigUpgradeSettings)
        if (bigUpgrade->HasReward())
            return bigUpgrade.get();
    return nullptr;
}

std::int32_t ClickableStats::LevelsForNextBigUpgrade() const {
    // -1 tells callers that no milestone is left.
    if (bigUpgradeSettings.empty())
        return -1;
    const auto next =
        std::min_element(bigUpgradeSettings.begin(), bigUpgradeSettings.end(),
                         [](const auto& a, const auto& b) { return a->requiredLevel < b->requiredLevel; });
    return (*next)->requiredLevel - level;
}

float ClickableStats::NextRewardProgressPercents() const {
    const BigUpgradeSettings* next = nullptr;
    for (const auto& bigUpgrade : bigUpgradeSettings)
        if (bigUpgrade->HasReward() && (!next || bigUpgrade->requiredLevel < next->requiredLevel))
            next = bigUpgrade.get();
    if (!next)
        return 100.0f;
    // Measured from the last milestone reached, with or without a reward of its own.
    const std::int32_t from = lastBigUpgrade ? lastBigUpgrade->requiredLevel : 0;
    // With the last milestone at 10, the next rewarded one at 25 and the level at 16, this is 6 /
    // 15 * 100 = 40.
    return static_cast<float>(level - from) / static_cast<float>(next->requiredLevel - from) * 100.0f;
}

std::string ClickableStats::NextRewardDescription() const {
    const BigUpgradeSettings* next = NextRewardedBigUpgrade();
    if (!next)
        return {};
    std::vector<std::string> args{std::to_string(next->requiredLevel), next->rewardData->Description()};
    auto* app = Platform::Application::Current();
    // Without a running application the localization id itself is used as the text to format.
    if (!app)
        return Platform::Localization::FormatText(NextRewardDescriptionLocalizationID, args);
    return app->GetLocalization().Get(NextRewardDescriptionLocalizationID, args);
}

void ClickableStats::SetBalance(double value) {
    balance = value;
    Save();
    onStatsChanged.Invoke();
}

void ClickableStats::Activate() {
    // Lifts a locked worker from level 0 to 1 through the normal upgrade path; a worker that
    // already has a level is left alone.
    if (level <= 0)
        Upgrade(1);
}

void ClickableStats::SetOfflineRemainder(double amount) {
    if (isInitialized) {
        SetBalance(balance + amount);
    } else {
        // Until Initialize has finished, the amount is added without raising onStatsChanged.
        balance += amount;
    }
    Save();
}

void ClickableStats::Save() {
    if (!gameSaveProvider)
        return;
    SaveData data;
    data.Level = level;
    data.Balance = balance;
    data.AdditionData = GetSaveData();
    gameSaveProvider->SaveState(ID(), data);
}

}  // namespace Game
