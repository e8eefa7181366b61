/*
 * Derives the elevator's move speed, capacity and loading speed from its level. The base class is
 * given the settings, and the overrides here compute the figures from the base values, then grow
 * them by levels and milestones. The preview methods repeat that growth on copies and return just
 * the gain, so a change to the growth formulas must be made in both places. Visual upgrades are
 * kept as a shrinking list of entries still to be shown.
 */
#include "production/ElevatorStats.h"

#include <utility>

#include "platform/core/Log.h"
#include "production/ElevatorBigUpgradeSettings.h"
#include "production/ElevatorVisualUpgrader.h"
#include "shell/Formatter.h"

namespace Game {

ElevatorStats::Factory::Factory(IGameSaveProvider* saveProvider, Analytics::EventLogger* logger,
                                Quests::QuestManager* quests)
    : gameSaveProvider(saveProvider), eventLogger(logger), questManager(quests) {}

std::unique_ptr<ElevatorStats> ElevatorStats::Factory::Create(
    ElevatorVisualUpgrader* visualUpgrader, std::shared_ptr<const ElevatorSettings> settings) {
    if (!settings) {
        Platform::Log::Error("Elevator stats cannot be made without elevator settings");
        return nullptr;
    }
    return std::make_unique<ElevatorStats>(gameSaveProvider, eventLogger, questManager, visualUpgrader,
                                           std::move(settings));
}

ElevatorStats::ElevatorStats(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                             Quests::QuestManager* questManager, ElevatorVisualUpgrader* upgrader,
                             std::shared_ptr<const ElevatorSettings> settings)
    : elevatorSettings(std::move(settings)), visualUpgrader(upgrader) {
    // Virtual calls made from a base constructor would not reach the overrides here, so setup is
    // started in this body. The settings must not be null, and they are read through the member
    // because the parameter has been moved from.
    Initialize(gameSaveProvider, eventLogger, questManager, *elevatorSettings,
               elevatorSettings->elevatorUpgradeSettings);
}

// With a ceiling of 10, a stored 12 becomes 10 at the first read, and a growth of 1.5 then gives
// 15 instead of 18, read back as 10.
float ElevatorStats::MoveSpeed() const {
    if (moveSpeed > elevatorSettings->maxMoveSpeed)
        moveSpeed = elevatorSettings->maxMoveSpeed;
    return moveSpeed;
}

void ElevatorStats::InitializeStats() {
    // The base figures are those of level 1, so level 1 gives exponent 0 and level 5 gives 4.
    const std::int32_t exponent = Level() - 1;
    SetMoveSpeed(elevatorSettings->baseMoveSpeed * LevelPower(Upgrades().MoveSpeedMultiplier(), exponent));
    capacity = elevatorSettings->baseCapacity *
               static_cast<double>(LevelPower(Upgrades().CapacityMultiplier(), exponent));
    loadingSpeed = elevatorSettings->baseLoadingSpeedPerSecond *
                   static_cast<double>(LevelPower(Upgrades().LoadingSpeedMultiplier(), exponent));
}

// Grows the current figures instead of recomputing them, which keeps milestone factors and booster
// changes already multiplied in.
void ElevatorStats::UpgradeStats(std::int32_t levelsAmount) {
    SetMoveSpeed(MoveSpeed() * LevelPower(Upgrades().MoveSpeedMultiplier(), levelsAmount));
    capacity *= static_cast<double>(LevelPower(Upgrades().CapacityMultiplier(), levelsAmount));
    loadingSpeed *= static_cast<double>(LevelPower(Upgrades().LoadingSpeedMultiplier(), levelsAmount));
}

void ElevatorStats::ApplyBigUpgrade(const BigUpgradeSettings& bigUpgrade) {
    const auto* elevatorUpgrade = dynamic_cast<const ElevatorBigUpgradeSettings*>(&bigUpgrade);
    if (!elevatorUpgrade) {
        Platform::Log::Error(
            "Elevator {} has a milestone at level {} without elevator factors; it changes nothing", ID(),
            bigUpgrade.requiredLevel);
        return;
    }
    // On top of the level's own growth: nothing is divided out.
    SetMoveSpeed(MoveSpeed() * elevatorUpgrade->moveSpeedMultiplier);
    capacity *= elevatorUpgrade->capacityMultiplier;
    loadingSpeed *= elevatorUpgrade->loadingSpeedMultiplier;
}

void ElevatorStats::OnInitialization() {
    // A copy, because applied entries are removed from it while the shared settings stay const.
    visualUpgradeData = elevatorSettings->visualUpgrades;
}

void ElevatorStats::CheckForAndApplyVisualUpgrades() {
    if (visualUpgrader) {
        visualUpgrader->UpgradeDue(visualUpgradeData, Level());
        return;
    }
    // Without an upgrader there is nothing to show the entries on; they are dropped like applied ones so
    // that the complaint comes once per entry.
    std::erase_if(visualUpgradeData, [&](const auto& entry) {
        // An entry for level 10 stays at level 10 and is dropped at level 11.
        if (entry.RequiredLevel >= Level())
            return false;
        Platform::Log::Error("Elevator {} has no visual upgrader for its visual upgrade at level {}", ID(),
                             entry.RequiredLevel);
        return true;
    });
}

std::string ElevatorStats::CurrentLoadSpeed() const {
    return Utilities::Formatter::FormatNumberWithMultiplier(loadingSpeed) + loadSpeedAdditionText;
}

std::string ElevatorStats::CurrentCapacity() const {
    return Utilities::Formatter::FormatNumberWithMultiplier(capacity);
}

std::string ElevatorStats::CurrentMoveSpeed() const {
    return Utilities::Formatter::FormatNumber(static_cast<double>(MoveSpeed() * 1000.0f), 0);
}

// The early break relies on the milestones being sorted by required level. From level 9, one more
// level does not pass a milestone at 10, but two more do. Entries without elevator factors are
// skipped, as ApplyBigUpgrade changes nothing for them.
std::vector<const ElevatorBigUpgradeSettings*> ElevatorStats::MilestonesPassedBy(
    std::int32_t levelsAmount) const {
    std::vector<const ElevatorBigUpgradeSettings*> passed;
    const std::int32_t reached = Level() + levelsAmount;
    for (const auto& bigUpgrade : AvailableBigUpgrades()) {
        // A milestone exactly at the level reached is not counted.
        if (bigUpgrade->requiredLevel >= reached)
            break;
        if (const auto* elevatorUpgrade = dynamic_cast<const ElevatorBigUpgradeSettings*>(bigUpgrade.get()))
            passed.push_back(elevatorUpgrade);
    }
    return passed;
}

// Growth and passed milestones multiply, then the current speed is taken off: 10 grown by 2 and a
// milestone factor of 3 gives 60, a gain of 50.
float ElevatorStats::LoadSpeedAfterUpgrades(std::int32_t levelsAmount) const {
    double x =
        loadingSpeed * static_cast<double>(LevelPower(Upgrades().LoadingSpeedMultiplier(), levelsAmount));
    for (const ElevatorBigUpgradeSettings* bigUpgrade : MilestonesPassedBy(levelsAmount))
        x *= bigUpgrade->loadingSpeedMultiplier;
    return static_cast<float>(x - loadingSpeed);
}

float ElevatorStats::CapacityAfterUpgrades(std::int32_t levelsAmount) const {
    // The same narrowed value is grown and subtracted, so the rounding from double to float does
    // not show up as a gain.
    const auto current = static_cast<float>(capacity);
    float x = current * LevelPower(Upgrades().CapacityMultiplier(), levelsAmount);
    for (const ElevatorBigUpgradeSettings* bigUpgrade : MilestonesPassedBy(levelsAmount))
        x *= static_cast<float>(bigUpgrade->capacityMultiplier);
    return x - current;
}

float ElevatorStats::MoveSpeedAfterUpgrades(std::int32_t levelsAmount) const {
    const float current = MoveSpeed();
    float y = current * LevelPower(Upgrades().MoveSpeedMultiplier(), levelsAmount);
    for (const ElevatorBigUpgradeSettings* bigUpgrade : MilestonesPassedBy(levelsAmount))
        y *= bigUpgrade->moveSpeedMultiplier;
    // Going from 2 to 3 units per second is reported as a gain of 1000.
    return (y - current) * 1000.0f;
}

}  // namespace Game
