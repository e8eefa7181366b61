/*
 * Runs the save component inside a headless application and checks when it writes: on a save,
 * every fifteen seconds, on loss of focus, when it is destroyed and at the end of the run. The
 * component is created by the project installer, while the scene may add an object that edits the
 * save as it ends. Tests change a shared record without saving it again, so the new value can
 * reach the file only through the write under test. A static counter in that record tells how many
 * writes took place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "shell/LocalGameSave.h"
#include "shell/SaveTestSupport.h"
#include "support/TempFolder.h"

using Game::LocalGameSave;
using namespace SaveTest;
namespace fs = std::filesystem;

namespace {

// A record that counts how often it is serialised, i.e. how many writes included it.
struct Probe {
    static constexpr const char* TypeName = "Test.Probe";
    // Static, so it counts across all probes and outlives a test; the fixture sets it back to
    // zero. With one probe in the save, its increase equals the number of writes.
    static inline int writes = 0;
    std::int32_t value = 0;
    void Write(Platform::RecordWriter& w) const {
        ++writes;
        w.Write("value", value);
    }
    void Read(const Platform::RecordReader& r) { r.Read("value", value); }
};

// A scene object that changes the save while the application ends, as owners may do.
class EndOfRunEditor final : public Platform::Component {
public:
    void OnDestroy() override {
        auto* save = App().FindObjectOfType<LocalGameSave>();
        save->RemoveSaveData("Temporary");
        std::shared_ptr<Probe> probe;
        // Changes the shared object without saving it, so 99 reaches the file only if the final
        // write comes after the scene's objects have ended.
        if (save->TryLoadState("Probe", probe))
            probe->value = 99;
    }
};

// Saves its own capture count, so the number in the file tells which autosave wrote it last.
class Ticker final : public Game::ISaveable {
public:
    std::string Id() const override { return "Ticks"; }
    Game::SaveValue CaptureState() override { return Game::SaveValue::Copy(++captures); }
    std::int32_t captures = 0;
};

class LocalGameSaveTest : public testing::Test {
protected:
    LocalGameSaveTest() {
        Platform::HeadlessHostOptions options;
        options.dataFolder = dataFolder;
        options.fastForward = true;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.SetProjectInstaller(
                    [](Platform::Scene& s) { s.CreateObject("Save").AddComponent<LocalGameSave>(); });
                app.RegisterScene("Level", [this](Platform::Scene& s) {
                    // Read when the scene is built, so a test has to set the flag while the host
                    // is stopped and then start it.
                    if (withEditor)
                        s.CreateObject("Editor").AddComponent<EndOfRunEditor>();
                });
            },
            "Level");
        host->Start();
        Probe::writes = 0;
    }

    // Looks the component up on each call because a restart replaces it. It must exist: call this
    // only during a run and not after the component was destroyed.
    LocalGameSave& Save() { return *host->App().FindObjectOfType<LocalGameSave>(); }
    // Reads the disk afresh each time, so it shows what was written and not what the component
    // holds in memory.
    std::optional<Platform::SaveNode> File() const { return ReadSaveFile(dataFolder + "/save.data"); }

    TestSupport::TempFolder folder;
    std::string dataFolder = folder.String() + "/not/yet/there";
    bool withEditor = false;
    // Declared last and so destroyed first: its callbacks use this fixture, and the end of the run
    // still writes to the folder.
    std::unique_ptr<Platform::HeadlessHost> host;
};

}  // namespace

TEST_F(LocalGameSaveTest, TheFileLivesInThePersistentDataFolderAndSurvivesARestart) {
    EXPECT_EQ(Save().SavePath(), dataFolder + "/save.data");
    double gems = 0;
    EXPECT_FALSE(Save().TryLoadState("Gems", gems));
    // Asking for a record creates nothing on disk; the first save makes the missing folders.
    EXPECT_FALSE(fs::exists(dataFolder));

    Save().SaveState("Gems", 12.5);
    ASSERT_TRUE(File());

    host->Restart(Platform::TimeSpan::FromHours(1));
    ASSERT_TRUE(Save().TryLoadState("Gems", gems));
    EXPECT_EQ(gems, 12.5);
}

TEST_F(LocalGameSaveTest, TheEndOfTheRunWritesOnceAfterWhatScenesChangedWhileEnding) {
    // The fixture has already started a run without the editor, so the host is stopped and started
    // again with the flag set.
    host->Quit();
    withEditor = true;
    host->Start();
    Save().SaveState("Temporary", 1.0);
    Save().SaveState("Probe", std::make_shared<Probe>());
    Save().RemoveSaveData("Gone");
    ASSERT_TRUE(File()->Find("Temporary"));
    // Taken after the saves, since each of them already wrote the probe.
    const int writesBefore = Probe::writes;

    host->Quit();
    EXPECT_EQ(Probe::writes, writesBefore + 1) << "exactly one write at the end of the run";
    const auto file = File();
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Find("Temporary")) << "removed while the scene ended";
    EXPECT_EQ(file->Find("Probe")->Find("value")->AsInt32(), 99);
}

TEST_F(LocalGameSaveTest, RemovalFollowedByTheEndOfTheApplicationLeavesTheIdOut) {
    Save().SaveState("a", 1);
    Save().SaveState("b", 2);
    Save().RemoveSaveData("a");
    host->Quit();
    EXPECT_FALSE(File()->Find("a"));
    EXPECT_TRUE(File()->Find("b"));
}

TEST_F(LocalGameSaveTest, AutosaveCapturesRegisteredEntitiesEveryFifteenSeconds) {
    Ticker ticker;
    Save().AddToAutosave(ticker);
    EXPECT_TRUE(Save().AutosaveEnabled());
    // With a period of 15 seconds nothing is due at 14.9; 15.1 gives the first capture, and 30
    // more seconds reach 45.1, past the ticks at 30 and 45, for three in all.
    host->Advance(14.9);
    EXPECT_EQ(ticker.captures, 0);
    EXPECT_FALSE(File());
    host->Advance(0.2);
    EXPECT_EQ(ticker.captures, 1);
    ASSERT_TRUE(File());
    EXPECT_EQ(File()->Find("Ticks")->AsInt32(), 1);
    host->Advance(30);
    EXPECT_EQ(ticker.captures, 3);
    EXPECT_EQ(File()->Find("Ticks")->AsInt32(), 3);

    Save().SetAutosaveEnabled(false);
    EXPECT_FALSE(Save().AutosaveEnabled());
    host->Advance(60);
    EXPECT_EQ(ticker.captures, 3);
    Save().SetAutosaveEnabled(true);
    host->Advance(15.1);
    // One capture, not five: the periods that passed while autosave was off are not made up for.
    EXPECT_EQ(ticker.captures, 4);
    // The ticker ends with this test body while the host lives on, so it has to be unregistered
    // first.
    Save().RemoveFromAutosave(ticker);
}

TEST_F(LocalGameSaveTest, AnAutosaveWithoutEntitiesRewritesTheFile) {
    auto probe = std::make_shared<Probe>();
    Save().SaveState("Probe", probe);
    // The file holds 0 from the save above; with nothing registered, the periodic write alone must
    // bring the 5 to disk.
    probe->value = 5;
    host->Advance(15.1);
    EXPECT_EQ(File()->Find("Probe")->Find("value")->AsInt32(), 5);
}

TEST_F(LocalGameSaveTest, LosingFocusWritesAndRegainingItDoesNot) {
    auto probe = std::make_shared<Probe>();
    Save().SaveState("Probe", probe);
    probe->value = 7;
    const int writes = Probe::writes;
    host->LoseFocus();
    EXPECT_EQ(Probe::writes, writes + 1);
    EXPECT_EQ(File()->Find("Probe")->Find("value")->AsInt32(), 7);
    host->GainFocus();
    EXPECT_EQ(Probe::writes, writes + 1);
}

TEST_F(LocalGameSaveTest, DestroyingTheStoreWritesAndStopsTheTimer) {
    Ticker ticker;
    Save().AddToAutosave(ticker);
    auto probe = std::make_shared<Probe>();
    Save().SaveState("Probe", probe);
    probe->value = 3;
    // The only active timer is the autosave, so a count of zero later proves that it was stopped.
    EXPECT_EQ(host->Timers().ActiveCount(), 1u);
    Save().RemoveFromAutosave(ticker);
    Platform::Destroy(Save().gameObject());
    host->StepFrames(1);
    EXPECT_EQ(host->App().FindObjectOfType<LocalGameSave>(), nullptr);
    EXPECT_EQ(host->Timers().ActiveCount(), 0u);
    EXPECT_EQ(File()->Find("Probe")->Find("value")->AsInt32(), 3);
    host->Advance(30);
    EXPECT_EQ(ticker.captures, 0);
}

TEST_F(LocalGameSaveTest, AFailedWriteNeverReachesThePlayerAndTheNextOneCatchesUp) {
    Save().SaveState("Gems", 1.0);
    // Creates one level only, so it relies on the save above having made the data folder.
    fs::create_directory(dataFolder + "/save.data.tmp");
    Platform::LogCapture log;
    Save().SaveState("Gems", 2.0);
    host->LoseFocus();
    // One error for the save and one for the write on losing focus; neither reaches the caller as
    // an exception.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error).size(), 2u);
    EXPECT_EQ(File()->Find("Gems")->AsDouble(), 1.0);
    fs::remove(dataFolder + "/save.data.tmp");
    host->Advance(15.1);
    EXPECT_EQ(File()->Find("Gems")->AsDouble(), 2.0);
}

TEST_F(LocalGameSaveTest, ADamagedFileIsRecoveredOnTheNextStart) {
    Save().SaveState("Gems", 1.0);
    Save().SaveState("Gems", 2.0);
    host->Quit();  // the last write: the backup now holds 2.0 as well
    {
        // The inner scope closes the stream, so the damaged content is on disk before the host
        // starts.
        std::ofstream damaged(dataFolder + "/save.data", std::ios::binary | std::ios::trunc);
        damaged << "garbage";
    }
    Platform::LogCapture log;
    host->Start();
    double gems = 0;
    ASSERT_TRUE(Save().TryLoadState("Gems", gems));
    EXPECT_EQ(gems, 2.0);
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error).size(), 1u);
    // The name follows the host's clock, which this test never advances.
    EXPECT_TRUE(fs::exists(dataFolder + "/save.data.corrupt-20260101T120000Z"));
}
