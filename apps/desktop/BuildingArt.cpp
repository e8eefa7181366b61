// The building of the main scene, drawn from shapes: each room in its own colours (picked by the floor's
// number, so neighbouring floors never look alike), its doctor and customers, the elevator in its shaft,
// the bank on the roof and the decorations that visual upgrades add. Every animated figure reads its
// Animator state, so idle, moving, loading, unloading and working look different on screen.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "desktop/ArtRegistry.h"

namespace Desktop {
namespace {

using Platform::Color;
using Platform::Vector2;

constexpr float kPi = 3.14159265f;

constexpr Color Grey(float v, float a = 1) {
    return {v, v, v, a};
}

Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// The colours of one room.
struct RoomPalette {
    Color wall;
    Color lower;  // the panelled lower part of the wall
    Color accent;
    Color floor;
};

// Hand-picked so that each floor reads as a different ward; beyond the table they come round again a
// little darker, so floor 9 is not mistaken for floor 1.
constexpr std::array<std::array<unsigned, 4>, 8> kRoomColors{{
    {0xBFE3D6, 0x5FA38C, 0xE0574F, 0x9A6B47},  // mint, the first floor
    {0xF2DDB6, 0xC28A4E, 0x3D7CC9, 0x7D5A3C},  // sand
    {0xC9D8F2, 0x5C79B8, 0xF0A030, 0x8A6E55},  // sky
    {0xF0C9D2, 0xB8607A, 0x3FA34D, 0x6E4E3A},  // rose
    {0xDCCFF0, 0x7E64B8, 0xF2C530, 0x8C7259},  // lavender
    {0xE3EDB8, 0x8CA34A, 0xC94F7C, 0x7A5C40},  // lime
    {0xF5D0B0, 0xCC7444, 0x2E8FA8, 0x6B5038},  // peach
    {0xC2E6EE, 0x4B98A8, 0xE06A3A, 0x82664C},  // aqua
}};

// The last run of digits in a name ("Floor12" -> 12, "decor/floor_03_sofa" -> 3); 1 without one.
int FloorNumber(std::string_view name) {
    std::size_t end = name.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1])))
        --begin;
    if (begin == end || end - begin > 4)
        return 1;
    int number = 0;
    for (std::size_t i = begin; i < end; ++i)
        number = number * 10 + (name[i] - '0');
    return std::max(number, 1);
}

RoomPalette PaletteFor(int floorNumber) {
    const std::size_t index = static_cast<std::size_t>(floorNumber - 1);
    const auto& rgb = kRoomColors[index % kRoomColors.size()];
    const float darker = index >= kRoomColors.size() ? 0.86f : 1.0f;
    return {Shade(Color::FromRgb(rgb[0]), darker), Shade(Color::FromRgb(rgb[1]), darker),
            Color::FromRgb(rgb[2]), Shade(Color::FromRgb(rgb[3]), darker)};
}

// Draws in the art's own colours whatever the sprite's tint, keeping only its transparency.
class Untinted {
public:
    explicit Untinted(Painter& p) : painter_(p), saved_(p.Modulate()) { p.SetModulate({1, 1, 1, saved_.a}); }
    ~Untinted() { painter_.SetModulate(saved_); }
    Untinted(const Untinted&) = delete;
    Untinted& operator=(const Untinted&) = delete;

private:
    Painter& painter_;
    Color saved_;
};

void DrawCross(Painter& p, Vector2 center, float size, Color color) {
    const float arm = size * 0.34f;
    p.FillRect({center.x - size / 2, center.y - arm / 2, size, arm}, color);
    p.FillRect({center.x - arm / 2, center.y - size / 2, arm, size}, color);
}

void DrawCoinAt(Painter& p, Vector2 center, float r) {
    p.FillCircle(center + Vector2{0, r * 0.15f}, r, Color::FromRgb(0xB8860B));
    p.FillCircle(center, r, Color::FromRgb(0xF4C430));
    p.FillCircle(center, r * 0.62f, Color::FromRgb(0xFFD95A));
}

// Rooms -----------------------------------------------------------------------------------------------

