#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "production/ClickableStats.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorSettings.h"
#include "production/FloorUpgradableAnimatorId.h"
#include "production/IUpgradableFloor.h"
#include "production/VisualUpgradeData.h"

namespace Game {

class FloorVisualUpgrader;

// The upgradable state of one floor: its profit per cycle, the cycle's duration, the customers and the
// cycles one tap brings, on top of the level, balance and milestones every worker has. The figures are
// never stored: they are recomputed from the stored level at each start.
class FloorStats final : public ClickableStats, public IUpgradableFloor {
public:
    // The localization key of the unit after the profit per second.
    static constexpr const char* SecondsLocalizationID = "sec";

    // Makes a floor's stats with the services of the main scene.
    class Factory {
    public:
        // Any service may be null: nothing is then saved, logged or reported.
        Factory(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                Quests::QuestManager* questManager);
        virtual ~Factory() = default;

        // The visual upgrader may be null (a floor without a changing look).
        [[nodiscard]] virtual std::unique_ptr<FloorStats> Create(
            FloorVisualUpgrader* visualUpgrader, std::shared_ptr<const FloorSettings> settings);

    private:
        IGameSaveProvider* gameSaveProvider;
        Analytics::EventLogger* eventLogger;
        Quests::QuestManager* questManager;
    };

    // Loads the record stored under the settings id and sets the figures of its level.
    FloorStats(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
               Quests::QuestManager* questManager, FloorVisualUpgrader* visualUpgrader,
               std::shared_ptr<const FloorSettings> settings);

    // Coins paid per cycle.
    [[nodiscard]] double CurrentProfitPerTime() const { return currentProfitPerTime; }
    void SetCurrentProfitPerTime(double value) { currentProfitPerTime = value; }
    // Seconds per cycle.
    [[nodiscard]] float CurrentProfitUpdateTime() const { return currentProfitUpdateTime; }
    void SetCurrentProfitUpdateTime(float value) { currentProfitUpdateTime = value; }
    // Customers per tap.
    [[nodiscard]] std::int32_t CurrentCustomersAmount() const { return currentCustomersAmount; }
    // Cycles per tap; a fraction of a cycle is paid as a whole one.
    [[nodiscard]] float AmountOfCyclesPerCustomer() const { return amountOfCyclesPerCustomer; }
    // Profit per second; nothing for a floor whose cycle has no positive duration, since it cannot work.
    [[nodiscard]] double ProfitPerSecond() const;

    // "<profit per second>/<sec>", the profit through the number formatter.
    [[nodiscard]] std::string CurrentProfit() const override;
    // Gain in profit per second that levelsAmount more levels bring, milestones passed included (those
    // strictly below the level reached).
    [[nodiscard]] float ProfitAfterUpgrades(std::int32_t levelsAmount) const override;
    [[nodiscard]] std::string CurrentWorkersCount() const override;
    // Customers per tap added by the milestones levelsAmount more levels pass.
    [[nodiscard]] std::int32_t WorkersCountAfterUpgrades(std::int32_t levelsAmount) const override;

    [[nodiscard]] double SellingPrice() const { return floorSettings->sellingPrice; }
    [[nodiscard]] const FloorSettings& GetFloorSettings() const { return *floorSettings; }
    // The visual upgrades not applied yet.
    [[nodiscard]] const std::vector<VisualUpgradeData<FloorUpgradableAnimatorId>>& PendingVisualUpgrades()
        const {
        return visualUpgradeData;
    }

protected:
    [[nodiscard]] Quests::QuestType GetUpgradeQuestType() const override {
        return Quests::QuestType::UpgradeFloor;
    }
    void OnInitialization() override;
    void InitializeStats() override;
    [[nodiscard]] Platform::SaveNode GetSaveData() const override { return {}; }
    void LoadSaveData(const Platform::SaveNode& /*data*/) override {}
    void CheckForAndApplyVisualUpgrades() override;
    void UpgradeStats(std::int32_t levelsAmount) override;
    void ApplyBigUpgrade(const BigUpgradeSettings& bigUpgrade) override;

private:
    [[nodiscard]] float ProfitMultiplierPerLevel() const {
        return floorSettings->upgradeSettings.ProfitMultiplierPerLevel();
    }
    // The floor milestones still ahead that levelsAmount more levels would pass, in list order.
    [[nodiscard]] std::vector<const FloorBigUpgradeSettings*> MilestonesPassedBy(
        std::int32_t levelsAmount) const;

    std::shared_ptr<const FloorSettings> floorSettings;
    FloorVisualUpgrader* visualUpgrader = nullptr;
    std::vector<VisualUpgradeData<FloorUpgradableAnimatorId>> visualUpgradeData;

    double currentProfitPerTime = 1;
    float currentProfitUpdateTime = 1;
    std::int32_t currentCustomersAmount = 1;
    float amountOfCyclesPerCustomer = 1;
};

}  // namespace Game
