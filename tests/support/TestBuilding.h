#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/time/DateTime.h"
#include "production/ElevatorSettings.h"
#include "production/ElevatorStats.h"
#include "production/FloorSettings.h"
#include "production/FloorStats.h"
#include "progression/QuestChangeData.h"
#include "services/EventLogger.h"
#include "shell/IGameSaveProvider.h"
#include "shell/SaveValue.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Game {
class Bank;
class BankCollector;
class Collector;
class Elevator;
class ElevatorUI;
class Floor;
class FloorBuyPanel;
class FloorUI;
class FloorsController;
class CustomersController;
class LocalGameSave;
namespace Quests {
class QuestManager;
}
}  // namespace Game

namespace TestSupport {

// A save store in memory that outlives the runs of a host, so restarts find what the last run stored.
class MemorySaveStore final : public Game::IGameSaveProvider {
public:
    void AddToAutosave(Game::ISaveable&) override {}
    void RemoveFromAutosave(Game::ISaveable&) override {}
    void RemoveSaveData(const std::string& id) override { values.erase(id); }

    [[nodiscard]] bool Has(const std::string& id) const { return values.contains(id); }
    // Writes so far (each stands for a whole-file write of the real store).
    int writes = 0;

protected:
    void StoreValue(const std::string& id, Game::SaveValue data) override;
    bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                   std::shared_ptr<void>& object) override;

private:
    std::map<std::string, Game::SaveValue> values;
};

// An analytics logger that notes the events instead of sending them.
class RecordingEventLogger final : public Game::Analytics::EventLogger {
public:
    std::vector<Game::Analytics::Sender> bigUpgrades;
    std::vector<std::int32_t> boughtFloors;

    void BigUpgradeReached(Game::Analytics::Sender sender) override { bigUpgrades.push_back(sender); }
    void BoughtFloor(std::int32_t floor) override { boughtFloors.push_back(floor); }
    void Clear() {
        bigUpgrades.clear();
        boughtFloors.clear();
    }
};

// What the test building is made of. Everything is plain data the test may change before the building
// starts; the settings objects are shared with the floors and the elevator of every run.
struct TestBuildingConfig {
    // The floors in the order they are sold; floor i stands floorSpacing x i below the first one.
    std::vector<std::shared_ptr<Game::FloorSettings>> floors;
    std::shared_ptr<Game::ElevatorSettings> elevator;
    float floorStartCoins = 0;
    // Coins of a new game.
    double bankBaseCoins = 1000;
    // The carrier rests at the world origin; the first floor's collection point is this far below it.
    float firstFloorDepth = 2;
    float floorSpacing = 2;
    // Customer templates per floor (0: floors without customers) and their walking speed.
    int customerTemplates = 2;
    float customerSpeed = 20;
    bool withBuyPanel = true;
    bool withElevator = true;
    bool withBankCollector = true;
    // The real save file in the host's data folder (which must then be set) instead of a store in memory.
    bool fileSave = false;
    bool loadLocalization = true;
};

// A small "Level1" built in code: the floors, the elevator with its carrier and bank collector, the bank,
// the quest manager, the floors controller and the buy panel, wired the way the game's composition root
// wires them. Each floor has customers with a doctor, a panel with its balance and a tap button.
//
//     TestSupport::TestBuilding building(TestSupport::TestBuilding::DefaultConfig(3));
//     building.Start();
//     building.OpenLayoutGates();
//     building.BuyPanelButton().Press();     // buys floor 0
//     building.TapFloor(0);
//     building.Advance(2);
//
// Pointers to scene objects belong to the current run; a restart makes new ones.
class TestBuilding {
public:
    // Floors "floor-1".. with prices 50, 500, 5000..., 2-second cycles of one customer pair and profits
    // 10, 20, 30...; an elevator of speed 4 (ceiling 40), capacity 100 and loading speed 50.
    static TestBuildingConfig DefaultConfig(int floorCount = 3);
    static std::shared_ptr<Game::FloorSettings> MakeFloorSettings(const std::string& id, double sellingPrice,
                                                                  float profitUpdateTime, double baseProfit,
                                                                  std::int32_t customers = 2,
                                                                  float cycles = 1);
    static std::shared_ptr<Game::ElevatorSettings> MakeElevatorSettings(float moveSpeed, double capacity,
                                                                        double loadingSpeed);

    explicit TestBuilding(TestBuildingConfig config, Platform::HeadlessHostOptions options = {});
    ~TestBuilding();
    TestBuilding(const TestBuilding&) = delete;
    TestBuilding& operator=(const TestBuilding&) = delete;

    // Starts the first run; the scene is built and awake, nothing has started yet.
    void Start();
    // Steps until every layout gate made with the scene is open (its objects have started by then).
    void OpenLayoutGates();
    void StepFrames(std::int64_t frames);
    // By frames, or by jumps when the host fast-forwards.
    void Advance(double seconds);
    // Ends the run as quitting does, moves the clock on and starts a new run on the same save.
    void Restart(Platform::TimeSpan closedFor = Platform::TimeSpan::Zero());

