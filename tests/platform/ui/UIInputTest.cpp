/*
 * Sends taps at screen points through UIInput and checks which object is hit, which control it
 * belongs to and whether that control reacts. The fixture builds two overlapping buttons on a
 * screen taller than the canvas, and AddButton ties each button to a click counter. Tests give
 * positions in canvas units, and Screen turns them into the pixels that Tap and RaycastAll expect.
 * Drawing order decides the winner: later siblings cover earlier ones and children cover their
 * parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::Button;
using Platform::CanvasGroup;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Platform::RectTransformUtility;
using Platform::UIInput;
using Platform::Vector2;
using UiTest::UiScene;

// A screen with bars above and below the canvas, so every tap goes through the screen fit.
constexpr int kScreenWidth = 540;
// The fit scale is 540 / 1080 = 0.5, so the canvas is 960 pixels tall and a bar of 120 pixels is
// left at the bottom and at the top.
constexpr int kScreenHeight = 1200;

// The click listener keeps the address of this struct, so it must not move or go away while the
// button can still be clicked.
struct Counted {
    Button* button = nullptr;
    int clicks = 0;
};

// A button of the given canvas rect with an image, counting its clicks.
Counted* AddButton(GameObject& parent, const std::string& name, Platform::Rect r,
                   std::vector<std::unique_ptr<Counted>>& all) {
    // With anchors and pivot at zero, r is measured from the parent's lower left corner. It equals
    // the canvas rect only under a parent that starts at the canvas origin.
    auto& rect = UiScene::Rect(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    rect.gameObject().AddComponent<Image>();
    auto counted = std::make_unique<Counted>();
    counted->button = &rect.gameObject().AddComponent<Button>();
    Counted* raw = counted.get();
    counted->button->onClick.Add([raw] { ++raw->clicks; });
    // When the vector grows it moves the unique_ptr, not the Counted it owns, so raw stays good
    // for the listener and the caller.
    all.push_back(std::move(counted));
    return raw;
}

class TapTest : public ::testing::Test {
protected:
    TapTest()
        : ui_(
              [this](Platform::Scene&, Platform::Canvas& canvas) {
                  // Two overlapping buttons: the later sibling is drawn on top.
                  lower_ = AddButton(canvas.gameObject(), "lower", {100, 100, 400, 200}, buttons_);
                  // The two rects share the area 300..500 by 150..300. Points such as (350, 200)
                  // lie in both, and (150, 150) lies in the lower one alone.
                  upper_ = AddButton(canvas.gameObject(), "upper", {300, 150, 400, 200}, buttons_);
              },
              kScreenWidth, kScreenHeight) {}

    // For example, (350, 200) becomes (350 x 0.5, 200 x 0.5 + 120) = (175, 220).
    Vector2 Screen(Vector2 canvasPoint) { return ui_.Canvas().CanvasToScreenPoint(canvasPoint); }
    RectTransform& CanvasRect() { return ui_.Canvas().rectTransform(); }

    // Members are destroyed in reverse order, so the scene with its listeners goes before the
    // counters they point to.
    std::vector<std::unique_ptr<Counted>> buttons_;
    Counted* lower_ = nullptr;
    Counted* upper_ = nullptr;
    // Last: building the scene fills the members above.
    UiScene ui_;
};

TEST_F(TapTest, PressesTheTopmostButtonUnderTheFinger) {
    EXPECT_TRUE(UIInput::Tap(Screen({350, 200})).pressed);  // both overlap here
    EXPECT_EQ(upper_->clicks, 1);
    EXPECT_EQ(lower_->clicks, 0);

    UIInput::Tap(Screen({150, 150}));  // only the lower one
    EXPECT_EQ(lower_->clicks, 1);

    const auto miss = UIInput::Tap(Screen({50, 50}));
    EXPECT_EQ(miss.hit, nullptr);
    EXPECT_FALSE(miss.pressed);

    // Reordering the siblings changes which one is on top.
    upper_->button->gameObject().SetSiblingIndex(0);
    UIInput::Tap(Screen({350, 200}));
    EXPECT_EQ(lower_->clicks, 2);
    EXPECT_EQ(upper_->clicks, 1);
}

// The canvas object lies under the point as well but is not listed, so exactly two hits are
// expected.
TEST_F(TapTest, RaycastListsTargetsTopmostFirst) {
    const auto hits = UIInput::RaycastAll(Screen({350, 200}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &upper_->button->gameObject());
    EXPECT_EQ(hits[1], &lower_->button->gameObject());
}

TEST_F(TapTest, TapOnAChildReachesItsButton) {
    auto& icon =
        UiScene::Rect(upper_->button->gameObject(), "icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    icon.gameObject().AddComponent<Image>();
    auto& label = UiScene::Rect(icon.gameObject(), "label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    // The label is made a raycast target explicitly, as it has to be the topmost thing hit for
    // this test.
    label.gameObject().AddComponent<Platform::Text>().raycastTarget = true;
    const auto result = UIInput::Tap(Screen({320, 170}));
    // hit is the object that was struck, two levels below the button, while selectable is the
    // control found by walking up from it.
    EXPECT_EQ(result.hit, &label.gameObject());
    EXPECT_EQ(result.selectable, upper_->button);
    EXPECT_EQ(upper_->clicks, 1);
}

TEST_F(TapTest, InactiveOrDisabledTargetsLetTheTapThrough) {
    upper_->button->gameObject().SetActive(false);
    UIInput::Tap(Screen({350, 200}));
    EXPECT_EQ(lower_->clicks, 1);
    upper_->button->gameObject().SetActive(true);

    // Both have to be off. A button takes taps even without an image, so clearing the image's flag
    // alone would leave the upper button in the way.
    upper_->button->GetComponent<Image>()->raycastTarget = false;
    upper_->button->SetEnabled(false);
    UIInput::Tap(Screen({350, 200}));
    EXPECT_EQ(lower_->clicks, 2);
    EXPECT_EQ(upper_->clicks, 0);
}

TEST_F(TapTest, NonInteractableTopButtonSwallowsTheTap) {
    upper_->button->interactable = false;
    const auto result = UIInput::Tap(Screen({350, 200}));
    // The button is still found and reported and only the press is refused. The tap does not fall
    // through to the lower button.
    EXPECT_EQ(result.selectable, upper_->button);
    EXPECT_FALSE(result.pressed);
    EXPECT_EQ(upper_->clicks, 0);
    EXPECT_EQ(lower_->clicks, 0);
}

TEST_F(TapTest, PanelBackgroundBlocksUnlessItsGroupLetsTapsThrough) {
    // Added after both buttons and stretched over the whole canvas, the panel covers them. Its
    // image is what takes the taps.
    auto& panel =
        UiScene::Rect(CanvasRect().gameObject(), "panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    panel.gameObject().AddComponent<Image>();
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    Counted* onPanel = AddButton(panel.gameObject(), "ok", {600, 600, 200, 100}, buttons_);

    const auto blocked = UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(blocked.hit, &panel.gameObject());
    // Nothing from the panel upwards can be pressed, so the tap ends at the background with no
    // control.
    EXPECT_EQ(blocked.selectable, nullptr);
    EXPECT_EQ(lower_->clicks, 0);
    UIInput::Tap(Screen({650, 650}));
    EXPECT_EQ(onPanel->clicks, 1);

    // A fading panel that is not interactable still blocks, but its buttons do nothing.
    group.interactable = false;
    UIInput::Tap(Screen({650, 650}));
    UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(onPanel->clicks, 1);
    EXPECT_EQ(lower_->clicks, 0);

    // The flag holds for the panel's children too. A tap on its button now reaches nothing there,
    // and a tap at (150, 150) gets through to the lower button.
    group.blocksRaycasts = false;
    UIInput::Tap(Screen({650, 650}));
    UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(onPanel->clicks, 1);
    EXPECT_EQ(lower_->clicks, 1);
}

TEST_F(TapTest, ScaledDownPanelIsHitWhereItIsDrawn) {
    // At zero scale the upper button shrinks to its pivot at (300, 150) and no longer covers (350,
    // 200), although it is still active and enabled.
    upper_->button->transform().SetLocalScale({0, 0, 1});
    UIInput::Tap(Screen({350, 200}));
    EXPECT_EQ(lower_->clicks, 1);
    EXPECT_EQ(upper_->clicks, 0);
}

TEST_F(TapTest, CanvasWithHigherSortingOrderIsOnTop) {
    auto& overlay = Platform::Canvas::Create(*ui_.Host().App().ActiveScene(), "Overlay");
    Counted* popup = AddButton(overlay.gameObject(), "popup", {100, 100, 400, 200}, buttons_);
    // Created last, so on top at equal sorting order.
    UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(popup->clicks, 1);

    // The popup has the same rect as the lower button, so only the canvas order decides between
    // them. A negative order puts the later canvas underneath.
    overlay.sortingOrder = -1;
    UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(lower_->clicks, 1);

    // A higher order does not help an inactive canvas, so the tap goes to the lower button again.
    overlay.sortingOrder = 1;
    overlay.gameObject().SetActive(false);
    UIInput::Tap(Screen({150, 150}));
    EXPECT_EQ(lower_->clicks, 2);
    EXPECT_EQ(popup->clicks, 1);
}

TEST_F(TapTest, BarsBesideTheCanvasTakeNoTaps) {
    // A background reaching past the canvas is drawn only on the canvas.
    auto& wide =
        UiScene::Rect(CanvasRect().gameObject(), "wide", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 2000});
    // The rect is 1920 + 2000 = 3920 units tall and centred, so it reaches from -1000 to 2920 and
    // extends over both bars.
    wide.gameObject().AddComponent<Button>();
    const float barHeight = (kScreenHeight - 1920.0f * kScreenWidth / 1080.0f) / 2;
    // Without a real bar the next two taps would land on the canvas and prove nothing. Here it is
    // (1200 - 960) / 2 = 120 pixels.
    ASSERT_GT(barHeight, 1);
    EXPECT_EQ(UIInput::Tap({270, barHeight / 2}).hit, nullptr);
    EXPECT_EQ(UIInput::Tap({270, kScreenHeight - barHeight / 2}).hit, nullptr);
    // One pixel above the bottom bar, at y = 121, the same button takes the tap, so the misses
    // before it come from the bars and not from the button.
    EXPECT_TRUE(UIInput::Tap({270, barHeight + 1}).pressed);
}

TEST_F(TapTest, TogglesFlipOnTap) {
    auto& rect =
        UiScene::Rect(CanvasRect().gameObject(), "toggle", {0, 0}, {0, 0}, {0, 0}, {800, 1500}, {100, 100});
    // The toggle has no image and still takes the tap, so the control itself counts as a target.
    auto& toggle = rect.gameObject().AddComponent<Platform::Toggle>();
    UIInput::Tap(RectTransformUtility::ScreenCenterOf(rect));
    EXPECT_TRUE(toggle.isOn());
    UIInput::Tap(RectTransformUtility::ScreenCenterOf(rect));
    EXPECT_FALSE(toggle.isOn());
}

}  // namespace