// A bought floor: a ward in its floor's colours with a door to the shaft, a window and a red cross.
void DrawRoom(Painter& p, const ArtContext& c) {
    const RoomPalette pal = PaletteFor(FloorNumber(c.object));
    const RectF& r = c.rect;
    p.FillRect(r, pal.wall);
    // Faint vertical wallpaper stripes.
    const float stripe = std::max(2.0f, r.w / 48);
    for (float x = r.x + stripe; x < r.Right(); x += stripe * 4)
        p.FillRect({x, r.y, stripe, r.h * 0.62f}, Shade(pal.wall, 0.96f));
    p.FillRect(r.Sub(0, 0, 1, 0.06f), Shade(pal.wall, 0.78f));
    p.FillRect(r.Sub(0, 0.60f, 1, 0.90f), pal.lower);
    p.FillRect(r.Sub(0, 0.60f, 1, 0.625f), Shade(pal.lower, 1.25f));
    for (float u = 0.04f; u < 1; u += 0.08f)
        p.FillRect(r.Sub(u, 0.64f, u + 0.005f, 0.90f), Shade(pal.lower, 0.85f));
    p.FillGradient(r.Sub(0, 0.90f, 1, 1), pal.floor, Shade(pal.floor, 0.7f));
    // The door the customers come in by, on the shaft's side.
    p.FillRect(r.Sub(0.005f, 0.28f, 0.11f, 0.90f), Shade(pal.lower, 0.6f));
    p.FillRect(r.Sub(0.015f, 0.31f, 0.10f, 0.90f), Color::FromRgb(0x3A3F52));
    // A window onto the sky.
    const RectF window = r.Sub(0.18f, 0.14f, 0.34f, 0.50f);
    p.FillRect(window, Color::White());
    p.FillGradient(window.Inset(std::max(2.0f, r.h * 0.02f)), Color::FromRgb(0x8FD0FF),
                   Color::FromRgb(0xD8F0FF));
    p.FillRect({window.x + window.w / 2 - 1, window.y, 2, window.h}, Color::White());
    p.FillRect({window.x, window.y + window.h / 2 - 1, window.w, 2}, Color::White());
    // The ward's sign and the examination bed by the doctor.
    const Vector2 cross = c.At(0.74f, 0.24f);
    p.FillCircle(cross, r.h * 0.10f, Color::White());
    DrawCross(p, cross, r.h * 0.13f, pal.accent);
    p.FillRoundedRect(r.Sub(0.60f, 0.68f, 0.80f, 0.76f), r.h * 0.02f, Color::White());
    p.FillRect(r.Sub(0.61f, 0.76f, 0.625f, 0.90f), Color::FromRgb(0x8C96A8));
    p.FillRect(r.Sub(0.775f, 0.76f, 0.79f, 0.90f), Color::FromRgb(0x8C96A8));
    p.FillRoundedRect(r.Sub(0.60f, 0.64f, 0.66f, 0.69f), r.h * 0.02f, Shade(pal.accent, 1.2f));
}

// A floor nobody has bought: bare bricks and a boarded window.
void DrawLockedRoom(Painter& p, const ArtContext& c) {
    const RectF& r = c.rect;
    p.FillRect(r, Color::FromRgb(0x3A3F4F));
    const float rowH = r.h / 9;
    const Color mortar = Color::FromRgb(0x2E323F);
    for (int row = 0; row < 9; ++row) {
        const float y = r.y + static_cast<float>(row) * rowH;
        p.FillRect({r.x, y, r.w, std::max(1.0f, rowH * 0.1f)}, mortar);
        const float brick = rowH * 2.4f;
        for (float x = r.x + (row % 2 ? brick / 2 : 0); x < r.Right(); x += brick)
            p.FillRect({x, y, std::max(1.0f, rowH * 0.1f), rowH}, mortar);
    }
    const RectF window = r.Sub(0.18f, 0.14f, 0.34f, 0.50f);
    p.FillRect(window, Color::FromRgb(0x1C1F28));
    const Color plank = Color::FromRgb(0x8A6A48);
    p.Line({window.x, window.y + window.h * 0.2f}, {window.Right(), window.y + window.h * 0.6f},
           window.h * 0.16f, plank);
    p.Line({window.x, window.y + window.h * 0.8f}, {window.Right(), window.y + window.h * 0.4f},
           window.h * 0.16f, plank);
    p.FillRect(r.Sub(0, 0.92f, 1, 1), Color::FromRgb(0x2A2D38));
}

