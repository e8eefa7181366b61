#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Game {

class Bank;

// A gem balance inside a panel, written as a plain decimal number rather than the short form.
class GemsGUI : public Platform::Component {
public:
    Platform::Text* gemsBalance = nullptr;

    void Construct(Bank* bank);
    void Awake() override;
    void OnDestroy() override;

    // The general decimal text of a number: up to 15 significant digits, no suffix, the locale's separator.
    [[nodiscard]] static std::string GeneralNumberText(double value);

private:
    Bank* bank = nullptr;
    Platform::EventHandle subscription = 0;
};

}  // namespace Game
