#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "platform/io/File.h"
#include "platform/time/Clock.h"
#include "shell/GameSaveStore.h"
#include "shell/SaveTestSupport.h"
#include "support/TempFolder.h"

namespace {

// A state whose every part follows from its number, so a mix of two writes would show.
struct Generation {
    static constexpr const char* TypeName = "Test.Generation";
    std::int32_t n = 0;
    std::vector<std::string> items;
    double check = 0;

    static Generation Make(std::int32_t n) {
        Generation g;
        g.n = n;
        for (int i = 0; i < n % 37 + 1; ++i)
            g.items.push_back("item-" + std::to_string(n) + "-" + std::to_string(i));
        g.check = n * 1.5;
        return g;
    }
    void Write(Platform::RecordWriter& w) const {
        w.Write("n", n);
        w.Write("items", items);
        w.Write("check", check);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("n", n);
        r.Read("items", items);
        r.Read("check", check);
    }
    bool operator==(const Generation&) const = default;
};

// The generation a file holds (0: no file); fails the test when the file is damaged or mixed.
std::int32_t GenerationIn(const std::string& file) {
    if (!std::filesystem::exists(file))
        return 0;
    const auto root = SaveTest::ReadSaveFile(file);
    EXPECT_TRUE(root) << file << " does not load";
    if (!root)
        return -1;
    // The first writer may be killed after writing the filler and before its first generation.
    if (!root->Find("state"))
        return 0;
    Generation g;
    EXPECT_TRUE(Platform::SaveTraits<Generation>::FromNode(*root->Find("state"), g));
    EXPECT_EQ(g, Generation::Make(g.n)) << "parts of two writes mixed in " << file;
    EXPECT_EQ(root->Find("filler")->AsString().size(), 2000u);
    return g.n;
}

// Writes generation after generation, telling the parent before (+n) and after (-n) each write.
[[noreturn]] void WriterProcess(const std::string& path, int reportFd, bool durable) {
    Platform::ManualClock clock;
    Game::GameSaveStore store(path, clock);
    store.SetDurableChangeWrites(durable);
    std::shared_ptr<Generation> state;
    std::int32_t n = store.TryLoadState("state", state) ? state->n : 0;
    store.SaveState("filler", std::string(2000, 'f'));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        ++n;
        const std::int32_t about = n;
        if (::write(reportFd, &about, sizeof about) != sizeof about)
            ::_exit(2);
        store.SaveState("state", Generation::Make(n));
        const std::int32_t done = -n;
        if (::write(reportFd, &done, sizeof done) != sizeof done)
            ::_exit(2);
    }
    ::_exit(0);
}

}  // namespace

// Kills a writing process at random moments: after every kill the file loads and holds the last
// finished generation or the one being written, never anything else.
TEST(SaveCrash, AKilledWriterAlwaysLeavesTheOldOrTheNewState) {
    TestSupport::TempFolder folder;
    const std::string path = folder.String() + "/save.data";
    std::mt19937 random(20260101);
    std::int32_t known = 0;  // what the file held after the previous kill
    int roundsWithCutWrites = 0;
    int roundsKilledInAWrite = 0;
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriterProcess(path, fds[1], round % 10 == 9);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        // Generations count from 1; 0 means none.
        std::int32_t lastDone = known;
        std::int32_t inFlight = 0;
        std::int32_t message = 0;
        while (::read(fds[0], &message, sizeof message) == sizeof message) {
            if (message > 0) {
                inFlight = message;
            } else {
                lastDone = -message;
                inFlight = 0;
            }
        }
        ::close(fds[0]);

        const std::int32_t found = GenerationIn(path);
        if (inFlight != 0)
            ++roundsKilledInAWrite;
        if (inFlight != 0 && found == inFlight)
            ++roundsWithCutWrites;
        EXPECT_TRUE(found == lastDone || (inFlight != 0 && found == inFlight))
            << "round " << round << ": the file holds " << found << ", the last finished write was "
            << lastDone << ", the write cut short " << inFlight;
        // The backup is a whole earlier file too.
        const std::int32_t backup = GenerationIn(path + ".bak");
        EXPECT_LE(backup, found);
        known = found;
    }
    // The store of a later run finds everything in order, without any recovery.
    Platform::ManualClock clock;
    Game::GameSaveStore store(path, clock);
    std::shared_ptr<Generation> state;
    ASSERT_TRUE(store.TryLoadState("state", state));
    EXPECT_EQ(state->n, known);
    RecordProperty("roundsKilledInAWrite", roundsKilledInAWrite);
    RecordProperty("roundsEndingInTheCutWrite", roundsWithCutWrites);
    RecordProperty("generations", known);
}
