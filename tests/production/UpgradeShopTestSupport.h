/*
 * Supplies the scene and the workers that the shop tests run on. ShopScene builds a headless host
 * with a bank, an optional sound manager and the complete panel, then lets a test add objects
 * before the services are injected. FakeWorker and its two subclasses return figures set by hand,
 * while FloorStats runs the real level, price and milestone logic behind a simple profit rule. A
 * test finishes its settings first, calls StartScene and from then on uses the pointers that Build
 * filled in.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProductionTestSupport.h"
#include "platform/core/Event.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "presentation/ScaleAppearAnimation.h"
#include "presentation/SoundManager.h"
#include "production/Clickable.h"
#include "production/ClickableStats.h"
#include "production/ClickableUIBase.h"
#include "production/CollectorUpgradeShop.h"
#include "production/FloorsUpgradeShop.h"
#include "production/IUpgradableCollector.h"
#include "production/IUpgradableFloor.h"
#include "production/StatUI.h"
#include "production/UpgradeButtonHandler.h"
#include "production/UpgradeShop.h"
#include "scenes/GameScenes.h"
#include "shell/Bank.h"
#include "support/TempFolder.h"

namespace ShopTest {

// A worker whose figures the test sets directly. Upgrade grows the price the way the real stats do and
// notes what it was given.
class FakeWorker : public virtual Game::IUpgradable {
public:
    // Writing these fields directly notifies nobody; only Upgrade and SetCurrentUpgradePrice raise
    // the event. A test that changes a field under an open panel needs another trigger, such as a
    // coin change, for the panel to see it.
    double price = 100;
    double factor = 2;
    std::int32_t level = 1;
    // Levels up to the next big upgrade; -1 means that none is left.
    std::int32_t levelsForNextBigUpgrade = -1;
    std::string name = "Worker";
    std::string icon = "worker_icon";
    bool anyReward = false;
    // In percent, from 0 to 100, while the progress bar of the panel takes a fraction.
    float progress = 0;
    std::string rewardDescription;
    // One entry for each call of Upgrade, so a test can tell a single purchase of three levels
    // from three purchases of one.
    std::vector<std::int32_t> upgrades;

    void Upgrade(std::int32_t levelAmount) override {
        upgrades.push_back(levelAmount);
        level += levelAmount;
        // Three levels at a factor of 2 take the price from 100 to 800, which is the price of the
        // level after those bought.
        price *= std::pow(factor, static_cast<double>(levelAmount));
        // Only a positive distance shrinks. Passing the milestone ends at -1 however far it is
        // passed: 5 - 6 and 5 - 9 both give -1, while landing on it exactly gives 0.
        if (levelsForNextBigUpgrade > 0)
            levelsForNextBigUpgrade = std::max(-1, levelsForNextBigUpgrade - levelAmount);
        // Raised last, because listeners read the level, price and distance during the call and
        // must find all of them updated.
        statsChanged.Invoke();
    }
    [[nodiscard]] double CurrentUpgradePrice() const override { return price; }
    void SetCurrentUpgradePrice(double value) override {
        price = value;
        statsChanged.Invoke();
    }
    [[nodiscard]] double UpgradePriceMultiplierPerLevel() const override { return factor; }
    [[nodiscard]] const std::string& Name() const override { return name; }
    [[nodiscard]] bool AnyReward() const override { return anyReward; }
    [[nodiscard]] float NextRewardProgressPercents() const override { return progress; }
    [[nodiscard]] std::int32_t LevelsForNextBigUpgrade() const override { return levelsForNextBigUpgrade; }
    [[nodiscard]] std::int32_t Level() const override { return level; }
    [[nodiscard]] std::string NextRewardDescription() const override { return rewardDescription; }
    [[nodiscard]] const std::string& Icon() const override { return icon; }
    Platform::EventHandle AddOnStatsChanged(std::function<void()> handler) override {
        return statsChanged.Add(std::move(handler));
    }
    void RemoveOnStatsChanged(Platform::EventHandle handle) override { statsChanged.Remove(handle); }

    // Lets a test prove that the panel subscribes once and leaves nothing behind when it closes.
    [[nodiscard]] std::size_t Listeners() const { return statsChanged.Count(); }

private:
    Platform::Event<> statsChanged;
};

// IUpgradable is a virtual base of FakeWorker, so there is one shared interface object and the
// functions implemented in FakeWorker also serve calls made through IUpgradableFloor.
class FakeFloor final : public FakeWorker, public Game::IUpgradableFloor {
public:
    std::string profitText = "12/s";
    std::string workersText = "3";
    // Workers added by each level up to the next milestone and beyond: none until `workersAt` levels.
    std::int32_t workersAt = 0;

    [[nodiscard]] std::string CurrentProfit() const override { return profitText; }
    // Returns the gain and not the new total: 1.5 for each level, so three levels are shown as
    // +4.5.
    [[nodiscard]] float ProfitAfterUpgrades(std::int32_t levelsAmount) const override {
        return 1.5f * static_cast<float>(levelsAmount);
    }
    [[nodiscard]] std::string CurrentWorkersCount() const override { return workersText; }
    [[nodiscard]] std::int32_t WorkersCountAfterUpgrades(std::int32_t levelsAmount) const override {
        // The result is the number of workers added. With workersAt at 0 no count adds any; at 3,
        // two levels add none and three levels add two.
        return workersAt > 0 && levelsAmount >= workersAt ? 2 : 0;
    }
};

// The figures after upgrades are gains per level with a different step for each stat, so two
// values swapped in the panel would show in a test.
class FakeElevator final : public FakeWorker, public Game::IUpgradableCollector {
public:
    [[nodiscard]] std::string CurrentLoadSpeed() const override { return "5/s"; }
    [[nodiscard]] std::string CurrentCapacity() const override { return "100"; }
    [[nodiscard]] std::string CurrentMoveSpeed() const override { return "2"; }
    [[nodiscard]] float LoadSpeedAfterUpgrades(std::int32_t levelsAmount) const override {
        return 0.5f * static_cast<float>(levelsAmount);
    }
    [[nodiscard]] float CapacityAfterUpgrades(std::int32_t levelsAmount) const override {
        return 1000.0f * static_cast<float>(levelsAmount);
    }
    [[nodiscard]] float MoveSpeedAfterUpgrades(std::int32_t levelsAmount) const override {
        return 0.25f * static_cast<float>(levelsAmount);
    }
    [[nodiscard]] std::int32_t WorkersCountAfterUpgrades(std::int32_t) const override { return 0; }
};

// Real stats of a floor: the level, price growth and milestones of the worker base, with a profit that
// doubles per level and one worker added per milestone passed.
class FloorStats final : public Game::ClickableStats, public Game::IUpgradableFloor {
public:
    FloorStats(Game::IGameSaveProvider* save, const Game::ClickableSettings& settings,
               const Game::UpgradeSettings& upgrades) {
        // By the time this body runs, profit and workers have their initial values, and virtual
        // calls made from Initialize reach the overrides of this class.
        Initialize(save, nullptr, nullptr, settings, upgrades);
    }

    double profit = 0;
    std::int32_t workers = 1;

    [[nodiscard]] std::string CurrentProfit() const override {
        return std::to_string(static_cast<int>(profit));
    }
    [[nodiscard]] float ProfitAfterUpgrades(std::int32_t levelsAmount) const override {
        // The gain is the difference between the doubled and the present profit: at a profit of
        // 10, two levels give 40 and so add 30.
        return static_cast<float>(profit * (std::pow(2.0, levelsAmount) - 1));
    }
    [[nodiscard]] std::string CurrentWorkersCount() const override { return std::to_string(workers); }
    [[nodiscard]] std::int32_t WorkersCountAfterUpgrades(std::int32_t levelsAmount) const override {
        std::int32_t passed = 0;
        // A milestone counts when the level after the purchase reaches it. From level 5, six
        // levels end at 11, which passes the milestone at 10 but not the one at 20, so one worker
        // is added.
        for (const auto& big : AvailableBigUpgrades())
            if (big->requiredLevel <= Level() + levelsAmount)
                ++passed;
        return passed;
    }

protected:
    [[nodiscard]] Game::Quests::QuestType GetUpgradeQuestType() const override {
        return Game::Quests::QuestType::UpgradeFloor;
    }
    // Derives the profit from the level alone: 10 at level 1, 160 at level 5. UpgradeStats
    // multiplies by the same base, so upgrading step by step gives the value this formula would.
    void InitializeStats() override { profit = 10.0 * std::pow(2.0, Level() - 1); }
    [[nodiscard]] Platform::SaveNode GetSaveData() const override { return {}; }
    void LoadSaveData(const Platform::SaveNode&) override {}
    void CheckForAndApplyVisualUpgrades() override {}
    void UpgradeStats(std::int32_t levelsAmount) override { profit *= std::pow(2.0, levelsAmount); }
    void ApplyBigUpgrade(const Game::BigUpgradeSettings&) override { ++workers; }
};

// A floor in the scene: taps do nothing here, the stats are what the shop and the button work on.
class FloorWorker final : public Game::Clickable {
public:
    // Empty until the test assigns it while building the floor. Stats returns null up to then, and
    // SetOfflineRemainder must not be called earlier because it dereferences the pointer.
    std::unique_ptr<FloorStats> stats;

    [[nodiscard]] double CoinsPerSecond() const override { return 0; }
    [[nodiscard]] FloorStats* Stats() const override { return stats.get(); }
    [[nodiscard]] Platform::DateTime LastClickTime() const override { return App().Clock().UtcNow(); }
    void Click() override {}
    void SetOfflineRemainder(double amount) override { stats->SetOfflineRemainder(amount); }
    [[nodiscard]] bool IsBoosterValid(const Game::Boosters::IBooster&) const override { return false; }

protected:
    void ApplyBooster(Game::Boosters::IBooster&) override {}
    void CancelBoosterEffect(Game::Boosters::IBooster&) override {}
};

// Opens the shop when the button of the floor is pressed; the shop pointer arrives with the
// injection, and before that a press does nothing.
class FloorUI final : public Game::ClickableUIBase {
public:
    void OpenUpgradeShop() override {
        // The way down from the general interface to the floor interface has to be a dynamic_cast.
        // For a worker that is no floor it yields null, and Appear refuses that with a logged
        // error.
        if (upgradeShop)
            upgradeShop->Appear(dynamic_cast<Game::IUpgradableFloor*>(Upgradable()));
    }
};

// Groups a stat with its two labels so that tests can read the texts directly. The pointers own
// nothing; the objects belong to the scene.
struct StatLabels {
    Game::Shop::StatUI* stat = nullptr;
    Platform::Text* current = nullptr;
    Platform::Text* delta = nullptr;
};

// Used both to configure the sound manager and to count its plays, so the two cannot drift apart.
inline constexpr const char* kUpgradeClip = "sfx/upgrade.wav";
inline constexpr float kAppearSeconds = 0.5f;

// The main scene's pieces the shop needs: a bank, the sound manager, the shop panel with both sub-panels
// and, optionally, one floor with its panel and upgrade button. Services are given through the scene's
// injector, as the composition root does.
class ShopScene : public ::testing::Test {
protected:
    // Called while the scene is built, after the shop; adds what a test needs.
    std::function<void(Platform::Scene&)> extraObjects;
    // Read once in Build, so it has an effect only when changed before StartScene.
    bool withSoundManager = true;

    void StartScene() {
        Platform::HeadlessHostOptions options;
        // A temporary folder for each test keeps data written by one run from being read by
        // another.
        options.dataFolder = folder.String();
        options.fastForward = true;
        options.frameRate = 100;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                std::string error;
                // Loaded before the scene is registered, so that translated labels such as "Level
                // up x3" have their texts when the panel first writes them.
                EXPECT_TRUE(app.GetLocalization().LoadFile(
                    Game::GameScenes::DefaultContentFolder() + "/localization.csv", &error))
                    << error;
                app.RegisterScene("Level", [this](Platform::Scene& s) { Build(s); });
            },
            "Level");
        host->Start();
        // One frame is run before the test continues, so it begins with a scene that has been
        // started and updated once.
        host->StepFrames(1);
    }

    void Build(Platform::Scene& s) {
        bank = &s.CreateObject("Bank").AddComponent<Game::Bank>();
        if (withSoundManager) {
            sounds = &s.CreateObject("Sounds").AddComponent<Game::Sounds::SoundManager>();
            // Only the upgrade sound has an entry; asking for another one, as the sound test does
            // with Tap, produces a warning.
            sounds->soundsData.push_back({Game::Sounds::SoundNames::Upgrade, kUpgradeClip, false, 0.8f});
        }

        auto& root = s.CreateObject("UpgradeShop");
        shop = &root.AddComponent<Game::Shop::UpgradeShop>();
        panel = &root.CreateChild("Panel");
        auto& animation = root.AddComponent<UI::ScaleAppearAnimation>();
        animation.alert = panel;
        animation.appearDuration = kAppearSeconds;
        // The panel starts hidden and the animation shows it. The components on the root stay
        // active, so the shop can receive calls while it is closed.
        panel->SetActive(false);
        shop->appearAnimation = &animation;

        shop->buy = &panel->CreateChild("Buy").AddComponent<Platform::Button>();
        shop->price = &Label(*panel, "Price");
        shop->title = &Label(*panel, "Title");
        shop->levelsAmountLabel = &Label(*panel, "LevelsAmount");
        shop->currentLevel = &Label(*panel, "CurrentLevel");
        shop->icon = &panel->CreateChild("Icon").AddComponent<Platform::Image>();
        rewardPanel = &panel->CreateChild("NextReward");
        shop->nextRewardPanel = rewardPanel;
        shop->nextRewardDescription = &Label(*rewardPanel, "Description");
        shop->nextRewardProgressBar =
            &rewardPanel->CreateChild("Progress").AddComponent<Platform::ProgressBar>();

        auto& floorsObject = panel->CreateChild("FloorsUpgradeShop");
        floors = &floorsObject.AddComponent<Game::Shop::FloorsUpgradeShop>();
        profit = Stat(floorsObject, "Profit");
        workers = Stat(floorsObject, "Workers");
        floors->profit = profit.stat;
        floors->workers = workers.stat;
        // Both sub-panels start hidden, and opening the shop shows the one that suits the worker.
        floorsObject.SetActive(false);
        shop->floorsUpgradeShop = floors;

        auto& collectorObject = panel->CreateChild("CollectorUpgradeShop");
        collector = &collectorObject.AddComponent<Game::Shop::CollectorUpgradeShop>();
        capacity = Stat(collectorObject, "Capacity");
        loadingSpeed = Stat(collectorObject, "LoadingSpeed");
        moveSpeed = Stat(collectorObject, "MoveSpeed");
        collector->capacity = capacity.stat;
        collector->loadingSpeed = loadingSpeed.stat;
        collector->moveSpeed = moveSpeed.stat;
        collectorObject.SetActive(false);
        shop->collectorUpgradeShop = collector;

        // Runs after the shop exists, so added objects may refer to it, and before the injector is
        // set, which then serves them as well.
        if (extraObjects)
            extraObjects(s);

        // Called with one object at a time, so each branch looks for a component and passes over
        // objects without it. The bank and shop pointers are read when it runs; both were filled
        // in above.
        s.SetInjector([this](Platform::GameObject& o) {
            if (auto* b = o.GetComponent<Game::Bank>())
                b->Construct(&save, nullptr);
            if (auto* upgradeShop = o.GetComponent<Game::Shop::UpgradeShop>())
                upgradeShop->Construct(bank);
            // The lookup by base class also finds FloorUI, which needs no branch of its own.
            if (auto* ui = o.GetComponent<Game::ClickableUIBase>())
                ui->Construct(shop);
            if (auto* handler = o.GetComponent<UI::UpgradeButtonHandler>())
                handler->Construct(bank, shop);
        });
    }

    static Platform::Text& Label(Platform::GameObject& parent, const char* name) {
        return parent.CreateChild(name).AddComponent<Platform::Text>();
    }
    // Creates a child with the stat and two labels below it and connects them, as the panel
    // expects each figure to have a current value and a gain.
    static StatLabels Stat(Platform::GameObject& parent, const char* name) {
        auto& o = parent.CreateChild(name);
        StatLabels labels;
        labels.stat = &o.AddComponent<Game::Shop::StatUI>();
        labels.current = &Label(o, "Current");
        labels.delta = &Label(o, "Delta");
        labels.stat->currentLabel = labels.current;
        labels.stat->deltaLabel = labels.delta;
        return labels;
    }

    // Counts the play calls of the upgrade clip since the host was created, so a test compares
    // totals and not differences.
    [[nodiscard]] int UpgradeSoundsPlayed() {
        return host->Backend().audio.CountCalls(Platform::AudioCallKind::Play, kUpgradeClip);
    }
    [[nodiscard]] bool BuyEnabled() const { return shop->buy->interactable; }
    [[nodiscard]] std::string PriceText() const { return shop->price->text; }

    TestSupport::TempFolder folder;
    // Declared before the host and therefore destroyed after it, because the bank in the scene
    // holds a pointer to this object. The folder above follows the same order.
    ProductionTest::MemorySave save;
    std::unique_ptr<Platform::HeadlessHost> host;
    // These pointers are null until Build runs and refer to objects owned by the scene, so they
    // are not to be used once the host is gone. The sounds pointer stays null when a test leaves
    // the manager out.
    Game::Bank* bank = nullptr;
    Game::Sounds::SoundManager* sounds = nullptr;
    Game::Shop::UpgradeShop* shop = nullptr;
    Platform::GameObject* panel = nullptr;
    Platform::GameObject* rewardPanel = nullptr;
    Game::Shop::FloorsUpgradeShop* floors = nullptr;
    Game::Shop::CollectorUpgradeShop* collector = nullptr;
    StatLabels profit, workers, capacity, loadingSpeed, moveSpeed;
};

}  // namespace ShopTest
