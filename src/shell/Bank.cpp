/*
 * Keeps the coin and gem balances and passes changes after loading through SetCoins and SetGems.
 * These store the value, save both balances and then raise the event, so a listener reads the new
 * balance. Start fills the balances directly, without saving them back.
 */
#include "shell/Bank.h"

#include <cmath>

#include "platform/core/Log.h"
#include "progression/QuestManager.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

namespace {
// A NaN amount would turn a balance into NaN for good (and be saved so); such a call is refused.
bool IsNumber(double amount, const char* operation) {
    if (!std::isnan(amount)) return true;
    Platform::Log::Error("Bank: {} with an amount that is not a number was refused", operation);
    return false;
}
}  // namespace

void Bank::Construct(IGameSaveProvider* saveProvider, Quests::QuestManager* quests) {
    gameSaveProvider = saveProvider;
    questManager = quests;
}

void Bank::Start() {
    coins = baseCoins;
    if (gameSaveProvider) {
        double stored = 0;
        if (gameSaveProvider->TryLoadState(coinsSaveId, stored)) coins = stored;
        stored = 0;
        if (gameSaveProvider->TryLoadState(gemsSaveId, stored)) gems = stored;
    } else {
        Platform::Log::Error("Bank has no save store; balances will not persist");
    }
    // Raised even when nothing was loaded, so a label drawn before this Start still gets the final
    // balance.
    OnCoinsChanged.Invoke();
    OnGemsChanged.Invoke();
}

void Bank::SaveBalances() {
    if (!gameSaveProvider) return;
    gameSaveProvider->SaveState(coinsSaveId, coins);
    gameSaveProvider->SaveState(gemsSaveId, gems);
}

void Bank::SetCoins(double value) {
    if (!IsNumber(value, "setting the coins")) return;
    coins = value;
    SaveBalances();
    OnCoinsChanged.Invoke();
}

void Bank::SetGems(double value) {
    if (!IsNumber(value, "setting the gems")) return;
    gems = value;
    SaveBalances();
    OnGemsChanged.Invoke();
}

void Bank::AddCoins(double amount) {
    if (!IsNumber(amount, "AddCoins")) return;
    // The boost applies to the balance, while the quest gets the plain amount: with a boost of 2,
    // AddCoins(50) adds 100 coins and reports 50.
    SetCoins(coins + static_cast<double>(profitBoost) * amount);
    if (questManager) questManager->ChangeQuest(Quests::QuestChangeData(Quests::QuestType::EarnMoney, amount));
}

bool Bank::TryWithdrawCoins(double amount) {
    if (!IsNumber(amount, "TryWithdrawCoins")) return false;
    // An amount equal to the balance passes and leaves 0; a refused withdrawal changes, saves and
    // raises nothing.
    if (amount > coins) return false;
    SetCoins(coins - amount);
    return true;
}

void Bank::AddGems(double amount, GemsSource /*source*/) {
    if (!IsNumber(amount, "AddGems")) return;
    SetGems(gems + amount);
}

bool Bank::TryWithdrawGems(double amount) {
    if (!IsNumber(amount, "TryWithdrawGems")) return false;
    if (amount > gems) return false;
    SetGems(gems - amount);
    return true;
}

void Bank::AddProfitBoost(float value) { profitBoost += value; }

// Boosts add up rather than multiply: 1 plus boosters of 1 and 2 gives 4, and cancelling the 2
// gives 2. The floor of 1 keeps income from dropping below its plain amount.
void Bank::CancelBooster(float value) {
    profitBoost -= value;
    if (profitBoost < 1) profitBoost = 1;
}

}  // namespace Game
