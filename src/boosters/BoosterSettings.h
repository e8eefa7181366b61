#pragma once

#include <memory>
#include <string>

#include "boosters/BoosterData.h"
#include "services/NotificationData.h"
#include "shell/SettingsWithID.h"

namespace Game::Boosters {

// A booster kind as authored with the game's content.
class BoosterSettings : public SettingsWithID {
public:
    BoosterData data;
    // The notification announced for this booster; may be absent.
    std::shared_ptr<Game::Notifications::NotificationData> notificationData;
    std::string icon;

    [[nodiscard]] const BoosterData& Data() const { return data; }
    [[nodiscard]] const std::shared_ptr<Game::Notifications::NotificationData>& NotificationData() const {
        return notificationData;
    }
    [[nodiscard]] const std::string& Icon() const { return icon; }
};

}  // namespace Game::Boosters