// The floor for sale, over its locked room: warning tape along its edges and a sign by the door.
void DrawForSale(Painter& p, const ArtContext& c) {
    const RectF& r = c.rect;
    const float band = r.h * 0.05f;
    const Color yellow = Color::FromRgb(0xF2C530);
    const Color dark = Color::FromRgb(0x2A2A2A);
    p.PushClip(r);
    for (const RectF edge : {RectF{r.x, r.y, r.w, band}, RectF{r.x, r.Bottom() - band, r.w, band}}) {
        p.FillRect(edge, yellow);
        for (float x = edge.x - band; x < edge.Right(); x += band * 2)
            p.FillPolygon(
                std::array{Vector2{x, edge.Bottom()}, Vector2{x + band, edge.y},
                           Vector2{x + band * 1.8f, edge.y}, Vector2{x + band * 0.8f, edge.Bottom()}},
                dark);
    }
    p.PopClip();
    // A sign swinging gently on its hook.
    const float swing = std::sin(c.time * 1.6f) * 0.01f;
    const Vector2 hook = c.At(0.075f, 0.12f);
    const RectF sign = c.Sub(0.02f + swing, 0.22f, 0.13f + swing, 0.46f);
    p.Line(hook, {sign.x + sign.w * 0.2f, sign.y}, 2, Color::FromRgb(0xC9D1DE));
    p.Line(hook, {sign.Right() - sign.w * 0.2f, sign.y}, 2, Color::FromRgb(0xC9D1DE));
    p.FillRoundedRect(sign, sign.w * 0.1f, yellow);
    DrawCoinAt(p, sign.Center(), sign.h * 0.28f);
}

// The bank on the roof: a stone front with columns, a vault and the coins it holds.
void DrawBank(Painter& p, const ArtContext& c) {
    const RectF& r = c.rect;
    const Color stone = Color::FromRgb(0xE9DFC8);
    const Color shadow = Color::FromRgb(0xBFB296);
    p.FillTriangle(c.At(0.04f, 0.22f), c.At(0.96f, 0.22f), c.At(0.5f, 0.0f), stone);
    p.FillTriangle(c.At(0.14f, 0.19f), c.At(0.86f, 0.19f), c.At(0.5f, 0.06f), shadow);
    p.FillRect(r.Sub(0.02f, 0.20f, 0.98f, 0.27f), stone);
    p.FillRect(r.Sub(0.06f, 0.27f, 0.94f, 0.86f), Color::FromRgb(0xD8CCB0));
    for (const float u : {0.10f, 0.26f, 0.74f, 0.90f}) {
        p.FillRect(c.Sub(u - 0.035f, 0.29f, u + 0.035f, 0.84f), stone);
        p.FillRect(c.Sub(u - 0.01f, 0.31f, u + 0.0f, 0.82f), shadow);
    }
    // The vault: a round door whose wheel turns slowly.
    const Vector2 vault = c.At(0.5f, 0.56f);
    const float vr = r.h * 0.25f;
    p.FillCircle(vault, vr * 1.08f, Color::FromRgb(0x6E7688));
    p.FillCircle(vault, vr, Color::FromRgb(0xA9B2C3));
    p.FillCircle(vault, vr * 0.55f, Color::FromRgb(0x8C96A8));
    const float turn = c.time * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float a = turn + static_cast<float>(i) * kPi / 3;
        const Vector2 d{std::cos(a) * vr * 0.75f, std::sin(a) * vr * 0.75f};
        p.Line(vault - d, vault + d, std::max(2.0f, vr * 0.08f), Color::FromRgb(0x4A5266));
    }
    p.FillCircle(vault, vr * 0.14f, Color::FromRgb(0xF4C430));
    // Coins heaped on both sides of the vault.
    const float cr = r.h * 0.05f;
    for (int i = 0; i < 4; ++i) {
        const float y = 0.82f - static_cast<float>(i) * 0.045f;
        DrawCoinAt(p, c.At(0.36f, y), cr);
        DrawCoinAt(p, c.At(0.64f, y), cr);
    }
    p.FillRect(r.Sub(0.0f, 0.86f, 1.0f, 0.93f), stone);
    p.FillRect(r.Sub(0.03f, 0.93f, 0.97f, 1.0f), shadow);
}

