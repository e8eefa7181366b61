/*
 * Draws shapes with Painter into a small memory surface through SDL's software renderer and checks
 * single pixels of the result. The fixture clears the surface to black; a test puts a Painter on
 * the same renderer, draws, and reads back through At or Lit, which see whatever has been drawn up
 * to that moment. Coordinates are pixels, with y growing downwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderHarness.h"
#include "desktop/Painter.h"

namespace {

using Desktop::Painter;
using Desktop::RectF;
using DesktopTest::Rgb;
using Platform::Color;

// A 100 x 100 black canvas in memory.
class PainterTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT, so a failed creation just leaves renderer_ null and SetUp
    // stops the test before its body.
    PainterTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
    }
    ~PainterTest() override {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    void SetUp() override { ASSERT_NE(renderer_, nullptr) << SDL_GetError(); }

    Rgb At(int x, int y) {
        // Read afresh each time: the test draws between its looks.
        pixels_.resize(100 * 100 * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), 400);
        // RGBA32 lays the bytes out as R, G, B, A on any machine; with 400 bytes a row, pixel (2,
        // 1) starts at byte 408. There is no range check: callers keep x and y within 0 to 99.
        const std::size_t i = static_cast<std::size_t>(y * 100 + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Red alone is enough for white shapes on black; an edge pixel counts once it is about half
    // covered.
    bool Lit(int x, int y) { return At(x, y).r > 128; }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(PainterTest, AStrokeRunsAllTheWayRoundWithoutGaps) {
    Painter painter(renderer_);
    const RectF rect{10.3f, 10.7f, 80, 80};
    const float thickness = 4.65f;
    painter.StrokeRoundedRect(rect, 24.8f, thickness, Color::White());
    // Along each side, away from the corners' curves, the band is there in every row and column.
    for (int y = 30; y <= 70; ++y) {
        EXPECT_TRUE(Lit(12, y)) << "left side, row " << y;
        EXPECT_TRUE(Lit(88, y)) << "right side, row " << y;
    }
    for (int x = 30; x <= 70; ++x) {
        EXPECT_TRUE(Lit(x, 12)) << "top, column " << x;
        EXPECT_TRUE(Lit(x, 89)) << "bottom, column " << x;
    }
    // Round the corners, every ray from the centre crosses the band.
    for (int deg = 0; deg < 360; ++deg) {
        const float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
        bool crossed = false;
        // The outer edge is 40 pixels from the centre along the sides and about 46 at the corners,
        // so 20 to 60 takes in the band, and half-pixel steps cannot jump over its 4.65.
        for (float r = 20; r < 60 && !crossed; r += 0.5f) {
            const int x = static_cast<int>(50.3f + r * std::cos(a));
            const int y = static_cast<int>(50.7f + r * std::sin(a));
            crossed = x >= 0 && y >= 0 && x < 100 && y < 100 && Lit(x, y);
        }
        EXPECT_TRUE(crossed) << "no band at " << deg << " degrees";
    }
    EXPECT_FALSE(Lit(50, 50)) << "a stroke leaves the inside as it was";
    EXPECT_FALSE(Lit(11, 11)) << "outside the rounded corner";
}

TEST_F(PainterTest, RoundedRectsKeepTheirCornersFree) {
    Painter painter(renderer_);
    painter.FillRoundedRect({10, 10, 80, 60}, 20, Color::White());
    EXPECT_TRUE(Lit(50, 40));
    EXPECT_TRUE(Lit(11, 40));
    EXPECT_TRUE(Lit(50, 11));
    // The corner's circle has its centre at (30, 30) and radius 20; this pixel is about 26 away.
    EXPECT_FALSE(Lit(11, 11));
    EXPECT_FALSE(Lit(88, 68));
}

TEST_F(PainterTest, ModulateTintsEverythingDrawn) {
    Painter painter(renderer_);
    painter.SetModulate(Color::FromRgb(0xFF8000));
    painter.FillRect({0, 0, 50, 50}, Color::White());
    // This replaces the orange tint instead of multiplying with it: half-opaque white over black
    // gives 127.5, about 0x80 in each channel.
    painter.SetModulate({1, 1, 1, 0.5f});
    painter.FillRect({50, 0, 50, 50}, Color::White());
    EXPECT_TRUE(At(25, 25).Near(Rgb::Of(0xFF8000), 1)) << At(25, 25);
    EXPECT_TRUE(At(75, 25).Near(Rgb::Of(0x808080), 2)) << At(75, 25);
}

TEST_F(PainterTest, NestedClipsKeepToBoth) {
    Painter painter(renderer_);
    painter.PushClip({0, 0, 60, 60});
    painter.PushClip({40, 40, 60, 60});
    painter.FillRect({0, 0, 100, 100}, Color::White());
    painter.PopClip();
    painter.PushClip({80, 0, 10, 10});  // inside the outer clip? no: nothing may be drawn
    painter.FillRect({0, 0, 100, 100}, Color::White());
    painter.PopClip();
    painter.PopClip();
    EXPECT_FALSE(painter.HasClip());
    // The square from 40 to 60 is in both clips; (30, 30) is in the first alone, (70, 70) in the
    // second alone.
    EXPECT_TRUE(Lit(50, 50));
    EXPECT_FALSE(Lit(30, 30));
    EXPECT_FALSE(Lit(70, 70));
    EXPECT_FALSE(Lit(85, 5));
}

TEST_F(PainterTest, ArcsSweepClockwiseFromTwelve) {
    Painter painter(renderer_);
    // After the centre come the outer radius, the inner radius, and the start and end in degrees.
    painter.FillArc({50, 50}, 40, 0, 0, 90, Color::White());
    EXPECT_TRUE(Lit(70, 30)) << "upper right";
    EXPECT_FALSE(Lit(30, 30));
    EXPECT_FALSE(Lit(70, 70));
    painter.FillArc({50, 50}, 40, 30, 180, 270, Color::White());
    EXPECT_TRUE(Lit(25, 75)) << "a ring in the lower left";
    EXPECT_FALSE(Lit(45, 55)) << "its hole";
}

TEST_F(PainterTest, GradientsRunFromTopToBottom) {
    Painter painter(renderer_);
    painter.FillGradient({0, 0, 100, 100}, Color::FromRgb(0xFF0000), Color::FromRgb(0x0000FF));
    EXPECT_GT(At(50, 2).r, 240);
    EXPECT_GT(At(50, 97).b, 240);
    EXPECT_TRUE(At(50, 50).Near({128, 0, 128}, 8)) << At(50, 50);
}

}  // namespace
