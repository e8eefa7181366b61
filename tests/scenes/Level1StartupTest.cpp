/*
 * Starts the complete game headlessly and checks what it does with its content and its saves. The
 * parameterised test copies the content folder, damages one file by replacing a piece of its text,
 * starts the game on the copy and expects a single matching fault in the log, no level and no save
 * file. The other test hands the game a save store kept in memory, buys a floor, restarts and
 * expects the purchase and the balance back while the data folder stays without a save file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Level1TestHost.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "shell/Bank.h"
#include "shell/LocalGameSave.h"
#include "simulation/MemorySaveStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content whose files a test may break.
class ContentCopy {
public:
    // Copies just the regular files that lie directly in the content folder. The member folder
    // already exists when this body runs, so it can receive them.
    ContentCopy() {
        for (const auto& entry : fs::directory_iterator(Game::GameScenes::DefaultContentFolder()))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), folder.Path() / entry.path().filename());
    }
    [[nodiscard]] std::string Read(const std::string& file) const {
        std::ifstream in(folder.Path() / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(folder.Path() / file, std::ios::trunc) << text;
    }
    // Changes the first occurrence of the text and leaves later ones alone, so a search text must
    // be specific enough to hit the intended entry first. If it isn't found, the assertion records
    // a failure and leaves this function without writing, but the calling test carries on.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    [[nodiscard]] std::string Folder() const { return folder.String(); }

private:
    TestSupport::TempFolder folder;
};

struct BrokenFile {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // What the logged fault says: the file, the entry and the problem.
    const char* fault;
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenContentAtStart : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenContentAtStart, IsLoggedWithFileEntryAndProblemAndTheMainSceneNeverStarts) {
    const BrokenFile& broken = GetParam();
    ContentCopy content;
    content.Replace(broken.file, broken.from, broken.to);
    // The capture comes before the host, so that faults logged while the content is being
    // registered are counted too.
    Platform::LogCapture log;
    SceneTest::Level1Host game(content.Folder());
    // Goes to the inner host because the wrapper's own Start would go on to look up the level's
    // objects, and here no level loads.
    game.host->Start();
    // Five seconds is longer than the 3.2 the start scene needs, so a game that had started by
    // mistake would be in the level by now.
    game.Advance(5);
    EXPECT_FALSE(game.registered);
    EXPECT_FALSE(game.InLevel());
    // The expected fault is a part of the message, which lets a row give just the file name, as
    // the one for bank.json does. The count must be exactly one, so damage that sets off a second
    // matching message fails as well.
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, std::string("Content fault: ") + broken.fault),
              1)
        << ::testing::PrintToString(log.Texts(Platform::LogLevel::Error));
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "The game cannot start"), 1);
    // Nothing of the game ran, so nothing was saved.
    EXPECT_FALSE(fs::exists(fs::path(game.folder.Path()) / Game::LocalGameSave::kFileName));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContentAtStart,
    ::testing::Values(BrokenFile{"FloorPriceAsText", "floors.json", "\"sellingPrice\": 10000,",
                                 "\"sellingPrice\": \"much\",",
                                 "floors.json: floor_02: \"sellingPrice\" must be a number"},
                      BrokenFile{"ElevatorWithoutCapacity", "elevator.json", "\"baseCapacity\": 200,", "",
                                 "elevator.json: elevator: \"baseCapacity\" is missing"},
                      BrokenFile{"BankNotJson", "bank.json", "{", "[", "bank.json"},
                      BrokenFile{"UnknownRewardOfAMilestone", "floors.json", "\"reward\": \"reward_gems_5\"",
                                 "\"reward\": \"reward_gems_6\"", "floors.json: floor_01.bigUpgrades[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level1Startup, AStoreFromOutsideTakesThePlaceOfTheSaveFileAcrossRestarts) {
    // The folder and the store are declared before the host and so are destroyed after it. The
    // store also keeps its records while the host restarts.
    TestSupport::TempFolder data;
    Game::Simulation::MemorySaveStore store;
    Platform::HeadlessHostOptions options;
    options.dataFolder = data.String();
    options.fastForward = true;
    Platform::HeadlessHost host(
        options,
        [&store](Platform::Application& app) {
            Game::GameScenes::Options game;
            game.saveStore = &store;
            EXPECT_TRUE(Game::GameScenes::Register(app, game));
        },
        Game::kStartSceneName);
    // Gets past the start scene and the layout wait, then looks the objects up again, since
    // pointers from before a restart belong to the previous run.
    const auto reach = [&host] {
        host.Advance(3.2);
        host.StepFrames(Game::LayoutInitilizeWaiter::kFramesToWait + 1);
        return Game::Level1Objects::Find(host.App());
    };
    host.Start();
    Game::Level1Objects level = reach();
    ASSERT_TRUE(level.IsComplete());
    ASSERT_TRUE(level.buyPanel->buyButton->Press());
    // Read after the purchase, so the comparison following the restart proves that the reduced
    // balance was stored and not the starting one.
    const double coins = level.bank->Coins();
    EXPECT_TRUE(store.Has(level.floors[0]->settings->ID()));

    host.Restart(Platform::TimeSpan::FromHours(1));
    level = reach();
    ASSERT_TRUE(level.IsComplete());
    EXPECT_TRUE(level.floors[0]->IsActive());
    EXPECT_DOUBLE_EQ(level.bank->Coins(), coins);
    // Quitting first means that a save file written on the way out would be noticed too.
    host.Quit();
    EXPECT_FALSE(fs::exists(data.Path() / Game::LocalGameSave::kFileName));
}

}  // namespace