// Figures ---------------------------------------------------------------------------------------------

// The doctor: a white coat, a head mirror and a clipboard; while working the arm examines the patient
// and green crosses rise over the bed.
void DrawDoctor(Painter& p, const ArtContext& c) {
    Untinted own(p);
    const bool working = c.InState("working") || c.Flag("IsWorking");
    const float breathe = std::sin(c.time * 2.2f) * 0.008f;
    const Color trousers = Color::FromRgb(0x2E7F8F);
    p.Line(c.At(0.40f, 0.62f), c.At(0.40f, 0.98f), c.rect.w * 0.14f, trousers);
    p.Line(c.At(0.60f, 0.62f), c.At(0.60f, 0.98f), c.rect.w * 0.14f, trousers);
    p.FillRoundedRect(c.Sub(0.22f, 0.28f + breathe, 0.78f, 0.80f), c.rect.w * 0.12f, Color::White());
    p.FillRect(c.Sub(0.485f, 0.30f, 0.515f, 0.78f), Color::FromRgb(0xD5DBE5));
    p.FillPolygon(std::array{c.At(0.40f, 0.28f), c.At(0.60f, 0.28f), c.At(0.5f, 0.40f)}, trousers);
    // The stethoscope round the neck.
    p.FillArc(c.At(0.5f, 0.32f), c.rect.w * 0.16f, c.rect.w * 0.12f, 100, 260, Color::FromRgb(0x3A3F52));
    if (working) {
        const float reach = std::sin(c.stateTime * 8.0f) * 0.06f;
        p.Line(c.At(0.26f, 0.36f), c.At(0.02f, 0.48f + reach), c.rect.w * 0.12f, Color::FromRgb(0xEEF1F6));
        p.FillCircle(c.At(0.0f, 0.49f + reach), c.rect.w * 0.06f, Color::FromRgb(0xF1C7A5));
        // Crosses rising and fading over the patient.
        for (int i = 0; i < 2; ++i) {
            const float phase = std::fmod(c.stateTime * 0.8f + static_cast<float>(i) * 0.5f, 1.0f);
            const Color green = Color::FromRgb(0x4CD964, 1 - phase);
            DrawCross(p, c.At(-0.35f - 0.2f * static_cast<float>(i), 0.30f - phase * 0.3f), c.rect.w * 0.28f,
                      green);
        }
    } else {
        // Holding the clipboard.
        p.FillRect(c.Sub(0.62f, 0.42f, 0.92f, 0.62f), Color::FromRgb(0x9A6B47));
        p.FillRect(c.Sub(0.65f, 0.45f, 0.89f, 0.60f), Color::White());
    }
    p.FillCircle(c.At(0.5f, 0.16f + breathe), c.Unit() * 0.17f, Color::FromRgb(0xF1C7A5));
    p.FillEllipse(c.At(0.5f, 0.07f + breathe), {c.rect.w * 0.17f, c.rect.h * 0.035f},
                  Color::FromRgb(0x5A3E2B));
    p.FillCircle(c.At(0.5f, 0.06f + breathe), c.Unit() * 0.07f, Color::FromRgb(0xDCE3EE));
    p.FillCircle(c.At(0.44f, 0.16f + breathe), c.Unit() * 0.025f, Color::FromRgb(0x2A2A2A));
}

