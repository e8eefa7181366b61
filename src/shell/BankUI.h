#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class Text;
}

namespace Game {

class Bank;

// The top bar's balances: coins and gems in the short number form.
class BankUI : public Platform::Component {
public:
    Platform::Text* coinsLabel = nullptr;
    Platform::Text* gemsLabel = nullptr;

    void Construct(Bank* bank);
    void Awake() override;
    void Start() override;

private:
    void ShowCoins();
    void ShowGems();

    Bank* bank = nullptr;
};

}  // namespace Game
