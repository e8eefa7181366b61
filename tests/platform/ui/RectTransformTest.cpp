/*
 * Checks where rectangles land on a 1080 x 1920 canvas whose origin is the lower left corner, and
 * how points travel between screen, canvas, local and world space. The tests build rects through
 * UiScene::Rect, which takes anchors, pivot, anchored position and size delta in that order. They
 * then compare the resulting world rects or converted points with values worked out by hand. The
 * later suites also vary the screen size, which brings in the scale and the bars that fit the
 * canvas to the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::Rect;
using Platform::RectTransform;
using Platform::RectTransformUtility;
using Platform::Vector2;
using UiTest::UiScene;

// The tolerance is an absolute hundredth of a unit, whether the points are in canvas units or
// pixels. The label tells apart several calls made in one test.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

// A rect is its lower left corner plus its size, so an error in the pivot shows up in x and y
// while an error in the anchors may show up in all four.
void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

struct RectCase {
    const char* name;
    // sizeDelta is added to the span between the anchors. It is the full size when the anchors
    // coincide and a margin, usually negative, when they stretch.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;
};

class RectOnCanvas : public ::testing::TestWithParam<RectCase> {};

// The size is the anchor span times the parent size plus sizeDelta. The pivot point lies at the
// pivot's fraction of that span, moved by anchoredPosition, and the corner is that point minus
// pivot times size. For StretchWithMargins the size is 1080 - 40 by 1920 - 100, or 1040 x 1820.
// The pivot is at (540, 960), so the corner is (540 - 520, 960 - 910) = (20, 50).
TEST_P(RectOnCanvas, FollowsAnchorsPivotAndPosition) {
    const RectCase& c = GetParam();
    RectTransform* rect = nullptr;
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        rect = &UiScene::Rect(canvas.gameObject(), "r", c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                              c.sizeDelta);
    });
    ExpectNear(rect->WorldRect(), c.expectedWorld);
    // The local rect has the pivot at its origin and the same size.
    const Rect local = rect->rect();
    EXPECT_NEAR(local.x, -c.pivot.x * c.expectedWorld.width, 1e-2f);
    EXPECT_NEAR(local.y, -c.pivot.y * c.expectedWorld.height, 1e-2f);
    // position is the pivot point in canvas space, not the corner, so it is rebuilt here as corner
    // plus pivot times size.
    ExpectNear(rect->position(), {c.expectedWorld.x + c.pivot.x * c.expectedWorld.width,
                                  c.expectedWorld.y + c.pivot.y * c.expectedWorld.height});
}

// The rows cover point anchors, full stretch and stretch along one axis. OffCentrePivotAndAnchor
// catches swapped or assumed centres: the anchor is at (270, 1440), the pivot is (50, 75) into the
// rect, and the corner is (220, 1365).
INSTANTIATE_TEST_SUITE_P(
    Canvas, RectOnCanvas,
    ::testing::Values(
        RectCase{"Centered", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        RectCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        RectCase{"TopRightInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {970, 1870, 100, 40}},
        RectCase{"StretchWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        RectCase{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}, {0, 30, 1080, 200}},
        RectCase{
            "PivotRightBottom", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 100}, {440, 960, 100, 100}},
        RectCase{
            "StretchedPivotMoves", {0, .5f}, {.5f, .5f}, {0, .5f}, {15, -20}, {0, 60}, {15, 910, 540, 60}},
        RectCase{"OffCentrePivotAndAnchor",
                 {.25f, .75f},
                 {.25f, .75f},
                 {.25f, .75f},
                 {0, 0},
                 {200, 100},
                 {220, 1365, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, CanvasRectIsTheWholeCanvas) {
    // A null builder gives a scene with just the canvas.
    UiScene ui(nullptr);
    const RectTransform& root = ui.Canvas().rectTransform();
    EXPECT_TRUE(root.IsCanvasRoot());
    ExpectNear(root.WorldRect(), {0, 0, 1080, 1920});
    // The local rect starts at minus half the size, so the canvas root has its pivot in the centre
    // although its world rect starts at zero.
    ExpectNear(root.rect(), {-540, -960, 1080, 1920});
}

TEST(RectTransform, NestedRectsUseTheParentRectAndItsScale) {
    RectTransform* panel = nullptr;
    RectTransform* corner = nullptr;
    RectTransform* fill = nullptr;
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        panel = &UiScene::Rect(canvas.gameObject(), "panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},
                               {400, 400});
        corner = &UiScene::Rect(panel->gameObject(), "corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
        fill = &UiScene::Rect(panel->gameObject(), "fill", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    });
    // The panel covers 340..740 by 760..1160. The corner child hangs from its upper right, (740,
    // 1160), and fill is the panel less 20 in each direction, which is 10 on every side.
    ExpectNear(corner->WorldRect(), {640, 1060, 100, 100});
    ExpectNear(fill->WorldRect(), {350, 770, 380, 380});

    // Scaling the panel shrinks it about its pivot, children included.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(panel->WorldRect(), {440, 860, 200, 200});
    ExpectNear(corner->WorldRect(), {590, 1010, 50, 50});
    // The local rect is not scaled.
    ExpectNear(corner->rect(), {-100, -100, 100, 100});

    // Resizing the parent moves anchored children with it.
    panel->SetSize({600, 200});
    // The panel is now 600 x 200 at half scale, so it covers 390..690 by 910..1010 around the same
    // pivot. The corner child still ends at the upper right: 690 - 50 = 640 and 1010 - 50 = 960.
    ExpectNear(corner->WorldRect(), {640, 960, 50, 50});
}

TEST(RectTransform, SetSizeAndSetPositionWorkWithAnyAnchors) {
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        panel = &UiScene::Rect(canvas.gameObject(), "panel", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0});
        child =
            &UiScene::Rect(panel->gameObject(), "child", {.2f, .3f}, {.6f, .3f}, {.5f, .5f}, {0, 0}, {0, 50});
    });
    panel->SetSize({300, 400});
    ExpectNear(panel->size(), {300, 400});
    // The anchors span 540 x 1920, so SetSize has to store the difference from that span, not the
    // size itself.
    ExpectNear(panel->sizeDelta, {300 - 540, 400 - 1920});

    // Position and size use different spaces under a scaled parent. SetPosition takes canvas
    // units, while SetSize takes local units that the scale then doubles: 10 x 10 becomes 20 x 20
    // around (100, 50).
    panel->transform().SetLocalScale({2, 2, 1});
    child->SetPosition({100, 50});
    ExpectNear(child->position(), {100, 50});
    child->SetSize({10, 10});
    ExpectNear(child->WorldRect(), {90, 40, 20, 20});

    child->StretchToParent();
    // The child takes over the parent's whole rect, and 300 x 400 at scale 2 is 600 x 800 on the
    // canvas.
    ExpectNear(child->WorldRect(), {0, 0, 600, 800});
}

TEST(RectTransform, CanvasPointRoundTripsThroughLocalSpace) {
    RectTransform* child = nullptr;
    UiScene ui([&](Platform::Scene&, Platform::Canvas& canvas) {
        auto& panel =
            UiScene::Rect(canvas.gameObject(), "panel", {.1f, .2f}, {.9f, .4f}, {.3f, .7f}, {5, 7}, {0, 0});
        // Uneven scales on the panel and a mirrored x on the child make the round trip fail if a
        // scale is skipped, applied in the wrong order or has its sign dropped.
        panel.transform().SetLocalScale({1.5f, 0.75f, 1});
        child = &UiScene::Rect(panel.gameObject(), "child", {0, 1}, {0, 1}, {0, 1}, {12, -8}, {50, 30});
        child->transform().SetLocalScale({-1, 2, 1});
    });
    // The child's local rect is 0..50 by -30..0, so the points are its pivot, its centre and one
    // outside it. The conversion is not limited to the rect.
    for (Vector2 local : {Vector2{0, 0}, Vector2{25, -15}, Vector2{-40, 3}}) {
        Vector2 back;
        ASSERT_TRUE(child->CanvasToLocalPoint(child->LocalToCanvasPoint(local), back));
        ExpectNear(back, local);
    }
    // A zero scale puts every local x on the same canvas x, so there is no way back and the call
    // has to report failure instead of dividing by zero.
    child->transform().SetLocalScale({0, 1, 1});
    Vector2 unreachable;
    EXPECT_FALSE(child->CanvasToLocalPoint({0, 0}, unreachable));
}

struct ScreenCase {
    const char* name;
    int width, height;
    Vector2 screenPoint;
    bool onCanvas;
    Vector2 canvasPoint;
};

class ScreenToLocal : public ::testing::TestWithParam<ScreenCase> {};

// The canvas is scaled by the smaller of width / 1080 and height / 1920 and centred, which leaves
// bars on the other axis. A 1080 x 1080 screen gives a scale of 0.5625 and a canvas 607.5 pixels
// wide, so each side bar is 236.25 pixels.
TEST_P(ScreenToLocal, ScalesToFitAndLeavesBars) {
    const ScreenCase& c = GetParam();
    RectTransform* centered = nullptr;
    RectTransform* bottomLeft = nullptr;
    UiScene ui(
        [&](Platform::Scene&, Platform::Canvas& canvas) {
            centered = &UiScene::Rect(canvas.gameObject(), "c", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},
                                      {100, 100});
            bottomLeft =
                &UiScene::Rect(canvas.gameObject(), "bl", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
        },
        c.width, c.height);
    Vector2 local;
    // The result says whether the point is on the canvas, not whether it is inside the given rect.
    // In the Reference row the point lies far outside the 200 x 200 rect and the call still
    // returns true.
    EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(*centered, c.screenPoint, local),
              c.onCanvas);
    // Local points are measured from the pivot. This rect has its pivot at the canvas centre, so
    // (540, 960) is subtracted, while the rect at the origin needs no shift.
    ExpectNear(local, c.canvasPoint - Vector2{540, 960}, "centered");
    EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(*bottomLeft, c.screenPoint, local),
              c.onCanvas);
    ExpectNear(local, c.canvasPoint, "bottom-left");
    // Back to the screen: the canvas maps the point where it came from.
    ExpectNear(ui.Canvas().CanvasToScreenPoint(c.canvasPoint), c.screenPoint, "round trip");
}

// The tall phone has a scale of 1 and bars of 240 pixels, so y = 100 maps to -140 and y = 2160 to
// 1920. That last point is exactly on the edge and still counts as on the canvas.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenToLocal,
    ::testing::Values(ScreenCase{"Reference", 1080, 1920, {540, 960}, true, {540, 960}},
                      ScreenCase{"ReferenceCorner", 1080, 1920, {0, 0}, true, {0, 0}},
                      ScreenCase{"HalfSize", 540, 960, {270, 480}, true, {540, 960}},
                      ScreenCase{"HalfSizeOffCentre", 540, 960, {10, 900}, true, {20, 1800}},
                      ScreenCase{"SquareCentre", 1080, 1080, {540, 540}, true, {540, 960}},
                      ScreenCase{"SquareLeftEdgeOfCanvas", 1080, 1080, {236.25f, 0}, true, {0, 0}},
                      ScreenCase{
                          "SquareLeftBar", 1080, 1080, {100, 540}, false, {(100 - 236.25f) / 0.5625f, 960}},
                      ScreenCase{"WideCentre", 2160, 1920, {1080, 960}, true, {540, 960}},
                      ScreenCase{"WideRightBar", 2160, 1920, {2000, 960}, false, {1460, 960}},
                      ScreenCase{"TallPhoneCentre", 1080, 2400, {540, 1200}, true, {540, 960}},
                      ScreenCase{"TallPhoneTopOfCanvas", 1080, 2400, {540, 2160}, true, {540, 1920}},
                      ScreenCase{"TallPhoneBottomBar", 1080, 2400, {540, 100}, false, {540, -140}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformUtility, RectangleContainsScreenPointAsDrawn) {
    RectTransform* button = nullptr;
    UiScene ui(
        [&](Platform::Scene&, Platform::Canvas& canvas) {
            button = &UiScene::Rect(canvas.gameObject(), "b", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
        },
        540, 960);
    // At half scale the rect covers screen pixels 50..150 by 50..100.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button, {60, 60}));
    // One pixel inside the upper right corner, to pin down the far edges.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button, {149, 99}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button, {160, 60}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button, {60, 110}));
    // The centre comes back in screen pixels: canvas (200, 150) at half scale.
    ExpectNear(RectTransformUtility::ScreenCenterOf(*button), {100, 75});
}

struct WorldCase {
    const char* name;
    int width, height;
    Platform::Vector3 world;
    Vector2 canvasPoint;
};

class WorldToCanvas : public ::testing::TestWithParam<WorldCase> {};

// An orthographicSize of 10 is half the visible height, so one world unit is 960 / 10 = 96 canvas
// units. A point 5 units right of the camera lands 5 x 96 = 480 from the canvas centre.
TEST_P(WorldToCanvas, GoesThroughTheCameraAndTheCanvasFit) {
    const WorldCase& c = GetParam();
    Platform::Camera* camera = nullptr;
    UiScene ui(
        [&](Platform::Scene& scene, Platform::Canvas&) {
            auto& object = scene.CreateObject("Camera");
            object.transform().SetLocalPosition({2, 3, -10});
            camera = &object.AddComponent<Platform::Camera>();
            camera->orthographicSize = 10;
        },
        c.width, c.height);
    ExpectNear(RectTransformUtility::WorldToCanvasPoint(*camera, c.world, &ui.Canvas()), c.canvasPoint);
    // With the canvas argument left out, the scene's only canvas has to be used, so both calls
    // must agree.
    ExpectNear(RectTransformUtility::WorldToCanvasPoint(*camera, c.world), c.canvasPoint, "default canvas");
}

// Moving the camera to (2, 3) makes a conversion that forgets its position fail in all rows. Since
// height sets the scale, the extra width of the wide screen must not change the result.
INSTANTIATE_TEST_SUITE_P(
    Screens, WorldToCanvas,
    ::testing::Values(WorldCase{"CameraCentre", 1080, 1920, {2, 3, 0}, {540, 960}},
                      WorldCase{"TopEdge", 1080, 1920, {2, 13, 0}, {540, 1920}},
                      // Half height is 10 units over 960 units of canvas.
                      WorldCase{"RightOfCentre", 1080, 1920, {7, 3, 0}, {540 + 480, 960}},
                      WorldCase{"WideScreenCentre", 2160, 1920, {2, 3, 0}, {540, 960}},
                      WorldCase{"WideScreenRight", 2160, 1920, {7, 3, 0}, {540 + 480, 960}},
                      WorldCase{"HalfSizeScreen", 540, 960, {2, 8, 0}, {540, 960 + 480}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
