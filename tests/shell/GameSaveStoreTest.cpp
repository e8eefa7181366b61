/*
 * Exercises the save store against real files: what a save puts on disk, what a later store reads
 * back, and how damage, missing files and failed writes are survived. The store keeps its records
 * in memory, reads the file at the first request or write, and writes the whole set on each save
 * while the previous file becomes the backup. Tests imitate a new run by making another store on
 * the same path, and read the file separately to tell its content from what the store holds in
 * memory. A manual clock fixes the time stamp in the names given to damaged files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "shell/GameSaveStore.h"
#include "shell/SaveTestSupport.h"
#include "support/TempFolder.h"

using Game::GameSaveStore;
using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::TimeSpan;
using namespace SaveTest;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own and a clock that stands still at noon on 1 January 2026, so
// a file set aside gets the predictable suffix 20260101T120000Z.
class SaveStoreTest : public testing::Test {
protected:
    // Reads path at the time of the call, so a derived fixture may point it elsewhere in SetUp.
    // Stores made one after another share nothing but the files.
    std::unique_ptr<GameSaveStore> NewStore() { return std::make_unique<GameSaveStore>(path, clock); }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Changes one byte in the middle and keeps the length, so the file looks whole and only its
    // content is wrong. The assertion ends this helper, not the calling test, when the file is too
    // short.
    void Damage(const std::string& file) {
        auto bytes = FileBytes(file);
        ASSERT_GT(bytes.size(), 20u);
        // XOR with a value other than zero is certain to change the byte, whatever it held.
        bytes[bytes.size() / 2] ^= 0x5a;
        // The stream is a temporary: it closes at the end of this statement, so the bytes are on
        // file before a store reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Declared before path, whose initializer uses it.
    TestSupport::TempFolder folder;
    std::string path = folder.String() + "/save.data";
    Platform::ManualClock clock{DateTime::FromCivil(2026, 1, 1, 12, 0, 0)};
};

}  // namespace

TEST_F(SaveStoreTest, FirstStartHasNoRecordsAndTheFirstSaveCreatesTheFile) {
    auto store = NewStore();
    // A value no save has produced, so the check below shows that a failed load leaves the
    // caller's variable alone.
    double gems = -1;
    std::shared_ptr<Stats> stats;
    EXPECT_FALSE(store->TryLoadState("Gems", gems));
    EXPECT_FALSE(store->TryLoadState("floor_1", stats));
    EXPECT_EQ(gems, -1);
    EXPECT_FALSE(fs::exists(path)) << "loading never writes";

    store->SaveState("Gems", 12.5);
    ASSERT_TRUE(fs::exists(path));
    const auto file = ReadSaveFile(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Find("Gems"));
    EXPECT_EQ(file->Find("Gems")->AsDouble(), 12.5);
}

TEST_F(SaveStoreTest, ValuesOfEveryKindComeBackInTheNextRun) {
    const DateTime lastClick = DateTime::FromCivil(2026, 1, 1, 11, 0, 0);
    {
        auto store = NewStore();
        // 1e21 is beyond the range of a 64-bit integer, so it comes back intact only if it is kept
        // as a floating-point number.
        store->SaveState("MainLevelCoins", 1e21);
        store->SaveState("LastClickfloor_1", lastClick);
        store->SaveState("Level", 7);
        store->SaveState("Name", "player");
        store->SaveState("Boosters",
                         std::vector<Booster>{{Kind::Speed, lastClick, TimeSpan::FromSeconds(60), 2, true}});
        store->SaveState("Everything", std::make_shared<Everything>(Everything{.big = 5, .maybe = 1.0}));
    }
    // The first store is gone, so each value below has to come from the file.
    auto store = NewStore();
    double coins = 0;
    DateTime click;
    std::int32_t level = 0;
    std::string name;
    std::vector<Booster> boosters;
    std::shared_ptr<Everything> everything;
    EXPECT_TRUE(store->TryLoadState("MainLevelCoins", coins));
    EXPECT_TRUE(store->TryLoadState("LastClickfloor_1", click));
    EXPECT_TRUE(store->TryLoadState("Level", level));
    EXPECT_TRUE(store->TryLoadState("Name", name));
    EXPECT_TRUE(store->TryLoadState("Boosters", boosters));
    EXPECT_TRUE(store->TryLoadState("Everything", everything));
    EXPECT_EQ(coins, 1e21);
    EXPECT_EQ(click, lastClick);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(name, "player");
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0].kind, Kind::Speed);
    ASSERT_TRUE(everything);
    EXPECT_EQ(everything->big, 5);
    EXPECT_EQ(everything->maybe, 1.0);
}

TEST_F(SaveStoreTest, SavingAnExistingIdReplacesTheRecord) {
    auto store = NewStore();
    store->SaveState("floor_1", Stats{1, 10, "floor_1"});
    store->SaveState("floor_1", Stats{2, 20, "floor_1"});
    const auto file = ReadSaveFile(path);
    ASSERT_TRUE(file);
    // One entry after two saves: the second replaced the first instead of being added beside it.
    ASSERT_EQ(file->Entries().size(), 1u);
    Stats stats;
    ASSERT_TRUE(Platform::SaveTraits<Stats>::FromNode(*file->Find("floor_1"), stats));
    EXPECT_EQ(stats, (Stats{2, 20, "floor_1"}));
}

TEST_F(SaveStoreTest, RemovalReachesTheFileWithTheNextWriteOnly) {
    auto store = NewStore();
    store->SaveState("a", 1.0);
    store->SaveState("b", 2.0);
    store->RemoveSaveData("a");
    // The record is gone from memory at once, while the file keeps it until something writes.
    EXPECT_FALSE(store->HasState("a"));
    EXPECT_TRUE(ReadSaveFile(path)->Find("a")) << "removal does not write";
    ASSERT_TRUE(store->Write(false));
    EXPECT_FALSE(ReadSaveFile(path)->Find("a"));
    EXPECT_TRUE(ReadSaveFile(path)->Find("b"));
}

// The store keeps the shared pointer, not a snapshot, and serialises the object anew at each
// write. Saving "Gems" therefore also carries level 9 to the file, although floor_1 was saved with
// level 1.
TEST_F(SaveStoreTest, ASharedRecordIsWrittenAsItIsAtTheNextWrite) {
    auto store = NewStore();
    auto stats = std::make_shared<Stats>(Stats{1, 0, "floor_1"});
    store->SaveState("floor_1", stats);
    stats->level = 9;  // changed after saving, without saving again
    store->SaveState("Gems", 1.0);
    Stats inFile;
    ASSERT_TRUE(Platform::SaveTraits<Stats>::FromNode(*ReadSaveFile(path)->Find("floor_1"), inFile));
    EXPECT_EQ(inFile.level, 9);

    std::shared_ptr<Stats> loaded;
    ASSERT_TRUE(store->TryLoadState("floor_1", loaded));
    EXPECT_EQ(loaded, stats) << "the store hands back the caller's own object";
}

TEST_F(SaveStoreTest, ARecordReadFromTheFileIsSharedFromThenOn) {
    // This temporary store ends with the statement, so the next one has only the file to read
    // from.
    NewStore()->SaveState("floor_1", Stats{1, 0, "floor_1"});
    auto store = NewStore();
    std::shared_ptr<Stats> first;
    std::shared_ptr<Stats> second;
    ASSERT_TRUE(store->TryLoadState("floor_1", first));
    ASSERT_TRUE(store->TryLoadState("floor_1", second));
    // The first load turns the file's record into an object and the store holds on to it; the
    // second load returns the same pointer. That is why the new balance reaches the file without
    // another SaveState.
    EXPECT_EQ(first, second);
    first->balance = 77;
    ASSERT_TRUE(store->Write(false));
    Stats inFile;
    ASSERT_TRUE(Platform::SaveTraits<Stats>::FromNode(*ReadSaveFile(path)->Find("floor_1"), inFile));
    EXPECT_EQ(inFile.balance, 77);
}

// Covers both forms a record can have in the store: read from the file, and a live object saved in
// this run. A request for the wrong type must fail without altering the output or using up the
// record, so the right type is asked for last.
TEST_F(SaveStoreTest, AskingForAnotherTypeGivesNoRecordAndKeepsTheRecord) {
    NewStore()->SaveState("floor_1", Stats{3, 0, "floor_1"});
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "record read from the file" : "record saved in this run");
        auto store = NewStore();
        if (!fromFile)
            store->SaveState("floor_1", std::make_shared<Stats>(Stats{3, 0, "floor_1"}));
        std::shared_ptr<Booster> booster;
        double number = 5;
        std::vector<Stats> list;
        EXPECT_FALSE(store->TryLoadState("floor_1", booster));
        EXPECT_FALSE(store->TryLoadState("floor_1", number));
        EXPECT_FALSE(store->TryLoadState("floor_1", list));
        EXPECT_EQ(number, 5);
        // The record is also available as a plain value, even where it was saved through a shared
        // pointer.
        Stats stats;
        ASSERT_TRUE(store->TryLoadState("floor_1", stats));
        EXPECT_EQ(stats.level, 3);
    }
}

// The id stays in the file with a null node, but loading it reports false, just as for an id that
// was never saved.
TEST_F(SaveStoreTest, ANullRecordIsNoRecord) {
    auto store = NewStore();
    store->SaveState("x", std::shared_ptr<Stats>());
    std::shared_ptr<Stats> stats;
    EXPECT_FALSE(store->TryLoadState("x", stats));
    EXPECT_EQ(ReadSaveFile(path)->Find("x")->Kind(), Platform::SaveNodeKind::Null);
}

// Writing first has to read the file. Otherwise a store that nobody has asked yet would replace
// the old records with its own empty set.
TEST_F(SaveStoreTest, AWriteBeforeAnyRequestKeepsWhatTheFileHeld) {
    NewStore()->SaveState("kept", 1.0);
    auto store = NewStore();
    EXPECT_FALSE(store->IsLoaded());
    ASSERT_TRUE(store->Write(true));
    EXPECT_TRUE(ReadSaveFile(path)->Find("kept"));
}

TEST_F(SaveStoreTest, EveryWriteKeepsThePreviousFileAsTheBackup) {
    auto store = NewStore();
    store->SaveState("n", 1);
    // The first save had no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(store->BackupPath()));
    store->SaveState("n", 2);
    store->SaveState("n", 3);
    // Saving 1, 2 and 3 leaves 3 in the file and 2 in the backup; the backup is only one write
    // deep. The folder listing below also shows that no temporary file remains.
    EXPECT_EQ(ReadSaveFile(store->BackupPath())->Find("n")->AsInt32(), 2);
    EXPECT_EQ(ReadSaveFile(path)->Find("n")->AsInt32(), 3);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save.data", "save.data.bak"}));
}

TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideAndTheBackupRestored) {
    {
        // Two saves are needed: the second puts n = 2 in the file and moves n = 1 to the backup.
        auto store = NewStore();
        store->SaveState("n", 1);
        store->SaveState("n", 2);
    }
    Damage(path);
    const auto damaged = FileBytes(path);

    LogCapture log;
    auto store = NewStore();
    std::int32_t n = 0;
    ASSERT_TRUE(store->TryLoadState("n", n));
    EXPECT_EQ(n, 1) << "the backup holds the state before the last write";
    const auto errors = log.Texts(LogLevel::Error);
    // A single message carries the cause, the new name of the damaged file and the outcome; later
    // saves add no further error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("checksum"));
    EXPECT_THAT(errors[0], HasSubstr("save.data.corrupt-20260101T120000Z"));
    EXPECT_THAT(errors[0], HasSubstr("restored from the backup"));
    const std::string aside = path + ".corrupt-20260101T120000Z";
    EXPECT_EQ(FileBytes(aside), damaged);

    store->SaveState("n", 5);
    EXPECT_EQ(FileBytes(aside), damaged) << "the damaged file is never written over";
    EXPECT_EQ(ReadSaveFile(path)->Find("n")->AsInt32(), 5);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SaveStoreTest, WithoutAGoodBackupTheStoreStartsEmptyAndKeepsWorking) {
    {
        auto store = NewStore();
        store->SaveState("n", 1);
        store->SaveState("n", 2);
    }
    Damage(path);
    Damage(path + ".bak");
    LogCapture log;
    auto store = NewStore();
    EXPECT_FALSE(store->HasState("n"));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Error)[0], HasSubstr("starting with an empty save"));
    // Both bad files are set aside, so neither original name is left in the folder.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save.data.bak.corrupt-20260101T120000Z",
                                                              "save.data.corrupt-20260101T120000Z"}));
    store->SaveState("n", 3);
    EXPECT_EQ(ReadSaveFile(path)->Find("n")->AsInt32(), 3);

    // A second damaged file in the same second gets a name of its own.
    Damage(path);
    // The save of 3 found no file to keep and so made no backup, which is why this store starts
    // empty again. The clock has not moved, so the time stamp is already taken and "-1" is added.
    auto again = NewStore();
    EXPECT_FALSE(again->HasState("n"));
    EXPECT_TRUE(fs::exists(path + ".corrupt-20260101T120000Z-1"));
}

// The third case decodes as a save but has a number at its root, so being readable is not enough:
// the root must be a map of records.
TEST_F(SaveStoreTest, FilesThatAreNotSavesAreTreatedAsDamaged) {
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty file", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"a save whose root is not a map", *Platform::SaveFormat::Encode(Platform::SaveNode::Double(1))},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous round set aside or wrote, so each case starts with this one
        // file and no backup.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LogCapture log;
        auto store = NewStore();
        EXPECT_FALSE(store->HasState("x"));
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_FALSE(fs::exists(path));
        store->SaveState("x", true);
        EXPECT_TRUE(ReadSaveFile(path));
    }
}

TEST_F(SaveStoreTest, AMissingFileWithABackupIsRestoredFromIt) {
    {
        auto store = NewStore();
        store->SaveState("n", 1);
        store->SaveState("n", 2);
    }
    fs::remove(path);
    LogCapture log;
    auto store = NewStore();
    std::int32_t n = 0;
    ASSERT_TRUE(store->TryLoadState("n", n));
    EXPECT_EQ(n, 1);
    // A missing file counts as a warning, while a damaged one is logged as an error.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedKeepsTheValueAndIsRetried) {
    auto store = NewStore();
    store->SaveState("Gems", 1.0);
    // The temporary file cannot be created while a folder holds its name.
    fs::create_directory(path + ".tmp");
    LogCapture log;
    store->SaveState("Gems", 2.0);
    store->SaveState("floor_1", Stats{4, 0, "floor_1"});
    const auto errors = log.Texts(LogLevel::Error);
    // The second save fails as well, since the folder is still in the way; both values stay in
    // memory.
    ASSERT_EQ(errors.size(), 2u) << "one error per failed write";
    EXPECT_THAT(errors[0], HasSubstr("could not be written"));
    double gems = 0;
    ASSERT_TRUE(store->TryLoadState("Gems", gems));
    EXPECT_EQ(gems, 2.0);
    EXPECT_EQ(ReadSaveFile(path)->Find("Gems")->AsDouble(), 1.0) << "the file keeps its last good content";

    fs::remove(path + ".tmp");
    store->RemoveSaveData("nothing");
    // The write covers the whole set, so one success brings the file up to date with both failed
    // saves. Removing an unknown id just before must not disturb the other records.
    ASSERT_TRUE(store->Write(false));
    const auto file = ReadSaveFile(path);
    EXPECT_EQ(file->Find("Gems")->AsDouble(), 2.0);
    EXPECT_TRUE(file->Find("floor_1"));
}

TEST_F(SaveStoreTest, TheFolderIsCreatedWhenMissing) {
    const std::string nested = folder.String() + "/a/b/save.data";
    GameSaveStore store(nested, clock);
    store.SaveState("x", 1);
    EXPECT_TRUE(ReadSaveFile(nested));
}

namespace {

// Records the order of captures in a list shared by several counters; the list is held by
// reference and must outlive them.
class Counter final : public Game::ISaveable {
public:
    Counter(std::string id, std::vector<std::string>& order) : id_(std::move(id)), order_(order) {}
    std::string Id() const override { return id_; }
    Game::SaveValue CaptureState() override {
        order_.push_back(id_);
        // Incremented before the copy, so the first capture saves 1 and the saved number equals
        // the captures so far.
        return Game::SaveValue::Copy(++captures);
    }
    std::int32_t captures = 0;

private:
    std::string id_;
    std::vector<std::string>& order_;
};

}  // namespace

TEST_F(SaveStoreTest, AutosaveCapturesRegisteredEntitiesInOrderThenWrites) {
    auto store = NewStore();
    std::vector<std::string> order;
    Counter b("b", order);
    Counter a("a", order);
    store->AddToAutosave(b);
    // Registered as b, then a, so the expected order shows registration order and not sorting by
    // id.
    store->AddToAutosave(a);
    store->Autosave();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    auto file = ReadSaveFile(path);
    EXPECT_EQ(file->Find("a")->AsInt32(), 1);
    EXPECT_EQ(file->Find("b")->AsInt32(), 1);

    // Leaving the autosave stops the captures but keeps the record: after the second round a is 2
    // and b stays at 1.
    store->RemoveFromAutosave(b);
    store->Autosave();
    EXPECT_EQ(ReadSaveFile(path)->Find("a")->AsInt32(), 2);
    EXPECT_EQ(ReadSaveFile(path)->Find("b")->AsInt32(), 1);
}

// A disk that fills up: a small memory file system mounted for the test (needs root).
class FullDiskTest : public SaveStoreTest {
protected:
    // Must set path before the test body makes its store. A skip here leaves out the body, but
    // TearDown still runs, so mounted is set only once the mount has succeeded.
    void SetUp() override {
        mountPoint = folder.String() + "/small";
        fs::create_directories(mountPoint);
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "a 64 KiB tmpfs could not be mounted (needs root): " << std::strerror(errno);
        mounted = true;
        path = mountPoint + "/save.data";
    }
    // Unmounts before the fixture's members are destroyed, among them the folder that contains the
    // mount point. MNT_DETACH lets this succeed even if a file there is still open.
    void TearDown() override {
        if (mounted)
            ::umount2(mountPoint.c_str(), MNT_DETACH);
    }
    std::string mountPoint;
    bool mounted = false;
};

TEST_F(FullDiskTest, AFullDiskIsLoggedKeepsTheOldFileAndTheNextWriteTriesAgain) {
    auto store = NewStore();
    store->SaveState("Gems", 1.0);
    ASSERT_TRUE(ReadSaveFile(path));

    LogCapture log;
    // 200 KiB against a 64 KiB disk: the write runs out of space in the temporary file, before the
    // real file is replaced.
    store->SaveState("Huge", std::string(200 * 1024, 'x'));  // more than the disk holds
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Texts(LogLevel::Error)[0], HasSubstr("No space left"));
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the cut-short temporary file is removed";
    auto file = ReadSaveFile(path);
    ASSERT_TRUE(file) << "the last good file is still there";
    EXPECT_FALSE(file->Find("Huge"));
    std::string huge;
    EXPECT_TRUE(store->TryLoadState("Huge", huge)) << "the map keeps the value";

    // The small value takes the place of the huge one in memory, so the whole set fits again and
    // the write succeeds without a new error.
    store->SaveState("Huge", std::string("small now"));
    store->SaveState("Gems", 2.0);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    file = ReadSaveFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Find("Huge")->AsString(), "small now");
    EXPECT_EQ(file->Find("Gems")->AsDouble(), 2.0);
}
