#include "production/UpgradeShop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "presentation/AppearAnimation.h"
#include "presentation/SoundManager.h"
#include "production/CollectorUpgradeShop.h"
#include "production/FloorsUpgradeShop.h"
#include "production/IUpgradable.h"
#include "production/IUpgradableCollector.h"
#include "production/IUpgradableFloor.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"

namespace Game::Shop {

namespace {

constexpr double kLargestPrice = std::numeric_limits<double>::max();
constexpr std::int32_t kMaxLevel = std::numeric_limits<std::int32_t>::max();

// A broken price or factor (from content or remote tuning) must never sell levels cheaply.
bool IsForSale(double price, double factor) {
    return !(std::isnan(price) || price < 0 || std::isnan(factor) || factor < 0);
}

// DBL_MAX stands for every sum too large to write down, so no coin balance ever pays it.
bool Pays(double coins, double price) {
    return price < kLargestPrice && price <= coins;
}

// log(e^y - 1) for y > 0 without overflow for large y or loss of digits for small y.
double LogExpm1(double y) {
    return y > 20 ? y + std::log1p(-std::exp(-y)) : std::log(std::expm1(y));
}

}  // namespace

void UpgradeShop::Construct(Bank* b) {
    bank = b;
}

double UpgradeShop::PriceForLevels(double p, double b, std::int32_t amount) {
    if (amount <= 0)
        return 0;
    if (!IsForSale(p, b))
        return kLargestPrice;
    if (p == 0)
        return 0;
    // Exactly the next level's price: the shop and the upgrade markers compare the same figure.
    if (amount == 1)
        return std::min(p, kLargestPrice);

    const double n = amount;
    const double x = b - 1;
    double sum = 0;
    if (x == 0) {
        sum = p * n;
    } else {
        const double y = n * std::log1p(x);  // log(b^n)
        // (b^n - 1) / (b - 1): near b^n = 1 the subtraction would cancel, so it goes through expm1 there;
        // elsewhere pow keeps whole-number cases (b = 2) exact.
        const double ratio = std::fabs(y) < 0.5 ? std::expm1(y) / x : (std::pow(b, n) - 1) / x;
        sum = p * ratio;
        if (!std::isfinite(sum) && x > 0) {
            // Too large for the direct form (or a factor too large to subtract 1 from): compare logarithms.
            const double logSum = std::log(p) + LogExpm1(y) - std::log(x);
            sum = logSum < std::log(kLargestPrice) ? std::exp(logSum) : kLargestPrice;
        }
    }
    if (std::isnan(sum))
        return kLargestPrice;
    return std::clamp(sum, 0.0, kLargestPrice);
}

std::int32_t UpgradeShop::MaxAffordableLevels(double p, double b, double coins, std::int32_t limit) {
    if (limit <= 0 || !IsForSale(p, b) || std::isnan(coins) || coins < 0)
        return 0;
    if (p == 0)
        return limit;

    // DBL_MAX is never paid, so coins above the largest payable figure buy no more than it does.
    coins = std::min(coins, std::nextafter(kLargestPrice, 0.0));
    // Solve p (b^n - 1) / (b - 1) = coins for n: n = log(1 + (b - 1) coins / p) / log(b).
    const double x = b - 1;
    const double q = coins / p;
    double estimate = 0;
    if (x == 0) {
        estimate = q;
    } else if (x < 0) {
        // Prices fall: the whole series sums to p / (1 - b); coins beyond that pay for every level.
        const double t = x * q;
        estimate = t <= -1 ? std::numeric_limits<double>::infinity() : std::log1p(t) / std::log1p(x);
    } else {
        const double t = x * q;
        const double logTerm = std::isfinite(t) ? std::log1p(t) : std::log(x) + std::log(coins) - std::log(p);
        estimate = logTerm / std::log1p(x);
    }

    std::int32_t levels = 0;
    if (estimate >= static_cast<double>(limit))
        levels = limit;
    else if (estimate > 0)
        levels = static_cast<std::int32_t>(estimate);
    // The logarithms can land a hair on either side of a whole count; one step settles it against the
    // price the shop actually charges, so the count chosen is always affordable.
    if (levels > 0 && !Pays(coins, PriceForLevels(p, b, levels)))
        --levels;
    else if (levels < limit && Pays(coins, PriceForLevels(p, b, levels + 1)))
        ++levels;
    return levels;
}

std::int32_t UpgradeShop::LevelsLimit() const {
    if (!target)
        return kMaxLevel;
    return kMaxLevel - std::max<std::int32_t>(0, target->Level());
}

double UpgradeShop::PriceForLevels(std::int32_t amount) const {
    if (!target)
        return 0;
    return PriceForLevels(target->CurrentUpgradePrice(), target->UpgradePriceMultiplierPerLevel(), amount);
}

bool UpgradeShop::IsEnoughCoins(std::int32_t levelsAmount) const {
    if (!bank || !target)
        return false;
    const double levelsPrice = PriceForLevels(levelsAmount);
    return levelsPrice < kLargestPrice && bank->IsEnoughCoinsFor(levelsPrice);
}

std::int32_t UpgradeShop::CalculateMaxUpgradesAmount() const {
    if (!bank || !target)
        return 0;
    return MaxAffordableLevels(target->CurrentUpgradePrice(), target->UpgradePriceMultiplierPerLevel(),
                               bank->Coins(), LevelsLimit());
}

void UpgradeShop::SelectLevelsAmount(std::int32_t value) {
    value = std::clamp(value, 0, LevelsLimit());
    lastState = LastState::LevelsAmount;
    selectedAmount = value;
    currentPrice = PriceForLevels(value);
    if (buy)
        buy->interactable = IsEnoughCoins(value) && value != 0;
    if (price)
        price->text = Utilities::Formatter::FormatNumberWithMultiplier(currentPrice);
    // Both sub-panels follow the count, whichever is shown.
    if (collectorUpgradeShop)
        collectorUpgradeShop->SelectLevelsAmount(value);
    if (floorsUpgradeShop)
        floorsUpgradeShop->SelectLevelsAmount(value);
    if (levelsAmountLabel)
        levelsAmountLabel->text =
            App().GetLocalization().Get(levelsAmountLocalizationId, {std::to_string(value)});
}

void UpgradeShop::OnMaxLevels() {
    const std::int32_t levels = CalculateMaxUpgradesAmount();
    // With nothing affordable the panel still shows what one level costs.
    SelectLevelsAmount(levels > 0 ? levels : 1);
    lastState = LastState::MaxLevels;
}

void UpgradeShop::OnNextBigUpgrade() {
    const std::int32_t toNext = target ? target->LevelsForNextBigUpgrade() : -1;
    if (toNext >= 1)
        SelectLevelsAmount(toNext == kMaxLevel ? kMaxLevel : toNext + 1);
    else
        SelectLevelsAmount(0);
    lastState = LastState::NextBigUpgrade;
}

void UpgradeShop::ReEvaluate() {
    switch (lastState) {
        case LastState::LevelsAmount:
            SelectLevelsAmount(selectedAmount);
            break;
        case LastState::MaxLevels:
            OnMaxLevels();
            break;
        case LastState::NextBigUpgrade:
            OnNextBigUpgrade();
            break;
    }
}

void UpgradeShop::OnCoinsChanged() {
    ReEvaluate();
}

void UpgradeShop::Refresh() {
    if (!target)
        return;
    if (currentLevel)
        currentLevel->text = std::to_string(target->Level());
    if (nextRewardProgressBar)
        nextRewardProgressBar->SetValue(target->NextRewardProgressPercents() / 100.0f);
    if (nextRewardDescription)
        nextRewardDescription->text = target->NextRewardDescription();
    if (nextRewardPanel)
        nextRewardPanel->SetActive(target->AnyReward());
}

void UpgradeShop::Appear(IUpgradableCollector* upgradable) {
    if (!upgradable) {
        Platform::Log::Error("The upgrade shop was asked to open without a worker");
        return;
    }
    Appear(static_cast<IUpgradable*>(upgradable));
    if (floorsUpgradeShop)
        floorsUpgradeShop->Disappear();
    if (collectorUpgradeShop)
        collectorUpgradeShop->Appear(upgradable);
}

void UpgradeShop::Appear(IUpgradableFloor* upgradable) {
    if (!upgradable) {
        Platform::Log::Error("The upgrade shop was asked to open without a worker");
        return;
    }
    Appear(static_cast<IUpgradable*>(upgradable));
    if (collectorUpgradeShop)
        collectorUpgradeShop->Disappear();
    if (floorsUpgradeShop)
        floorsUpgradeShop->Appear(upgradable);
}

void UpgradeShop::Appear(IUpgradable* sender) {
    if (!sender) {
        Platform::Log::Error("The upgrade shop was asked to open without a worker");
        return;
    }
    if (!bank)
        Platform::Log::Error("The upgrade shop has no bank; nothing can be bought");
    if (appearAnimation)
        appearAnimation->Appear();
    target = sender;
    if (icon)
        icon->sprite = sender->Icon();
    Refresh();
    SubscribeCoins();
    FollowTarget(sender);
    isOpen = true;
    if (title)
        title->text = sender->Name();
    ReEvaluate();
}

void UpgradeShop::Buy() {
    if (!target || !bank)
        return;
    // The withdrawal must not re-evaluate the selection against the level it is about to leave.
    UnsubscribeCoins();
    buying = true;
    const std::int32_t amount = selectedAmount;
    if (amount > 0 && bank->TryWithdrawCoins(currentPrice)) {
        target->Upgrade(amount);
        if (collectorUpgradeShop)
            collectorUpgradeShop->Refresh();
        if (floorsUpgradeShop)
            floorsUpgradeShop->Refresh();
        Refresh();
        ReEvaluate();
        if (auto* sounds = Sounds::SoundManager::Instance())
            sounds->PlaySound(Sounds::SoundNames::Upgrade);
    }
    buying = false;
    if (isOpen)
        SubscribeCoins();
}

void UpgradeShop::Disappear() {
    CollectorUpgradeShop* collector = collectorUpgradeShop;
    FloorsUpgradeShop* floors = floorsUpgradeShop;
    auto hideSubPanels = [collector, floors] {
        if (collector)
            collector->Disappear();
        if (floors)
            floors->Disappear();
    };
    if (appearAnimation)
        appearAnimation->Disappear(hideSubPanels);
    else
        hideSubPanels();
    UnsubscribeCoins();
    FollowTarget(nullptr);
    isOpen = false;
}

void UpgradeShop::OnTargetChanged() {
    // Sale boosters change the price and milestones change the figures without any coins moving; the
    // panel must not show, or charge, a stale price. A purchase refreshes everything itself.
    if (buying)
        return;
    if (collectorUpgradeShop)
        collectorUpgradeShop->Refresh();
    if (floorsUpgradeShop)
        floorsUpgradeShop->Refresh();
    Refresh();
    ReEvaluate();
}

void UpgradeShop::SubscribeCoins() {
    UnsubscribeCoins();
    if (bank)
        coinsHandle = bank->OnCoinsChanged.Add([this, alive = std::weak_ptr<int>(lifetime)] {
            if (!alive.expired())
                OnCoinsChanged();
        });
}

void UpgradeShop::UnsubscribeCoins() {
    if (bank && coinsHandle)
        bank->OnCoinsChanged.Remove(coinsHandle);
    coinsHandle = 0;
}

void UpgradeShop::FollowTarget(IUpgradable* sender) {
    if (followedTarget && statsHandle)
        followedTarget->RemoveOnStatsChanged(statsHandle);
    statsHandle = 0;
    followedTarget = sender;
    if (followedTarget)
        statsHandle = followedTarget->AddOnStatsChanged([this, alive = std::weak_ptr<int>(lifetime)] {
            if (!alive.expired())
                OnTargetChanged();
        });
}

void UpgradeShop::OnDestroy() {
    // At the end of the scene the bank or the worker may be gone already, so they are not called: the
    // handlers left with them are disarmed instead.
    lifetime.reset();
    coinsHandle = 0;
    statsHandle = 0;
    followedTarget = nullptr;
    target = nullptr;
    isOpen = false;
}

}  // namespace Game::Shop
