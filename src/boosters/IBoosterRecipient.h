#pragma once

namespace Game::Boosters {

class IBooster;

// Something an applicator hands boosters to (the floors and the elevator); each takes only the kinds it
// accepts.
class IBoosterRecipient {
public:
    virtual ~IBoosterRecipient() = default;
    virtual void SetBooster(IBooster& booster) = 0;
    virtual void CancelBooster(IBooster& booster) = 0;
};

}  // namespace Game::Boosters
