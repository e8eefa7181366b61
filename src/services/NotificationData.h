#pragma once

#include <string>

#include "shell/SettingsWithID.h"

namespace Game::Notifications {

// A reminder described with the game's content and scheduled through the push notification manager.
class NotificationData : public SettingsWithID {
public:
    std::string title;
    std::string titleLocalizationId;
    std::string body;
    std::string bodyLocalizationId;
    int priority = 5;
    bool delaySetsFromCode = false;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // The texts of the two keys in the current language, looked up when read.
    [[nodiscard]] std::string Title() const;
    [[nodiscard]] std::string Body() const;

    [[nodiscard]] int Hours() const { return delaySetsFromCode ? dynamicHours : hours; }
    [[nodiscard]] int Minutes() const { return delaySetsFromCode ? dynamicMinutes : minutes; }
    [[nodiscard]] int Seconds() const { return delaySetsFromCode ? dynamicSeconds : seconds; }
    [[nodiscard]] int Priority() const { return priority; }
    [[nodiscard]] bool DelaySetsFromCode() const { return delaySetsFromCode; }

    void SetDelay(int h, int m, int s) {
        dynamicHours = h;
        dynamicMinutes = m;
        dynamicSeconds = s;
    }
    void SetDelay(int m, int s) { SetDelay(0, m, s); }
    void SetDelay(int s) { SetDelay(0, 0, s); }

private:
    int dynamicHours = 0;
    int dynamicMinutes = 0;
    int dynamicSeconds = 0;
};

}  // namespace Game::Notifications
