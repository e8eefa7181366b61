#include "content/ContentLoaders.h"

#include "content/BankContentLoader.h"
#include "content/BoostersContentLoader.h"
#include "content/ElevatorContentLoader.h"
#include "content/FloorsContentLoader.h"
#include "content/LocalizationContentLoader.h"
#include "content/RewardsContentLoader.h"

namespace Game::Content {

namespace {

std::vector<std::unique_ptr<ContentLoader>> MakeLoaders() {
    std::vector<std::unique_ptr<ContentLoader>> loaders;
    loaders.push_back(std::make_unique<LocalizationContentLoader>());
    loaders.push_back(std::make_unique<BankContentLoader>());
    loaders.push_back(std::make_unique<BoostersContentLoader>());
    loaders.push_back(std::make_unique<RewardsContentLoader>());   // refers to boosters
    loaders.push_back(std::make_unique<FloorsContentLoader>());    // refers to rewards
    loaders.push_back(std::make_unique<ElevatorContentLoader>());  // refers to rewards
    return loaders;
}

}  // namespace

const std::vector<std::unique_ptr<ContentLoader>>& ContentLoaders::All() {
    // Loaders hold no state, so one list serves every run.
    static const std::vector<std::unique_ptr<ContentLoader>> loaders = MakeLoaders();
    return loaders;
}

}  // namespace Game::Content
