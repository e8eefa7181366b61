/*
 * Draws the game's stock pictures from plain shapes: icons, interface backgrounds and animated
 * figures. RegisterBuiltInArt ties the drawing functions, which are private to this unit, to the
 * names they are looked up by. A drawing function gets a painter and an ArtContext, places its
 * shapes by fractions of the context's rectangle and keeps nothing between calls, so movement
 * comes from the context's time, state and flags alone. Shapes are laid down back to front, so the
 * order of calls decides what stays visible.
 */
#include <cmath>

#include "desktop/ArtRegistry.h"

namespace Desktop {
namespace {

using Platform::Color;
using Platform::Vector2;

constexpr Color Grey(float v, float a = 1) {
    return {v, v, v, a};
}

// Icons -----------------------------------------------------------------------------------------------

void DrawGem(Painter& p, const ArtContext& c) {
    // The corners follow the outline round; swapping two would make the polygon cross itself.
    const Vector2 crown[4] = {c.At(0.28f, 0.12f), c.At(0.72f, 0.12f), c.At(0.96f, 0.40f), c.At(0.04f, 0.40f)};
    p.FillPolygon(crown, Color::FromRgb(0x7FE3FF));
    p.FillTriangle(c.At(0.04f, 0.40f), c.At(0.96f, 0.40f), c.At(0.5f, 0.94f), Color::FromRgb(0x1FA8E0));
    // Repaints the right half of the lower triangle darker, so it has to come after the full one.
    p.FillTriangle(c.At(0.5f, 0.40f), c.At(0.96f, 0.40f), c.At(0.5f, 0.94f), Color::FromRgb(0x1582C4));
    p.FillTriangle(c.At(0.36f, 0.14f), c.At(0.5f, 0.14f), c.At(0.30f, 0.38f), Grey(1, 0.8f));
}

void DrawCoin(Painter& p, const ArtContext& c) {
    const Vector2 center = c.rect.Center();
    const float r = c.Unit() * 0.46f;
    // The dark disc sits 8% of the radius lower and shows as a rim below the face. It reaches 0.46
    // * 1.08 = 0.497 units from the centre, still under half a unit.
    p.FillCircle(center + Vector2{0, r * 0.08f}, r, Color::FromRgb(0xB8860B));
    p.FillCircle(center, r, Color::FromRgb(0xF4C430));
    p.FillCircle(center, r * 0.72f, Color::FromRgb(0xFFD95A));
    p.FillRoundedRect({center.x - r * 0.12f, center.y - r * 0.42f, r * 0.24f, r * 0.84f}, r * 0.1f,
                      Color::FromRgb(0xE0A800));
    p.FillEllipse(center + Vector2{-r * 0.38f, -r * 0.4f}, {r * 0.16f, r * 0.1f}, Grey(1, 0.7f));
}

void DrawClock(Painter& p, const ArtContext& c) {
    const Vector2 center = c.rect.Center();
    const float r = c.Unit() * 0.46f;
    p.FillCircle(center, r, Color::FromRgb(0x3A4A6B));
    p.FillCircle(center, r * 0.8f, Color::FromRgb(0xF5F7FA));
    const Color hand = Color::FromRgb(0x24304A);
    // The hands are fixed, long one up and short one right, and ignore the context's time. The 1.5
    // floor keeps them visible on tiny icons.
    p.Line(center, center + Vector2{0, -r * 0.58f}, std::max(1.5f, r * 0.14f), hand);
    p.Line(center, center + Vector2{r * 0.44f, 0}, std::max(1.5f, r * 0.14f), hand);
    p.FillCircle(center, r * 0.12f, Color::FromRgb(0xE0463C));
}

// Interface -------------------------------------------------------------------------------------------

void DrawTopBar(Painter& p, const ArtContext& c) {
    p.FillRect(c.rect, Color::White());
    // A bar 100 high gets an edge of 6; one 20 high would get 1.2 and is raised to 2.
    const float edge = std::max(2.0f, c.rect.h * 0.06f);
    p.FillRect({c.rect.x, c.rect.Bottom() - edge, c.rect.w, edge}, Grey(0.7f));
}

void DrawPanel(Painter& p, const ArtContext& c) {
    const float radius = c.Unit() * 0.08f;
    p.FillRoundedRect(c.rect, radius, Color::White());
    p.StrokeRoundedRect(c.rect, radius, std::max(2.0f, c.Unit() * 0.015f), Grey(0.75f));
}

void DrawButton(Painter& p, const ArtContext& c) {
    const float radius = c.Unit() * 0.22f;
    const float lip = std::max(2.0f, c.rect.h * 0.08f);
    // The grey shape fills the whole rectangle and the gradient stops short by the lip, which
    // leaves a grey strip at the bottom. At height 50 the lip is 4.
    p.FillRoundedRect(c.rect, radius, Grey(0.7f));
    p.FillGradient({c.rect.x, c.rect.y, c.rect.w, c.rect.h - lip}, Color::White(), Grey(0.88f), radius);
}

void DrawBar(Painter& p, const ArtContext& c) {
    p.FillRoundedRect(c.rect, c.Unit() * 0.5f, Color::White());
}

// World figures ---------------------------------------------------------------------------------------

// A customer: head, body and legs that walk while "moving" and sway gently otherwise.
void DrawCustomer(Painter& p, const ArtContext& c) {
    const bool moving = c.InState("moving") || c.Flag("IsMoving");
    // abs() makes the body rise twice per sine cycle, once for each step, by up to 0.03 of the
    // height. Standing still it drifts 0.01 either way.
    const float bob = moving ? std::abs(std::sin(c.time * 9.0f)) * 0.03f : std::sin(c.time * 2.0f) * 0.01f;
    const float stride = moving ? std::sin(c.time * 9.0f) * 0.12f : 0.0f;
    const float leg = c.rect.w * 0.12f;
    const Color trousers = Color::FromRgb(0x34405A);
    // Only the hips follow the bob; the feet stay at 0.98, so the figure does not float. At full
    // stride the feet are at 0.42 + 0.12 = 0.54 and 0.58 - 0.12 = 0.46, which crosses the legs.
    p.Line(c.At(0.42f, 0.66f - bob), c.At(0.42f + stride, 0.98f), leg, trousers);
    p.Line(c.At(0.58f, 0.66f - bob), c.At(0.58f - stride, 0.98f), leg, trousers);
    p.FillRoundedRect(c.Sub(0.26f, 0.30f - bob, 0.74f, 0.70f - bob), c.rect.w * 0.14f,
                      Color::FromRgb(0xE8EEF6));
    p.FillCircle(c.At(0.5f, 0.17f - bob), c.Unit() * 0.15f, Color::FromRgb(0xF1C7A5));
    p.FillCircle(c.At(0.58f, 0.15f - bob), c.Unit() * 0.025f, Color::FromRgb(0x2A2A2A));
}

// A worker in a white coat whose arm moves while "working".
void DrawWorker(Painter& p, const ArtContext& c) {
    const bool working = c.InState("working") || c.Flag("IsWorking");
    const float swing = working ? std::sin(c.time * 7.0f) * 0.10f : 0.0f;
    p.FillRoundedRect(c.Sub(0.24f, 0.30f, 0.76f, 0.96f), c.rect.w * 0.12f, Color::White());
    p.FillRect(c.Sub(0.47f, 0.32f, 0.53f, 0.94f), Grey(0.85f));
    // The shoulder is fixed and the hand moves between 0.48 and 0.68 of the height, resting at
    // 0.58.
    p.Line(c.At(0.72f, 0.40f), c.At(0.92f, 0.58f + swing), c.rect.w * 0.1f, Grey(0.95f));
    p.FillCircle(c.At(0.5f, 0.17f), c.Unit() * 0.15f, Color::FromRgb(0xF1C7A5));
    p.FillRect(c.Sub(0.36f, 0.02f, 0.64f, 0.08f), Color::FromRgb(0x4FB3A9));
}

// The elevator's cabin: doors open while loading or unloading, arrows while moving.
void DrawElevator(Painter& p, const ArtContext& c) {
    const bool open = c.InState("loading") || c.InState("unloading");
    const bool moving = c.InState("moving") || c.Flag("IsMoving");
    const float radius = c.Unit() * 0.06f;
    p.FillRoundedRect(c.rect, radius, Color::FromRgb(0x8C96A8));
    const RectF inside = c.rect.Inset(c.Unit() * 0.08f);
    p.FillRect(inside, Color::FromRgb(0x2B3245));
    // The doors slide open over half a second.
    const float t = open ? std::min(1.0f, c.stateTime * 2.0f) : 0.0f;
    // Each door covers half the cabin and keeps 15% of that when open. With an inside width of 100
    // a door goes from 50 through 28.75 at a quarter second to 7.5. Leaving the loading states
    // shuts the doors at once, since t drops straight to 0.
    const float doorWidth = inside.w / 2 * (1 - 0.85f * t);
    const Color door = Color::FromRgb(0xC9D1DE);
    p.FillRect({inside.x, inside.y, doorWidth, inside.h}, door);
    p.FillRect({inside.Right() - doorWidth, inside.y, doorWidth, inside.h}, door);
    if (moving) {
        const Vector2 center = inside.Center();
        const float s = inside.w * 0.12f;
        // One arrow points up and one down, whatever the direction of travel. They are drawn last
        // to lie over the closed doors.
        p.FillTriangle(center + Vector2{-s, -s * 0.4f}, center + Vector2{s, -s * 0.4f},
                       center + Vector2{0, -s * 1.6f}, Color::FromRgb(0xFFD95A));
        p.FillTriangle(center + Vector2{-s, s * 0.4f}, center + Vector2{s, s * 0.4f},
                       center + Vector2{0, s * 1.6f}, Color::FromRgb(0xFFD95A));
    }
}

}  // namespace

void RegisterBuiltInArt(ArtRegistry& registry) {
    registry.Register("Gem", DrawGem);
    registry.Register("Coin", DrawCoin);
    registry.Register("Clock", DrawClock);
    registry.Register("TopBar", DrawTopBar);
    registry.Register("Panel", DrawPanel);
    registry.Register("Button", DrawButton);
    registry.Register("Bar", DrawBar);
    registry.Register("Customer", DrawCustomer);
    registry.Register("Worker", DrawWorker);
    registry.Register("Elevator", DrawElevator);
    RegisterBuildingArt(registry);
}

}  // namespace Desktop
