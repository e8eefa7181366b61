/*
 * Checks the record of application starts: how often the game was opened, when it was first opened
 * and how many days have passed since. It also checks the language and frame rate that are set
 * during a start. Each test sets the fixture's fields, calls StartHost to build a host with just a
 * save object and the stats object, and then reads the live component or the save file on disk.
 * Hosts started within one test share a data folder, so a later one continues from the record of
 * an earlier one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "shell/AppLifecycleStats.h"
#include "shell/LocalGameSave.h"
#include "shell/SaveTestSupport.h"
#include "support/TempFolder.h"

using Game::AppLifecycleStats;
using Game::LocalGameSave;
using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;
using namespace SaveTest;

namespace {

class AppLifecycleStatsTest : public testing::Test {
protected:
    // The device values go to the backend between building the host and starting it, because the
    // stats object reads them during the start. Fields changed after this call have no effect
    // until the next one.
    void StartHost(TimeSpan localOffset = TimeSpan::Zero()) {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.localOffset = localOffset;
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [](Platform::Application& app) {
                // As the project installer does: both objects built together, the store handed over
                // before either wakes.
                app.SetProjectInstaller([](Platform::Scene& s) {
                    auto& save = s.CreateObject("Save").AddComponent<LocalGameSave>();
                    s.CreateObject("Stats").AddComponent<AppLifecycleStats>().Construct(save);
                });
                app.RegisterScene("Level", [](Platform::Scene&) {});
            },
            "Level");
        host->Backend().refreshRate = refreshRate;
        host->Backend().systemLanguage = systemLanguage;
        host->Start();
    }
    // Looks the object up on each call, since a restart replaces it. The host must be running.
    AppLifecycleStats& Stats() { return *host->App().FindObjectOfType<AppLifecycleStats>(); }
    // Reads the file itself and not the running save object, so it shows what has really reached
    // the disk. A missing file, a missing entry and an entry of the wrong shape all give nullopt.
    std::optional<AppLifecycleStats::SaveData> RecordInFile() const {
        const auto file = ReadSaveFile(folder.String() + "/save.data");
        if (!file || !file->Find("AppLifecycleStats"))
            return std::nullopt;
        AppLifecycleStats::SaveData data;
        if (!Platform::SaveTraits<AppLifecycleStats::SaveData>::FromNode(*file->Find("AppLifecycleStats"),
                                                                         data))
            return std::nullopt;
        return data;
    }

    TestSupport::TempFolder folder;
    int refreshRate = 60;
    std::string systemLanguage = "English";
    std::unique_ptr<Platform::HeadlessHost> host;
};

}  // namespace

TEST_F(AppLifecycleStatsTest, TheFirstStartCountsOneAndSavesAtOnce) {
    StartHost(TimeSpan::FromHours(3));
    EXPECT_EQ(Stats().AppOpenCount(), 1);
    EXPECT_EQ(Stats().InstalDays(), 0);
    // Noon UTC on the host's clock plus the offset of three hours gives 15:00 local time.
    const DateTime localStart = DateTime::FromCivil(2026, 1, 1, 15, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(Stats().InstallDate(), localStart);
    const auto saved = RecordInFile();
    ASSERT_TRUE(saved) << "saved during the start, before any frame or quit";
    EXPECT_EQ(saved->AppOpenCount, 1);
    EXPECT_EQ(saved->InstallDate, localStart);
    EXPECT_EQ(saved->InstallDate.Kind(), DateTimeKind::Local);
}

TEST_F(AppLifecycleStatsTest, LaterStartsCountOnAndKeepTheInstallDate) {
    StartHost();
    const DateTime installed = Stats().InstallDate();
    // 3 days and 23 hours are almost 4 days, which tells truncation from rounding.
    host->Restart(TimeSpan::FromDays(3) + TimeSpan::FromHours(23));
    EXPECT_EQ(Stats().AppOpenCount(), 2);
    EXPECT_EQ(Stats().InstallDate(), installed);
    EXPECT_EQ(Stats().InstalDays(), 3) << "whole days, truncated";
    host->Restart();
    EXPECT_EQ(Stats().AppOpenCount(), 3);
    EXPECT_EQ(RecordInFile()->AppOpenCount, 3);
}

TEST_F(AppLifecycleStatsTest, AClockSetBackBeforeTheInstallGivesNoPositiveDays) {
    StartHost();
    // Five hours back is about -0.2 days. Truncation towards zero gives 0, where rounding down
    // would give -1.
    host->Restart(-TimeSpan::FromHours(5));
    EXPECT_EQ(Stats().InstalDays(), 0) << "less than a day back truncates to 0";
    host->Restart(-TimeSpan::FromDays(2));
    // The two steps back add up to 53 hours, about -2.2 days, which truncates to -2.
    EXPECT_EQ(Stats().InstalDays(), -2);
    EXPECT_EQ(Stats().AppOpenCount(), 3);
}

TEST_F(AppLifecycleStatsTest, TheInterfaceLanguageFollowsTheSystemLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Russian", "Russian"}, {"English", "English"}, {"German", "English"}, {"", "English"}};
    for (const auto& [system, expected] : cases) {
        SCOPED_TRACE(system);
        systemLanguage = system;
        StartHost();
        EXPECT_EQ(host->App().GetLocalization().CurrentLanguage(), expected);
        // Without this, StartHost would build the next host while the old one still exists. The
        // folder stays, so the later cases are repeat starts and show that the language is set
        // then too, not just on the first.
        host.reset();
    }
}

TEST_F(AppLifecycleStatsTest, TheTargetFrameRateIsTheScreensRefreshRate) {
    // A screen that reports 0 gives no usable rate, and the target falls back to 60.
    const std::pair<int, int> cases[] = {{120, 120}, {90, 90}, {0, 60}};
    for (const auto& [screen, expected] : cases) {
        SCOPED_TRACE(screen);
        refreshRate = screen;
        StartHost();
        EXPECT_EQ(host->App().TargetFrameRate(), expected);
        host.reset();
    }
}

TEST_F(AppLifecycleStatsTest, ARecordOfAnotherTypeUnderItsIdCountsAsAFirstStart) {
    {
        // Leaves a plain number where the stats expect their record. The block ends the store's
        // life before the host opens the same file.
        Platform::ManualClock clock;
        Game::GameSaveStore store(folder.String() + "/save.data", clock);
        store.SaveState("AppLifecycleStats", 41.0);
    }
    StartHost();
    // The count is 1 and not 42, so the number was not taken for an earlier count, and the record
    // saved next replaces it.
    EXPECT_EQ(Stats().AppOpenCount(), 1);
    EXPECT_EQ(RecordInFile()->AppOpenCount, 1);
}
