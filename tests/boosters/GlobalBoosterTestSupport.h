/*
 * Builds a small headless game in which global boosters can be granted, saved and resumed, for
 * tests that derive from the host fixture. The fixture's Build assembles the scene at every start
 * from its current members and installs an injector that passes the save, factory and bank to the
 * components. A granted booster then shows its effect in the bank's profit boost or in the
 * multiplier of the test workers, which also write to a shared journal. Start must be called by
 * the derived fixture or test, and changes to content or hiddenFloor count from the next Restart.
 */
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterFactory.h"
#include "boosters/BoosterSettings.h"
#include "boosters/BoostersInventory.h"
#include "boosters/BoostersInventoryGUI.h"
#include "boosters/ClickableBoosterApplicator.h"
#include "boosters/GlobalActiveBoostersHandler.h"
#include "boosters/GlobalBoosterApplicator.h"
#include "boosters/IBooster.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "production/Clickable.h"
#include "shell/Bank.h"
#include "shell/LocalGameSave.h"
#include "support/TempFolder.h"

namespace Platform {
// Placed in the namespace of DateTime because googletest finds PrintTo by argument-dependent
// lookup; failures then show a readable time.
inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToIsoString();
}
}  // namespace Platform

namespace GlobalBoosterTest {

using Game::Boosters::BoosterSettings;
using Game::Boosters::BoosterType;
using Game::Boosters::GlobalActiveBoostersHandler;
using Game::Boosters::IBooster;
using Platform::DateTime;
using Platform::TimeSpan;

// All moments share one fixed day, so tests do not depend on the real date.
inline DateTime At(int hour, int minute, int second = 0) {
    return DateTime::FromCivil(2026, 3, 14, hour, minute, second);
}

// Returned as a shared pointer because the handler, the inventory and rewards all refer to the
// same settings object, and tests compare it by identity.
inline std::shared_ptr<BoosterSettings> Settings(std::string id, BoosterType type, float value,
                                                 float duration) {
    auto s = std::make_shared<BoosterSettings>();
    s->id = std::move(id);
    s->data.BoosterType = type;
    s->data.Value = value;
    s->data.DurationSeconds = duration;
    // Built from s->id, since the id parameter has been moved from by now. "Profit" gives "Profit
    // boost" and "icon_Profit".
    s->data.description = s->id + " boost";
    s->icon = "icon_" + s->id;
    return s;
}

// A worker that accepts the given kinds and multiplies one figure by the value of each booster it holds;
// every effect it takes or gives back is journaled with its name.
class TestWorker final : public Game::Clickable {
public:
    std::set<BoosterType> accepted;
    // May stay null, in which case effects change the multiplier but are not journaled.
    std::vector<std::string>* journal = nullptr;
    // Product of the values of the boosters held now. It starts at 1 and returns to 1 when every
    // effect taken has been given back exactly once.
    float multiplier = 1;

