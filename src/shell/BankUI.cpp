#include "shell/BankUI.h"

#include "platform/ui/Text.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"

namespace Game {

void BankUI::Construct(Bank* b) { bank = b; }

void BankUI::Awake() {
    if (!bank) return;
    // The panel lives exactly as long as the bank's scene, so it never unsubscribes.
    bank->OnCoinsChanged.Add([this] { ShowCoins(); });
    bank->OnGemsChanged.Add([this] { ShowGems(); });
}

void BankUI::Start() {
    ShowCoins();
    ShowGems();
}

void BankUI::ShowCoins() {
    if (bank && coinsLabel) coinsLabel->text = Utilities::Formatter::FormatNumberWithMultiplier(bank->Coins());
}

void BankUI::ShowGems() {
    if (bank && gemsLabel) gemsLabel->text = Utilities::Formatter::FormatNumberWithMultiplier(bank->Gems());
}

}  // namespace Game
