#pragma once

#include <memory>
#include <string>
#include <vector>

#include "production/BigUpgradeSettings.h"
#include "shell/SettingsWithID.h"

namespace Game {

// What floors and the elevator share in their configuration. The id is the save id of the worker's stats.
class ClickableSettings : public SettingsWithID {
public:
    std::string name = "Floor";
    // Sprite name.
    std::string icon;
    // In ascending order of requiredLevel: the stats walk the list from its start and stop at the first
    // milestone above the level.
    std::vector<std::shared_ptr<BigUpgradeSettings>> bigUpgradeSettings;
};

}  // namespace Game
