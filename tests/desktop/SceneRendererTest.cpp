/*
 * Builds small scenes of canvas images, texts and world sprites, draws them through SceneRenderer,
 * and compares pixels with the colours that layout, sorting, fading, clipping and the camera
 * should give. SceneRendererTest pairs a UiScene, which runs the application, with a RenderHarness
 * of the same size, which draws it; Draw steps one frame and then renders. WorldRenderTest adds a
 * camera and sprites measured in world units. Exact comparisons are used inside opaque shapes, and
 * Near where blending or rounding can shift a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderHarness.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace {

using DesktopTest::RenderHarness;
using DesktopTest::Rgb;
using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::Vector2;
using UiTest::UiScene;

// Initialising this global registers the environment before the tests run, so fonts are ready when
// the first harness is made. gtest takes ownership of the object and deletes it.
[[maybe_unused]] auto* const g_sdl = ::testing::AddGlobalTestEnvironment(new DesktopTest::SdlEnvironment);

// What shows where nothing is drawn, both without a camera and with one whose backgroundColor was
// left alone.
const Rgb kBackground = Rgb::Of(0x1E2233);
const Rgb kRed = Rgb::Of(0xFF0000);
const Rgb kGreen = Rgb::Of(0x00FF00);
const Rgb kBlue = Rgb::Of(0x0000FF);

// Half the reference size, so a canvas unit is half a pixel.
constexpr int kWidth = 540;
// The canvas therefore measures 1080 x 1920 units, with y growing upwards.
constexpr int kHeight = 960;

// An image on the canvas at a rect given by its lower-left corner and size in canvas units.
Image& AddImage(GameObject& parent, const std::string& name, Platform::Rect r, Color color,
                std::string sprite = "") {
    // Anchors and pivot are all at the lower-left corner, so r counts from the parent's corner: a
    // child at (0, 0) of an image at (100, 100) starts at canvas (100, 100).
    auto& rect = UiScene::Rect(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

class SceneRendererTest : public ::testing::Test {
protected:
    // The defaults let gtest build the fixture without arguments. Both members get the same size,
    // since AtCanvas takes screen points from one and looks them up in the other.
    explicit SceneRendererTest(int width = kWidth, int height = kHeight)
        : ui_(nullptr, width, height), render_(width, height) {}

    void SetUp() override { ASSERT_TRUE(render_.Ready()) << SDL_GetError(); }

    Platform::Scene& Scene() { return *ui_.Host().App().ActiveScene(); }
    GameObject& Root() { return ui_.Canvas().gameObject(); }
    // The step comes first so that changes made by the test have gone through the application
    // before it is drawn. It also moves time on by a frame, which tests that measure time must
    // count. The pointer goes to the renderer alone, not to the step.
    void Draw(const Platform::PointerInput* input = nullptr) {
        ui_.Host().StepFrames(1);
        render_.Render(ui_.Host().App(), input);
    }
    Rgb At(Vector2 canvasPoint) { return render_.AtCanvas(ui_.Canvas(), canvasPoint); }

    UiScene ui_;
    RenderHarness render_;
};

TEST_F(SceneRendererTest, PanelsAreDrawnWhereTheLayoutPutsThemOverTheBackground) {
    AddImage(Root(), "plain", {100, 100, 400, 200}, Color::FromRgb(0xFF0000));
    AddImage(Root(), "unknown picture", {600, 100, 400, 200}, Color::FromRgb(0x00FF00), "NoSuchSprite");
    Draw();
    EXPECT_EQ(At({300, 200}), kRed) << "inside the plain panel";
    // Two pixels in from the corner, where a rounded box would already leave the background free,
    // as the check on the green one shows.
    EXPECT_EQ(At({104, 104}), kRed) << "an image without a picture is a plain rectangle to its corners";
    EXPECT_EQ(At({300, 320}), kBackground) << "above it";
    EXPECT_EQ(At({800, 200}), kGreen) << "a picture nobody drew is still shown, in its colour";
    EXPECT_EQ(At({603, 103}), kBackground) << "...as a rounded box";
    // The image with the unknown sprite counts as drawn too.
    EXPECT_EQ(render_.Scene().LastFrame().images, 2);
}

TEST_F(SceneRendererTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    AddImage(Root(), "under", {100, 100, 400, 400}, Color::FromRgb(0xFF0000));
    AddImage(Root(), "over", {300, 300, 400, 400}, Color::FromRgb(0x0000FF));
    auto& overlay = Platform::Canvas::Create(Scene(), "Overlay");
    overlay.sortingOrder = -1;  // drawn first, so under the main canvas
    AddImage(overlay.gameObject(), "behind", {50, 50, 1000, 1000}, Color::FromRgb(0x00FF00));
    Draw();
    EXPECT_EQ(At({200, 200}), kRed);
    // The two panels overlap from 300 to 500, and the later sibling wins there.
    EXPECT_EQ(At({400, 400}), kBlue);
    // Outside both panels, which end at 700, so the canvas underneath shows.
    EXPECT_EQ(At({900, 900}), kGreen);

    // The order is read anew for each frame: the same overlay now covers everything the main
    // canvas drew.
    overlay.sortingOrder = 1;
    Draw();
    EXPECT_EQ(At({400, 400}), kGreen);
}

TEST_F(SceneRendererTest, ButtonsShowTheirNormalPressedAndDisabledColours) {
    Image& image = AddImage(Root(), "button", {100, 100, 400, 200}, Color::White());
    auto& button = image.gameObject().AddComponent<Platform::Button>();
    button.transition.normalColor = Color::FromRgb(0x40C040);
    button.transition.pressedColor = Color::FromRgb(0x208020);
    button.transition.disabledColor = Color::FromRgb(0x808080, 0.5f);
    Draw();
    EXPECT_EQ(At({300, 200}), Rgb::Of(0x40C040));

    Platform::PointerInput input;
    // Pressed at the button's centre in screen coordinates. The renderer works out the pressed
    // look from this pointer when it draws.
    input.Down(
        Platform::RectTransformUtility::ScreenCenterOf(*image.GetComponent<Platform::RectTransform>()));
    Draw(&input);
    EXPECT_EQ(At({300, 200}), Rgb::Of(0x208020)) << "held under the finger";
    // The press ends here, so the next picture can owe nothing to the pressed colour.
    input.Cancel();

    button.interactable = false;
    Draw(&input);
    // Half of 0x808080 over the background comes to about rgb(79, 81, 90).
    EXPECT_TRUE(At({300, 200}).Near(Rgb::Mix(kBackground, Rgb::Of(0x808080), 0.5f)))
        << At({300, 200}) << ": half-transparent grey over the background";

    // A group that turns its branch off disables the button the same way.
    button.interactable = true;
    // The group sits on the canvas root, above the button, whose own interactable is true again:
    // the state has to be found by looking up through the parents.
    Root().AddComponent<Platform::CanvasGroup>().interactable = false;
    Draw();
    EXPECT_TRUE(At({300, 200}).Near(Rgb::Mix(kBackground, Rgb::Of(0x808080), 0.5f))) << At({300, 200});
}

TEST_F(SceneRendererTest, FillAmountCutsTheImageAlongItsMethod) {
    Image& horizontal = AddImage(Root(), "h", {100, 1400, 800, 100}, Color::FromRgb(0xFF0000));
    // A quarter of 800 units fills x from 100 to 300, so 150 is red and 400 is not. No method is
    // set: horizontal is the default.
    horizontal.SetFillAmount(0.25f);
    Image& vertical = AddImage(Root(), "v", {100, 800, 200, 400}, Color::FromRgb(0x00FF00));
    vertical.fillMethod = Platform::ImageFillMethod::Vertical;
    // Half of 400 units fills y from 800 to 1000.
    vertical.SetFillAmount(0.5f);
    Image& radial = AddImage(Root(), "r", {500, 800, 400, 400}, Color::FromRgb(0x0000FF));
    radial.fillMethod = Platform::ImageFillMethod::Radial360;
    // The centre is at (700, 1000), and the fill turns clockwise from the top, so a quarter covers
    // the upper right square alone.
    radial.SetFillAmount(0.25f);
    Image& empty = AddImage(Root(), "empty", {100, 200, 400, 200}, Color::FromRgb(0xFF0000));
    empty.SetFillAmount(0);
    Draw();

    EXPECT_EQ(At({150, 1450}), kRed) << "a quarter from the left";
    EXPECT_EQ(At({400, 1450}), kBackground);
    EXPECT_EQ(At({200, 850}), kGreen) << "half from the bottom";
    EXPECT_EQ(At({200, 1150}), kBackground);
    EXPECT_TRUE(At({800, 1100}).Near(kBlue)) << "a quarter turn from twelve o'clock: the upper right";
    EXPECT_EQ(At({600, 900}), kBackground);
    EXPECT_EQ(At({800, 900}), kBackground);
    EXPECT_EQ(At({300, 300}), kBackground) << "nothing of an empty fill";

    // 270 degrees leave out just the upper left, where (600, 1100) lies.
    radial.SetFillAmount(0.75f);
    Draw();
    EXPECT_TRUE(At({600, 900}).Near(kBlue)) << "three quarters reach the lower left";
    EXPECT_EQ(At({600, 1100}), kBackground);
}

TEST_F(SceneRendererTest, CanvasGroupsFadeTheirWholeBranch) {
    // Anchored to all four corners with no size of its own, the panel covers the whole canvas. It
    // has no image, so it shows nothing itself.
    auto& panel = UiScene::Rect(Root(), "panel", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto& group = panel.gameObject().AddComponent<Platform::CanvasGroup>();
    group.alpha = 0.5f;
    Image& child = AddImage(panel.gameObject(), "child", {100, 100, 400, 400}, Color::White());
    AddImage(child.gameObject(), "grandchild", {0, 0, 100, 100}, Color::FromRgb(0xFF0000));
    Draw();
    const Rgb white = Rgb::Of(0xFFFFFF);
    EXPECT_TRUE(At({300, 300}).Near(Rgb::Mix(kBackground, white, 0.5f))) << At({300, 300});
    // The group's alpha applies to each image in turn, not to the branch as one flattened picture.
    // Half white over the background gives about rgb(143, 145, 153), and half red over that about
    // rgb(199, 73, 77). Fading a flattened branch would give about rgb(143, 17, 26), with no white
    // showing through the red.
    EXPECT_TRUE(At({150, 150}).Near(Rgb::Mix(Rgb::Mix(kBackground, white, 0.5f), kRed, 0.5f)))
        << At({150, 150});

    group.alpha = 0;
    Draw();
    EXPECT_EQ(At({300, 300}), kBackground);
    // At alpha 0 the images are left out altogether, not drawn invisibly.
    EXPECT_EQ(render_.Scene().LastFrame().images, 0);
}

TEST_F(SceneRendererTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
    Image& hidden = AddImage(Root(), "hidden", {100, 100, 400, 400}, Color::FromRgb(0xFF0000));
    Image& disabled = AddImage(Root(), "disabled", {600, 100, 400, 400}, Color::FromRgb(0xFF0000));
    AddImage(hidden.gameObject(), "child of hidden", {0, 0, 100, 100}, Color::FromRgb(0x00FF00));
    // Deactivating the object takes its children with it, though the child's own flag is
    // untouched; SetEnabled below switches off a single component.
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    Draw();
    EXPECT_EQ(At({300, 300}), kBackground);
    // The child of the hidden object would cover canvas 100 to 200 in both directions.
    EXPECT_EQ(At({150, 150}), kBackground);
    EXPECT_EQ(At({800, 300}), kBackground);
    EXPECT_EQ(render_.Scene().LastFrame().images, 0);
}

TEST_F(SceneRendererTest, ListsShowTheirContentOnlyInsideTheViewport) {
    // The viewport covers x from 100 to 900 and y from 600 to 1000.
    auto& view = UiScene::Rect(Root(), "view", {0, 0}, {0, 0}, {0, 0}, {100, 600}, {800, 400});
    // Hung from the viewport's upper edge by its own upper edge and 1200 units tall, the content
    // reaches from y = 1000 down to -200.
    auto& content = UiScene::Rect(view.gameObject(), "content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1200});
    // The ScrollRect alone brings the clipping; no mask component is added.
    auto& list = view.gameObject().AddComponent<Platform::ScrollRect>();
    list.content = &content;
    AddImage(content.gameObject(), "rows", {0, 0, 800, 1200}, Color::FromRgb(0xFF0000));
    Draw();
    EXPECT_EQ(At({500, 800}), kRed) << "inside the viewport";
    // The content does cover this point, so without clipping it would be red.
    EXPECT_EQ(At({500, 500}), kBackground) << "below it, where the rest of the list hangs";
}

TEST_F(SceneRendererTest, TurnedImagesAreDrawnTurned) {
    Image& bar = AddImage(Root(), "bar", {140, 900, 800, 120}, Color::FromRgb(0xFF0000));
    auto& rect = *bar.GetComponent<Platform::RectTransform>();
    // Turning happens about the pivot, so it moves to the middle. The position then has to name
    // the middle as well: 140 + 400 = 540 and 900 + 60 = 960 keep the bar where it was.
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {540, 960};
    Draw();
    EXPECT_EQ(At({200, 960}), kRed);
    EXPECT_EQ(At({540, 1200}), kBackground);

    // A quarter turn about the z axis makes the bar upright: x from 480 to 600 and y from 560 to
    // 1360.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(At({200, 960}), kBackground);
    EXPECT_TRUE(At({540, 1200}).Near(kRed)) << At({540, 1200});
}

TEST_F(SceneRendererTest, TextsAreDrawnInTheirColourWithTheirIcons) {
    // Without a font no glyph can be drawn and every count below would be wrong, so the test is
    // skipped instead of failing.
    if (!render_.HasFont())
        GTEST_SKIP() << "no DejaVu font on this machine (fonts-dejavu-core)";
    const auto addLabel = [&](const char* name, Platform::Rect r, const char* content, Color color) -> auto& {
        auto& rect = UiScene::Rect(Root(), name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        auto& text = rect.gameObject().AddComponent<Platform::Text>();
        text.text = content;
        text.color = color;
        text.fontSize = 80;
        text.alignment = Platform::TextAlignment::Center;
        return text;
    };
    addLabel("white", {100, 1500, 880, 200}, "WWWW", Color::White());
    addLabel("red", {100, 1200, 880, 200}, "WWWW", Color::FromRgb(0xFF0000));
    addLabel("gem", {100, 900, 880, 200}, "<sprite index=0>", Color::White());
    addLabel("empty", {100, 600, 880, 200}, "", Color::White());
    Draw();

    // The limits take in pixels close to the full colour. Smoothed glyph edges mix with the
    // background and fall outside them, so the tests count pixels instead of looking at fixed
    // points.
    const auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    const auto red = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    // The gem's facets: light and dark blue, nothing like the white text.
    const auto gem = [](Rgb c) { return c.b > 150 && c.r < 140 && c.g > 90; };
    const auto& canvas = ui_.Canvas();
    // Each label covers 440 x 100 pixels; 200 matching ones prove that glyphs are there without
    // tying the test to their exact shapes.
    EXPECT_GT(render_.CountInCanvasRect(canvas, {100, 1500, 880, 200}, white), 200);
    EXPECT_EQ(render_.CountInCanvasRect(canvas, {100, 1500, 880, 200}, red), 0);
    EXPECT_GT(render_.CountInCanvasRect(canvas, {100, 1200, 880, 200}, red), 200);
    EXPECT_EQ(render_.CountInCanvasRect(canvas, {100, 1200, 880, 200}, white), 0);
    EXPECT_GT(render_.CountInCanvasRect(canvas, {100, 900, 880, 200}, gem), 200);
    EXPECT_EQ(render_.CountInCanvasRect(canvas, {100, 900, 880, 200}, white), 0)
        << "the tag itself is not written";
    EXPECT_EQ(render_.CountInCanvasRect(canvas, {100, 600, 880, 200}, white), 0);
    // The label with the empty string is counted as well.
    EXPECT_EQ(render_.Scene().LastFrame().texts, 4);
}

// A camera that sees 20 world units of height: 48 pixels per unit on the 540 x 960 screen.
class WorldRenderTest : public SceneRendererTest {
protected:
    void SetUp() override {
        SceneRendererTest::SetUp();
        camera_ = &Scene().CreateObject("Camera").AddComponent<Platform::Camera>();
        // This is half the visible height, so y runs from -10 to 10 and, at 48 pixels per unit, x
        // from about -5.6 to 5.6.
        camera_->orthographicSize = 10;
        // Moved back along z, away from the sprites, which AddSprite puts at z = 0.
        camera_->transform().SetPosition({0, 0, -10});
    }
    // Position is the sprite's middle: size 4 at x = 0 covers -2 to 2.
    Platform::SpriteRenderer& AddSprite(const std::string& name, Vector2 position, Vector2 size, Color color,
                                        std::string sprite = "") {
        GameObject& o = Scene().CreateObject(name);
        o.transform().SetPosition({position.x, position.y, 0});
        auto& renderer = o.AddComponent<Platform::SpriteRenderer>();
        renderer.size = size;
        renderer.color = color;
        renderer.sprite = std::move(sprite);
        return renderer;
    }
    // Goes through the camera as it stands now, so the same world point gives another pixel once
    // the camera has moved.
    Rgb AtWorld(Vector2 world) const {
        return render_.AtScreen(camera_->WorldToScreenPoint({world.x, world.y, 0}).XY());
    }
    Platform::Camera* camera_ = nullptr;
};

TEST_F(WorldRenderTest, SpritesAreDrawnThroughTheCameraInSortingOrder) {
    camera_->backgroundColor = Color::FromRgb(0x102030);
    auto& front = AddSprite("front", {0, 0}, {4, 4}, Color::FromRgb(0xFF0000));
    front.sortingOrder = 2;
    AddSprite("back", {1, 0}, {4, 4}, Color::FromRgb(0x0000FF)).sortingOrder = 1;
    AddSprite("high", {0, 6}, {2, 2}, Color::FromRgb(0x00FF00));
    Draw();
    // The front covers x from -2 to 2 and the back from -1 to 3, so they overlap here; 2.6 belongs
    // to the back alone.
    EXPECT_EQ(AtWorld({0.5f, 0}), kRed) << "the higher sorting order is on top, though made earlier";
    EXPECT_EQ(AtWorld({2.6f, 0}), kBlue);
    EXPECT_EQ(AtWorld({0, 6}), kGreen);
    EXPECT_EQ(AtWorld({0, 8}), Rgb::Of(0x102030)) << "the camera's background";
    EXPECT_EQ(render_.Scene().LastFrame().sprites, 3);

    // The camera follows the building up: what was at its centre moves down the screen.
    camera_->transform().SetPosition({0, 6, -10});
    Draw();
    // With the camera at y = 6, the middle of the screen shows world (0, 6), the green sprite.
    // AtScreen is used because AtWorld would follow the camera.
    EXPECT_EQ(render_.AtScreen({kWidth / 2.0f, kHeight / 2.0f}), kGreen);

    front.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(AtWorld({0.5f, 0}), kBlue);
}

TEST_F(WorldRenderTest, TheAnimatorStateAndItsTimeReachTheArt) {
    std::vector<std::string> states;
    std::vector<float> stateTimes;
    // The lambda fills the local vectors by reference, one entry for each time the lamp is drawn,
    // so entry n belongs to the Draw call of that number.
    render_.Art().Register("Lamp", [&](Desktop::Painter& p, const Desktop::ArtContext& c) {
        states.emplace_back(c.state);
        stateTimes.push_back(c.stateTime);
        // The state played is "Working": InState ignores case, while c.state keeps the spelling
        // given to Play.
        p.FillRect(c.rect, c.InState("working") ? Color::FromRgb(0x00FF00) : Color::FromRgb(0x0000FF));
    });
    auto& lamp = AddSprite("lamp", {0, 0}, {4, 4}, Color::White(), "Lamp");
    auto& animator = lamp.gameObject().AddComponent<Platform::Animator>();
    animator.Play("Idle");
    Draw();
    EXPECT_EQ(AtWorld({0, 0}), kBlue);

    animator.Play("Working");
    Draw();
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    // Draw adds the thirtieth frame, and 30 / 60 is the half second expected below.
    ui_.Host().StepFrames(29);  // half a second at 60 frames a second
    Draw();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1], "Working");
    // The frame in which a state starts does not count towards its time, although Draw steps once
    // before drawing.
    EXPECT_FLOAT_EQ(stateTimes[1], 0);
    EXPECT_NEAR(stateTimes[2], 0.5f, 1e-3f);

    // The state is already running, so if Play ignored a repeat, the time would go on to about
    // 0.52.
    animator.Play("Working");  // played again from its start
    Draw();
    EXPECT_NEAR(stateTimes.back(), 0, 1e-6f);
}

TEST_F(WorldRenderTest, FlippedSpritesAreMirrored) {
    render_.Art().Register("Half", [](Desktop::Painter& p, const Desktop::ArtContext& c) {
        // Sub takes fractions of the rect: left, top, width and height, so this is the left half.
        p.FillRect(c.Sub(0, 0, 0.5f, 1), Color::FromRgb(0xFF0000));  // the side it faces
    });
    auto& sprite = AddSprite("walker", {0, 0}, {4, 4}, Color::White(), "Half");
    Draw();
    EXPECT_EQ(AtWorld({-1, 0}), kRed);
    EXPECT_EQ(AtWorld({1, 0}), kBackground);
    // The art is unchanged and knows nothing of the flip; its picture is mirrored about the
    // sprite's middle.
    sprite.flipX = true;
    Draw();
    EXPECT_EQ(AtWorld({-1, 0}), kBackground);
    EXPECT_EQ(AtWorld({1, 0}), kRed);
}

// A square window: bars left and right of the portrait game area.
TEST(WideWindow, BarsBesideTheGameAreaHideTheWorldAndTheCanvas) {
    // Too wide for the fixture's default size, so scene and harness are built here, again with
    // equal sizes.
    UiScene ui(nullptr, 960, 960);
    RenderHarness render(960, 960);
    ASSERT_TRUE(render.Ready());
    auto& camera = ui.Host().App().ActiveScene()->CreateObject("Camera").AddComponent<Platform::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    auto& world =
        ui.Host().App().ActiveScene()->CreateObject("huge").AddComponent<Platform::SpriteRenderer>();
    world.size = {1000, 1000};
    world.color = Color::FromRgb(0x00FF00);
    // Reaches from -2000 to 3000 along the canvas, far past both sides of the game area, so
    // without the bars it would cover pixel (100, 900) too.
    AddImage(ui.Canvas().gameObject(), "wide", {-2000, 0, 5000, 400}, Color::FromRgb(0xFF0000));
    ui.Host().StepFrames(1);
    render.Render(ui.Host().App());
    // The game area is 540 wide in the middle of the 960.
    const Rgb bar = Rgb::Of(render.Scene().barColor);
    // The game area covers columns 210 to 749, leaving 210 on each side. Pixel counts rows from
    // the top, so row 900 is near the bottom, where the red image lies.
    EXPECT_EQ(render.Pixel(100, 480), bar);
    EXPECT_EQ(render.Pixel(860, 480), bar);
    EXPECT_EQ(render.Pixel(100, 900), bar);
    EXPECT_EQ(render.Pixel(480, 480), kGreen);
    EXPECT_EQ(render.Pixel(250, 900), kRed);
}

}  // namespace
