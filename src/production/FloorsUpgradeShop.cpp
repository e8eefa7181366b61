/*
 * Fills the profit and workers figures for one floor and previews what the selected levels would
 * add. Appear stores the floor and Refresh rereads its values, while SelectLevelsAmount keeps the
 * count even without a floor.
 */
#include "production/FloorsUpgradeShop.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "production/IUpgradableFloor.h"
#include "production/StatUI.h"
#include "shell/Formatter.h"

namespace Game::Shop {

void FloorsUpgradeShop::Appear(IUpgradableFloor* floor) {
    if (!floor)
        return;
    upgradable = floor;
    Refresh();
    gameObject().SetActive(true);
}

void FloorsUpgradeShop::Refresh() {
    if (!upgradable)
        return;
    // The gains depend on the floor's present level, so the same count is previewed again after a
    // purchase.
    SelectLevelsAmount(currentSelectedLevels);
    if (profit)
        profit->UpdateCurrent(upgradable->CurrentProfit());
    if (workers)
        workers->UpdateCurrent(upgradable->CurrentWorkersCount());
}

void FloorsUpgradeShop::SelectLevelsAmount(std::int32_t amount) {
    currentSelectedLevels = amount;
    if (!upgradable)
        return;
    if (profit)
        profit->UpdateDelta(
            "+" + Utilities::Formatter::FormatNumberWithMultiplier(upgradable->ProfitAfterUpgrades(amount)));
    if (workers) {
        const std::int32_t added = upgradable->WorkersCountAfterUpgrades(amount);
        // Most levels add no workers; only milestones do.
        workers->UpdateDelta(added > 0 ? "+" + std::to_string(added) : std::string());
    }
}

// The floor and the count stay stored, so later refreshes still update the hidden labels.
void FloorsUpgradeShop::Disappear() {
    gameObject().SetActive(false);
}

}  // namespace Game::Shop
