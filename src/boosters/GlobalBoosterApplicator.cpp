/*
 * Passes a booster's start and end to the recipients in the scene, and for the Profit kind to the
 * bank as well. Apply searches for recipients only while its list is empty; Apply and Cancel both
 * narrow that list to objects still present. A recipient that appears after the list is filled is
 * not added to it.
 */
#include "boosters/GlobalBoosterApplicator.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "boosters/BoosterType.h"
#include "boosters/IBoosterRecipient.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "shell/Bank.h"

namespace Game::Boosters {

void GlobalBoosterApplicator::Construct(Game::Bank* theBank) {
    bank = theBank;
}

std::vector<IBoosterRecipient*> GlobalBoosterApplicator::LiveRecipients() const {
    // Compared by address only: a recipient that has gone must not be touched.
    const std::vector<IBoosterRecipient*> present = Platform::FindObjectsOfType<IBoosterRecipient>(true);
    std::vector<IBoosterRecipient*> live;
    live.reserve(boosterRecipients.size());
    for (IBoosterRecipient* recipient : boosterRecipients)
        if (std::find(present.begin(), present.end(), recipient) != present.end())
            live.push_back(recipient);
    return live;
}

void GlobalBoosterApplicator::Apply(Booster& booster) {
    if (boosterRecipients.empty())
        boosterRecipients = Platform::FindObjectsOfType<IBoosterRecipient>();
    for (IBoosterRecipient* recipient : LiveRecipients())
        recipient->SetBooster(booster);
    // Recipients are handed boosters of every kind; only Profit goes on to the bank.
    if (booster.Data().BoosterType != BoosterType::Profit)
        return;
    if (!bank) {
        Platform::Log::Error("No bank to apply the profit booster {} to", booster.ID());
        return;
    }
    bank->AddProfitBoost(booster.Data().Value);
}

void GlobalBoosterApplicator::Cancel(Booster& booster) {
    for (IBoosterRecipient* recipient : LiveRecipients())
        recipient->CancelBooster(booster);
    // The bank is given the value again, so it must not change between Apply and Cancel: a boost
    // added as 0.5 has to be cancelled as 0.5.
    if (booster.Data().BoosterType == BoosterType::Profit && bank)
        bank->CancelBooster(booster.Data().Value);
}

}  // namespace Game::Boosters
