#include "production/BankCollector.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/ICollectable.h"
#include "shell/Bank.h"

namespace Game {

void BankCollector::Construct(Bank* theBank) {
    bank = theBank;
}

void BankCollector::Awake() {
    collectable = GetComponent<ICollectable>();
}

void BankCollector::Start() {
    if (!collectable)
        Platform::Log::Error("BankCollector on '{}' has nothing to collect from", gameObject().name());
    if (!bank)
        Platform::Log::Error("BankCollector on '{}' has no bank", gameObject().name());
    StartTask(CollectLoop());
}

Platform::Task BankCollector::CollectLoop() {
    const float period = collectPeriod;
    while (isCollectEnabled) {
        co_await Platform::WaitSeconds{period};
        // Empty balances are transferred too: each transfer's change notification is what refreshes the
        // carrier's figures from the elevator's stats.
        if (collectable && bank)
            bank->AddCoins(collectable->CollectAll());
    }
}

}  // namespace Game
