#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Game::Analytics {

// Event kinds; their names are the analytics event names.
enum class Type : std::int32_t { BigUpgradeReached = 0, BoughtFloor = 1, Tutorial = 2 };
// Who reached something; the names travel in the events.
enum class Sender : std::int32_t { Floor = 0, Elevator = 1, Shop = 2 };

[[nodiscard]] std::string_view ToString(Type type);
[[nodiscard]] std::string_view ToString(Sender sender);

// Builds the game's three analytics events and logs them through the remote services front, which drops
// them while analytics are off.
class EventLogger {
public:
    // The player's current level, read when an event needs it.
    using LevelSource = std::function<std::int32_t()>;

    // Without a level source the events report level 0.
    explicit EventLogger(LevelSource playerLevel = {}) : playerLevel(std::move(playerLevel)) {}
    virtual ~EventLogger() = default;
    EventLogger(const EventLogger&) = delete;
    EventLogger& operator=(const EventLogger&) = delete;

    void SetLevelSource(LevelSource source) { playerLevel = std::move(source); }

    // "BigUpgradeReached_<sender>" with "sender" and the player's "level".
    virtual void BigUpgradeReached(Sender sender);
    // "BoughtFloor" with "level_floor".
    virtual void BoughtFloor(std::int32_t floor);
    // "Tutorial" with "stage".
    virtual void TutorialStageCompleted(const std::string& stageName);

private:
    [[nodiscard]] std::int32_t PlayerLevel() const { return playerLevel ? playerLevel() : 0; }

    LevelSource playerLevel;
};

}  // namespace Game::Analytics
