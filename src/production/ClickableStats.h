#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/io/SaveNode.h"
#include "platform/io/Serialization.h"
#include "production/BigUpgradeSettings.h"
#include "production/ClickableSettings.h"
#include "production/IUpgradable.h"
#include "production/UpgradeSettings.h"
#include "progression/QuestType.h"

namespace Game {

class IGameSaveProvider;
namespace Analytics {
class EventLogger;
}
namespace Quests {
class QuestManager;
}

// The upgradable state of one worker: level, the coins waiting in it, the price of its next level and the
// milestones (big upgrades) still ahead. The concrete kinds (floor, elevator) supply the figures through the
// hooks below and call Initialize from their constructor, where the hooks already reach them.
//
// Only the level and the balance are stored, under the settings id; the price and every figure are
// recomputed from the level at each start, and milestones reached by the stored level are applied again
// (without rewards or analytics).
class ClickableStats : public virtual IUpgradable {
public:
    static constexpr const char* NextRewardDescriptionLocalizationID = "Shops.NextRewardDescription";

    struct SaveData {
        static constexpr const char* TypeName = "ClickableStats.SaveData";
        std::int32_t Level = 0;
        double Balance = 0;
        // What the concrete kind keeps of its own; null for floors and the elevator.
        Platform::SaveNode AdditionData;

        void Write(Platform::RecordWriter& w) const {
            w.Write("Level", Level);
            w.Write("Balance", Balance);
            w.Write("AdditionData", AdditionData);
        }
        void Read(const Platform::RecordReader& r) {
            r.Read("Level", Level);
            r.Read("Balance", Balance);
            r.Read("AdditionData", AdditionData);
        }
    };

    ~ClickableStats() override = default;
    ClickableStats(const ClickableStats&) = delete;
    ClickableStats& operator=(const ClickableStats&) = delete;

    // Adds the levels (the caller has paid), saves, grows the price, reports the new level to the quests,
    // raises the figures, applies the milestones passed (paying their rewards) and the visual upgrades, and
    // notifies. A negative amount is refused.
    void Upgrade(std::int32_t levelAmount) override;
    [[nodiscard]] double CurrentUpgradePrice() const override { return currentUpgradePrice; }
    // Stores and notifies without saving: the price is never stored. Sale boosters scale it through here.
    void SetCurrentUpgradePrice(double value) override;
    [[nodiscard]] double UpgradePriceMultiplierPerLevel() const override;
    [[nodiscard]] const std::string& Name() const override;
    [[nodiscard]] bool AnyReward() const override { return NextRewardedBigUpgrade() != nullptr; }
    [[nodiscard]] float NextRewardProgressPercents() const override;
    [[nodiscard]] std::int32_t LevelsForNextBigUpgrade() const override;
    [[nodiscard]] std::int32_t Level() const override { return level; }
    [[nodiscard]] std::string NextRewardDescription() const override;
    [[nodiscard]] const std::string& Icon() const override;
    Platform::EventHandle AddOnStatsChanged(std::function<void()> handler) override {
        return onStatsChanged.Add(std::move(handler));
    }
    void RemoveOnStatsChanged(Platform::EventHandle handle) override { onStatsChanged.Remove(handle); }

    [[nodiscard]] double Balance() const { return balance; }
    // Stores, saves the record and notifies.
    void SetBalance(double value);
    // Bought: level above 0.
    [[nodiscard]] bool IsActive() const { return level > 0; }
    // The settings id, also the save id of the record.
    [[nodiscard]] const std::string& ID() const;
    // The milestones not reached yet, in list order.
    [[nodiscard]] const std::vector<std::shared_ptr<BigUpgradeSettings>>& AvailableBigUpgrades() const {
        return bigUpgradeSettings;
    }
    // The last milestone reached in this run (including those re-applied at start); null when none.
    [[nodiscard]] const BigUpgradeSettings* LastBigUpgrade() const { return lastBigUpgrade.get(); }
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }

    // Buys the first level of a worker that has none; nothing for a bought one.
    void Activate();
    // Adds what the worker earned while the game was closed and saves. Before initialization the balance
    // grows silently.
    void SetOfflineRemainder(double amount);

    // factor^exponent in single precision: every per-level growth of the game is computed this way before
    // it meets double figures.
    [[nodiscard]] static float LevelPower(float factor, std::int32_t exponent);

protected:
    ClickableStats() = default;

    // Loads the record, computes the price, copies the milestones, lets the kind set its figures, re-applies
    // the milestones and visual upgrades the level has reached and reports the level to the quests. Nothing
    // is saved or notified. The save store, logger and quest manager may be null (nothing is then saved,
    // logged or reported); the settings must outlive the stats.
    void Initialize(IGameSaveProvider* gameSaveProvider, Analytics::EventLogger* eventLogger,
                    Quests::QuestManager* questManager, const ClickableSettings& settings,
                    const UpgradeSettings& upgradeSettings);

    [[nodiscard]] const ClickableSettings* Settings() const { return settings; }

    // Hooks of the concrete kinds, in the order of their slots.
    [[nodiscard]] virtual Quests::QuestType GetUpgradeQuestType() const = 0;
    // Before the first visual check: prepare the list of visual upgrades.
    virtual void OnInitialization() {}
    // The figures of the current level, before any milestone.
    virtual void InitializeStats() = 0;
    // Stored as the record's AdditionData; a null node for none.
    [[nodiscard]] virtual Platform::SaveNode GetSaveData() const = 0;
    // Receives the stored AdditionData before the figures are set.
    virtual void LoadSaveData(const Platform::SaveNode& data) = 0;
    // Applies, once per run, the visual upgrades the current level has passed.
    virtual void CheckForAndApplyVisualUpgrades() = 0;
    virtual void UpgradeStats(std::int32_t levelsAmount) = 0;
    virtual void ApplyBigUpgrade(const BigUpgradeSettings& bigUpgrade) = 0;

private:
    void CheckForAndApplyBigUpgrades(bool applyRewards);
    [[nodiscard]] const BigUpgradeSettings* NextRewardedBigUpgrade() const;
    void Save();

    IGameSaveProvider* gameSaveProvider = nullptr;
    Analytics::EventLogger* eventLogger = nullptr;
    Quests::QuestManager* questManager = nullptr;
    const ClickableSettings* settings = nullptr;
    const UpgradeSettings* upgradeSettings = nullptr;

    double balance = 0;
    std::int32_t level = 0;
    double currentUpgradePrice = 0;
    std::vector<std::shared_ptr<BigUpgradeSettings>> bigUpgradeSettings;
    std::shared_ptr<BigUpgradeSettings> lastBigUpgrade;
    bool isInitialized = false;
    Platform::Event<> onStatsChanged;
};

}  // namespace Game
