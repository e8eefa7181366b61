/*
 * Connects the buttons of the upgrade shop's sheet to the shop component on the same object. Awake
 * finds the shop and subscribes one handler per button through Listen, which records button and
 * handle so that OnDestroy can undo each subscription.
 */
#include "scenes/UpgradeShopControls.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "production/UpgradeShop.h"

namespace Game {

Platform::Button* UpgradeShopControls::CountButton(std::int32_t amount) const {
    for (const auto& [count, button] : countButtons)
        if (count == amount)
            return button;
    return nullptr;
}

void UpgradeShopControls::Awake() {
    shop = GetComponent<Shop::UpgradeShop>();
    // Leaving before any subscription means a handler exists only when the shop was found, so the
    // handlers use it without a check.
    if (!shop) {
        Platform::Log::Error("The upgrade shop controls on '{}' have no shop", gameObject().name());
        return;
    }
    for (const auto& [count, button] : countButtons) {
        // Each handler keeps its own copy of the amount and does not depend on the list
        // afterwards.
        const std::int32_t amount = count;
        Listen(button, [this, amount] { shop->SelectLevelsAmount(amount); });
    }
    Listen(maxLevelsButton, [this] { shop->OnMaxLevels(); });
    Listen(nextBigUpgradeButton, [this] { shop->OnNextBigUpgrade(); });
    Listen(closeButton, [this] { shop->Disappear(); });
}

void UpgradeShopControls::Listen(Platform::Button* button, std::function<void()> action) {
    // A button that is not set is skipped, so a sheet may leave some out.
    if (button)
        subscriptions.emplace_back(button, button->onClick.Add(std::move(action)));
}

void UpgradeShopControls::OnDestroy() {
    // The buttons are children of the sheet and may be gone already at the end of the scene.
    for (const auto& [button, handle] : subscriptions)
        if (!button->IsDestroyed())
            button->onClick.Remove(handle);
    subscriptions.clear();
}

}  // namespace Game
