/*
 * Builds a small scene in a headless host and checks how pending upgrade entries become child
 * objects and animator controllers. The fixture wires a floor's visual upgrader to a spawn area
 * and an animator upgrader, and keeps raw pointers to them for the tests. A test passes a list of
 * entries and a level to UpgradeDue, which applies the entries due and takes them out of the list.
 * The results are read back from the spawn area's children and from the controllers recorded on
 * the animator. The last test wires the elevator's upgraders by hand instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Animator.h"
#include "production/ElevatorAnimatorUpgrader.h"
#include "production/ElevatorVisualUpgrader.h"
#include "production/FloorAnimatorUpgrader.h"
#include "production/FloorVisualUpgrader.h"
#include "support/TempFolder.h"

using Game::FloorUpgradableAnimatorId;
using FloorUpgrade = Game::VisualUpgradeData<FloorUpgradableAnimatorId>;

namespace {

// A decoration part that notes whether the scene had injected it when it woke.
class Decoration final : public Platform::Component {
public:
    bool injected = false;
    // Copied once in Awake, so an injection that came after waking would leave this false even
    // though the other flag turned true.
    bool injectedWhenAwake = false;
    void Awake() override { injectedWhenAwake = injected; }
};

// An entry always carries one decoration. With no controller name its animation list stays empty,
// so applying it leaves the animator as it was.
FloorUpgrade Entry(std::int32_t requiredLevel, std::string decoration, std::string controller = {}) {
    FloorUpgrade entry;
    entry.RequiredLevel = requiredLevel;
    // The builder runs only when the entry is applied, on the root object it is handed. It leaves
    // a component and a child there, which a test can look for to prove that it ran.
    entry.VisualUpgrades.emplace_back(std::move(decoration), [](Platform::GameObject& root) {
        root.AddComponent<Decoration>();
        root.CreateChild("Leaves");
    });
    if (!controller.empty())
        entry.AnimationUpgrades.push_back({FloorUpgradableAnimatorId::Customers, controller});
    return entry;
}

class VisualUpgraderTest : public testing::Test {
protected:
    VisualUpgraderTest() {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        host = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                // The scene builder fills the fixture's pointers. It must have run by the time
                // Start returns, because the constructor uses the animator right after that.
                app.RegisterScene("Level", [this](Platform::Scene& s) {
                    auto& floor = s.CreateObject("Floor");
                    upgrader = &floor.AddComponent<Game::FloorVisualUpgrader>();
                    auto& animators = floor.AddComponent<Game::FloorAnimatorUpgrader>();
                    spawnArea = &floor.CreateChild("Decorations");
                    customers = &floor.CreateChild("Customers").AddComponent<Platform::Animator>();
                    customers->SetController("base");
                    animators.upgradables.push_back({FloorUpgradableAnimatorId::Customers, customers});
                    upgrader->spawnAreaForUpgrades = spawnArea;
                    upgrader->animatorUpgrader = &animators;
                    s.SetInjector([](Platform::GameObject& o) {
                        if (auto* d = o.GetComponent<Decoration>())
                            d->injected = true;
                    });
                });
            },
            "Level");
        host->Start();
        // Subscribed after the scene has set "base", so the list holds only the changes that a
        // test causes.
        customers->OnControllerChanged.Add([this](const std::string& c) { controllers.push_back(c); });
    }

    // Lists direct children only, in the order they are stored. The "Leaves" child inside each
    // decoration does not appear.
    std::vector<std::string> Decorations() const {
        std::vector<std::string> names;
        for (const auto& child : spawnArea->children())
            names.push_back(child->name());
        return names;
    }

    // Members are destroyed in reverse order, so declaring the folder before the host keeps it in
    // place until the host is gone.
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::HeadlessHost> host;
    // The scene owns the objects behind these pointers, so they are usable only while the host
    // lives.
    Game::FloorVisualUpgrader* upgrader = nullptr;
    Platform::GameObject* spawnArea = nullptr;
    Platform::Animator* customers = nullptr;
    std::vector<std::string> controllers;
};

}  // namespace

TEST_F(VisualUpgraderTest, ARestoredLevelShowsWhatItPassedAndLaterEntriesComeStrictlyAboveTheirLevel) {
    std::vector<FloorUpgrade> pending{Entry(9, "Plant"), Entry(19, "Lamp", "busy"), Entry(29, "Sofa")};
    // At level 25 the entries at 9 and 19 are below the level and apply, while 29 is not and stays
    // as the only one pending.
    upgrader->UpgradeDue(pending, 25);
    EXPECT_EQ(Decorations(), (std::vector<std::string>{"Plant", "Lamp"}));
    EXPECT_EQ(customers->controller(), "busy");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].RequiredLevel, 29);

    upgrader->UpgradeDue(pending, 29);
    EXPECT_EQ(Decorations().size(), 2u) << "an entry at 29 waits for level 30";
    upgrader->UpgradeDue(pending, 30);
    // The list is already empty here, so a second "Sofa" would mean that an applied entry had been
    // kept somewhere else.
    upgrader->UpgradeDue(pending, 31);
    EXPECT_EQ(Decorations(), (std::vector<std::string>{"Plant", "Lamp", "Sofa"}))
        << "each entry applies once";
    EXPECT_TRUE(pending.empty());
}

TEST_F(VisualUpgraderTest, AnEntryAppliesFromTheLevelAfterItsOwn) {
    struct Case {
        std::int32_t requiredLevel;
        std::int32_t level;
        bool applies;
    };
    for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{10, 10, false}, Case{10, 11, true}}) {
        std::vector<FloorUpgrade> pending{Entry(c.requiredLevel, "Marker")};
        // The cases share one spawn area and earlier markers stay in it, so each case compares the
        // count before and after its own call instead of the total.
        const std::size_t before = spawnArea->childCount();
        upgrader->UpgradeDue(pending, c.level);
        EXPECT_EQ(spawnArea->childCount() - before, c.applies ? 1u : 0u)
            << "entry " << c.requiredLevel << " at level " << c.level;
        EXPECT_EQ(pending.empty(), c.applies);
    }
}

TEST_F(VisualUpgraderTest, EntriesPassedTogetherApplyInListOrderAndTheLaterAnimationSetWins) {
    // The list is deliberately out of level order. At level 13 the entries at 5 and 8 are due and
    // 40 is not, so a walk that stopped at the first entry not yet due would miss "Clock".
    std::vector<FloorUpgrade> pending{Entry(5, "Rug", "silver"), Entry(40, "Statue"),
                                      Entry(8, "Clock", "gold")};
    upgrader->UpgradeDue(pending, 13);
    EXPECT_EQ(Decorations(), (std::vector<std::string>{"Rug", "Clock"})) << "the whole list is walked";
    // Both names are recorded, which shows that each due entry sets the controller in turn and
    // that the last one remains because it came last.
    EXPECT_EQ(controllers, (std::vector<std::string>{"silver", "gold"}));
    EXPECT_EQ(customers->controller(), "gold");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].RequiredLevel, 40);
}

TEST_F(VisualUpgraderTest, DecorationsAreBuiltUnderTheSpawnAreaInjectedAndAwokenTogether) {
    std::vector<FloorUpgrade> pending{Entry(1, "Plant")};
    upgrader->UpgradeDue(pending, 2);
    Platform::GameObject* plant = spawnArea->FindChild("Plant");
    ASSERT_NE(plant, nullptr);
    EXPECT_NE(plant->FindChild("Leaves"), nullptr);
    auto* decoration = plant->GetComponent<Decoration>();
    ASSERT_NE(decoration, nullptr);
    EXPECT_TRUE(decoration->IsAwake());
    EXPECT_TRUE(decoration->injectedWhenAwake) << "the scene injects the copy before it wakes";

    // A null entry is accepted and builds nothing, so the plant stays the only child.
    upgrader->Upgrade(nullptr);
    EXPECT_EQ(spawnArea->childCount(), 1u);
}

TEST_F(VisualUpgraderTest, AnAnimationSetForAPartWithoutAnimatorChangesNothingQuietly) {
    auto& elevatorObject = host->App().ActiveScene()->CreateObject("Elevator");
    auto& elevator = elevatorObject.AddComponent<Game::ElevatorVisualUpgrader>();
    auto& animators = elevatorObject.AddComponent<Game::ElevatorAnimatorUpgrader>();
    elevator.animatorUpgrader = &animators;
    // The elevator object serves as its own spawn area. The data below holds no decorations, so
    // the upgrades add no children to it.
    elevator.spawnAreaForUpgrades = &elevatorObject;
    auto& carrier = elevatorObject.CreateChild("Carrier").AddComponent<Platform::Animator>();
    carrier.SetController("base");

    Game::VisualUpgradeData<Game::ElevatorUpgradableAnimatorId> data;
    data.AnimationUpgrades.push_back({Game::ElevatorUpgradableAnimatorId::Collector, "fast"});
    Platform::LogCapture capture;
    // The first call finds no animator registered for the part, and the second finds a
    // registration whose animator is null. Both must leave the log free of warnings and errors.
    elevator.Upgrade(&data);
    animators.upgradables.push_back({Game::ElevatorUpgradableAnimatorId::Collector, nullptr});
    elevator.Upgrade(&data);
    // The carrier's animator was never registered with the upgrader, so it also proves that the
    // controller is not handed to some other animator on the object.
    EXPECT_EQ(carrier.controller(), "base");
    EXPECT_TRUE(capture.Texts(Platform::LogLevel::Warning).empty());
    EXPECT_TRUE(capture.Texts(Platform::LogLevel::Error).empty());

    // Of two animators configured for one part the later one plays it.
    auto& first = elevatorObject.CreateChild("First").AddComponent<Platform::Animator>();
    auto& second = elevatorObject.CreateChild("Second").AddComponent<Platform::Animator>();
    // Used directly, without a game object around it: Upgrade needs only the registered animators
    // and the list of animation entries.
    Game::ElevatorAnimatorUpgrader fresh;
    fresh.upgradables = {{Game::ElevatorUpgradableAnimatorId::Collector, &first},
                         {Game::ElevatorUpgradableAnimatorId::Collector, &second}};
    fresh.Upgrade(data.AnimationUpgrades);
    // The first animator was never given a controller, so an empty name means the upgrade passed
    // it by and was not merely overwritten later.
    EXPECT_EQ(first.controller(), "");
    EXPECT_EQ(second.controller(), "fast");
}
