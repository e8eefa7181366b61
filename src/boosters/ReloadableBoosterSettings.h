#pragma once

#include "boosters/BoosterSettings.h"

namespace Game::Boosters {

// A booster kind that must cool down for a fixed period after each run (the managers' boosters).
class ReloadableBoosterSettings : public BoosterSettings {
public:
    float reloadTimeSeconds = 0;

    [[nodiscard]] float ReloadTimeSeconds() const { return reloadTimeSeconds; }
};

}  // namespace Game::Boosters
