#include "production/UpgradeButtonHandler.h"

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "production/ClickableUIBase.h"
#include "production/IUpgradable.h"
#include "shell/Bank.h"

namespace UI {

void UpgradeButtonHandler::Construct(Game::Bank* b, Game::Shop::UpgradeShop* shop) {
    bank = b;
    upgradeShop = shop;
}

Game::IUpgradable* UpgradeButtonHandler::Upgradable() const {
    return clickableUI ? clickableUI->Upgradable() : nullptr;
}

void UpgradeButtonHandler::Awake() {
    button = GetComponent<Platform::Button>();
    if (button)
        clickHandle = button->onClick.Add([this] {
            if (clickableUI)
                clickableUI->OpenUpgradeShop();
        });
    else
        Platform::Log::Error("The upgrade button handler on '{}' has no button", gameObject().name());
    if (bank)
        bank->OnCoinsChanged.Add([this, alive = std::weak_ptr<int>(lifetime)] {
            if (!alive.expired())
                OnCoinsChanged();
        });
    else
        Platform::Log::Error("The upgrade button handler on '{}' has no bank", gameObject().name());
}

void UpgradeButtonHandler::Start() {
    if (Game::IUpgradable* upgradable = Upgradable())
        // A level-up or a sale changes the price without any coins moving, so the marker follows the
        // worker as well as the coins.
        upgradable->AddOnStatsChanged([this, alive = std::weak_ptr<int>(lifetime)] {
            if (alive.expired())
                return;
            UpdateLevel();
            OnCoinsChanged();
        });
    else
        Platform::Log::Error("The upgrade button handler on '{}' has no worker", gameObject().name());
    OnCoinsChanged();
    UpdateLevel();
}

void UpgradeButtonHandler::OnDestroy() {
    // At the end of the scene the bank or the worker may be gone already, so they are not called: the
    // handlers left with them are disarmed instead. The button lives on this object.
    lifetime.reset();
    if (button && clickHandle)
        button->onClick.Remove(clickHandle);
    clickHandle = 0;
}

void UpgradeButtonHandler::OnCoinsChanged() {
    if (!newUpgradesIcon)
        return;
    Game::IUpgradable* upgradable = Upgradable();
    newUpgradesIcon->SetActive(bank && upgradable &&
                               bank->IsEnoughCoinsFor(upgradable->CurrentUpgradePrice()));
}

void UpgradeButtonHandler::UpdateLevel() {
    Game::IUpgradable* upgradable = Upgradable();
    if (level && upgradable)
        level->text = std::to_string(upgradable->Level());
}

}  // namespace UI