// A customer in a coat of the sprite's tint: walking legs and swinging arms while moving, waiting with a
// little sway and a ticket in hand when idle.
void DrawCustomerFigure(Painter& p, const ArtContext& c) {
    const bool moving = c.InState("moving") || c.Flag("IsMoving");
    const float phase = c.time * 10.0f;
    const float bob = moving ? std::abs(std::sin(phase)) * 0.03f : 0.0f;
    const float sway = moving ? 0.0f : std::sin(c.time * 1.8f) * 0.015f;
    const float stride = moving ? std::sin(phase) * 0.14f : 0.0f;
    {
        Untinted own(p);
        const Color trousers = Color::FromRgb(0x34405A);
        const float leg = c.rect.w * 0.16f;
        p.Line(c.At(0.42f + sway, 0.64f - bob), c.At(0.42f + stride, 0.97f), leg, trousers);
        p.Line(c.At(0.58f + sway, 0.64f - bob), c.At(0.58f - stride, 0.97f), leg, trousers);
        p.FillEllipse(c.At(0.40f + stride, 0.98f), {c.rect.w * 0.12f, c.rect.h * 0.025f},
                      Color::FromRgb(0x1E2233));
        p.FillEllipse(c.At(0.62f - stride, 0.98f), {c.rect.w * 0.12f, c.rect.h * 0.025f},
                      Color::FromRgb(0x1E2233));
    }
    // The coat takes the tint.
    const RectF body = c.Sub(0.20f + sway, 0.28f - bob, 0.80f + sway, 0.70f - bob);
    p.FillRoundedRect(body, c.rect.w * 0.16f, Color::White());
    p.FillRect({body.x + body.w * 0.47f, body.y, body.w * 0.06f, body.h}, Grey(0.8f));
    const float arm = moving ? std::sin(phase) * 0.12f : 0.0f;
    p.Line(c.At(0.26f + sway, 0.34f - bob), c.At(0.20f - arm + sway, 0.62f - bob), c.rect.w * 0.13f,
           Grey(0.88f));
    p.Line(c.At(0.74f + sway, 0.34f - bob), c.At(0.80f + arm + sway, 0.62f - bob), c.rect.w * 0.13f,
           Grey(0.88f));
    Untinted own(p);
    p.FillCircle(c.At(0.5f + sway, 0.16f - bob), c.Unit() * 0.17f, Color::FromRgb(0xF1C7A5));
    p.FillEllipse(c.At(0.5f + sway, 0.07f - bob), {c.rect.w * 0.17f, c.rect.h * 0.04f},
                  Color::FromRgb(0x3B2A20));
    p.FillCircle(c.At(0.60f + sway, 0.15f - bob), c.Unit() * 0.03f, Color::FromRgb(0x2A2A2A));
    if (!moving)
        p.FillRect(c.Sub(0.80f + sway, 0.56f, 0.96f + sway, 0.64f), Color::FromRgb(0xFFF3B0));
}

// Over a treated customer: a green badge with a tick.
void DrawCustomerDone(Painter& p, const ArtContext& c) {
    Untinted own(p);
    const Vector2 center = c.rect.Center();
    const float r = c.Unit() * 0.46f;
    const float pulse = 1 + std::sin(c.time * 6.0f) * 0.05f;
    p.FillCircle(center, r * pulse, Color::White());
    p.FillCircle(center, r * 0.84f * pulse, Color::FromRgb(0x3FA34D));
    const float t = std::max(1.5f, r * 0.2f);
    p.Line(center + Vector2{-r * 0.42f, 0}, center + Vector2{-r * 0.1f, r * 0.32f}, t, Color::White());
    p.Line(center + Vector2{-r * 0.1f, r * 0.32f}, center + Vector2{r * 0.45f, -r * 0.35f}, t,
           Color::White());
}

// The elevator ------------------------------------------------------------------------------------------

// The shaft: a dark well with two guide rails, the cable and braces between them.
void DrawShaft(Painter& p, const ArtContext& c) {
    const RectF& r = c.rect;
    p.FillRect(r, Color::FromRgb(0x232838));
    p.FillRect(r.Sub(0, 0, 0.06f, 1), Color::FromRgb(0x3A4156));
    p.FillRect(r.Sub(0.94f, 0, 1, 1), Color::FromRgb(0x3A4156));
    const Color rail = Color::FromRgb(0x59607A);
    p.FillRect(r.Sub(0.12f, 0, 0.18f, 1), rail);
    p.FillRect(r.Sub(0.82f, 0, 0.88f, 1), rail);
    const float step = r.w * 1.2f;
    for (float y = r.y + step / 2; y < r.Bottom(); y += step)
        p.Line({r.x + r.w * 0.15f, y}, {r.x + r.w * 0.85f, y + step * 0.4f}, std::max(1.0f, r.w * 0.03f),
               Color::FromRgb(0x2E3447));
}

