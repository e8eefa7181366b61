/*
 * Sells one floor at a time: SetUp stores the offer, Buy takes its price from the bank and raises
 * OnBuy, and the listener opens the floor. Between offers, the bank's coin event keeps the button
 * in step with the balance. Construct must run before Awake, which subscribes only to a bank it
 * already has.
 */
#include "production/FloorBuyPanel.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"

namespace Game {

void FloorBuyPanel::Construct(Bank* theBank) {
    bank = theBank;
}

void FloorBuyPanel::Awake() {
    if (bank) {
        coinsChangedHandle = bank->OnCoinsChanged.Add([this] { RefreshButton(); });
    } else {
        Platform::Log::Error("The floor buy panel '{}' has no bank; nothing can be bought",
                             gameObject().name());
    }
    if (buyButton)
        buttonHandle = buyButton->onClick.Add([this] { Buy(); });
    languageHandle = App().GetLocalization().OnLanguageChanged.Add([this] { ShowTexts(); });
    ShowTexts();
}

// The handlers capture this, so they must not outlive the panel. The bank and the button may be
// destroyed first, hence the check before each removal.
void FloorBuyPanel::OnDestroy() {
    if (bank && !bank->IsDestroyed())
        bank->OnCoinsChanged.Remove(coinsChangedHandle);
    if (buyButton && !buyButton->IsDestroyed())
        buyButton->onClick.Remove(buttonHandle);
    App().GetLocalization().OnLanguageChanged.Remove(languageHandle);
    coinsChangedHandle = buttonHandle = languageHandle = 0;
}

void FloorBuyPanel::SetUp(Platform::Vector3 position, double floorPrice) {
    transform().SetPosition(position);
    // Must be set before RefreshButton, which compares the bank's coins with it.
    price = floorPrice;
    hasOffer = true;
    RefreshButton();
    if (priceLabel)
        priceLabel->text = Utilities::Formatter::FormatNumberWithMultiplier(price);
}

void FloorBuyPanel::Disappear() {
    gameObject().SetActive(false);
}

void FloorBuyPanel::Buy() {
    if (!hasOffer || !gameObject().activeInHierarchy() || !bank)
        return;
    // OnBuy follows only a paid price. A listener may call SetUp from inside Invoke, so price can
    // already be the next floor's when Invoke returns.
    if (bank->TryWithdrawCoins(price))
        OnBuy.Invoke();
}

void FloorBuyPanel::RefreshButton() {
    if (buyButton && bank)
        buyButton->interactable = bank->IsEnoughCoinsFor(price);
}

void FloorBuyPanel::ShowTexts() {
    Platform::Localization& localization = App().GetLocalization();
    if (titleLabel)
        titleLabel->text = localization.Get(TitleLocalizationID);
    if (buyLabel)
        buyLabel->text = localization.Get(BuyLocalizationID);
}

}  // namespace Game
