#pragma once

namespace Game::Boosters {

class Booster;

// Carries a booster's effect to its targets: Apply when a run starts, Cancel when its effect is to be
// removed. A booster cancels only an effect it applied, once per run.
class IBoosterApplicator {
public:
    virtual ~IBoosterApplicator() = default;
    virtual void Apply(Booster& booster) = 0;
    virtual void Cancel(Booster& booster) = 0;
};

}  // namespace Game::Boosters