    [[nodiscard]] double CoinsPerSecond() const override { return 0; }
    [[nodiscard]] Game::ClickableStats* Stats() const override { return nullptr; }
    [[nodiscard]] DateTime LastClickTime() const override { return App().Clock().UtcNow(); }
    void Click() override {}
    void SetOfflineRemainder(double) override {}
    // Decides by kind alone, so a booster of a kind outside accepted must leave both multiplier
    // and journal untouched.
    [[nodiscard]] bool IsBoosterValid(const IBooster& booster) const override {
        return accepted.contains(booster.Data().BoosterType);
    }

protected:
    // Boosters can overlap and end in any order: 1.5 and 3 together give 4.5, and dividing by 3
    // leaves 1.5. Values must not be zero, or the division in CancelBoosterEffect could not undo
    // the product.
    void ApplyBooster(IBooster& booster) override {
        multiplier *= booster.Data().Value;
        Note("+", booster);
    }
    void CancelBoosterEffect(IBooster& booster) override {
        multiplier /= booster.Data().Value;
        Note("-", booster);
    }

private:
    // Only the first four characters of the id are written, enough to recognise a booster in a
    // failure message. An entry looks like "Floor1 +3fa8 x1.5".
    void Note(const char* sign, const IBooster& booster) {
        if (journal)
            journal->push_back(fmt::format("{} {}{} x{}", gameObject().name(), sign,
                                           booster.ID().substr(0, 4), booster.Data().Value));
    }
};

// BoosterType::Profit is in neither this set nor the elevator's, so a profit booster can act on
// the bank only.
inline const std::set<BoosterType> kFloorKinds{
    BoosterType::UpgradeSale, BoosterType::CustomersProfitUpdateTime, BoosterType::CustomersProfit};
// Holds the general speed and capacity kinds next to the elevator's own ones; with the floors it
// shares UpgradeSale alone.
inline const std::set<BoosterType> kElevatorKinds{
    BoosterType::UpgradeSale,     BoosterType::LoadingSpeed,         BoosterType::MoveSpeed,
    BoosterType::Capacity,        BoosterType::ElevatorLoadingSpeed, BoosterType::ElevatorMoveSpeed,
    BoosterType::ElevatorCapacity};

// A headless game whose main scene holds a bank, two floors, an optional third floor (inactive while
// `hiddenFloor` is set), the elevator, the global boosters handler with its applicator, and the inventory
// with its panel; the services are given as the composition root gives them.
class GlobalBoosterHostTest : public testing::Test {
protected:
    // Nothing is built yet: the callbacks run when the host starts the application. They capture
    // this and read the members at that time, which is how a test can alter the content between
    // runs.
    GlobalBoosterHostTest() {
        content = {profit, customers, elevatorSpeed};
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.startUtc = At(10, 0);
        options.frameRate = 50;
        options.fastForward = true;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.SetProjectInstaller(
                    [](Platform::Scene& s) { s.CreateObject("Save").AddComponent<Game::LocalGameSave>(); });
                app.RegisterScene("Level1", [this](Platform::Scene& s) { Build(s); });
            },
            "Level1");
    }

    // Runs for every start of the scene. The save comes from the project installer and must
    // already exist, since the factory and the injector both take it.
    void Build(Platform::Scene& s) {
        auto* save = Platform::FindObjectOfType<Game::LocalGameSave>();
        // The scene's context owns the factory, so the reference captured by the injector remains
        // good after this function returns.
        auto& factory = s.GetContext().BindOwned<Game::Boosters::BoosterFactory>(
            std::make_unique<Game::Boosters::BoosterFactory>(save));

        s.CreateObject("Bank").AddComponent<Game::Bank>();
        AddWorker(s, "Floor1", kFloorKinds);
        AddWorker(s, "Floor2", kFloorKinds);
        // The third floor always exists; hiddenFloor merely makes it inactive, so a test can
        // switch it on later in the same run.
        AddWorker(s, "Floor3", kFloorKinds).gameObject().SetActive(!hiddenFloor);
        AddWorker(s, "Elevator", kElevatorKinds);

        auto& boosters = s.CreateObject("GlobalBoosters");
        boosters.AddComponent<Game::Boosters::GlobalBoosterApplicator>();
        boosters.AddComponent<GlobalActiveBoostersHandler>().boosterSettings = content;

        auto& inventoryObject = s.CreateObject("BoostersInventory");
        auto& inventory = inventoryObject.AddComponent<Game::Boosters::BoostersInventory>();
        inventory.boosterSettings = content;
        inventory.activeBoostersHandler = boosters.GetComponent<GlobalActiveBoostersHandler>();
        // Subscribed while the scene is being built, early enough to count the change that the
        // inventory raises when it starts.
        inventory.OnChanged.Add([this](Game::Boosters::BoostersInventory&) { ++inventoryChanges; });
        inventoryObject.CreateChild("Panel").AddComponent<Game::Boosters::BoostersInventoryGUI>().inventory =
            &inventory;

        // Invoked with one object at a time and constructs whichever of the four components that
        // object carries. GlobalBoosters carries both the applicator and the handler, so these are
        // independent checks and not a chain of else branches.
        s.SetInjector([save, &factory](Platform::GameObject& o) {
            // Inactive objects are included in the search, so the bank is found whatever its state
            // is at this moment.
            auto* bank = Platform::FindObjectOfType<Game::Bank>(true);
            if (auto* b = o.GetComponent<Game::Bank>())
                b->Construct(save, nullptr);
            if (auto* a = o.GetComponent<Game::Boosters::GlobalBoosterApplicator>())
                a->Construct(bank);
            if (auto* h = o.GetComponent<GlobalActiveBoostersHandler>())
                h->Construct(save, &factory);
            if (auto* i = o.GetComponent<Game::Boosters::BoostersInventory>())
                i->Construct(save);
        });
    }

    TestWorker& AddWorker(Platform::Scene& s, const char* name, const std::set<BoosterType>& kinds) {
        auto& worker = s.CreateObject(name).AddComponent<TestWorker>();
        worker.accepted = kinds;
        worker.journal = &journal;
        return worker;
    }

    // One frame is stepped so that a test begins with a scene that has already been through its
    // first update.
    void Start() {
        host->Start();
        host->StepFrames(1);
    }
    // Replaces the running scene, so references to components from before the call must not be
    // used afterwards. The extra frame matters for exact times: at 50 frames a second it moves the
    // clock by 20 ms.
    void Restart(TimeSpan closedFor) {
        host->Restart(closedFor);
        host->StepFrames(1);
    }
    void Advance(double seconds) { host->Advance(seconds); }

    GlobalActiveBoostersHandler& Handler() {
        return *Platform::FindObjectOfType<GlobalActiveBoostersHandler>();
    }
    Game::Bank& TheBank() { return *Platform::FindObjectOfType<Game::Bank>(); }
    Game::LocalGameSave& Save() { return *Platform::FindObjectOfType<Game::LocalGameSave>(); }
    Game::Boosters::BoostersInventory& Inventory() {
        return *Platform::FindObjectOfType<Game::Boosters::BoostersInventory>();
    }
    // Looks at inactive workers as well, so Floor3 can be found while it is hidden. An unknown
    // name throws and fails the test at once.
    TestWorker& Worker(const std::string& name) {
        for (auto* w : Platform::FindObjectsOfType<TestWorker>(true))
            if (w->gameObject().name() == name)
                return *w;
        throw std::runtime_error("no worker " + name);
    }
    DateTime Now() { return host->Clock().UtcNow(); }

    // Returns an empty optional when nothing is stored under the id, which lets tests check that
    // an ended grant has removed its record.
    std::optional<Game::Boosters::Booster::SaveData> Record(const std::string& id) {
        Game::Boosters::Booster::SaveData data;
        if (!Save().TryLoadState(id, data))
            return std::nullopt;
        return data;
    }
    // The map as the store holds it now.
    GlobalActiveBoostersHandler::SaveData StoredMap() {
        GlobalActiveBoostersHandler::SaveData map;
        Save().TryLoadState(GlobalActiveBoostersHandler::kSaveId, map);
        return map;
    }

    TestSupport::TempFolder folder;
    // The bank adds the value to its base of 1, so 0.5 gives a boost of 1.5. Workers multiply by
    // the value instead, which is why the other two kinds are above 1.
    std::shared_ptr<BoosterSettings> profit = Settings("Profit", BoosterType::Profit, 0.5f, 60);
    std::shared_ptr<BoosterSettings> customers =
        Settings("Customers", BoosterType::CustomersProfit, 1.5f, 60);
    std::shared_ptr<BoosterSettings> elevatorSpeed = Settings("Speed", BoosterType::ElevatorMoveSpeed, 2, 30);
    // The booster kinds of the game's content.
    std::vector<std::shared_ptr<BoosterSettings>> content;
    bool hiddenFloor = false;
    std::vector<std::string> journal;
    int inventoryChanges = 0;
    // Last member, so it is destroyed first, while the folder, journal and counters used by the
    // scene still exist.
    std::unique_ptr<Platform::HeadlessHost> host;
};

}  // namespace GlobalBoosterTest
