/*
 * Checks which analytics events the logger sends, under which names and with which parameters. The
 * fixture starts a headless host whose project installer creates a recording version of the remote
 * services. Logger calls reach it through the shared services instance, and the tests compare its
 * list of sent events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "services/EventLogger.h"
#include "services/RemoteServicesManager.h"
#include "support/TempFolder.h"

namespace {

using Parameters = std::vector<Game::Services::RemoteServicesManager::EventParameter>;

// The remote services front with the analytics service replaced by a list of what was sent.
class RecordingServices final : public Game::Services::RemoteServicesManager {
public:
    std::vector<std::pair<std::string, Parameters>> sent;
    // Sets the flag by hand. Until it is set, events are dropped before they reach SendEvent.
    void MarkInitialized() { isInitialized = true; }

protected:
    void SendEvent(const std::string& name, const Parameters& parameters) override {
        sent.emplace_back(name, parameters);
    }
};

class EventLoggerTest : public testing::Test {
protected:
    EventLoggerTest() {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [](Platform::Application& app) {
                app.SetProjectInstaller([](Platform::Scene& s) {
                    s.CreateObject("RemoteServices").AddComponent<RecordingServices>();
                });
                app.RegisterScene("Level", [](Platform::Scene&) {});
            },
            "Level");
        host->Start();
        // The cast gives null if there is no instance or it has another type. Each test asserts on
        // this first, because gtest's fatal assertions cannot be used in a constructor.
        services = dynamic_cast<RecordingServices*>(Game::Services::RemoteServicesManager::Instance());
    }

    // Declared before the host, so the data folder is removed after the host has been destroyed.
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::HeadlessHost> host;
    RecordingServices* services = nullptr;
};

}  // namespace

TEST_F(EventLoggerTest, TheThreeEventsCarryTheirNamesAndParameters) {
    ASSERT_NE(services, nullptr);
    services->MarkInitialized();
    std::int32_t playerLevel = 12;
    // The logger keeps the function, not its result. The level is read anew for each event, so the
    // first one carries 12 and the last one 13.
    Game::Analytics::EventLogger logger([&] { return playerLevel; });

    logger.BigUpgradeReached(Game::Analytics::Sender::Floor);
    logger.BoughtFloor(3);
    logger.TutorialStageCompleted("HireManager");
    playerLevel = 13;
    logger.BigUpgradeReached(Game::Analytics::Sender::Elevator);

    const std::vector<std::pair<std::string, Parameters>> expected{
        {"BigUpgradeReached_Floor", {{"sender", std::string("Floor")}, {"level", std::int64_t{12}}}},
        {"BoughtFloor", {{"level_floor", std::int64_t{3}}}},
        {"Tutorial", {{"stage", std::string("HireManager")}}},
        {"BigUpgradeReached_Elevator", {{"sender", std::string("Elevator")}, {"level", std::int64_t{13}}}},
    };
    // Order counts, both for the events and for the parameters within each.
    EXPECT_EQ(services->sent, expected);
}

TEST_F(EventLoggerTest, NothingIsSentWhileAnalyticsAreOffAndTheLevelIsZeroWithoutASource) {
    ASSERT_NE(services, nullptr);
    Game::Analytics::EventLogger logger;
    logger.BigUpgradeReached(Game::Analytics::Sender::Shop);
    EXPECT_TRUE(services->sent.empty()) << "the services never initialized";

    services->MarkInitialized();
    logger.BigUpgradeReached(Game::Analytics::Sender::Shop);
    // Just the second call arrives, so the earlier event was discarded rather than queued until
    // initialization.
    ASSERT_EQ(services->sent.size(), 1u);
    EXPECT_EQ(services->sent[0].first, "BigUpgradeReached_Shop");
    // Index 1 is the level, after the sender. It is sent as 0 when the logger was given no source
    // for it.
    EXPECT_EQ(services->sent[0].second[1],
              (Game::Services::RemoteServicesManager::EventParameter{"level", std::int64_t{0}}));
}
