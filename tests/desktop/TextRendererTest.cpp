/*
 * Exercises text layout, the mapping of locales to language names, and the registry that picks
 * drawing code by sprite name. Layout tests share a fixture that owns a small render harness, and
 * they compare lines by flattening their pieces into one string. The other tests need neither a
 * harness nor a font: the registry's callbacks just record what they were asked to draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderHarness.h"
#include "desktop/ArtRegistry.h"
#include "desktop/DesktopBackend.h"

namespace {

using DesktopTest::RenderHarness;
using Line = Desktop::TextRenderer::Line;

class TextRendererTest : public ::testing::Test {
protected:
    TextRendererTest() : render_(64, 64) {}
    // A harness that is not ready is a failure, while a missing font only skips the test. Either
    // one keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(render_.Ready());
        if (!render_.HasFont())
            GTEST_SKIP() << "no DejaVu font on this machine (fonts-dejavu-core)";
    }
    // The text size is fixed at 20, and a width of 0 means no limit, which lets a test measure a
    // line at its natural width first.
    std::vector<Line> Layout(const std::string& text, float width = 0) {
        return render_.Text().Layout(text, 20, width);
    }
    // An icon index of 0 or more marks a piece as an icon, shown as its number in brackets; other
    // pieces give their text.
    static std::string Texts(const Line& line) {
        std::string out;
        for (const auto& piece : line.pieces)
            out += piece.icon >= 0 ? "[" + std::to_string(piece.icon) + "]" : piece.text;
        return out;
    }
    RenderHarness render_;
};

TEST_F(TextRendererTest, WordsWrapAtTheWidthAndLineBreaksAreKept) {
    const auto one = Layout("Level up the elevator");
    ASSERT_EQ(one.size(), 1u);
    const float full = one[0].width;

    // The limit is a share of the width just measured, so it follows the font in use. The space at
    // the break belongs to neither line, as the expected texts show.
    const auto wrapped = Layout("Level up the elevator", full * 0.6f);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(Texts(wrapped[0]), "Level up the");
    EXPECT_EQ(Texts(wrapped[1]), "elevator");
    for (const Line& line : wrapped)
        EXPECT_LE(line.width, full * 0.6f);

    const auto broken = Layout("Offline\nprofit");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(Texts(broken[1]), "profit");

    // A word longer than the line stands alone on its own line rather than being cut.
    const auto tight = Layout("a Superlongword b", 10);
    ASSERT_EQ(tight.size(), 3u);
    EXPECT_EQ(Texts(tight[1]), "Superlongword");
}

TEST_F(TextRendererTest, SpriteTagsBecomeIconsAndOtherTagsStayText) {
    const auto line = Layout("Get 5 <sprite index=0> in <sprite=2> 10s");
    ASSERT_EQ(line.size(), 1u);
    // Both spellings of the tag, with and without the word index, give an icon, and the spaces
    // around it survive.
    EXPECT_EQ(Texts(line[0]), "Get 5 [0] in [2] 10s");
    EXPECT_EQ(Texts(Layout("<sprite name=\"coin\">x")[0]), "x") << "a tag that names no index shows nothing";
    EXPECT_EQ(Texts(Layout("<b>bold</b>")[0]), "<b>bold</b>");
    EXPECT_EQ(Texts(Layout("Привет, мир")[0]), "Привет, мир");
}

TEST_F(TextRendererTest, IconsWrapLikeWords) {
    const float oneWord = Layout("999")[0].width;
    // One and a half words leave no room for the second number on the first line. The line count
    // is only a lower bound, since the icon may or may not share a line with that number.
    const auto lines = Layout("999 <sprite index=1> 999", oneWord * 1.5f);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Texts(lines[0]), "999");
}

TEST(DesktopBackend, SystemLocalesMapToTheLocalizationsLanguageNames) {
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName("ru"), "Russian");
    // Only the language part decides: a region after an underscore or a hyphen is ignored, and an
    // empty or unknown code falls back to English.
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName("ru_RU"), "Russian");
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName("en-GB"), "English");
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName("de"), "German");
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName(""), "English");
    EXPECT_EQ(Desktop::DesktopBackend::LanguageName("xx"), "English");
}

TEST(ArtRegistry, NamesFindTheirArtAndUnknownOnesTheFallback) {
    Desktop::ArtRegistry registry;
    for (const char* builtIn : {"Gem", "Coin", "Clock", "TopBar", "Panel", "Button", "Customer", "Elevator"})
        EXPECT_TRUE(registry.Has(builtIn)) << builtIn;
    EXPECT_EQ(registry.IconSprite(0), "Gem");
    EXPECT_EQ(registry.IconSprite(1), "Coin");
    EXPECT_EQ(registry.IconSprite(2), "Clock");
    // An index without an icon gives an empty name rather than an error.
    EXPECT_EQ(registry.IconSprite(7), "");

    std::vector<std::string> drawn;
    registry.Register("Floor", [&](Desktop::Painter&, const Desktop::ArtContext& c) {
        drawn.push_back("Floor:" + std::string(c.state));
    });
    registry.SetFallback([&](Desktop::Painter&, const Desktop::ArtContext& c) {
        drawn.push_back("fallback:" + std::string(c.sprite));
    });
    // A painter without a target is enough, because neither callback touches it.
    Desktop::Painter painter(nullptr);
    Desktop::ArtContext context;
    context.rect = {0, 0, 10, 10};
    context.sprite = "Floor";
    context.state = "Working";
    registry.Draw(painter, context);
    context.sprite = "Roof";
    registry.Draw(painter, context);
    // The sprite is still Roof, so if an empty rectangle were not skipped the fallback would be
    // recorded a second time.
    context.rect = {};
    registry.Draw(painter, context);  // nothing to fill
    EXPECT_EQ(drawn, (std::vector<std::string>{"Floor:Working", "fallback:Roof"}));

    // The Empty tag selects a registry without the built-in art and icon names.
    Desktop::ArtRegistry empty{Desktop::ArtRegistry::Empty{}};
    EXPECT_TRUE(empty.Names().empty());
    EXPECT_EQ(empty.IconSprite(0), "");
}

TEST(ArtContext, PointsAreMirroredForPicturesThatFaceLeft) {
    Desktop::ArtContext c;
    c.rect = {10, 20, 100, 50};
    // Fractions of the rectangle become positions: 10 + 0.25 * 100 = 35 across and 20 + 0.5 * 50 =
    // 45 down.
    EXPECT_FLOAT_EQ(c.At(0.25f, 0.5f).x, 35);
    EXPECT_FLOAT_EQ(c.At(0.25f, 0.5f).y, 45);
    EXPECT_FLOAT_EQ(c.Unit(), 50);
    c.flipX = true;
    // Flipping measures the fraction from the right edge: 10 + (1 - 0.25) * 100 = 85.
    EXPECT_FLOAT_EQ(c.At(0.25f, 0.5f).x, 85);
    // The picture's left half now covers the right half of the rectangle, from 60 to 110, and its
    // width stays positive.
    const Desktop::RectF left = c.Sub(0, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(left.x, 60);
    EXPECT_FLOAT_EQ(left.w, 50);
    c.state = "MOVING";
    // States compare without regard to case, but as whole words, not as prefixes.
    EXPECT_TRUE(c.InState("moving"));
    EXPECT_FALSE(c.InState("moving2"));
}

}  // namespace
