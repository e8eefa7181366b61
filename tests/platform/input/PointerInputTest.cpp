/*
 * Drives a PointerInput by hand with presses, moves, releases and wheel turns, and checks who
 * receives them: a button, a scrolling list or the world behind the interface. The fixture builds
 * one scene holding all three, and its callbacks add to counters that the tests read. Down starts
 * a press, Move turns it into a drag once the finger has gone far enough, and Up either returns a
 * tap or ends the drag with an empty result. Test points are written in canvas units and converted
 * by Screen, because PointerInput takes pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/IWorldScrollHandler.h"
#include "platform/input/PointerInput.h"
#include "platform/input/WorldClickable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::Button;
using Platform::GameObject;
using Platform::PointerInput;
using Platform::RectTransform;
using Platform::Vector2;
using UiTest::UiScene;

// Half the reference size: a canvas unit is half a pixel, a world unit 48 pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Sums the world scrolling it receives and counts the calls, so a test can check both the distance
// and that nothing arrived at all.
class ScrollRecorder : public Platform::Component, public Platform::IWorldScrollHandler {
public:
    Vector2 total{};
    int calls = 0;
    void OnWorldScroll(Vector2 delta) override {
        total += delta;
        ++calls;
    }
};

// A world box under the whole lower half of the screen, a button and a label over it, a list with a
// button in it in the upper half, and a panel background at the top.
class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest()
        : ui_(
              [this](Platform::Scene& scene, Platform::Canvas& canvas) {
                  auto& camera = scene.CreateObject("Camera").AddComponent<Platform::Camera>();
                  camera.orthographicSize = 10;
                  auto& box = scene.CreateObject("Box");
                  // Centred at y = -5 and 10 units high, the box spans y from -10 to 0, which is
                  // the lower half of the 20 units in view.
                  box.transform().SetPosition({0, -5, 0});
                  world_ = &box.AddComponent<Platform::WorldClickable>();
                  world_->size = {100, 10};
                  world_->onClick.Add([this] { ++worldClicks_; });
                  scroller_ = &scene.CreateObject("CameraMover").AddComponent<ScrollRecorder>();

                  GameObject& root = canvas.gameObject();
                  button_ = &AddButton(root, {100, 200, 300, 200}, buttonClicks_);
                  auto& label = UiScene::Rect(root, "Label", {0, 0}, {0, 0}, {0, 0}, {600, 200}, {300, 200});
                  label.gameObject().AddComponent<Platform::Text>().text = "over the world";

                  view_ = &UiScene::Rect(root, "List", {0, 0}, {0, 0}, {0, 0}, {100, 1000}, {800, 400});
                  // Anchored to the view's top edge and as wide as the view. At 1600 units high in
                  // a view of 400, it leaves 1200 units to scroll.
                  content_ = &UiScene::Rect(view_->gameObject(), "Content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0},
                                            {0, 1600});
                  // The list's background takes the finger between and beside the rows.
                  view_->gameObject().AddComponent<Platform::Image>();
                  list_ = &view_->gameObject().AddComponent<Platform::ScrollRect>();
                  list_->content = content_;
                  // Placed from the content's bottom left corner: 1400 + 200 reaches the content's
                  // top, so the row fills canvas y 1200 to 1400 and is visible before any
                  // scrolling.
                  rowButton_ = &AddButton(content_->gameObject(), {0, 1400, 800, 200}, rowClicks_);

                  auto& panel = UiScene::Rect(root, "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 1600}, {1080, 300});
                  panel.gameObject().AddComponent<Platform::Image>();
              },
              kWidth, kHeight) {}

    // Adds an Image and a Button to one object and counts clicks into the given counter. The
    // counter is captured by reference, so it must outlive the button; the callers pass fixture
    // members.
    Button& AddButton(GameObject& parent, Platform::Rect r, int& counter) {
        auto& rect = UiScene::Rect(parent, "Button", {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        rect.gameObject().AddComponent<Platform::Image>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.onClick.Add([&counter] { ++counter; });
        return button;
    }

    Vector2 Screen(Vector2 canvasPoint) { return ui_.Canvas().CanvasToScreenPoint(canvasPoint); }
    // Top edge of the list's content, in the same units as the canvas; it rises as the list
    // scrolls towards its lower rows.
    float ContentTop() const { return content_->WorldRect().Max().y; }

    PointerInput input_;
    Platform::WorldClickable* world_ = nullptr;
    ScrollRecorder* scroller_ = nullptr;
    Button* button_ = nullptr;
    Button* rowButton_ = nullptr;
    RectTransform* view_ = nullptr;
    RectTransform* content_ = nullptr;
    Platform::ScrollRect* list_ = nullptr;
    int buttonClicks_ = 0;
    int rowClicks_ = 0;
    int worldClicks_ = 0;
    // Must stay the last member. Its constructor runs the lambda that fills the pointers above,
    // and a pointer declared after it would be set back to null by its own initialiser. It is also
    // destroyed first, while the counters its callbacks refer to still exist.
    UiScene ui_;
};

TEST_F(PointerInputTest, TheInterfaceTakesTapsBeforeTheWorld) {
    struct Case {
        const char* what;
        Vector2 canvasPoint;
        int buttons, world;
    };
    const std::vector<Case> cases = {
        {"a button over the world", {250, 300}, 1, 0},
        {"a label lets the tap through", {750, 300}, 0, 1},
        {"bare world", {1000, 100}, 0, 1},
        {"a panel background swallows it", {540, 1700}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one scene, so the counts of the previous case have to be cleared.
        buttonClicks_ = worldClicks_ = 0;
        input_.Down(Screen(c.canvasPoint));
        const auto tap = input_.Up(Screen(c.canvasPoint));
        ASSERT_TRUE(tap.has_value());
        EXPECT_EQ(buttonClicks_, c.buttons);
        EXPECT_EQ(worldClicks_, c.world);
        EXPECT_EQ(tap->world.clicked, c.world == 1);
    }
}

TEST_F(PointerInputTest, ADisabledButtonIsNotPressedNorHeldAndKeepsTheTap) {
    button_->interactable = false;
    input_.Down(Screen({250, 300}));
    EXPECT_EQ(input_.Held(), nullptr);
    const auto tap = input_.Up(Screen({250, 300}));
    // The release still counts as a tap, but no button was pressed by it. The world box lies
    // behind this point and gets no click either, so the button blocks the tap even when disabled.
    ASSERT_TRUE(tap.has_value());
    EXPECT_FALSE(tap->ui.pressed);
    EXPECT_EQ(buttonClicks_, 0);
    EXPECT_EQ(worldClicks_, 0);
}

TEST_F(PointerInputTest, SmallWobbleStillTapsWhatWasPressed) {
    input_.Down(Screen({250, 300}));
    EXPECT_EQ(input_.Held(), button_);
    // One pixel short of tapSlop, so the press has not become a drag and the button stays held.
    input_.Move(Screen({250, 300}) + Vector2{input_.tapSlop - 1, 0});
    EXPECT_FALSE(input_.IsDragging());
    EXPECT_EQ(input_.Held(), button_);
    EXPECT_TRUE(input_.Up(Screen({250, 300}) + Vector2{input_.tapSlop - 1, 0}).has_value());
    EXPECT_EQ(buttonClicks_, 1);
    EXPECT_FALSE(input_.IsDown());
}

TEST_F(PointerInputTest, DragOnAListScrollsItWithTheFingerAndPressesNothing) {
    const float top = ContentTop();
    const Vector2 start = Screen({400, 1300});  // on the row button
    input_.Down(start);
    EXPECT_EQ(input_.Held(), rowButton_);
    // 30 pixels are enough to start a drag, and that lets go of the row button, so the later
    // release cannot click it.
    input_.Move(start + Vector2{0, 30});
    EXPECT_TRUE(input_.IsDragging());
    EXPECT_EQ(input_.Held(), nullptr);
    input_.Move(start + Vector2{0, 100});
    EXPECT_FALSE(input_.Up(start + Vector2{0, 100}).has_value());
    // 100 pixels are 200 canvas units: the content moved as far as the finger.
    EXPECT_FLOAT_EQ(ContentTop(), top + 200);
    EXPECT_EQ(rowClicks_, 0);
    EXPECT_EQ(scroller_->calls, 0);
}

TEST_F(PointerInputTest, DragThatStartsOnTheWorldScrollsTheWorld) {
    const Vector2 start = Screen({1000, 100});
    input_.Down(start);
    input_.Move(start + Vector2{0, 48});
    // The release is at a new position, and that last stretch counts too. The whole path is (-24,
    // 96) pixels, which at 48 pixels per unit gives (-0.5, 2).
    input_.Up(start + Vector2{-24, 96});
    EXPECT_FLOAT_EQ(scroller_->total.x, -0.5f);
    EXPECT_FLOAT_EQ(scroller_->total.y, 2);
    EXPECT_EQ(worldClicks_, 0);

    // Starting on a panel background, the drag moves neither the world nor a list.
    const float top = ContentTop();
    input_.Down(Screen({540, 1700}));
    input_.Up(Screen({540, 1700}) + Vector2{0, -100});
    // Still the total of the first drag, so the second one added nothing.
    EXPECT_FLOAT_EQ(scroller_->total.y, 2);
    EXPECT_FLOAT_EQ(ContentTop(), top);
}

TEST_F(PointerInputTest, ListDestroyedDuringTheDragIsLeftAlone) {
    const Vector2 start = Screen({400, 1300});
    input_.Down(start);
    // Makes the list the target of a running drag before it is destroyed.
    input_.Move(start + Vector2{0, 40});
    Platform::Destroy(view_->gameObject());
    // Destruction completes at the end of the frame, so one frame must pass before the list is
    // really gone. The Move and Up that follow then act on a drag whose target no longer exists.
    ui_.Host().StepFrames(1);
    input_.Move(start + Vector2{0, 80});
    EXPECT_FALSE(input_.Up(start + Vector2{0, 80}).has_value());
}

TEST_F(PointerInputTest, WheelScrollsTheListUnderThePointerOrTheWorld) {
    const float top = ContentTop();
    input_.Wheel(Screen({400, 1300}), {0, -1});  // towards the user: shows what is below
    // One wheel step moves the content by wheelStep canvas units; the opposite step below brings
    // it back exactly.
    EXPECT_FLOAT_EQ(ContentTop(), top + input_.wheelStep);
    input_.Wheel(Screen({400, 1300}), {0, 1});
    EXPECT_FLOAT_EQ(ContentTop(), top);

    input_.Wheel(Screen({1000, 100}), {0, 1});
    EXPECT_EQ(scroller_->calls, 1);
    // worldWheelStep is a fraction of the screen height: kHeight / 48 is the 20 world units in
    // view, so a step of 0.1 would scroll by 2 units. The sign is the reverse of the wheel's.
    EXPECT_FLOAT_EQ(scroller_->total.y, -input_.worldWheelStep * kHeight / 48.0f);

    input_.Wheel(Screen({250, 300}), {0, 1});  // a button that is in no list
    // The count is unchanged: the button keeps the wheel from the world behind it, although it has
    // nothing to scroll itself.
    EXPECT_EQ(scroller_->calls, 1);
}

TEST_F(PointerInputTest, CancelEndsThePressWithoutATap) {
    input_.Down(Screen({250, 300}));
    input_.Cancel();
    EXPECT_EQ(input_.Held(), nullptr);
    // After Cancel there is no press left to finish, so this release yields no tap even though it
    // is on the button.
    EXPECT_FALSE(input_.Up(Screen({250, 300})).has_value());
    EXPECT_EQ(buttonClicks_, 0);
}

}  // namespace
