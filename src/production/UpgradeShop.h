#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class ProgressBar;
class Text;
}  // namespace Platform

namespace UI {
class AppearAnimation;
}

namespace Game {

class Bank;
class IUpgradable;
class IUpgradableCollector;
class IUpgradableFloor;

namespace Shop {

class CollectorUpgradeShop;
class FloorsUpgradeShop;

// The panel in which the player levels up a floor or the elevator with coins. One panel serves every
// worker. The player picks how many levels to buy: a fixed count, the most the coins pay for, or the levels
// up to the next milestone; while the panel is open the pick is re-evaluated on every change of coins, so
// the price and the buy button stay current. The mode and the count outlive an opening and are shared by
// all workers.
class UpgradeShop : public Platform::Component {
public:
    enum class LastState : std::int32_t {
        LevelsAmount = 0,
        MaxLevels = 1,
        NextBigUpgrade = 2,
    };

    Platform::Button* buy = nullptr;
    Platform::Text* price = nullptr;
    Platform::Text* title = nullptr;
    Platform::Text* levelsAmountLabel = nullptr;
    Platform::Text* nextRewardDescription = nullptr;
    CollectorUpgradeShop* collectorUpgradeShop = nullptr;
    FloorsUpgradeShop* floorsUpgradeShop = nullptr;
    UI::AppearAnimation* appearAnimation = nullptr;
    Platform::Image* icon = nullptr;
    Platform::Text* currentLevel = nullptr;
    Platform::ProgressBar* nextRewardProgressBar = nullptr;
    Platform::GameObject* nextRewardPanel = nullptr;
    static constexpr std::string_view LevelUpLocalizationID = "Shops.LevelUp";
    std::string levelsAmountLocalizationId{LevelUpLocalizationID};

    void Construct(Bank* bank);

    // Opens the panel for the elevator, with its figures.
    void Appear(IUpgradableCollector* upgradable);
    // Opens the panel for a floor, with its figures.
    void Appear(IUpgradableFloor* upgradable);
    // Opens the panel for any worker and restores the last mode; a null worker is refused.
    void Appear(IUpgradable* sender);

    // A fixed count (the count buttons). Counts are kept within what the worker's level can still grow by.
    void SelectLevelsAmount(std::int32_t value);
    // The most levels the coins pay for; one level (not affordable) when they pay for none.
    void OnMaxLevels();
    // The levels up to the next milestone plus one; none when no milestone is left.
    void OnNextBigUpgrade();
    // Pays for the selection and applies it; nothing changes when the coins no longer cover it.
    void Buy();
    void Disappear();

    // Sum of the next `amount` level prices; 0 for no levels.
    [[nodiscard]] double PriceForLevels(std::int32_t amount) const;
    // The bank's coins cover the price (a price of DBL_MAX is never covered).
    [[nodiscard]] bool IsEnoughCoins(std::int32_t levelsAmount) const;
    // The most levels the bank's coins pay for.
    [[nodiscard]] std::int32_t CalculateMaxUpgradesAmount() const;

    // The price arithmetic on its own. `price` is the next level's price and `factor` the growth per
    // level. The sum p (b^n - 1) / (b - 1) is evaluated without overflow or cancellation for every price and
    // factor; it is never negative, NaN or infinite. DBL_MAX stands for "more than can be written" and is
    // never affordable. A price or factor that is not a number or negative means "not for sale": DBL_MAX for
    // any count.
    [[nodiscard]] static double PriceForLevels(double price, double factor, std::int32_t amount);
    // The inverse: the most levels, at most `limit`, whose sum costs no more than `coins`. Never negative.
    [[nodiscard]] static std::int32_t MaxAffordableLevels(double price, double factor, double coins,
                                                          std::int32_t limit);

    [[nodiscard]] IUpgradable* Target() const { return target; }
    [[nodiscard]] std::int32_t SelectedAmount() const { return selectedAmount; }
    [[nodiscard]] double CurrentPrice() const { return currentPrice; }
    [[nodiscard]] LastState State() const { return lastState; }
    [[nodiscard]] bool IsOpen() const { return isOpen; }
    // The most levels the current worker can still be given without its level overflowing.
    [[nodiscard]] std::int32_t LevelsLimit() const;

    void OnDestroy() override;

private:
    void Refresh();
    void OnCoinsChanged();
    void OnTargetChanged();
    void ReEvaluate();
    void SubscribeCoins();
    void UnsubscribeCoins();
    void FollowTarget(IUpgradable* sender);

    IUpgradable* target = nullptr;
    std::int32_t selectedAmount = 1;
    double currentPrice = 0;
    LastState lastState = LastState::LevelsAmount;
    Bank* bank = nullptr;
    bool isOpen = false;
    bool buying = false;
    Platform::EventHandle coinsHandle = 0;
    IUpgradable* followedTarget = nullptr;
    Platform::EventHandle statsHandle = 0;
    // Expires when the panel is destroyed; handlers it left with the bank or the worker check it.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Shop
}  // namespace Game
