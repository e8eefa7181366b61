/*
 * Checks a worker in a running scene: how boosters change and restore its figures, how other code
 * finds it by interface, and how its panel follows the balance. The test worker keeps its figures
 * in its stats, and boosters multiply or divide those. The fixture puts the worker and its panel
 * on one object with the label on a child, then runs one frame so that both have started. Changes
 * to the stats then reach the label through the panel's listener. A last test covers a panel with
 * no worker beside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ProductionTestSupport.h"
#include "boosters/Booster.h"
#include "boosters/BoosterSettings.h"
#include "boosters/IBoosterRecipient.h"
#include "offline/IOfflineWorker.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Text.h"
#include "production/Clickable.h"
#include "production/ClickableUIBase.h"
#include "support/TempFolder.h"

using namespace ProductionTest;
using Game::Boosters::Booster;
using Game::Boosters::BoosterSettings;
using Game::Boosters::BoosterType;
using Game::Boosters::IBooster;

namespace {

// A worker that takes profit and sale boosters: profit multiplies its figure, a sale its price.
class TestWorker final : public Game::Clickable {
public:
    // One milestone at level 10 without a reward, so the few levels bought in these tests change
    // the price by the level factor alone. Declared before the stats, which are built from it.
    WorkerConfig config{{10}, {}};
    // Null until Construct runs, so Construct has to come before any call that reads the figures.
    std::unique_ptr<TestStats> stats;
    int clicks = 0;

    void Construct(Game::IGameSaveProvider* save) {
        stats = std::make_unique<TestStats>(config.journal, save, nullptr, nullptr, config.settings,
                                            config.upgrades);
    }

    [[nodiscard]] double CoinsPerSecond() const override { return stats->profit; }
    [[nodiscard]] TestStats* Stats() const override { return stats.get(); }
    [[nodiscard]] Platform::DateTime LastClickTime() const override { return App().Clock().UtcNow(); }
    void Click() override {
        // The count comes first, so a listener that reads it already sees the new click.
        ++clicks;
        RaiseOnAvailable();
    }
    void SetOfflineRemainder(double amount) override { stats->SetOfflineRemainder(amount); }
    // Decides which boosters the worker takes. ApplyBooster and CancelBoosterEffect tell only
    // profit from the rest, so a new kind accepted here needs its own branch in both, or it would
    // change the price.
    [[nodiscard]] bool IsBoosterValid(const IBooster& booster) const override {
        const BoosterType type = booster.Data().BoosterType;
        return type == BoosterType::CustomersProfit || type == BoosterType::UpgradeSale;
    }

protected:
    void ApplyBooster(IBooster& booster) override {
        const float v = booster.Data().Value;
        if (booster.Data().BoosterType == BoosterType::CustomersProfit) {
            stats->profit *= v;
        } else {
            // Goes through the setter and not straight to a field, so the stats notify their
            // listeners of the new price.
            stats->SetCurrentUpgradePrice(stats->CurrentUpgradePrice() * v);
        }
    }
    void CancelBoosterEffect(IBooster& booster) override {
        const float v = booster.Data().Value;
        if (booster.Data().BoosterType == BoosterType::CustomersProfit) {
            // Divides the current value instead of restoring a remembered one. Boosters can
            // therefore be cancelled in any order, and levels gained in the meantime are kept.
            stats->profit /= v;
        } else {
            stats->SetCurrentUpgradePrice(stats->CurrentUpgradePrice() / v);
        }
    }
};

class TestWorkerUI final : public Game::ClickableUIBase {
public:
    int opened = 0;
    void OpenUpgradeShop() override { ++opened; }
};

BoosterSettings Settings(const std::string& id, BoosterType type, float value) {
    BoosterSettings s;
    s.id = id;
    s.data.BoosterType = type;
    s.data.Value = value;
    s.data.DurationSeconds = 60;
    return s;
}

class ClickableTest : public testing::Test {
protected:
    ClickableTest() {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.RegisterScene("Level", [this](Platform::Scene& s) {
                    auto& o = s.CreateObject("Floor1");
                    worker = &o.AddComponent<TestWorker>();
                    // The stats have to exist before the first frame, when the panel on the same
                    // object looks for them.
                    worker->Construct(&save);
                    ui = &o.AddComponent<TestWorkerUI>();
                    label = &o.CreateChild("Profit").AddComponent<Platform::Text>();
                    // A text the panel would never produce, so a test can tell whether the label
                    // has been written at all.
                    label->text = "as laid out";
                    ui->profitLabel = label;
                });
            },
            "Level");
        host->Start();
        host->StepFrames(1);
    }

    // The folder and the store are declared before the host and so outlive the scene that uses
    // them.
    TestSupport::TempFolder folder;
    MemorySave save;
    std::unique_ptr<Platform::HeadlessHost> host;
    TestWorker* worker = nullptr;
    TestWorkerUI* ui = nullptr;
    Platform::Text* label = nullptr;
};

}  // namespace

TEST_F(ClickableTest, ABoosterGivenTwiceIsAppliedAndListedTwiceAndEachCancelUndoesOne) {
    worker->stats->Activate();
    BoosterSettings profitSettings = Settings("Profit2x", BoosterType::CustomersProfit, 2);
    Booster profit("Profit2x", profitSettings, nullptr, nullptr);
    // Taken after activation and before any booster, as the value that the cancels must return to
    // exactly. Factors of 2 multiply and divide without rounding, so exact comparison works.
    const double base = worker->stats->profit;

    worker->SetBooster(profit);
    worker->SetBooster(profit);
    EXPECT_EQ(worker->ActiveBoosters(), (std::vector<std::string>{"Profit2x", "Profit2x"}));
    EXPECT_EQ(worker->CoinsPerSecond(), base * 4);

    worker->CancelBooster(profit);
    EXPECT_EQ(worker->ActiveBoosters(), (std::vector<std::string>{"Profit2x"}));
    EXPECT_EQ(worker->CoinsPerSecond(), base * 2);
    worker->CancelBooster(profit);
    EXPECT_TRUE(worker->ActiveBoosters().empty());
    EXPECT_EQ(worker->CoinsPerSecond(), base);
    // The third cancel finds no entry in the list. If it still divided, the profit would fall to
    // half of the base.
    worker->CancelBooster(profit);
    EXPECT_EQ(worker->CoinsPerSecond(), base) << "nothing is undone once the booster is gone";
}

TEST_F(ClickableTest, BoostersOfOtherKindsAndBoostersNeverSetChangeNothing) {
    const double price = worker->stats->CurrentUpgradePrice();
    BoosterSettings speedSettings = Settings("Speed", BoosterType::ElevatorMoveSpeed, 3);
    Booster speed("Speed", speedSettings, nullptr, nullptr);
    worker->SetBooster(speed);
    EXPECT_TRUE(worker->ActiveBoosters().empty()) << "a kind the worker does not take is not listed";

    BoosterSettings saleSettings = Settings("Sale", BoosterType::UpgradeSale, 0.5f);
    Booster sale("Sale", saleSettings, nullptr, nullptr);
    // If the cancel went through, dividing by 0.5 would double the price.
    worker->CancelBooster(sale);
    EXPECT_EQ(worker->stats->CurrentUpgradePrice(), price)
        << "cancelling a booster that was never set does nothing";

    // A sale set while the worker levels up ends on the new level's own price.
    worker->SetBooster(sale);
    EXPECT_EQ(worker->stats->CurrentUpgradePrice(), price * 0.5);
    // The order is price * 0.5, then * 1.15 for the level, then / 0.5 for the cancel. This leaves
    // price * 1.15, the price the worker would have had without the sale.
    worker->stats->Upgrade(1);
    worker->CancelBooster(sale);
    EXPECT_EQ(worker->stats->CurrentUpgradePrice(), price * static_cast<double>(std::pow(1.15f, 1.0f)));
}

TEST_F(ClickableTest, TheWorkerIsFoundAsBoosterRecipientAndOfflineWorker) {
    worker->workerType = Game::WorkerType::Elevator;
    // Both lookups go by interface and not by the worker's own class, so they show that the worker
    // can be found without knowing its type.
    const auto recipients = host->App().FindObjectsOfType<Game::Boosters::IBoosterRecipient>();
    const auto offline = host->App().FindObjectsOfType<Game::OfflineProfit::IOfflineWorker>();
    ASSERT_EQ(recipients.size(), 1u);
    ASSERT_EQ(offline.size(), 1u);
    // The found pointer is of the interface type, so it is cast back to the worker before the two
    // are compared.
    EXPECT_EQ(dynamic_cast<TestWorker*>(offline[0]), worker);
    EXPECT_EQ(offline[0]->WorkerType(), Game::WorkerType::Elevator);

    EXPECT_FALSE(offline[0]->IsActive()) << "level 0 is not bought";
    worker->stats->Activate();
    EXPECT_TRUE(offline[0]->IsActive());

    std::vector<Game::Clickable*> available;
    worker->AddOnAvailable([&](Game::Clickable& c) { available.push_back(&c); });
    worker->Click();
    // Comparing addresses shows that the listener was called once and was given this very worker.
    EXPECT_EQ(available, (std::vector<Game::Clickable*>{worker}));
}

TEST_F(ClickableTest, ThePanelShowsTheBalanceFromTheFirstChangeOnAndStopsWithItsObject) {
    EXPECT_EQ(ui->GetClickable(), worker);
    EXPECT_EQ(ui->Upgradable(), worker->stats.get());
    EXPECT_EQ(label->text, "as laid out") << "the label is first filled at the first change";

    worker->stats->SetBalance(1500);
    EXPECT_EQ(label->text, "1.5K");
    // The remainder is added to the balance, 1500 + 2500 = 4000, and the label shows the sum.
    worker->SetOfflineRemainder(2500);
    EXPECT_EQ(label->text, "4K");
    // An upgrade notifies the panel as well, but it leaves the balance alone, so the text must not
    // change.
    worker->stats->Upgrade(2);
    EXPECT_EQ(label->text, "4K");

    // A panel that is gone no longer listens to the worker.
    Platform::Destroy(*ui);
    host->StepFrames(1);
    worker->stats->SetBalance(10);
    EXPECT_EQ(label->text, "4K");
}

TEST(ClickablePanel, APanelWithoutAWorkerLogsAndStaysEmpty) {
    TestSupport::TempFolder folder;
    Platform::HeadlessHostOptions options;
    options.dataFolder = folder.String();
    // Created before the host, so errors logged during the start of the scene are counted too.
    Platform::LogCapture capture;
    Platform::HeadlessHost host(
        options,
        [](Platform::Application& app) {
            app.RegisterScene(
                "Level", [](Platform::Scene& s) { s.CreateObject("Lonely").AddComponent<TestWorkerUI>(); });
        },
        "Level");
    host.Start();
    host.StepFrames(1);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no worker"), 1);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no stats"), 1);
    // Asking a panel without a worker for its stats gives null, so callers have to check the
    // result.
    EXPECT_EQ(host.App().FindObjectOfType<TestWorkerUI>()->Upgradable(), nullptr);
}
