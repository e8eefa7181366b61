/*
 * Steps a headless application frame by frame to test when start-up leaves the first scene and
 * when the layout gate opens. The start-up tests replace the remote services with a double that
 * decides whether they become initialized and when a fetch finishes. InitialLoading then either
 * gives up after three seconds or waits for the fetch, and the name of the active scene shows
 * which. A scene change takes effect one frame after it is asked for, so the tests step once more
 * before they look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "services/RemoteServicesManager.h"
#include "shell/InitialLoading.h"
#include "shell/LayoutInitilizeWaiter.h"
#include "shell/SceneName.h"

using namespace Platform;

namespace {

// Remote services whose start-up the test controls.
class ControlledRemoteServices : public Game::Services::RemoteServicesManager {
public:
    bool initializeOnFirstFrame = false;
    std::vector<std::function<void()>> pendingFetches;
    int fetches = 0;

    // Does not call the base method, so the services become initialized only through the flag.
    void Update() override {
        if (initializeOnFirstFrame) isInitialized = true;
    }
    // A fetch that completes only when the test says so.
    void RetrieveRemoteConfig(std::function<void()> onComplete) override {
        ++fetches;
        pendingFetches.push_back(std::move(onComplete));
    }
    void CompleteFetches() {
        // Takes the list away before running the callbacks. One that starts a new fetch then adds
        // to the emptied member and not to the vector being looped over, and that fetch waits for
        // the next call.
        auto fetchesNow = std::move(pendingFetches);
        pendingFetches.clear();
        for (auto& f : fetchesNow) CompleteFetch(f);
    }
};

struct StartupTest : ::testing::Test {
    // Copied into the component when the project installer runs, so a test has to set it before
    // host.Start().
    bool initializeOnFirstFrame = false;
    HeadlessHost host{{},
                      [this](Application& app) {
                          app.SetProjectInstaller([this](Scene& project) {
                              auto& remote = project.CreateObject("RemoteServices").AddComponent<ControlledRemoteServices>();
                              remote.initializeOnFirstFrame = initializeOnFirstFrame;
                          });
                          app.RegisterScene(Game::kStartSceneName, [](Scene& s) {
                              s.CreateObject("InitialLoading").AddComponent<Game::InitialLoading>();
                          });
                          // Stands in for the main scene; the tests look only at its name.
                          app.RegisterScene("Level1", [](Scene& s) { s.CreateObject("Building"); });
                      },
                      Game::kStartSceneName};

    [[nodiscard]] std::string ActiveScene() { return host.App().ActiveScene()->name(); }
};

}  // namespace

TEST_F(StartupTest, RemoteServicesThatNeverInitializeLoadTheMainSceneAfterThreeSecondsOfFrameTime) {
    // In nanoseconds. 23 frames make 2.875 s, just under the limit, and the 24th makes 3.0 s. As
    // 0.125 is exact in binary, the sum has no rounding error even in floating point.
    host.Start();
    // A slow device: frames of 125 ms. The limit is summed frame time, not frame count.
    const std::int64_t step = 125'000'000;
    for (int i = 0; i < 23; ++i) host.App().Frame(step);
    EXPECT_EQ(ActiveScene(), Game::kStartSceneName);
    host.App().Frame(step);  // 3.0 s at the end of the 24th frame: the load is asked for
    host.App().Frame(step);  // and happens at the start of the next frame
    EXPECT_EQ(ActiveScene(), "Level1");
}

TEST_F(StartupTest, RemoteServicesReadyOnTheFirstFrameWaitForTheFetchEvenBeyondTheLimit) {
    initializeOnFirstFrame = true;
    host.Start();
    // Instance() gives the base type, while the test needs the counter and CompleteFetches of the
    // double.
    auto* remote = dynamic_cast<ControlledRemoteServices*>(Game::Services::RemoteServicesManager::Instance());
    ASSERT_NE(remote, nullptr);
    host.StepFrames(1);
    EXPECT_EQ(remote->fetches, 1) << "initialized during the first frame, asked at its end";
    host.AdvanceFrameByFrame(10);
    EXPECT_EQ(ActiveScene(), Game::kStartSceneName) << "the limit no longer applies once the fetch started";
    // Finishing the fetch only asks for the load; the scene changes in the frame after it.
    remote->CompleteFetches();
    host.StepFrames(1);
    EXPECT_EQ(ActiveScene(), "Level1");
}

TEST(LayoutInitilizeWaiter, OpensAfterFifteenFrameEndsAndRunsLateHandlersAtOnce) {
    HeadlessHost host({}, [](Application& app) {
        app.RegisterScene("S", [](Scene& s) { s.CreateObject("Gate").AddComponent<Game::LayoutInitilizeWaiter>(); });
    }, "S");
    host.Start();
    // Looked up after Start, once the scene with the gate exists.
    auto* gate = host.App().FindObjectOfType<Game::LayoutInitilizeWaiter>();
    std::vector<int> calls;
    gate->AddOnInitialized([&] { calls.push_back(1); });
    gate->AddOnInitialized([&] { calls.push_back(2); });
    // Removed again before the gate opens, so 99 must never show up in calls.
    const auto removed = gate->AddOnInitializedWithHandle([&] { calls.push_back(99); });
    gate->RemoveOnInitialized(removed);
    // One frame short of the 15, to catch a gate that opens too early.
    host.StepFrames(14);
    EXPECT_FALSE(gate->IsLayoutInitialized());
    EXPECT_TRUE(calls.empty());
    host.StepFrames(1);
    EXPECT_TRUE(gate->IsLayoutInitialized());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    gate->AddOnInitialized([&] { calls.push_back(3); });
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3})) << "a handler added to an open gate runs before the add returns";
    // Twice the opening time again: the gate must not run its handlers a second time, so the count
    // stays at 3.
    host.StepFrames(30);
    EXPECT_EQ(calls.size(), 3u);
}