    // Stores a worker's record (level and balance) in the memory store, for the next run to load.
    void SeedWorker(const std::string& id, std::int32_t level, double balance = 0);

    // Presses the floor's tap button; false when the button could not be pressed.
    bool TapFloor(std::size_t index);
    bool TapElevator();

    [[nodiscard]] Platform::HeadlessHost& Host() { return *host; }
    [[nodiscard]] Platform::Application& App() { return host->App(); }
    [[nodiscard]] TestBuildingConfig& Config() { return config; }
    [[nodiscard]] Game::IGameSaveProvider& Save();
    [[nodiscard]] MemorySaveStore& MemorySave() { return memorySave; }
    [[nodiscard]] RecordingEventLogger& Analytics() { return eventLogger; }
    // Quest progress of every run so far, in order.
    [[nodiscard]] std::vector<Game::Quests::QuestChangeData>& QuestReports() { return questReports; }
    // Quest progress of one kind.
    [[nodiscard]] std::vector<double> QuestAmounts(Game::Quests::QuestType type) const;

    // The objects of the current run.
    [[nodiscard]] Game::Floor& FloorAt(std::size_t index) const { return *run.floors.at(index); }
    [[nodiscard]] std::size_t FloorCount() const { return run.floors.size(); }
    [[nodiscard]] Game::FloorStats& FloorStatsAt(std::size_t index) const;
    [[nodiscard]] Game::FloorUI& FloorPanel(std::size_t index) const { return *run.floorPanels.at(index); }
    [[nodiscard]] Platform::Text& FloorPanelLabel(std::size_t index) const {
        return *run.floorLabels.at(index);
    }
    [[nodiscard]] Game::CustomersController& Customers(std::size_t index) const {
        return *run.customers.at(index);
    }
    [[nodiscard]] Game::Elevator& GetElevator() const { return *run.elevator; }
    [[nodiscard]] Game::ElevatorStats& ElevatorStatsOf() const;
    [[nodiscard]] Game::Collector& Carrier() const { return *run.carrier; }
    [[nodiscard]] Game::ElevatorUI& ElevatorPanel() const { return *run.elevatorPanel; }
    [[nodiscard]] Game::BankCollector& GetBankCollector() const { return *run.bankCollector; }
    [[nodiscard]] Game::Bank& GetBank() const { return *run.bank; }
    [[nodiscard]] Game::Quests::QuestManager& Quests() const { return *run.questManager; }
    [[nodiscard]] Game::FloorsController& Controller() const { return *run.controller; }
    [[nodiscard]] Game::FloorBuyPanel& BuyPanel() const { return *run.buyPanel; }
    [[nodiscard]] Platform::Button& BuyPanelButton() const { return *run.buyButton; }
    [[nodiscard]] Platform::Text& BuyPanelPrice() const { return *run.priceLabel; }
    [[nodiscard]] Platform::Text& BuyPanelTitle() const { return *run.titleLabel; }

    // World y of floor i's collection point.
    [[nodiscard]] float FloorDepth(std::size_t index) const;

private:
    struct Run {
        Game::Bank* bank = nullptr;
        Game::Quests::QuestManager* questManager = nullptr;
        Game::FloorsController* controller = nullptr;
        std::vector<Game::Floor*> floors;
        std::vector<Game::FloorUI*> floorPanels;
        std::vector<Platform::Text*> floorLabels;
        std::vector<Platform::Button*> floorButtons;
        std::vector<Game::CustomersController*> customers;
        Game::Elevator* elevator = nullptr;
        Game::Collector* carrier = nullptr;
        Game::ElevatorUI* elevatorPanel = nullptr;
        Platform::Button* elevatorButton = nullptr;
        Game::BankCollector* bankCollector = nullptr;
        Game::FloorBuyPanel* buyPanel = nullptr;
        Platform::Button* buyButton = nullptr;
        Platform::Text* priceLabel = nullptr;
        Platform::Text* titleLabel = nullptr;
        Game::IGameSaveProvider* save = nullptr;
        std::unique_ptr<Game::FloorStats::Factory> floorStatsFactory;
        std::unique_ptr<Game::ElevatorStats::Factory> elevatorStatsFactory;
    };

    void Setup(Platform::Application& app);
    void BuildLevel(Platform::Scene& scene);
    void BuildFloor(Platform::Scene& scene, Platform::GameObject& building, std::size_t index);
    void BuildElevator(Platform::Scene& scene);
    void BuildBuyPanel(Platform::Scene& scene);
    void Inject(Platform::GameObject& object);

    TestBuildingConfig config;
    MemorySaveStore memorySave;
    RecordingEventLogger eventLogger;
    std::vector<Game::Quests::QuestChangeData> questReports;
    Run run;
    std::unique_ptr<Platform::HeadlessHost> host;
};

}  // namespace TestSupport
