#pragma once

#include "platform/engine/Component.h"

namespace Game {

class Bank;
class ICollectable;

// Moves everything waiting in the collectable on its object (the elevator) into the bank, once per
// period of game time, for as long as collecting is enabled.
class BankCollector : public Platform::Component {
public:
    float collectPeriod = 0.5f;
    bool isCollectEnabled = true;

    void Construct(Bank* bank);

    void Awake() override;
    void Start() override;

private:
    Platform::Task CollectLoop();

    ICollectable* collectable = nullptr;
    Bank* bank = nullptr;
};

}  // namespace Game
