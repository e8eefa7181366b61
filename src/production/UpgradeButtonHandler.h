#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Game {
class Bank;
class ClickableUIBase;
class IUpgradable;
namespace Shop {
class UpgradeShop;
}
}  // namespace Game

namespace UI {

// The upgrade button on a worker's panel: opens the upgrade shop for the worker, shows the worker's level,
// and lights its marker while the coins pay for at least one level.
class UpgradeButtonHandler : public Platform::Component {
public:
    Platform::GameObject* newUpgradesIcon = nullptr;
    Game::ClickableUIBase* clickableUI = nullptr;
    Platform::Text* level = nullptr;

    void Construct(Game::Bank* bank, Game::Shop::UpgradeShop* upgradeShop);

    [[nodiscard]] Platform::Button* GetButton() const { return button; }
    [[nodiscard]] Game::Shop::UpgradeShop* Shop() const { return upgradeShop; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCoinsChanged();
    void UpdateLevel();
    [[nodiscard]] Game::IUpgradable* Upgradable() const;

    Game::Bank* bank = nullptr;
    Game::Shop::UpgradeShop* upgradeShop = nullptr;
    Platform::Button* button = nullptr;
    Platform::EventHandle clickHandle = 0;
    // Expires when the handler is destroyed; handlers it left with the bank or the worker check it.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace UI
