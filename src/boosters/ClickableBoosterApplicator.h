#pragma once

#include "boosters/IBoosterApplicator.h"
#include "platform/engine/Component.h"

namespace Game {
class Clickable;
}

namespace Game::Boosters {

// Carries a booster's effect to one worker only: the booster of the manager hired on that worker.
class ClickableBoosterApplicator : public Platform::Component, public IBoosterApplicator {
public:
    // The worker; when not configured, the worker on the same object.
    Game::Clickable* target = nullptr;

    void Apply(Booster& booster) override;
    void Cancel(Booster& booster) override;

    [[nodiscard]] Game::Clickable* Target() const;
};

}  // namespace Game::Boosters
