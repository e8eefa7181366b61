/*
 * Computes a floor's profit, cycle time, customers and cycles from its level and settings.
 * InitializeStats sets the starting figures, while UpgradeStats and ApplyBigUpgrade change them in
 * place as levels are gained. The forecast methods repeat that arithmetic on local copies, so a
 * change to one side has to be made on the other too.
 */
#include "production/FloorStats.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorVisualUpgrader.h"
#include "shell/Formatter.h"

namespace Game {

FloorStats::Factory::Factory(IGameSaveProvider* saveProvider, Analytics::EventLogger* logger,
                             Quests::QuestManager* quests)
    : gameSaveProvider(saveProvider), eventLogger(logger), questManager(quests) {}

std::unique_ptr<FloorStats> FloorStats::Factory::Create(FloorVisualUpgrader* visualUpgrader,
                                                        std::shared_ptr<const FloorSettings> settings) {
    // The constructor dereferences the settings at once, so null has to be stopped here; callers
    // get a null result instead.
    if (!settings) {
        Platform::Log::Error("Floor stats cannot be made without floor settings");
        return nullptr;
    }
    return std::make_unique<FloorStats>(gameSaveProvider, eventLogger, questManager, visualUpgrader,
                                        std::move(settings));
}

FloorStats::FloorStats(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                       Quests::QuestManager* questManager, FloorVisualUpgrader* upgrader,
                       std::shared_ptr<const FloorSettings> settings)
    : floorSettings(std::move(settings)), visualUpgrader(upgrader) {
    // Reads the member, because the parameter was moved from and is now empty. The call sits in
    // this constructor's body since virtual calls reach the overrides here only once the base part
    // is built.
    Initialize(gameSaveProvider, eventLogger, questManager, *floorSettings, floorSettings->upgradeSettings);
}

void FloorStats::InitializeStats() {
    // Level 1 gives the exponent 0 and so the bare base profit. With a base of 10 and a factor of
    // 1.5, level 3 gives 10 x 1.5 x 1.5 = 22.5. Milestone factors are not part of this figure.
    currentProfitPerTime =
        floorSettings->baseProfit * static_cast<double>(LevelPower(ProfitMultiplierPerLevel(), Level() - 1));
    currentProfitUpdateTime = floorSettings->profitUpdateTime;
    currentCustomersAmount = floorSettings->baseCustomersAmount;
    amountOfCyclesPerCustomer = floorSettings->amountOfCyclesPerCustomer;
}

void FloorStats::UpgradeStats(std::int32_t levelsAmount) {
    // Scales the current figure rather than recomputing it from the base, so milestone and booster
    // factors already in it are kept.
    currentProfitPerTime *= static_cast<double>(LevelPower(ProfitMultiplierPerLevel(), levelsAmount));
}

// Must follow UpgradeStats for the same level. With 100 per cycle, a level factor of 1.25 and a
// milestone factor of 2, UpgradeStats gives 125 and this step 125 / 1.25 x 2 = 200. The level
// factor is a divisor and so must not be zero.
void FloorStats::ApplyBigUpgrade(const BigUpgradeSettings& bigUpgrade) {
    const auto* floorUpgrade = dynamic_cast<const FloorBigUpgradeSettings*>(&bigUpgrade);
    if (!floorUpgrade) {
        Platform::Log::Error("Floor {} has a milestone at level {} without floor factors; it changes nothing",
                             ID(), bigUpgrade.requiredLevel);
        return;
    }
    // The milestone's factor replaces the ordinary factor of its level, which UpgradeStats already applied.
    currentProfitPerTime = currentProfitPerTime / static_cast<double>(ProfitMultiplierPerLevel()) *
                           static_cast<double>(floorUpgrade->profitMultiplier);
    currentProfitUpdateTime *= floorUpgrade->profitUpdateTimeMultiplier;
    currentCustomersAmount += floorUpgrade->newCustomers;
    amountOfCyclesPerCustomer += static_cast<float>(floorUpgrade->addCyclysCount);
}

void FloorStats::OnInitialization() {
    // A copy of its own, since applied entries are dropped from it while the shared settings stay
    // whole.
    visualUpgradeData = floorSettings->visualUpgrade;
}

void FloorStats::CheckForAndApplyVisualUpgrades() {
    if (visualUpgrader) {
        visualUpgrader->UpgradeDue(visualUpgradeData, Level());
        return;
    }
    // Without an upgrader there is nothing to show the entries on; they are dropped like applied ones so
    // that the complaint comes once per entry.
    std::erase_if(visualUpgradeData, [&](const auto& entry) {
        // An entry for level 10 is still kept at level 10 and falls due at level 11.
        if (entry.RequiredLevel >= Level())
            return false;
        Platform::Log::Error("Floor {} has no visual upgrader for its visual upgrade at level {}", ID(),
                             entry.RequiredLevel);
        return true;
    });
}

double FloorStats::ProfitPerSecond() const {
    // Written as a negation so that a NaN duration is caught as well as zero and negative ones.
    if (!(currentProfitUpdateTime > 0))
        return 0;
    return currentProfitPerTime / static_cast<double>(currentProfitUpdateTime);
}

std::string FloorStats::CurrentProfit() const {
    // Without a running application the key itself serves as the unit.
    std::string unit = SecondsLocalizationID;
    if (auto* app = Platform::Application::Current())
        unit = app->GetLocalization().Get(SecondsLocalizationID);
    return Utilities::Formatter::FormatNumberWithMultiplier(ProfitPerSecond()) + "/" + unit;
}

std::string FloorStats::CurrentWorkersCount() const {
    return std::to_string(currentCustomersAmount);
}

std::vector<const FloorBigUpgradeSettings*> FloorStats::MilestonesPassedBy(std::int32_t levelsAmount) const {
    std::vector<const FloorBigUpgradeSettings*> passed;
    const std::int32_t reached = Level() + levelsAmount;
    // Stopping at the first milestone out of reach relies on the list being in ascending order of
    // level. From level 8, two more levels reach 10: a milestone at 9 counts, one at 10 does not.
    for (const auto& bigUpgrade : AvailableBigUpgrades()) {
        // A milestone exactly at the level reached is not counted.
        if (bigUpgrade->requiredLevel >= reached)
            break;
        // Milestones of another type are left out, just as ApplyBigUpgrade lets them change
        // nothing.
        if (const auto* floorUpgrade = dynamic_cast<const FloorBigUpgradeSettings*>(bigUpgrade.get()))
            passed.push_back(floorUpgrade);
    }
    return passed;
}

float FloorStats::ProfitAfterUpgrades(std::int32_t levelsAmount) const {
    const float m = ProfitMultiplierPerLevel();
    const auto p = static_cast<float>(currentProfitPerTime);
    const float t = currentProfitUpdateTime;
    // A floor without a positive cycle earns nothing, before or after.
    if (!(t > 0))
        return 0;
    // With 100 coins per 2 seconds, a level factor of 1.25 and two levels, a is 156.25. Passing a
    // milestone with profit factor 2 and time factor 0.5 makes it 250 per 1 second, so the gain is
    // 250 - 50 = 200.
    float a = LevelPower(m, levelsAmount) * p;
    float tAfter = t;
    for (const FloorBigUpgradeSettings* bigUpgrade : MilestonesPassedBy(levelsAmount)) {
        a = a / m * bigUpgrade->profitMultiplier;
        tAfter *= bigUpgrade->profitUpdateTimeMultiplier;
    }
    return a / tAfter - p / t;
}

std::int32_t FloorStats::WorkersCountAfterUpgrades(std::int32_t levelsAmount) const {
    std::int32_t added = 0;
    for (const FloorBigUpgradeSettings* bigUpgrade : MilestonesPassedBy(levelsAmount))
        added += bigUpgrade->newCustomers;
    return added;
}

}  // namespace Game
