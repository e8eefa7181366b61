#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Button;
}

namespace Game {

namespace Shop {
class UpgradeShop;
}

// The buttons of the upgrade shop's sheet that pick what to buy: fixed counts, the most the coins pay for
// and the levels up to the next big upgrade, and the button that closes the sheet. The shop is the
// UpgradeShop on the same object.
class UpgradeShopControls : public Platform::Component {
public:
    // A button per fixed count, in the order shown.
    std::vector<std::pair<std::int32_t, Platform::Button*>> countButtons;
    Platform::Button* maxLevelsButton = nullptr;
    Platform::Button* nextBigUpgradeButton = nullptr;
    Platform::Button* closeButton = nullptr;

    // The button of a fixed count; null when the sheet has none.
    [[nodiscard]] Platform::Button* CountButton(std::int32_t amount) const;
    [[nodiscard]] Shop::UpgradeShop* Shop() const { return shop; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(Platform::Button* button, std::function<void()> action);

    Shop::UpgradeShop* shop = nullptr;
    std::vector<std::pair<Platform::Button*, Platform::EventHandle>> subscriptions;
};

}  // namespace Game
