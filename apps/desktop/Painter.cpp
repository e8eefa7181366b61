/*
 * Draws flat shapes and textures through an SDL renderer, in coordinates with y growing downwards.
 * Colours are multiplied by modulate_ on their way to SDL, so one setting tints or fades whatever
 * is drawn under it. Curved and slanted shapes become triangles in vertices_ and indices_, scratch
 * buffers that each such draw clears and refills, so nothing in them outlives a call. Clips form a
 * stack whose top entry is what SDL currently applies.
 */
#include "desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Desktop {

using Platform::Color;
using Platform::Vector2;

namespace {

// The negated test also sends NaN to 0, which a plain v <= 0 would let through. Values above 1
// saturate, and 0.5 gives 127.5, rounded to 128.
std::uint8_t Channel(float v) {
    if (!(v > 0))
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Enough corner segments that a curve looks round at its size, without wasting triangles on tiny ones.
int SegmentsFor(float radius) {
    // One segment per 3 units of radius: 24 gives 8, anything below 9 gives 2, and 48 or more
    // gives 16.
    return std::clamp(static_cast<int>(radius / 3), 2, 16);
}

}  // namespace

// Rects that do not overlap give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// yield x = 20 and a width of max(0, 10 - 20) = 0.
RectF RectF::Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right());
    const float y1 = std::min(a.Bottom(), b.Bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Color Painter::ToSdl(Color color) const {
    const Color c = Multiply(color, modulate_);
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Rounds outwards so partly covered pixels stay visible: x = 10.4 with width 5.2 ends at 15.6 and
// becomes 10 to 16. The result is cut to the current top, so a nested clip can only shrink the
// area. Each push needs its own PopClip.
void Painter::PushClip(const RectF& rect) {
    SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(rect.Right())) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(rect.Bottom())) - r.y);
    if (!clips_.empty()) {
        SDL_Rect both{};
        // With no overlap the entry is stored with zero size rather than skipped. That keeps
        // pushes and pops paired, and clips nested inside it come out empty too.
        if (!SDL_IntersectRect(&clips_.back(), &r, &both))
            both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    ApplyClip();
}

