/*
 * Renders an application's frame off screen and gives its pixels back as Rgb values that tests can
 * compare and gtest can print. A test steps the application, calls Render, then asks for pixels by
 * window, canvas or screen position; these come from the copy Render made, so they show nothing
 * drawn later. SdlEnvironment has to be set up before a RenderHarness is made, or the harness
 * loads no font.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ArtRegistry.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextRenderer.h"
#include "platform/engine/Application.h"
#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"

namespace DesktopTest {

// The font system for the whole test program.
class SdlEnvironment : public ::testing::Environment {
public:
    // A failure here does not stop the tests: fontsReady stays false and a harness reports
    // HasFont() as false.
    void SetUp() override { fontsReady = TTF_Init() == 0; }
    void TearDown() override {
        if (fontsReady)
            TTF_Quit();
        SDL_Quit();
    }
    static inline bool fontsReady = false;
};

// Channels are ints, so a difference in Near can be negative without wrapping round.
struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Of(unsigned rgb) {
        return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF)};
    }
    // Adding a half rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are not
    // clamped.
    static Rgb Of(Platform::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    bool operator==(const Rgb&) const = default;
    // The tolerance holds for each channel by itself and includes its limit.
    [[nodiscard]] bool Near(Rgb o, int tolerance = 4) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    // At t = 0 this is a, at t = 1 it is b; halfway from 30 to 128 gives 79.
    [[nodiscard]] static Rgb Mix(Rgb a, Rgb b, float t) {
        return {static_cast<int>(a.r + (b.r - a.r) * t + 0.5f),
                static_cast<int>(a.g + (b.g - a.g) * t + 0.5f),
                static_cast<int>(a.b + (b.b - a.b) * t + 0.5f)};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Draws an application's frame into memory with SDL's software renderer, the same drawing code as the
// window, and reads pixels back.
class RenderHarness {
public:
    RenderHarness(int width, int height) : width_(width), height_(height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        // Text comes first because the scene renderer is built on it. Both are made even when the
        // renderer is null, so check Ready() before drawing.
        text_ = std::make_unique<Desktop::TextRenderer>(renderer_, art_);
        if (SdlEnvironment::fontsReady)
            if (const std::string font = Desktop::TextRenderer::FindFont(); !font.empty())
                hasFont_ = text_->LoadFont(font);
        scene_ = std::make_unique<Desktop::SceneRenderer>(renderer_, art_, *text_);
    }
    // The scene and text renderers must go while the SDL renderer still exists; left to the
    // members' own destruction, they would outlive it.
    ~RenderHarness() {
        scene_.reset();
        text_.reset();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    RenderHarness(const RenderHarness&) = delete;
    RenderHarness& operator=(const RenderHarness&) = delete;

    [[nodiscard]] bool Ready() const { return renderer_ != nullptr; }
    [[nodiscard]] bool HasFont() const { return hasFont_; }
    Desktop::ArtRegistry& Art() { return art_; }
    Desktop::SceneRenderer& Scene() { return *scene_; }
    Desktop::TextRenderer& Text() { return *text_; }
    SDL_Renderer* Renderer() { return renderer_; }

    // Draws the application as it stands without advancing it; stepping frames is the caller's
    // task.
    void Render(Platform::Application& app, const Platform::PointerInput* input = nullptr) {
        scene_->Draw(app, input);
        text_->EndFrame();
        // Zeroed first, so a failed read shows black instead of the previous frame.
        pixels_.assign(static_cast<std::size_t>(width_ * height_ * 4), 0);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4);
    }

    // A pixel of the last frame, from the top-left corner as in a window.
    [[nodiscard]] Rgb Pixel(int x, int y) const {
        // No range check, and pixels_ is empty before the first Render.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
            4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The pixel showing a canvas point.
    [[nodiscard]] Rgb AtCanvas(const Platform::Canvas& canvas, Platform::Vector2 canvasPoint) const {
        // Canvas points map to a screen whose y grows upwards, so the row is flipped: at height
        // 960, screen y 0 is row 959.
        const Platform::Vector2 s = canvas.CanvasToScreenPoint(canvasPoint);
        return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
    }
    // The pixel showing a screen point (from the lower-left corner, as the runtime counts).
    [[nodiscard]] Rgb AtScreen(Platform::Vector2 screen) const {
        return Pixel(static_cast<int>(screen.x), height_ - 1 - static_cast<int>(screen.y));
    }
    // Pixels of a canvas rect that satisfy a test.
    template <typename F>
    [[nodiscard]] int CountInCanvasRect(const Platform::Canvas& canvas, Platform::Rect r, F&& test) const {
        const Platform::Vector2 lo = canvas.CanvasToScreenPoint(r.Min());
        const Platform::Vector2 hi = canvas.CanvasToScreenPoint(r.Max());
        int count = 0;
        // The upper edge gives the first row and the lower edge the end, which is left out. Screen
        // y from 750 to 850 at height 960 means rows 110 to 209. Parts outside the window are
        // skipped before Pixel is called.
        for (int y = height_ - static_cast<int>(hi.y); y < height_ - static_cast<int>(lo.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                if (x >= 0 && y >= 0 && x < width_ && y < height_ && test(Pixel(x, y)))
                    ++count;
        return count;
    }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Desktop::ArtRegistry art_;
    std::unique_ptr<Desktop::TextRenderer> text_;
    std::unique_ptr<Desktop::SceneRenderer> scene_;
    bool hasFont_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace DesktopTest
