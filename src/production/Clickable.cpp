/*
 * Applies and undoes boosters on a worker, keeping the id of each application in a list.
 */
#include "production/Clickable.h"

#include <algorithm>

#include "boosters/IBooster.h"
#include "production/ClickableStats.h"

namespace Game {

void Clickable::SetBooster(Boosters::IBooster& booster) {
    if (!IsBoosterValid(booster))
        return;
    activeBoosters.push_back(booster.ID());
    ApplyBooster(booster);
}

void Clickable::CancelBooster(Boosters::IBooster& booster) {
    const std::string id = booster.ID();
    if (std::find(activeBoosters.begin(), activeBoosters.end(), id) == activeBoosters.end())
        return;
    CancelBoosterEffect(booster);
    // Looked up again: the effect's undoing may have changed the list.
    const auto it = std::find(activeBoosters.begin(), activeBoosters.end(), id);
    // Removes one entry only: cancelling a in the list a, b, a leaves b, a, matching the single
    // effect undone above.
    if (it != activeBoosters.end())
        activeBoosters.erase(it);
}

bool Clickable::IsActive() const {
    const ClickableStats* stats = Stats();
    return stats && stats->Level() > 0;
}

}  // namespace Game
