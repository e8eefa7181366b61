/*
 * Declares the wallet component, with its price checks, withdrawals and change events. Construct
 * has to supply the save store and the quests before Start loads the balances; either pointer may
 * be null, which turns off saving or quest reporting.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "shell/GemsSource.h"

namespace Game {

class IGameSaveProvider;
namespace Quests {
class QuestManager;
}

// The player's wallet in the main scene: coins (boosted income, reported to the quests) and gems. Both
// balances are saved on every change.
class Bank : public Platform::Component {
public:
    // Coins held when no saved balance is found; gems start at 0 instead.
    double baseCoins = 10000;
    std::string coinsSaveId = "MainLevelCoins";
    std::string gemsSaveId = "Gems";

    void Construct(IGameSaveProvider* gameSaveProvider, Quests::QuestManager* questManager);

    [[nodiscard]] double Coins() const { return coins; }
    void SetCoins(double value);
    [[nodiscard]] double Gems() const { return gems; }
    void SetGems(double value);
    [[nodiscard]] float ProfitBoost() const { return profitBoost; }

    void AddCoins(double amount);
    // Inclusive, like the test in TryWithdrawCoins, so a price equal to the balance is affordable.
    [[nodiscard]] bool IsEnoughCoinsFor(double price) const { return price <= coins; }
    [[nodiscard]] bool IsEnoughGemsFor(double price) const { return price <= gems; }
    bool TryWithdrawCoins(double amount);
    void AddGems(double amount, GemsSource source);
    bool TryWithdrawGems(double amount);
    void AddProfitBoost(float value);
    void CancelBooster(float value);

    Platform::Event<> OnCoinsChanged;
    Platform::Event<> OnGemsChanged;

    void Start() override;

private:
    void SaveBalances();

    IGameSaveProvider* gameSaveProvider = nullptr;
    Quests::QuestManager* questManager = nullptr;
    // Factor applied in AddCoins alone; it is not saved, so a new Bank starts again at 1.
    float profitBoost = 1;
    double coins = 0;
    double gems = 0;
};

}  // namespace Game
