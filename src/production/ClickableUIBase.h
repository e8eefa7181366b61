#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Game {

class Clickable;
class ClickableStats;
class IUpgradable;
namespace Shop {
class UpgradeShop;
}

// The small panel beside a worker: shows the coins waiting in it and opens the upgrade shop. The worker is
// the Clickable on the same object.
class ClickableUIBase : public Platform::Component {
public:
    Platform::Text* profitLabel = nullptr;

    void Construct(Shop::UpgradeShop* shop) { upgradeShop = shop; }

    // Bound to the panel's button. Each kind opens the shop with the view of its worker's stats that the
    // shop shows (floor figures or elevator figures), so the base has no opening of its own.
    virtual void OpenUpgradeShop() = 0;

    [[nodiscard]] Clickable* GetClickable() const { return clickable; }
    // The worker's stats; null before the worker has them.
    [[nodiscard]] IUpgradable* Upgradable() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    Shop::UpgradeShop* upgradeShop = nullptr;

private:
    void ShowBalance();

    Clickable* clickable = nullptr;
    ClickableStats* shownStats = nullptr;
    Platform::EventHandle statsChangedHandle = 0;
};

}  // namespace Game
