/*
 * Pins down the order in which a scene's objects are injected, woken, started, updated, disabled
 * and destroyed, along with singletons, context lookup, type search and transforms. Probe writes a
 * line for its callbacks through Record into the fixture's log, and the tests compare that log
 * with an exact list after driving the host. Many tests clear the log first, so that only the step
 * under test is compared. Nothing is logged unless the fixture has set g_log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/host/HeadlessHost.h"

using namespace Platform;

namespace {

std::vector<std::string>* g_log = nullptr;
void Record(const std::string& s) {
    // Callbacks that arrive while no fixture is active are dropped.
    if (g_log) g_log->push_back(s);
}

// Has no tie to Component, so a search for it has to look at what a component also implements, not
// just at its component type.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Probe : public Component, public IGreeter {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    std::string injected;
    int updates = 0;

    void Construct(std::string value) {
        injected = std::move(value);
        Record(name + ".Construct");
    }
    // The parentheses appear only if Construct ran earlier, so "a.Awake(svc)" proves that
    // injection came before waking.
    void Awake() override { Record(name + ".Awake" + (injected.empty() ? "" : "(" + injected + ")")); }
    void OnEnable() override { Record(name + ".OnEnable"); }
    void Start() override { Record(name + ".Start"); }
    void Update() override {
        // Only the first update is logged, which keeps later frames out of the expected lists; the
        // counter goes on.
        if (updates++ == 0) Record(name + ".Update");
    }
    void OnDisable() override { Record(name + ".OnDisable"); }
    void OnApplicationFocus(bool f) override { Record(name + (f ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { Record(name + ".Quit"); }
    void OnDestroy() override { Record(name + ".OnDestroy"); }
    std::string Greet() const override { return "hi " + name; }
};

// A component that competes for the single Service slot when it wakes and gives the slot up when
// destroyed.
class Service : public Component {
public:
    void Awake() override {
        // A copy that loses the claim leaves before logging, so the log counts the winners only.
        if (!Singleton<Service>::Claim(*this)) return;
        Record("Service.Claimed");
    }
    // Runs for a losing copy too, and must then leave the winner's claim alone; the scene change
    // test checks that the first instance is still there.
    void OnDestroy() override { Singleton<Service>::Release(*this); }
};

// Hosts are locals of the test bodies, so they are gone before TearDown clears the pointer, and
// the log outlives them.
struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
};

// The builder is captured by value because the host keeps using it after this function returns,
// for instance when "Level" is loaded again.
HeadlessHost MakeHost(Application::SceneBuilder level) {
    return HeadlessHost({}, [level](Application& app) { app.RegisterScene("Level", level); }, "Level");
}

}  // namespace

TEST_F(LifecycleTest, InjectThenAwakeThenStartBeforeFirstUpdate) {
    HeadlessHost host = MakeHost([](Scene& scene) {
        auto& a = scene.CreateObject("A").AddComponent<Probe>("a");
        auto& hidden = scene.CreateObject("B");
        hidden.AddComponent<Probe>("b");
        // Happens while the scene is still being built, before anything wakes, so b is injected
        // but gets neither Awake nor OnEnable.
        hidden.SetActive(false);
        (void)a;
        // Set after the objects were created and still in time for them: waking waits until the
        // builder has returned.
        scene.SetInjector([](GameObject& o) {
            for (auto* p : o.GetComponents<Probe>()) p->Construct("svc");
        });
    });
    host.Start();
    // Injection of every object comes first, then Awake of the active ones only.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Construct", "b.Construct", "a.Awake(svc)", "a.OnEnable"}));
    log.clear();
    host.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update"}));
    log.clear();

    // An inactive object wakes when first activated; Start runs before its first Update.
    host.App().ActiveScene()->FindRoot("B")->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Awake(svc)", "b.OnEnable"}));
    log.clear();
    host.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, FocusQuitAndDestroyNotifications) {
    HeadlessHost host = MakeHost([](Scene& scene) { scene.CreateObject("A").AddComponent<Probe>("a"); });
    host.Start();
    host.StepFrames(1);
    log.clear();
    host.LoseFocus();
    host.GainFocus();
    host.Quit();
    // The quit notice goes out while the component is still enabled; the teardown follows.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Blur", "a.Focus", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndReachesChildren) {
    HeadlessHost host = MakeHost([](Scene& scene) {
        auto& parent = scene.CreateObject("P");
        parent.AddComponent<Probe>("p");
        parent.CreateChild("C").AddComponent<Probe>("c");
    });
    host.Start();
    host.StepFrames(1);
    log.clear();
    GameObject* p = host.App().ActiveScene()->FindRoot("P");
    // Only marks the object. Its callbacks and its removal from the roots wait for the next step,
    // but searches skip it from now on.
    Destroy(*p);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.App().ActiveScene()->roots().size(), 1u) << "still there until the frame ends";
    EXPECT_EQ(host.App().FindObjectOfType<Probe>(), nullptr) << "but no longer found";
    host.StepFrames(1);
    // The parent finishes both callbacks before the child begins. No update line shows up because
    // both probes logged theirs in the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(host.App().ActiveScene()->roots().empty());
}

TEST_F(LifecycleTest, FindByTypeSeesInterfacesAndInactiveObjects) {
    HeadlessHost host = MakeHost([](Scene& scene) {
        scene.CreateObject("A").AddComponent<Probe>("a");
        auto& b = scene.CreateObject("B");
        b.AddComponent<Probe>("b");
        b.SetActive(false);
    });
    host.Start();
    // Without the flag inactive objects are left out, so only a is found.
    EXPECT_EQ(FindObjectsOfType<IGreeter>().size(), 1u);
    auto all = FindObjectsOfType<IGreeter>(true);
    ASSERT_EQ(all.size(), 2u);
    // Results follow creation order, which makes the second one b.
    EXPECT_EQ(all[1]->Greet(), "hi b");
}

TEST_F(LifecycleTest, FirstSingletonStaysAcrossScenesAndALaterCopyDestroysItself) {
    HeadlessHost host(
        {},
        [](Application& app) {
            app.RegisterScene("One", [](Scene& s) { s.CreateObject("Svc").AddComponent<Service>(); });
            app.RegisterScene("Two", [](Scene& s) { s.CreateObject("Svc copy").AddComponent<Service>(); });
        },
        "One");
    host.Start();
    Service* first = Singleton<Service>::Instance();
    ASSERT_NE(first, nullptr);
    host.App().LoadSceneAsync("Two");
    // These frames let the load finish and the copy, which gives way when it wakes, be removed at
    // a frame end.
    host.StepFrames(2);
    EXPECT_EQ(Singleton<Service>::Instance(), first);
    EXPECT_EQ(host.App().FindObjectsOfType<Service>().size(), 1u);
    // Winning the claim moved the object into the project scene, which is why it survived the end
    // of scene "One".
    EXPECT_EQ(&first->scene(), &host.App().ProjectScene());
    EXPECT_EQ(log, (std::vector<std::string>{"Service.Claimed"}));

    // A new run starts without the previous run's instance.
    host.Restart();
    EXPECT_NE(Singleton<Service>::Instance(), nullptr);
    // The second line comes from the Service that scene "One" builds for the new run.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LifecycleTest, ProjectContextOutlivesSceneChangesAndIsTheParentOfSceneContexts) {
    // Static, so the installer can bind its address without a capture and the address stays valid
    // for the whole run.
    static int serviceValue = 42;
    HeadlessHost host(
        {},
        [](Application& app) {
            // Bound in the project context only. The scene builders below bind nothing themselves,
            // so their Resolve succeeds only by going up to the parent.
            app.SetProjectInstaller([](Scene& project) { project.GetContext().Bind<int>(&serviceValue); });
            app.RegisterScene("One", [](Scene& s) { EXPECT_EQ(*s.GetContext().Resolve<int>(), 42); });
            app.RegisterScene("Two", [](Scene& s) { EXPECT_EQ(*s.GetContext().Resolve<int>(), 42); });
        },
        "One");
    host.Start();
    auto op = host.App().LoadSceneAsync("Two");
    // The load is merely requested here; the next frame carries it out and sets the flag on the
    // same operation object.
    EXPECT_FALSE(op->isDone);
    host.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(host.App().ActiveScene()->name(), "Two");
}

TEST_F(LifecycleTest, TransformWorldAndLocal) {
    HeadlessHost host = MakeHost([](Scene&) {});
    host.Start();
    GameObject& parent = host.App().ActiveScene()->CreateObject("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("C");
    child.transform().SetLocalPosition({1, 0, 0});
    const Vector3 w = child.transform().position();
    // Scale, then rotation, then offset: (1,0,0) doubles to (2,0,0), turns 90 degrees about z to
    // (0,2,0) and moves by 10 to (10,2,0).
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    child.transform().SetPosition({10, -4, 0});
    // The inverse path: (10,-4,0) minus the parent's position is (0,-4,0), turned back by 90
    // degrees it is (-4,0,0), and halved (-2,0,0).
    EXPECT_NEAR(child.transform().localPosition().x, -2, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(child.transform().lossyScale().x, 2);
    EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 90);

    // Re-parenting with worldPositionStays keeps the world position.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(child.transform().position().y, -4, 1e-4);
    // With no parent left to supply the factor of 2, the child has to take it into its own local
    // scale.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
}

TEST_F(LifecycleTest, QuitTearsScenesDownLastObjectFirst) {
    HeadlessHost host = MakeHost([](Scene& scene) {
        scene.CreateObject("A").AddComponent<Probe>("a");
        scene.CreateObject("B").AddComponent<Probe>("b");
    });
    host.Start();
    host.StepFrames(1);
    log.clear();
    host.Quit();
    // Quit notices go through the objects in creation order; the teardown then runs backwards,
    // finishing each object before the next.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Quit", "b.Quit", "b.OnDisable", "b.OnDestroy", "a.OnDisable",
                                             "a.OnDestroy"}));
}

namespace {
// Reaches another object from its OnDestroy, as a handler that unsubscribes from it would.
class Watcher : public Component {
public:
    // Not owned. It is read during destruction, so the watched object's memory has to last until
    // this callback has run.
    Probe* watched = nullptr;
    void OnDestroy() override { Record("watcher saw " + watched->name); }
};
}  // namespace

TEST_F(LifecycleTest, EveryOnDestroyOfATeardownOrABatchRunsBeforeAnyMemoryGoes) {
    HeadlessHost host = MakeHost([](Scene& scene) {
        auto& watcher = scene.CreateObject("W").AddComponent<Watcher>();
        // P is created after W so that a backward teardown destroys P first, the harder order for
        // the watcher.
        watcher.watched = &scene.CreateObject("P").AddComponent<Probe>("p");
    });
    host.Start();
    host.StepFrames(1);
    log.clear();
    // Both in one frame: P goes first, W still reaches it (asan would see a use after free otherwise).
    Destroy(*host.App().ActiveScene()->FindRoot("P"));
    Destroy(*host.App().ActiveScene()->FindRoot("W"));
    host.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "watcher saw p"}));

    // Takes effect at once and builds a new W and P without a frame; the clear below drops the
    // lines that P logs while waking.
    host.App().LoadScene("Level");
    log.clear();
    host.Quit();  // the teardown goes last object first: P, then W, which still reaches P
    EXPECT_EQ(log, (std::vector<std::string>{"p.Quit", "p.OnDisable", "p.OnDestroy", "watcher saw p"}));
}
