// Checks a screenshot of the main scene: the top bar in its colour across the top of the game area, the
// balances written in white in their places on it, and the empty background below. Positions are canvas
// units of the 1080 x 1920 layout, mapped into the picture the way the game fits its canvas.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PngReader.h"

namespace {

using DesktopTest::Picture;

constexpr int kTopBar = 0x2E3B63;
constexpr int kBackground = 0x1E2233;

struct Fit {
    double x0, y0, scale;
    int height;
    // A canvas point (origin lower-left) to a pixel (origin top-left).
    void ToPixel(double cx, double cy, int& px, int& py) const {
        px = static_cast<int>(x0 + cx * scale);
        py = static_cast<int>(height - (y0 + cy * scale));
    }
};

int failures = 0;

void Report(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
        ++failures;
}

bool Near(Picture::Rgb c, int rgb, int tolerance) {
    return std::abs(c.r - ((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(c.g - ((rgb >> 8) & 0xFF)) <= tolerance && std::abs(c.b - (rgb & 0xFF)) <= tolerance;
}

std::string Describe(Picture::Rgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

void ExpectColor(const Picture& p, const Fit& fit, double cx, double cy, int rgb, const char* what) {
    int x = 0;
    int y = 0;
    fit.ToPixel(cx, cy, x, y);
    x = std::clamp(x, 0, p.width - 1);
    y = std::clamp(y, 0, p.height - 1);
    const Picture::Rgb c = p.At(x, y);
    char expected[16];
    std::snprintf(expected, sizeof expected, "#%06X", rgb);
    Report(Near(c, rgb, 10), std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") is " + Describe(c) + ", expected " + expected);
}

// Pixels near white inside a canvas rect given by its centre and size.
int WhitePixels(const Picture& p, const Fit& fit, double cx, double cy, double w, double h) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    fit.ToPixel(cx - w / 2, cy + h / 2, x0, y0);
    fit.ToPixel(cx + w / 2, cy - h / 2, x1, y1);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            const Picture::Rgb c = p.At(x, y);
            count += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Picture picture;
    std::string error;
    if (!DesktopTest::ReadPng(argv[1], picture, error)) {
        std::printf("FAILED: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[1], picture.width, picture.height);
    Report(picture.width >= 200 && picture.height >= 350 && picture.height > picture.width,
           "the window is a portrait one of a usable size");

    const double scale = std::min(picture.width / 1080.0, picture.height / 1920.0);
    const Fit fit{(picture.width - 1080 * scale) / 2, (picture.height - 1920 * scale) / 2, scale,
                  picture.height};

    // The bar is 160 high across the top; the coins label is centred at 30 % of the width, the gems at 80 %.
    ExpectColor(picture, fit, 20, 1920 - 30, kTopBar, "the top bar's left end");
    ExpectColor(picture, fit, 1060, 1920 - 80, kTopBar, "the top bar's right end");
    ExpectColor(picture, fit, 600, 1920 - 40, kTopBar, "the top bar between the balances");
    ExpectColor(picture, fit, 540, 960, kBackground, "the background in the middle");
    ExpectColor(picture, fit, 60, 200, kBackground, "the background near the bottom");
    ExpectColor(picture, fit, 540, 1920 - 200, kBackground, "the background just under the bar");

    const double labelY = 1920 - 80;
    const int coins = WhitePixels(picture, fit, 324, labelY, 480, 120);
    const int gems = WhitePixels(picture, fit, 864, labelY, 320, 120);
    const int emptyBar = WhitePixels(picture, fit, 40, labelY, 60, 120);
    const int emptyMiddle = WhitePixels(picture, fit, 540, 900, 400, 400);
    Report(coins >= 40, "the coins label shows white text (" + std::to_string(coins) + " white pixels)");
    Report(gems >= 15, "the gems label shows white text (" + std::to_string(gems) + " white pixels)");
    Report(emptyBar == 0 && emptyMiddle == 0, "no text where there is none (" + std::to_string(emptyBar) +
                                                  " and " + std::to_string(emptyMiddle) + " white pixels)");
    std::printf("%d passed, %d failed\n", 10 - failures, failures);
    return failures == 0 ? 0 : 1;
}
