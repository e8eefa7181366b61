/*
 * Checks how Platform::Instantiate turns an ObjectTemplate into live objects: the whole copy is
 * built, then injected, then awoken. A headless host runs a scene whose injector marks each Part,
 * and a Part writes what it finds on waking to a log that the tests compare. Copies made inside
 * Scene::Instantiate must wait for that surrounding batch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/host/HeadlessHost.h"
#include "support/TempFolder.h"

namespace {

// Parts are created inside templates that know nothing of the fixture, so they reach its log
// through this pointer. It is null outside a test, and Awake then writes nothing.
std::vector<std::string>* wakeLog = nullptr;

// Notes, when it wakes, whether the scene had injected it and whether its sibling part exists yet.
class Part final : public Platform::Component {
public:
    std::string label;
    bool injected = false;
    void Awake() override {
        if (wakeLog)
            wakeLog->push_back(label + (injected ? " injected" : " not injected") + " siblings " +
                               std::to_string(gameObject().parent()->childCount()));
    }
};

class ObjectTemplateTest : public testing::Test {
protected:
    ObjectTemplateTest() {
        wakeLog = &log;
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.RegisterScene("Level", [this](Platform::Scene& s) {
                    parent = &s.CreateObject("Area");
                    s.SetInjector([](Platform::GameObject& o) {
                        if (auto* p = o.GetComponent<Part>())
                            p->injected = true;
                    });
                });
            },
            "Level");
        // Builds the Level scene, which sets the parent that the tests place their copies under.
        host->Start();
    }
    ~ObjectTemplateTest() override { wakeLog = nullptr; }

    TestSupport::TempFolder folder;
    // Declared before the host and so destroyed after it.
    std::vector<std::string> log;
    std::unique_ptr<Platform::HeadlessHost> host;
    Platform::GameObject* parent = nullptr;
};

// Two parts, each on its own child of the copy.
const Platform::ObjectTemplate kPair("Pair", [](Platform::GameObject& root) {
    root.CreateChild("Left").AddComponent<Part>().label = "left";
    root.CreateChild("Right").AddComponent<Part>().label = "right";
});

}  // namespace

TEST_F(ObjectTemplateTest, ACopyIsBuiltWholeThenInjectedThenAwoken) {
    Platform::GameObject& copy = Platform::Instantiate(kPair, *parent);
    EXPECT_EQ(copy.name(), "Pair");
    EXPECT_EQ(copy.parent(), parent);
    // The left part already counts two siblings although the right one is added after it, so no
    // Awake ran during building.
    EXPECT_EQ(log, (std::vector<std::string>{"left injected siblings 2", "right injected siblings 2"}));

    Platform::Instantiate(kPair, *parent);
    EXPECT_EQ(parent->childCount(), 2u) << "a template can be placed any number of times";
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ObjectTemplateTest, ACopyMadeWhileABatchIsBuiltWakesWithThatBatch) {
    Platform::Scene& scene = *host->App().ActiveScene();
    scene.Instantiate([&](Platform::Scene&) {
        Platform::Instantiate(kPair, *parent);
        EXPECT_TRUE(log.empty()) << "nothing wakes before the surrounding batch is complete";
        return 0;
    });
    EXPECT_EQ(log.size(), 2u);

    // A template without a build function still gives a named object, with no components.
    const Platform::ObjectTemplate empty("Empty", nullptr);
    Platform::GameObject& bare = Platform::Instantiate(empty, *parent);
    EXPECT_EQ(bare.name(), "Empty");
    EXPECT_TRUE(bare.components().empty());
}
