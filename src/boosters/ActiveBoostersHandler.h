#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace Game::Boosters {

class BoosterSettings;
class IBooster;

// What grants boosters to the player and keeps them.
class ActiveBoostersHandler : public Platform::Component {
public:
    // Every booster made by this handler since the application started, in creation order.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<IBooster>>& ActiveBoosters() const = 0;
    // Grants and starts a booster of that kind; null when none could be made (logged).
    virtual std::shared_ptr<IBooster> Apply(const BoosterSettings& boosterSettings) = 0;
    // Forgets and destroys the boosters that have stopped; they stay in ActiveBoosters.
    virtual void ClearEndedBoosters() = 0;
};

}  // namespace Game::Boosters
