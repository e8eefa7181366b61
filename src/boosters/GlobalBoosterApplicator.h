#pragma once

#include <vector>

#include "boosters/IBoosterApplicator.h"
#include "platform/engine/Component.h"

namespace Game {
class Bank;
}

namespace Game::Boosters {

class IBoosterRecipient;

// Carries the effect of a granted booster to the whole building: every floor and the elevator (each keeps
// the kinds it accepts) and, for profit boosters, the bank's profit boost.
//
// The recipients are those on active objects when the first booster is applied; they are kept for the rest
// of the scene, so a worker that was not active then receives no global boosters until the next start.
class GlobalBoosterApplicator : public Platform::Component, public IBoosterApplicator {
public:
    void Construct(Game::Bank* bank);

    void Apply(Booster& booster) override;
    void Cancel(Booster& booster) override;

    [[nodiscard]] const std::vector<IBoosterRecipient*>& Recipients() const { return boosterRecipients; }

private:
    // The kept recipients that are still part of the scene; a destroyed one is never called.
    [[nodiscard]] std::vector<IBoosterRecipient*> LiveRecipients() const;

    std::vector<IBoosterRecipient*> boosterRecipients;
    Game::Bank* bank = nullptr;
};

}  // namespace Game::Boosters
