/*
 * Looks a booster up by id and makes it only when the id is new, choosing the concrete class by
 * the settings' run-time type. Both overloads share one map, so an id stands for a single object
 * whichever overload asked first.
 */
#include "boosters/BoosterFactory.h"

#include "boosters/Booster.h"
#include "boosters/ReloadableBooster.h"
#include "platform/core/Log.h"

namespace Game::Boosters {

std::shared_ptr<IBooster> BoosterFactory::Create(const std::string& id, const BoosterSettings& settings,
                                                 IBoosterApplicator* boosterApplicator) {
    if (auto it = createdBoosters.find(id); it != createdBoosters.end())
        return it->second;
    std::shared_ptr<IBooster> booster;
    // The cast also recognises reloadable settings that arrive through a base reference, as they
    // do from the overload below.
    if (const auto* reloadable = dynamic_cast<const ReloadableBoosterSettings*>(&settings))
        booster = std::make_shared<ReloadableBooster>(id, *reloadable, boosterApplicator, gameSaveProvider);
    else
        booster = std::make_shared<Booster>(id, settings, boosterApplicator, gameSaveProvider);
    createdBoosters.emplace(id, booster);
    return booster;
}

std::shared_ptr<IReloadableBooster> BoosterFactory::Create(const std::string& id,
                                                           const ReloadableBoosterSettings& settings,
                                                           IBoosterApplicator* boosterApplicator) {
    // The base reference selects the other overload; passing settings itself would pick this one
    // again and recurse without end.
    const BoosterSettings& asPlain = settings;
    auto reloadable = std::dynamic_pointer_cast<IReloadableBooster>(Create(id, asPlain, boosterApplicator));
    if (!reloadable)
        Platform::Log::Error("Booster {} was made as a plain booster and cannot be used as a reloadable one",
                             id);
    return reloadable;
}

}  // namespace Game::Boosters
