#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "boosters/BoosterSettings.h"
#include "boosters/IBooster.h"
#include "boosters/IReloadableBooster.h"
#include "boosters/ReloadableBoosterSettings.h"

namespace Game {
class IGameSaveProvider;
}

namespace Game::Boosters {

class IBoosterApplicator;

// Makes each booster once per id and keeps it for as long as the factory lives (one per scene, made by
// the composition root). A later request with the same id gets the same booster, whatever settings and
// applicator it passes.
class BoosterFactory {
public:
    explicit BoosterFactory(IGameSaveProvider* gameSaveProvider) : gameSaveProvider(gameSaveProvider) {}
    BoosterFactory(const BoosterFactory&) = delete;
    BoosterFactory& operator=(const BoosterFactory&) = delete;

    // A reloadable booster when the settings are reloadable ones, else a plain one.
    std::shared_ptr<IBooster> Create(const std::string& id, const BoosterSettings& settings,
                                     IBoosterApplicator* boosterApplicator);
    // The same, typed as reloadable. Null (and an error logged) when the id was first made as a plain
    // booster.
    std::shared_ptr<IReloadableBooster> Create(const std::string& id,
                                               const ReloadableBoosterSettings& settings,
                                               IBoosterApplicator* boosterApplicator);

    [[nodiscard]] std::size_t Count() const { return createdBoosters.size(); }

private:
    IGameSaveProvider* gameSaveProvider;
    std::unordered_map<std::string, std::shared_ptr<IBooster>> createdBoosters;
};

}  // namespace Game::Boosters
