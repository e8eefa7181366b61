/*
 * Fills the stat rows with the elevator's present figures and the gains of the selected levels.
 * Appear stores the elevator and calls Refresh, which gets the gains through SelectLevelsAmount;
 * that method also works alone when only the count changes. Rows that are not set are skipped.
 */
#include "production/CollectorUpgradeShop.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "production/IUpgradableCollector.h"
#include "production/StatUI.h"
#include "shell/Formatter.h"

namespace Game::Shop {

namespace {

// The plus sign is added unconditionally, so callers pass an increase, not a new total.
std::string Gain(float value) {
    return "+" + Utilities::Formatter::FormatNumberWithMultiplier(value);
}

}  // namespace

void CollectorUpgradeShop::Appear(IUpgradableCollector* collector) {
    upgradable = collector;
    Refresh();
    gameObject().SetActive(true);
}

void CollectorUpgradeShop::Refresh() {
    if (!upgradable)
        return;
    SelectLevelsAmount(currentSelectedLevels);
    if (capacity)
        capacity->UpdateCurrent(upgradable->CurrentCapacity());
    if (loadingSpeed)
        loadingSpeed->UpdateCurrent(upgradable->CurrentLoadSpeed());
    if (moveSpeed)
        moveSpeed->UpdateCurrent(upgradable->CurrentMoveSpeed());
}

void CollectorUpgradeShop::SelectLevelsAmount(std::int32_t amount) {
    currentSelectedLevels = amount;
    if (!upgradable)
        return;
    if (capacity)
        capacity->UpdateDelta(Gain(upgradable->CapacityAfterUpgrades(amount)));
    if (loadingSpeed)
        loadingSpeed->UpdateDelta(Gain(upgradable->LoadSpeedAfterUpgrades(amount)));
    if (moveSpeed)
        moveSpeed->UpdateDelta(Gain(upgradable->MoveSpeedAfterUpgrades(amount)));
}

void CollectorUpgradeShop::Disappear() {
    // The elevator stays remembered, so Refresh still updates the rows while they are hidden.
    gameObject().SetActive(false);
}

}  // namespace Game::Shop
