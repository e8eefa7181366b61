#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "production/ClickableStats.h"
#include "production/ElevatorSettings.h"
#include "production/ElevatorUpgradableAnimatorId.h"
#include "production/IUpgradableCollector.h"
#include "production/VisualUpgradeData.h"

namespace Game {

class ElevatorBigUpgradeSettings;
class ElevatorVisualUpgrader;

// The upgradable state of the elevator: move speed (with a ceiling), capacity and loading speed, on top
// of the level, balance and milestones every worker has. The figures are never stored: they are
// recomputed from the stored level at each start.
class ElevatorStats final : public ClickableStats, public IUpgradableCollector {
public:
    static constexpr const char* loadSpeedAdditionText = "/sec";

    // Makes the elevator's stats with the services of the main scene.
    class Factory {
    public:
        // Any service may be null: nothing is then saved, logged or reported.
        Factory(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                Quests::QuestManager* questManager);
        virtual ~Factory() = default;

        // The visual upgrader may be null (an elevator without a changing look).
        [[nodiscard]] virtual std::unique_ptr<ElevatorStats> Create(
            ElevatorVisualUpgrader* visualUpgrader, std::shared_ptr<const ElevatorSettings> settings);

    private:
        IGameSaveProvider* gameSaveProvider;
        Analytics::EventLogger* eventLogger;
        Quests::QuestManager* questManager;
    };

    // Loads the record stored under the settings id and sets the figures of its level.
    ElevatorStats(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                  Quests::QuestManager* questManager, ElevatorVisualUpgrader* visualUpgrader,
                  std::shared_ptr<const ElevatorSettings> settings);

    // World units per second. A stored value above the ceiling is replaced by the ceiling when it is read,
    // so every growth that reads it first starts from the cap.
    [[nodiscard]] float MoveSpeed() const;
    // Stores the value as it is; the ceiling applies at the next read.
    void SetMoveSpeed(float value) { moveSpeed = value; }
    // Coins per trip.
    [[nodiscard]] double Capacity() const { return capacity; }
    void SetCapacity(double value) { capacity = value; }
    // Coins loaded or unloaded per second.
    [[nodiscard]] double LoadingSpeed() const { return loadingSpeed; }
    void SetLoadingSpeed(double value) { loadingSpeed = value; }

    // The loading speed through the number formatter, then "/sec".
    [[nodiscard]] std::string CurrentLoadSpeed() const override;
    [[nodiscard]] std::string CurrentCapacity() const override;
    // The move speed times 1000, grouped by thousands, without decimals.
    [[nodiscard]] std::string CurrentMoveSpeed() const override;
    // Gains that levelsAmount more levels bring, milestones passed included (those strictly below the level
    // reached). The move speed gain is times 1000, like its text, and ignores the ceiling.
    [[nodiscard]] float LoadSpeedAfterUpgrades(std::int32_t levelsAmount) const override;
    [[nodiscard]] float CapacityAfterUpgrades(std::int32_t levelsAmount) const override;
    [[nodiscard]] float MoveSpeedAfterUpgrades(std::int32_t levelsAmount) const override;
    // The elevator has no workers to add.
    [[nodiscard]] std::int32_t WorkersCountAfterUpgrades(std::int32_t /*levelsAmount*/) const override {
        return 0;
    }

    [[nodiscard]] const ElevatorSettings& GetElevatorSettings() const { return *elevatorSettings; }
    // The visual upgrades not applied yet.
    [[nodiscard]] const std::vector<VisualUpgradeData<ElevatorUpgradableAnimatorId>>& PendingVisualUpgrades()
        const {
        return visualUpgradeData;
    }

protected:
    [[nodiscard]] Quests::QuestType GetUpgradeQuestType() const override {
        return Quests::QuestType::UpgradeElevator;
    }
    void OnInitialization() override;
    void InitializeStats() override;
    [[nodiscard]] Platform::SaveNode GetSaveData() const override { return {}; }
    void LoadSaveData(const Platform::SaveNode& /*data*/) override {}
    void CheckForAndApplyVisualUpgrades() override;
    void UpgradeStats(std::int32_t levelsAmount) override;
    void ApplyBigUpgrade(const BigUpgradeSettings& bigUpgrade) override;

private:
    [[nodiscard]] const ElevatorUpgradeSettings& Upgrades() const {
        return elevatorSettings->elevatorUpgradeSettings;
    }
    // The elevator milestones still ahead that levelsAmount more levels would pass, in list order.
    [[nodiscard]] std::vector<const ElevatorBigUpgradeSettings*> MilestonesPassedBy(
        std::int32_t levelsAmount) const;

    std::shared_ptr<const ElevatorSettings> elevatorSettings;
    ElevatorVisualUpgrader* visualUpgrader = nullptr;
    std::vector<VisualUpgradeData<ElevatorUpgradableAnimatorId>> visualUpgradeData;

    // Reading caps it, so it changes under const reads.
    mutable float moveSpeed = 0;
    double capacity = 0;
    double loadingSpeed = 0;
};

}  // namespace Game
