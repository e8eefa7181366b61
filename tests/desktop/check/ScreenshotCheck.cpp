// Checks a screenshot of the main scene at one of three moments: "start" (a new game: the top bar with its
// balances, the bank on the roof and the first floor for sale), "floor" (after buying the first floor: its
// room in the first floor's colours) and "shop" (after pressing the floor's upgrade button: the shop's sheet
// over the lower part, the room still above it). Positions are canvas units of the 1080 x 1920 layout
// (origin lower-left), derived from where the main scene puts things and mapped into the picture the way
// the game fits its canvas.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PngReader.h"

namespace {

using DesktopTest::Picture;

constexpr int kTopBar = 0x2E3B63;
constexpr int kBankStone = 0xE9DFC8;
constexpr int kSaleSign = 0xF2C530;
constexpr int kFirstRoomWall = 0xBFE3D6;
// The shop's sheet: its panel colour at 92 % over the dark floors below.
constexpr int kShopSheet = 0x263150;

// The world as the camera shows it: 120 canvas units a world unit, the view's centre at world (0, -3.2).
constexpr double kUnit = 120;
constexpr double kCameraY = -3.2;
double CanvasX(double worldX) {
    return 540 + worldX * kUnit;
}
double CanvasY(double worldY) {
    return 960 + (worldY - kCameraY) * kUnit;
}
// A point of the first floor's room by fractions (u from the left, v from the top): 7.2 x 2.9 world
// units around world (0.9, -1.5).
double RoomX(double u) {
    return CanvasX(0.9 - 3.6 + u * 7.2);
}
double RoomY(double v) {
    return CanvasY(-1.5 + 1.45 - v * 2.9);
}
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
int checks = 0;

void Report(bool ok, const std::string& what) {
    ++checks;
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
    const std::string moment = argc == 3 ? argv[1] : "";
    if (moment != "start" && moment != "floor" && moment != "shop") {
        std::fprintf(stderr, "usage: %s start|floor|shop SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Picture picture;
    std::string error;
    if (!DesktopTest::ReadPng(argv[2], picture, error)) {
        std::printf("FAILED: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[2], picture.width, picture.height);
    Report(picture.width >= 200 && picture.height >= 350 && picture.height > picture.width,
           "the window is a portrait one of a usable size");

    const double scale = std::min(picture.width / 1080.0, picture.height / 1920.0);
    const Fit fit{(picture.width - 1080 * scale) / 2, (picture.height - 1920 * scale) / 2, scale,
                  picture.height};

    // The bar is 160 high across the top; the coins label is centred at 30 % of the width, the gems at 80 %.
    ExpectColor(picture, fit, 20, 1920 - 30, kTopBar, "the top bar's left end");
    ExpectColor(picture, fit, 600, 1920 - 40, kTopBar, "the top bar between the balances");
    const double labelY = 1920 - 80;
    const int coins = WhitePixels(picture, fit, 324, labelY, 480, 120);
    Report(coins >= 40, "the coins label shows white text (" + std::to_string(coins) + " white pixels)");
    // The coin icon (80 wide, 30 from the bar's left end): gold beside its middle stroke.
    ExpectColor(picture, fit, 81, 1920 - 80, 0xFFD95A, "the coin icon on the top bar");
    // The bank's stone cornice, across the roof above the first floor.
    ExpectColor(picture, fit, RoomX(0.5), CanvasY(3.3 - 0.235 * 3.2), kBankStone, "the bank's cornice");

    if (moment == "start") {
        const int gems = WhitePixels(picture, fit, 864, labelY, 320, 120);
        Report(gems >= 15, "the gems label shows white text (" + std::to_string(gems) + " white pixels)");
        ExpectColor(picture, fit, RoomX(0.045), RoomY(0.26), kSaleSign,
                    "the for-sale sign on the first floor");
    } else {
        // Above the customers' heads and clear of the window, the door and the floor's panel.
        ExpectColor(picture, fit, RoomX(0.40), RoomY(0.20), kFirstRoomWall, "the first room's wall");
        ExpectColor(picture, fit, RoomX(0.12), RoomY(0.15), kFirstRoomWall,
                    "the first room's wall by the door");
    }
    if (moment == "shop") {
        // The sheet is 900 high across the bottom; these points are between its rows.
        ExpectColor(picture, fit, 900, 540, kShopSheet, "the shop's sheet");
        ExpectColor(picture, fit, 100, 480, kShopSheet, "the shop's sheet on the left");
        const int title = WhitePixels(picture, fit, 560, 900 - 70, 560, 80);
        Report(title >= 40, "the shop's title shows white text (" + std::to_string(title) + " white pixels)");
    } else {
        int x = 0;
        int y = 0;
        fit.ToPixel(900, 540, x, y);
        const Picture::Rgb c =
            picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
        Report(!Near(c, kShopSheet, 10), "no shop sheet before the shop is opened (" + Describe(c) + ")");
    }
    std::printf("%s: %d passed, %d failed\n", moment.c_str(), checks - failures, failures);
    return failures == 0 ? 0 : 1;
}
