#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/SaveNode.h"
#include "production/BigUpgradeSettings.h"
#include "production/ClickableSettings.h"
#include "production/ClickableStats.h"
#include "production/UpgradeSettings.h"
#include "progression/QuestManager.h"
#include "progression/RewardData.h"
#include "services/EventLogger.h"
#include "shell/IGameSaveProvider.h"

namespace ProductionTest {

// What happened, in order, across the stats, their hooks and the services they call.
using Journal = std::vector<std::string>;

inline std::string QuestName(Game::Quests::QuestType type) {
    switch (type) {
        case Game::Quests::QuestType::UpgradeFloor:
            return "UpgradeFloor";
        case Game::Quests::QuestType::UpgradeElevator:
            return "UpgradeElevator";
        default:
            return "Other";
    }
}

// A reward that notes its collections instead of reaching a bank.
class RecordingReward final : public Game::Rewards::RewardData {
public:
    RecordingReward(Journal& journal, std::string rewardId, std::string text) : journal_(journal) {
        id = std::move(rewardId);
        description = std::move(text);
    }
    // Replaces the base behaviour completely: nothing is paid and OnCollected is not raised from
    // here. Sources other than Upgrade share one text.
    void Collect(Game::GemsSource gemsSource) override {
        journal_.push_back("Reward " + id +
                           (gemsSource == Game::GemsSource::Upgrade ? " Upgrade" : " other source"));
    }

private:
    Journal& journal_;
};

// An analytics logger that notes the events instead of sending them.
class RecordingLogger final : public Game::Analytics::EventLogger {
public:
    explicit RecordingLogger(Journal& journal) : journal_(journal) {}
    void BigUpgradeReached(Game::Analytics::Sender sender) override {
        journal_.push_back("Analytics " + std::string(Game::Analytics::ToString(sender)));
    }

private:
    Journal& journal_;
};

// A save store kept in memory that notes every write with the level written.
class MemorySave final : public Game::IGameSaveProvider {
public:
    // Without a journal the store still keeps values and counts writes.
    explicit MemorySave(Journal* journal = nullptr) : journal_(journal) {}

    void AddToAutosave(Game::ISaveable&) override {}
    void RemoveFromAutosave(Game::ISaveable&) override {}
    void RemoveSaveData(const std::string& id) override { values_.erase(id); }

    int writes = 0;
    [[nodiscard]] bool Has(const std::string& id) const { return values_.contains(id); }
    // Throws std::out_of_range for an id that was never stored or has been removed; ask Has first.
    [[nodiscard]] Platform::SaveNode Node(const std::string& id) const { return values_.at(id).ToNode(); }

protected:
    void StoreValue(const std::string& id, Game::SaveValue data) override {
        ++writes;
        if (journal_) {
            // The level is read before the data is moved into the map below. Data without a Level
            // entry is noted with a question mark.
            const Platform::SaveNode node = data.ToNode();
            const Platform::SaveNode* level = node.Find("Level");
            journal_->push_back("Save " + id + " " + (level ? std::to_string(level->AsInt32()) : "?"));
        }
        values_[id] = std::move(data);
    }
    bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                   std::shared_ptr<void>& object) override {
        const auto it = values_.find(id);
        // Types are compared by the address of their type info. A value stored as another type
        // counts as missing, and the caller's object stays untouched.
        if (it == values_.end() || it->second.Type() != &type)
            return false;
        object = it->second.Object();
        return true;
    }

private:
    Journal* journal_;
    std::map<std::string, Game::SaveValue> values_;
};

// The smallest concrete worker: a profit figure that doubles per level and grows by its milestones, every
// hook noted in the journal.
class TestStats final : public Game::ClickableStats {
public:
    TestStats(Journal& journal, Game::IGameSaveProvider* save, Game::Analytics::EventLogger* logger,
              Game::Quests::QuestManager* quests, const Game::ClickableSettings& settings,
              const Game::UpgradeSettings& upgrades, Platform::SaveNode extra = {})
        : extra(std::move(extra)), journal_(journal) {
        // Called in the body, after the extra data and the journal reference are set, so that a
        // hook run from here finds both. The class is final, so such a hook reaches the overrides
        // below.
        Initialize(save, logger, quests, settings, upgrades);
    }

    double profit = 0;
    Platform::SaveNode extra;

protected:
    [[nodiscard]] Game::Quests::QuestType GetUpgradeQuestType() const override {
        return Game::Quests::QuestType::UpgradeFloor;
    }
    void OnInitialization() override { journal_.push_back("OnInitialization"); }
    // Sets the profit from the level alone: 10 at level 1, 80 at level 4. Milestone factors are
    // not included and have to come from ApplyBigUpgrade.
    void InitializeStats() override {
        journal_.push_back("InitializeStats " + std::to_string(Level()));
        profit = 10.0 * static_cast<double>(LevelPower(2.0f, Level() - 1));
    }
    [[nodiscard]] Platform::SaveNode GetSaveData() const override { return extra; }
    void LoadSaveData(const Platform::SaveNode& data) override {
        journal_.push_back("LoadSaveData");
        extra = data;
    }
    void CheckForAndApplyVisualUpgrades() override {
        journal_.push_back("Visual " + std::to_string(Level()));
    }
    // Agrees with InitializeStats: three levels up from level 1 multiply 10 by 8, which gives the
    // same 80.
    void UpgradeStats(std::int32_t levelsAmount) override {
        journal_.push_back("UpgradeStats " + std::to_string(levelsAmount));
        profit *= static_cast<double>(LevelPower(2.0f, levelsAmount));
    }
    // The factor 3 differs from the doubling per level, so a missed or repeated milestone shows in
    // the profit.
    void ApplyBigUpgrade(const Game::BigUpgradeSettings& bigUpgrade) override {
        journal_.push_back("BigUpgrade " + std::to_string(bigUpgrade.requiredLevel));
        profit *= 3;
    }

private:
    Journal& journal_;
};

// Settings of one worker with milestones at the given levels; those named in `rewarded` carry a reward
// "R<level>".
struct WorkerConfig {
    // The rewards made in the constructor hold a reference to this member. A copied or moved
    // config would have rewards that still write to the journal of the first one.
    Journal journal;
    Game::ClickableSettings settings;
    Game::UpgradeSettings upgrades;

    WorkerConfig(std::vector<std::int32_t> milestones, std::vector<std::int32_t> rewarded,
                 double basePrice = 100, float priceFactor = 1.15f) {
        settings.id = "floor-1";
        settings.name = "Dentist";
        settings.icon = "floor_icon";
        upgrades.basePrice = basePrice;
        upgrades.priceMultiplierPerLevel = priceFactor;
        for (const std::int32_t level : milestones) {
            auto big = std::make_shared<Game::BigUpgradeSettings>();
            big->requiredLevel = level;
            // With milestones 10 and 25 and only 25 rewarded, the second gets the reward "R25"
            // with the text "25 gems" and the first gets none. A rewarded level that is not a
            // milestone has no effect.
            for (const std::int32_t r : rewarded)
                if (r == level)
                    big->rewardData = std::make_shared<RecordingReward>(journal, "R" + std::to_string(level),
                                                                        std::to_string(level) + " gems");
            settings.bigUpgradeSettings.push_back(big);
        }
    }
};

}  // namespace ProductionTest