// The entry below was already cut to its own parents when pushed, so it can be applied as it is.
// Popping an empty stack just leaves clipping off.
void Painter::PopClip() {
    if (!clips_.empty())
        clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip rect means "no clip" to SDL; a clip with nothing left must hide everything.
    SDL_Rect r = clips_.back();
    // A one-pixel rect above and to the left of the origin is not empty to SDL, yet no visible
    // pixel falls inside it.
    if (r.w <= 0 || r.h <= 0)
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Joins the centre, vertex 0, to each pair of neighbouring rim points, and the modulo closes the
// loop: four points give (0,1,2), (0,2,3), (0,3,4), (0,4,1). The centre must see the whole rim, or
// triangles would spill outside the shape. rimColors needs at least one entry; when it is shorter
// than the rim its last colour repeats, which is how single-colour shapes pass just one.
void Painter::Fan(Vector2 center, std::span<const Vector2> rim, SDL_Color centerColor,
                  std::span<const SDL_Color> rimColors) {
    if (rim.size() < 2)
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({{center.x, center.y}, centerColor, {0, 0}});
    for (std::size_t i = 0; i < rim.size(); ++i)
        vertices_.push_back({{rim[i].x, rim[i].y}, rimColors[std::min(i, rimColors.size() - 1)], {0, 0}});
    const int n = static_cast<int>(rim.size());
    for (int i = 0; i < n; ++i) {
        indices_.push_back(0);
        indices_.push_back(1 + i);
        indices_.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::FillRect(const RectF& rect, Color color) {
    if (rect.Empty())
        return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0)
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

// Returns 4 * (segments + 1) points, clockwise on screen. A negative segments picks the count from
// the radius; passing one fixes the number of points, which lets two outlines be matched index by
// index. The rect's size must not be negative, as the clamp needs an upper bound of at least 0.
std::vector<Vector2> Painter::RoundedOutline(const RectF& rect, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    if (segments < 0)
        segments = radius < 0.5f ? 0 : SegmentsFor(radius);
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    // Corner centres clockwise from the top-left, each with the angle its quarter starts at.
    const Vector2 centers[4] = {{rect.x + radius, rect.y + radius},
                                {rect.Right() - radius, rect.y + radius},
                                {rect.Right() - radius, rect.Bottom() - radius},
                                {rect.x + radius, rect.Bottom() - radius}};
    // With y downwards 180 degrees points left and 270 up, so the top-left quarter runs from the
    // left edge to the top edge, and the others follow on.
    const float starts[4] = {180, 270, 0, 90};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= segments; ++i) {
            // With 0 segments each corner yields a single point, and the test avoids 0 / 0.
            const float step = segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f;
            const float a = (starts[corner] + 90.0f * step) * std::numbers::pi_v<float> / 180.0f;
            points.push_back(
                {centers[corner].x + radius * std::cos(a), centers[corner].y + radius * std::sin(a)});
        }
    return points;
}

// Colours are set per vertex by height and SDL blends between them. The centre lies at half the
// height, so it must take the halfway colour; any other would show as a spot in the middle.
void Painter::FillGradient(const RectF& rect, Color top, Color bottom, float radius) {
    if (rect.Empty())
        return;
    const std::vector<Vector2> rim = RoundedOutline(rect, radius);
    std::vector<SDL_Color> colors;
    colors.reserve(rim.size());
    for (const Vector2& p : rim)
        colors.push_back(ToSdl(Color::Lerp(top, bottom, (p.y - rect.y) / rect.h)));
    Fan(rect.Center(), rim, ToSdl(Color::Lerp(top, bottom, 0.5f)), colors);
}

void Painter::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (rect.Empty())
        return;
    // Too small a radius to show, so the plain rectangle call replaces a fan of triangles.
    if (radius < 0.5f) {
        FillRect(rect, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    const std::vector<Vector2> rim = RoundedOutline(rect, radius);
    Fan(rect.Center(), rim, c, std::span<const SDL_Color>(&c, 1));
}

// Builds a band between an outer outline and one inset by the thickness, leaving the middle
// undrawn.
void Painter::StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color) {
    if (rect.Empty() || thickness <= 0)
        return;
    // Beyond half the shorter side the inset rect would turn inside out; at the limit the band
    // fills the shape.
    thickness = std::min(thickness, std::min(rect.w, rect.h) / 2);
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    const int segments = radius < 0.5f ? 0 : SegmentsFor(radius);
    const std::vector<Vector2> outer = RoundedOutline(rect, radius, segments);
    // The inner outline must reuse the outer segment count, because points are paired by index.
    // Radius 30 and thickness 10 give 10 segments and 44 points each; left to its own radius of
    // 20, the inner one would choose 6 segments and only 28 points.
    const std::vector<Vector2> inner =
        RoundedOutline(rect.Inset(thickness), std::max(0.0f, radius - thickness), segments);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
    indices_.clear();
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        vertices_.push_back({{outer[i].x, outer[i].y}, c, {0, 0}});
        vertices_.push_back({{inner[i].x, inner[i].y}, c, {0, 0}});
    }
    // Each quad as two triangles that both start on its first edge: the software renderer takes some
    // triangle pairs for rectangles, and reads the other order wrongly, leaving gaps at the corners.
    for (int i = 0; i < n; ++i) {
        // Outer points sit at even indices and inner ones at odd, so a and a + 1 form one edge of
        // the quad, b and b + 1 the next. The modulo joins the last quad to the first.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::FillEllipse(Vector2 center, Vector2 radii, Color color) {
    if (!(radii.x > 0 && radii.y > 0))
        return;
    // The larger radius sets the detail, from 12 to 64 segments. The first point is not repeated
    // at the end, since Fan closes the rim itself.
    const int segments = std::clamp(static_cast<int>(std::max(radii.x, radii.y)), 12, 64);
    std::vector<Vector2> rim;
    rim.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        rim.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    const SDL_Color c = ToSdl(color);
    Fan(center, rim, c, std::span<const SDL_Color>(&c, 1));
}

// Fills a ring section, or a pie slice when innerRadius is 0. An empty or reversed sweep draws
// nothing.
void Painter::FillArc(Vector2 center, float outerRadius, float innerRadius, float fromDegrees,
                      float toDegrees, Color color) {
    if (!(outerRadius > 0) || !(toDegrees > fromDegrees))
        return;
    // More than a full turn would cover part of the ring twice, which shows with a translucent
    // colour.
    toDegrees = std::min(toDegrees, fromDegrees + 360);
    // The count for a full circle, 16 to 72, is scaled by the share swept: radius 40 over 90
    // degrees gives 40 * 0.25 = 10 segments.
    const int segments = std::max(
        2,
        static_cast<int>(std::ceil((toDegrees - fromDegrees) / 360.0f *
                                   static_cast<float>(std::clamp(static_cast<int>(outerRadius), 16, 72)))));
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
    indices_.clear();
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    // One more pair of points than segments, because the band is open and its indices do not wrap.
    // At a full turn the last pair lands on the first.
    for (int i = 0; i <= segments; ++i) {
        const float deg =
            fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments);
        // Clockwise from twelve o'clock, with y growing downwards.
        const float a = (deg - 90.0f) * std::numbers::pi_v<float> / 180.0f;
        const Vector2 dir{std::cos(a), std::sin(a)};
        vertices_.push_back({{center.x + dir.x * outerRadius, center.y + dir.y * outerRadius}, c, {0, 0}});
        vertices_.push_back({{center.x + dir.x * innerRadius, center.y + dir.y * innerRadius}, c, {0, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        const int a = 2 * i, b = 2 * (i + 1);
        indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// The fan starts from the average of the points, so the polygon should be convex, or at least have
// its whole outline visible from there. Either winding works.
void Painter::FillPolygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3)
        return;
    Vector2 center{};
    for (const Vector2& p : points)
        center += p;
    center = center / static_cast<float>(points.size());
    const SDL_Color c = ToSdl(color);
    Fan(center, points, c, std::span<const SDL_Color>(&c, 1));
}

void Painter::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    const Vector2 points[3] = {a, b, c};
    FillPolygon(points, color);
}

// Draws a quad with flat ends that stop exactly at a and b. From (0,0) to (10,0) with thickness 4,
// n is (0,10) * 0.2 = (0,2), so the corners lie 2 to either side. The length test also prevents a
// division by zero.
void Painter::Line(Vector2 a, Vector2 b, float thickness, Color color) {
    const Vector2 d = b - a;
    const float length = d.Magnitude();
    if (length <= 0 || thickness <= 0)
        return;
    const Vector2 n = Vector2{-d.y, d.x} * (thickness / 2 / length);
    const Vector2 points[4] = {a + n, b + n, b - n, a - n};
    FillPolygon(points, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const RectF& rect, Color color, bool flipX, double degrees,
                          const Vector2* pivot) {
    if (!texture || rect.Empty())
        return;
    const SDL_Color c = ToSdl(color);
    // The tint and alpha stay on the texture after the call, so they are set for every draw;
    // otherwise the previous user's colour would carry over.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
    if (degrees == 0 && !flipX) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    // The pivot is measured from the rect's top-left corner, not from the screen's; null turns the
    // picture about its middle.
    const SDL_FPoint center = pivot ? SDL_FPoint{pivot->x, pivot->y} : SDL_FPoint{rect.w / 2, rect.h / 2};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, &center,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Draws the part of the picture that a clockwise sweep from twelve o'clock has uncovered, with
// fraction 1 showing all of it. The tint travels in the vertices, as SDL_RenderGeometry ignores
// the texture's own colour and alpha modulation.
void Painter::DrawTexturePie(SDL_Texture* texture, const SDL_Rect& source, int textureWidth,
                             int textureHeight, const RectF& rect, float fraction, Color color) {
    if (!texture || rect.Empty() || !(fraction > 0) || textureWidth <= 0 || textureHeight <= 0)
        return;
    fraction = std::min(fraction, 1.0f);
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Angles (clockwise from twelve o'clock) where the sweep meets the rect's corners, so the slice
    // follows the rect's edges exactly.
    const Vector2 center = rect.Center();
    const auto cornerAngle = [&](float dx, float dy) {
        // Swapping the usual atan2 arguments makes up 0 and right 90; the left half comes out
        // negative and is moved to 180 to 360. A square's corners land on 45, 135, 225 and 315.
        float a = std::atan2(dx, -dy) * 180.0f / std::numbers::pi_v<float>;
        return a < 0 ? a + 360 : a;
    };
    std::vector<float> angles = {0};
    for (const float a : {cornerAngle(rect.w / 2, -rect.h / 2), cornerAngle(rect.w / 2, rect.h / 2),
                          cornerAngle(-rect.w / 2, rect.h / 2), cornerAngle(-rect.w / 2, -rect.h / 2)})
        if (a < 360 * fraction)
            angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    // The sweep's end closes the list. Half of a square gives 0, 45, 135, 180, hence three
    // triangles; without the corner angles the slice would cut straight across them.
    angles.push_back(360 * fraction);

    // Maps a point of the rect into the source area, then to a fraction of the whole texture: with
    // source x 64, width 32 and texture width 128, the rect's middle gets u = (64 + 16) / 128 =
    // 0.625.
    const auto uv = [&](Vector2 p) {
        const float u =
            (static_cast<float>(source.x) + (p.x - rect.x) / rect.w * static_cast<float>(source.w)) /
            static_cast<float>(textureWidth);
        const float v =
            (static_cast<float>(source.y) + (p.y - rect.y) / rect.h * static_cast<float>(source.h)) /
            static_cast<float>(textureHeight);
        return SDL_FPoint{u, v};
    };
    // Where the ray from the centre at an angle leaves the rect.
    const auto onEdge = [&](float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vector2 dir{std::sin(a), -std::cos(a)};
        // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves. A ray parallel to a side never meets it, so a huge distance stands in for the
        // division by zero.
        const float tx = std::abs(dir.x) > 1e-6f ? (rect.w / 2) / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? (rect.h / 2) / std::abs(dir.y) : 1e30f;
        return center + dir * std::min(tx, ty);
    };
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({{center.x, center.y}, c, uv(center)});
    for (const float a : angles) {
        const Vector2 p = onEdge(a);
        vertices_.push_back({{p.x, p.y}, c, uv(p)});
    }
    // Unlike Fan, this does not wrap round: joining the last point to the first would fill in the
    // part still to be swept.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace Desktop