// The car: a cable from above, a lamp over the doors that tells its state (grey waiting, amber moving with
// arrows, green loading, blue unloading), doors that slide open at a floor and coins that go in or out.
void DrawCar(Painter& p, const ArtContext& c) {
    const bool loading = c.InState("loading");
    const bool unloading = c.InState("unloading");
    const bool moving = c.InState("moving") || c.Flag("IsMoving");
    const RectF& r = c.rect;
    const float u = c.Unit();
    p.Line(c.At(0.5f, -3.0f), c.At(0.5f, 0.02f), std::max(1.5f, r.w * 0.04f), Color::FromRgb(0x8C96A8));
    p.FillRoundedRect(r, u * 0.08f, Color::FromRgb(0x9AA4B6));
    p.FillRect(r.Sub(0, 0, 1, 0.05f), Color::FromRgb(0x6E7688));
    Color lamp = Color::FromRgb(0x5A6275);
    if (moving)
        lamp = Color::FromRgb(0xFFB020);
    else if (loading)
        lamp = Color::FromRgb(0x4CD964);
    else if (unloading)
        lamp = Color::FromRgb(0x4FB3FF);
    const Vector2 lampAt = c.At(0.5f, 0.11f);
    if (lamp.g > 0.5f)
        p.FillCircle(lampAt, u * 0.12f, {lamp.r, lamp.g, lamp.b, 0.35f});
    p.FillCircle(lampAt, u * 0.065f, lamp);
    const RectF inside = r.Sub(0.10f, 0.20f, 0.90f, 0.96f);
    p.FillRect(inside, Color::FromRgb(0x2B3245));
    const bool open = loading || unloading;
    const float t = open ? std::min(1.0f, c.stateTime * 2.5f) : 0.0f;
    if (open) {
        // Coins rise from the floor into the car while loading and out of it while unloading.
        for (int i = 0; i < 3; ++i) {
            float f = std::fmod(c.stateTime * 1.2f + static_cast<float>(i) / 3, 1.0f);
            if (unloading)
                f = 1 - f;
            DrawCoinAt(p,
                       {inside.x + inside.w * (0.3f + 0.2f * static_cast<float>(i)),
                        inside.y + inside.h * (0.9f - 0.5f * f)},
                       inside.w * 0.12f);
        }
    } else if (!moving) {
        DrawCoinAt(p, {inside.x + inside.w * 0.5f, inside.y + inside.h * 0.85f}, inside.w * 0.1f);
    }
    const float doorWidth = inside.w / 2 * (1 - 0.85f * t);
    const Color door = Color::FromRgb(0xC9D1DE);
    p.FillRect({inside.x, inside.y, doorWidth, inside.h}, door);
    p.FillRect({inside.Right() - doorWidth, inside.y, doorWidth, inside.h}, door);
    p.FillRect({inside.x + doorWidth - 1, inside.y, 2, inside.h}, Color::FromRgb(0x8C96A8));
    p.FillRect({inside.Right() - doorWidth - 1, inside.y, 2, inside.h}, Color::FromRgb(0x8C96A8));
    if (moving) {
        const Vector2 center = inside.Center();
        const float s = inside.w * 0.16f;
        const float blink = std::fmod(c.time * 3.0f, 1.0f) < 0.6f ? 1.0f : 0.4f;
        const Color arrow = Color::FromRgb(0xFFB020, blink);
        p.FillTriangle(center + Vector2{-s, -s * 0.4f}, center + Vector2{s, -s * 0.4f},
                       center + Vector2{0, -s * 1.6f}, arrow);
        p.FillTriangle(center + Vector2{-s, s * 0.4f}, center + Vector2{s, s * 0.4f},
                       center + Vector2{0, s * 1.6f}, arrow);
        // Speed lines beside the car.
        for (const float v : {0.3f, 0.55f, 0.8f})
            p.Line(c.At(-0.12f, v), c.At(-0.04f, v + 0.08f), 2, Color::FromRgb(0xC9D1DE, 0.7f));
    }
}

// Decorations of the visual upgrades ------------------------------------------------------------------

void DrawPlant(Painter& p, const ArtContext& c) {
    const float sway = std::sin(c.time * 1.5f) * 0.03f;
    const Color leaf = Color::FromRgb(0x3FA34D);
    p.FillEllipse(c.At(0.5f + sway, 0.28f), {c.rect.w * 0.22f, c.rect.h * 0.26f}, Shade(leaf, 0.8f));
    p.FillEllipse(c.At(0.30f + sway, 0.42f), {c.rect.w * 0.2f, c.rect.h * 0.14f}, leaf);
    p.FillEllipse(c.At(0.70f + sway, 0.40f), {c.rect.w * 0.2f, c.rect.h * 0.14f}, leaf);
    const RoomPalette pal = PaletteFor(FloorNumber(c.sprite));
    p.FillPolygon(std::array{c.At(0.24f, 0.60f), c.At(0.76f, 0.60f), c.At(0.68f, 1.0f), c.At(0.32f, 1.0f)},
                  pal.accent);
    p.FillRect(c.Sub(0.22f, 0.58f, 0.78f, 0.65f), Shade(pal.accent, 0.8f));
}

