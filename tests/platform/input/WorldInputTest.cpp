/*
 * Checks how WorldInput turns screen pixels into world hits and scrolling. A tap goes through the
 * camera to a world point, picks the topmost WorldClickable there, raises its onClick and calls
 * the click handlers on the same object. Scroll converts a pixel distance to world units and
 * passes it to the scroll handlers in the scene. The tests place boxes with Add, aim with Screen,
 * and read the results from the returned hit and from the counters of the small recorder
 * components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IWorldScrollHandler.h"
#include "platform/input/WorldClickable.h"
#include "platform/input/WorldInput.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::WorldClickable;
using Platform::WorldInput;
using UiTest::UiScene;

// 540 x 960 pixels over a camera that sees 20 world units of height: 48 pixels per unit.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kPixelsPerUnit = 48;

// Counts the taps that reach its object and can destroy that object from inside the callback,
// which tests that a tap survives losing its target midway.
class ClickCounter : public Platform::Component, public Platform::IPointerClickHandler {
public:
    int clicks = 0;
    bool destroyOnClick = false;
    void OnPointerClick() override {
        ++clicks;
        if (destroyOnClick)
            Platform::Destroy(gameObject());
    }
};

// Keeps each delta separately, so a test can check the number of scrolls as well as their size.
class ScrollRecorder : public Platform::Component, public Platform::IWorldScrollHandler {
public:
    std::vector<Vector2> deltas;
    void OnWorldScroll(Vector2 delta) override { deltas.push_back(delta); }
};

class WorldInputTest : public ::testing::Test {
protected:
    WorldInputTest()
        : ui_(
              [this](Platform::Scene& scene, Platform::Canvas&) {
                  camera_ = &scene.CreateObject("Camera").AddComponent<Platform::Camera>();
                  // Half the visible height in world units: 2 * 10 units over 960 pixels gives the
                  // 48 pixels per unit used below.
                  camera_->orthographicSize = 10;
              },
              kWidth, kHeight) {}

    // A clickable box of the given size at a world position, with a handler that counts its taps.
    ClickCounter& Add(const std::string& name, Vector2 position, Vector2 size, int sortingOrder = 0) {
        // Objects are added to the running scene, after the fixture is built. Those with equal
        // sorting order rank by when they were added, so the order of Add calls matters to a test.
        GameObject& o = ui_.Host().App().ActiveScene()->CreateObject(name);
        o.transform().SetPosition({position.x, position.y, 0});
        auto& clickable = o.AddComponent<WorldClickable>();
        clickable.size = size;
        clickable.sortingOrder = sortingOrder;
        return o.AddComponent<ClickCounter>();
    }

    // The screen pixel of a world point, with the camera where it is now.
    Vector2 Screen(Vector2 world) const { return camera_->WorldToScreenPoint({world.x, world.y, 0}).XY(); }

    // Filled by the lambda that ui_ runs while it is being constructed, so it must stay declared
    // before ui_; otherwise its null initialiser would run afterwards and wipe the pointer.
    Platform::Camera* camera_ = nullptr;
    UiScene ui_;
};

TEST_F(WorldInputTest, TapReachesTheClickableUnderTheFingerThroughTheCamera) {
    ClickCounter& low = Add("low", {0, 0}, {2, 2});
    ClickCounter& high = Add("high", {0, 20}, {2, 2});
    int raised = 0;
    // The event on the clickable is a second way to hear a tap, beside the handler component; a
    // single tap must reach both.
    high.GetComponent<WorldClickable>()->onClick.Add([&] { ++raised; });

    const Vector2 center{kWidth / 2.0f, kHeight / 2.0f};
    auto result = WorldInput::Tap(center);
    EXPECT_EQ(result.hit, low.GetComponent<WorldClickable>());
    EXPECT_TRUE(result.clicked);
    EXPECT_EQ(low.clicks, 1);

    // The camera follows the building up: the same pixel now shows the upper box.
    camera_->transform().SetPosition({0, 20, -10});
    result = WorldInput::Tap(center);
    EXPECT_EQ(result.hit, high.GetComponent<WorldClickable>());
    // The screen's centre is the camera's own position, so the world point follows it to y = 20.
    EXPECT_NEAR(result.worldPoint.y, 20, 1e-4);
    EXPECT_EQ(high.clicks, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(low.clicks, 1);

    // Just outside the box's edge (a unit is 48 pixels) is a miss.
    result = WorldInput::Tap(center + Vector2{1.1f * kPixelsPerUnit, 0});
    EXPECT_EQ(result.hit, nullptr);
    EXPECT_EQ(high.clicks, 1);
}

TEST_F(WorldInputTest, TheHitAreaFollowsScaleOffsetAndTheSprite) {
    ClickCounter& scaled = Add("scaled", {0, 0}, {2, 2});
    scaled.transform().SetLocalScale({3, 1, 1});  // 6 units wide
    // Scaled by 3, the box reaches 3 units to each side, so 2.5 is inside. Its height is not
    // scaled and ends at 1, so 1.5 in the next check is outside.
    EXPECT_EQ(WorldInput::Tap(Screen({2.5f, 0})).hit, scaled.GetComponent<WorldClickable>());
    EXPECT_EQ(WorldInput::Tap(Screen({0, 1.5f})).hit, nullptr);

    ClickCounter& shifted = Add("shifted", {0, -6}, {1, 1});
    // Moves the area but not the object: it now covers x from 1.5 to 2.5, and a tap on the
    // object's own position misses.
    shifted.GetComponent<WorldClickable>()->offset = {2, 0};
    EXPECT_EQ(WorldInput::Tap(Screen({2, -6})).hit, shifted.GetComponent<WorldClickable>());
    EXPECT_EQ(WorldInput::Tap(Screen({0, -6})).hit, nullptr);

    // No size of its own: the sprite standing on the object's position gives the area.
    ClickCounter& floor = Add("floor", {0, 5}, {0, 0});
    auto& sprite = floor.gameObject().AddComponent<Platform::SpriteRenderer>();
    sprite.size = {4, 2};
    // A pivot at the bottom centre makes the sprite cover x from -2 to 2 and y from 5 to 7. Were
    // the pivot ignored and the area centred, it would cover y from 4 to 6, and both checks below
    // would come out the other way round.
    sprite.pivot = {0.5f, 0};
    EXPECT_EQ(WorldInput::Tap(Screen({1.5f, 6.5f})).hit, floor.GetComponent<WorldClickable>());
    EXPECT_EQ(WorldInput::Tap(Screen({0, 4.5f})).hit, nullptr);
}

TEST_F(WorldInputTest, TopmostIsTheHighestSortingOrderThenTheLatest) {
    ClickCounter& back = Add("back", {0, 0}, {4, 4}, 5);
    ClickCounter& front = Add("front", {0, 0}, {4, 4}, 5);
    ClickCounter& under = Add("under", {0, 0}, {4, 4}, 1);
    // Lists the hits from the topmost down. The first two share order 5, so the one added later
    // leads, and order 1 comes last although it was added last of all.
    const auto hits = WorldInput::RaycastAll(Screen({0, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], front.GetComponent<WorldClickable>());
    EXPECT_EQ(hits[1], back.GetComponent<WorldClickable>());
    EXPECT_EQ(hits[2], under.GetComponent<WorldClickable>());

    // The order is read when the tap happens, so a change at run time counts at once: 9 now beats
    // 5, and only the topmost object is clicked.
    under.GetComponent<WorldClickable>()->sortingOrder = 9;
    WorldInput::Tap(Screen({0, 0}));
    EXPECT_EQ(under.clicks, 1);
    EXPECT_EQ(front.clicks + back.clicks, 0);
}

TEST_F(WorldInputTest, ObjectsThatCannotBeClickedLetTheTapThrough) {
    ClickCounter& below = Add("below", {0, 0}, {2, 2}, 0);
    ClickCounter& above = Add("above", {0, 0}, {2, 2}, 1);
    auto& clickable = *above.GetComponent<WorldClickable>();
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true: make it unclickable, false: undo
    };
    const std::vector<Case> cases = {
        {"inactive", [&](bool off) { above.gameObject().SetActive(!off); }},
        {"disabled", [&](bool off) { clickable.SetEnabled(!off); }},
        {"not interactable", [&](bool off) { clickable.interactable = !off; }},
    };
    // Each way of switching off the upper box is undone before the next, so every case is tested
    // alone. The lower box keeps counting across cases, hence the comparison with the count before
    // the tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(true);
        const int before = below.clicks;
        EXPECT_EQ(WorldInput::Tap(Screen({0, 0})).hit, below.GetComponent<WorldClickable>());
        EXPECT_EQ(below.clicks, before + 1);
        c.set(false);
    }
    EXPECT_EQ(above.clicks, 0);
    // With everything undone, the upper box takes the tap again.
    WorldInput::Tap(Screen({0, 0}));
    EXPECT_EQ(above.clicks, 1);

    // A disabled handler does not hear the tap; the clickable still takes it.
    above.SetEnabled(false);
    EXPECT_TRUE(WorldInput::Tap(Screen({0, 0})).clicked);
    EXPECT_EQ(above.clicks, 1);
}

TEST_F(WorldInputTest, HandlerThatDestroysItsObjectEndsTheTapSafely) {
    ClickCounter& target = Add("target", {0, 0}, {2, 2});
    target.destroyOnClick = true;
    // A second handler on the same object. It must still be called after the first one has asked
    // for the destruction, because the object stays alive until the frame ends.
    ClickCounter& second = target.gameObject().AddComponent<ClickCounter>();
    EXPECT_TRUE(WorldInput::Tap(Screen({0, 0})).clicked);
    EXPECT_EQ(second.clicks, 1);
    // The object is gone at the end of the frame and takes no more taps.
    EXPECT_EQ(WorldInput::Tap(Screen({0, 0})).hit, nullptr);
    ui_.Host().StepFrames(1);
    EXPECT_EQ(WorldInput::Tap(Screen({0, 0})).hit, nullptr);
}

TEST_F(WorldInputTest, ScrollReachesActiveHandlersInWorldUnits) {
    auto& scene = *ui_.Host().App().ActiveScene();
    auto& follower = scene.CreateObject("CameraMover").AddComponent<ScrollRecorder>();
    auto& asleep = scene.CreateObject("Asleep").AddComponent<ScrollRecorder>();
    asleep.gameObject().SetActive(false);

    WorldInput::Scroll({0, 96});
    ASSERT_EQ(follower.deltas.size(), 1u);
    // 96 pixels at 48 pixels per unit.
    EXPECT_FLOAT_EQ(follower.deltas[0].y, 2);
    EXPECT_FLOAT_EQ(WorldInput::WorldUnitsPerPixel(), 1 / kPixelsPerUnit);

    camera_->orthographicSize = 20;  // zoomed out: a pixel covers twice as much
    WorldInput::Scroll({-48, 0});
    ASSERT_EQ(follower.deltas.size(), 2u);
    // Now 40 units fill the 960 pixels, so a unit is 24 pixels and -48 pixels become -2 units.
    EXPECT_FLOAT_EQ(follower.deltas[1].x, -2);
    EXPECT_TRUE(asleep.deltas.empty());
}

TEST(WorldInputWithoutCamera, NothingIsHitOrScrolled) {
    UiScene ui([](Platform::Scene& scene, Platform::Canvas&) {
        scene.CreateObject("box").AddComponent<WorldClickable>().size = {100, 100};
    });
    // Without a camera a pixel has no place in the world, so nothing is hit although the scene
    // holds a box, and the scale is reported as 0.
    EXPECT_EQ(WorldInput::Tap({10, 10}).hit, nullptr);
    EXPECT_FLOAT_EQ(WorldInput::WorldUnitsPerPixel(), 0);
}

}  // namespace
