#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Game {

class Bank;

// The offer of the next floor: stands where that floor is, shows its price and takes the coins. The
// button can be pressed exactly when the bank holds enough coins for the price.
class FloorBuyPanel final : public Platform::Component {
public:
    static constexpr const char* TitleLocalizationID = "FloorBuyPanel.Title";
    static constexpr const char* BuyLocalizationID = "FloorBuyPanel.Buy";

    Platform::Text* priceLabel = nullptr;
    Platform::Button* buyButton = nullptr;
    // Optional labels with the panel's localized texts.
    Platform::Text* titleLabel = nullptr;
    Platform::Text* buyLabel = nullptr;

    // Raised after the price has been paid.
    Platform::Event<> OnBuy;

    void Construct(Bank* bank);

    // Moves the panel to the world position and offers a floor at the price. A hidden panel stays hidden.
    void SetUp(Platform::Vector3 position, double price);
    // Hides the panel for good.
    void Disappear();
    // The button's action: pays the price and raises OnBuy, or does nothing without enough coins. Nothing
    // is sold before the first offer or by a hidden panel.
    void Buy();

    [[nodiscard]] double Price() const { return price; }
    [[nodiscard]] bool HasOffer() const { return hasOffer; }

    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshButton();
    void ShowTexts();

    double price = 0;
    bool hasOffer = false;
    Bank* bank = nullptr;
    Platform::EventHandle coinsChangedHandle = 0;
    Platform::EventHandle buttonHandle = 0;
    Platform::EventHandle languageHandle = 0;
};

}  // namespace Game
