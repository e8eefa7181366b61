#pragma once

#include <string>

namespace Game {

// The base of every settings asset with a stable string identity (floors, the elevator, boosters, managers,
// rewards, quests, notifications). The id is used as a save id, or part of one, so it never changes once the
// content is released.
class SettingsWithID {
public:
    virtual ~SettingsWithID() = default;

    std::string id;

    [[nodiscard]] const std::string& ID() const { return id; }
};

}  // namespace Game