void DrawSofa(Painter& p, const ArtContext& c) {
    const RoomPalette pal = PaletteFor(FloorNumber(c.sprite));
    const Color cloth = pal.accent;
    p.FillRoundedRect(c.Sub(0.08f, 0.10f, 0.92f, 0.62f), c.Unit() * 0.15f, Shade(cloth, 0.8f));
    p.FillRoundedRect(c.Sub(0.0f, 0.40f, 1.0f, 0.85f), c.Unit() * 0.15f, cloth);
    p.FillRoundedRect(c.Sub(0.12f, 0.45f, 0.88f, 0.62f), c.Unit() * 0.08f, Shade(cloth, 1.15f));
    p.FillRect(c.Sub(0.08f, 0.85f, 0.14f, 1.0f), Color::FromRgb(0x5A3E2B));
    p.FillRect(c.Sub(0.86f, 0.85f, 0.92f, 1.0f), Color::FromRgb(0x5A3E2B));
}

void DrawWardSign(Painter& p, const ArtContext& c) {
    const RoomPalette pal = PaletteFor(FloorNumber(c.sprite));
    const float glow = 0.75f + 0.25f * std::sin(c.time * 3.0f);
    p.FillRoundedRect(c.rect, c.Unit() * 0.2f, Color::FromRgb(0x24304A));
    p.StrokeRoundedRect(c.rect.Inset(c.Unit() * 0.05f), c.Unit() * 0.16f, std::max(1.5f, c.Unit() * 0.06f),
                        Color{pal.accent.r, pal.accent.g, pal.accent.b, glow});
    DrawCross(p, c.At(0.25f, 0.5f), c.Unit() * 0.5f, Color{pal.accent.r, pal.accent.g, pal.accent.b, glow});
    for (int i = 0; i < 3; ++i)
        p.FillRect(
            c.Sub(0.45f, 0.28f + 0.17f * static_cast<float>(i), 0.85f, 0.36f + 0.17f * static_cast<float>(i)),
            Color::FromRgb(0xF5F7FA, glow));
}

void DrawElevatorLamp(Painter& p, const ArtContext& c) {
    const Vector2 center = c.rect.Center();
    const float r = c.Unit() * 0.3f;
    const float pulse = 0.5f + 0.5f * std::sin(c.time * 4.0f);
    p.FillCircle(center, r * (1.4f + 0.3f * pulse), Color::FromRgb(0xFFD95A, 0.25f + 0.2f * pulse));
    p.FillCircle(center, r, Color::FromRgb(0xFFE58A));
    p.FillRect({center.x - r * 0.5f, center.y + r * 0.8f, r, r * 0.5f}, Color::FromRgb(0x6E7688));
}

}  // namespace

void RegisterBuildingArt(ArtRegistry& registry) {
    registry.Register("floor_room", DrawRoom);
    registry.Register("floor_locked", DrawLockedRoom);
    registry.Register("floor_for_sale", DrawForSale);
    registry.Register("bank", DrawBank);
    registry.Register("doctor", DrawDoctor);
    registry.Register("customer", DrawCustomerFigure);
    registry.Register("customer_done", DrawCustomerDone);
    registry.Register("elevator_shaft", DrawShaft);
    registry.Register("elevator_car", DrawCar);
    registry.Register("decor/elevator_lamp", DrawElevatorLamp);
    for (int floor = 1; floor <= 15; ++floor) {
        const std::string prefix =
            std::string("decor/floor_") + (floor < 10 ? "0" : "") + std::to_string(floor);
        registry.Register(prefix + "_plant", DrawPlant);
        registry.Register(prefix + "_sofa", DrawSofa);
        registry.Register(prefix + "_sign", DrawWardSign);
    }
}

}  // namespace Desktop
