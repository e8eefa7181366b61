/*
 * Hands a booster to a single worker, which is looked up again on each call and not remembered.
 * The target must therefore stay the same between Apply and the matching Cancel, or the
 * cancellation goes to a different worker.
 */
#include "boosters/ClickableBoosterApplicator.h"

#include "boosters/Booster.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/Clickable.h"

namespace Game::Boosters {

Game::Clickable* ClickableBoosterApplicator::Target() const {
    return target ? target : GetComponent<Game::Clickable>();
}

void ClickableBoosterApplicator::Apply(Booster& booster) {
    Game::Clickable* worker = Target();
    if (!worker) {
        Platform::Log::Error("No worker to apply the booster {} to on {}", booster.ID(), gameObject().name());
        return;
    }
    worker->SetBooster(booster);
}

void ClickableBoosterApplicator::Cancel(Booster& booster) {
    if (Game::Clickable* worker = Target())
        worker->CancelBooster(booster);
}

}  // namespace Game::Boosters
