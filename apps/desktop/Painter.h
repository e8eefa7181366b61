#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/math/Vector.h"

namespace Desktop {

// A rectangle in window pixels: x, y is the top-left corner and y grows downwards, as on the screen.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    [[nodiscard]] Platform::Vector2 Center() const { return {x + w / 2, y + h / 2}; }
    [[nodiscard]] float Right() const { return x + w; }
    [[nodiscard]] float Bottom() const { return y + h; }
    [[nodiscard]] bool Empty() const { return !(w > 0 && h > 0); }
    [[nodiscard]] RectF Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    // The part between fractions of the width (u) and of the height (v, from the top).
    [[nodiscard]] RectF Sub(float u0, float v0, float u1, float v1) const {
        return {x + u0 * w, y + v0 * h, (u1 - u0) * w, (v1 - v0) * h};
    }
    [[nodiscard]] static RectF Intersect(const RectF& a, const RectF& b);
};

// Filled shapes on an SDL renderer, for the procedural art: rectangles, rounded rectangles, gradients,
// ellipses, rings and arcs, convex polygons and thick lines. Every colour drawn is multiplied by the
// modulate colour (an image's tint, a fading panel's alpha), so art draws in its own colours and the
// scene decides how they are tinted. Clips nest: a clip inside another one keeps to both.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    [[nodiscard]] SDL_Renderer* Renderer() const { return renderer_; }

    [[nodiscard]] Platform::Color Modulate() const { return modulate_; }
    void SetModulate(Platform::Color color) { modulate_ = color; }

    void PushClip(const RectF& rect);
    void PopClip();
    [[nodiscard]] bool HasClip() const { return !clips_.empty(); }
    // Applies the clip stack again (after drawing into another render target without it).
    void RestoreClip() { ApplyClip(); }

    void FillRect(const RectF& rect, Platform::Color color);
    void FillGradient(const RectF& rect, Platform::Color top, Platform::Color bottom, float radius = 0);
    void FillRoundedRect(const RectF& rect, float radius, Platform::Color color);
    void StrokeRoundedRect(const RectF& rect, float radius, float thickness, Platform::Color color);
    void FillEllipse(Platform::Vector2 center, Platform::Vector2 radii, Platform::Color color);
    void FillCircle(Platform::Vector2 center, float radius, Platform::Color color) {
        FillEllipse(center, {radius, radius}, color);
    }
    // The ring between two radii from one angle to another: degrees clockwise from twelve o'clock.
    // An inner radius of zero gives a pie slice.
    void FillArc(Platform::Vector2 center, float outerRadius, float innerRadius, float fromDegrees,
                 float toDegrees, Platform::Color color);
    // A convex polygon, its points in order around it.
    void FillPolygon(std::span<const Platform::Vector2> points, Platform::Color color);
    void FillTriangle(Platform::Vector2 a, Platform::Vector2 b, Platform::Vector2 c, Platform::Color color);
    void Line(Platform::Vector2 a, Platform::Vector2 b, float thickness, Platform::Color color);

    // A texture over a rect, tinted by colour times the modulate colour, optionally mirrored and turned by
    // degrees clockwise about its centre.
    void DrawTexture(SDL_Texture* texture, const RectF& rect, Platform::Color color, bool flipX = false,
                     double degrees = 0, const Platform::Vector2* pivot = nullptr);
    // The part of a texture (source rect in texels) seen from its rect's centre, from twelve o'clock
    // clockwise to fraction of a full turn: the radial fill of an image.
    void DrawTexturePie(SDL_Texture* texture, const SDL_Rect& source, int textureWidth, int textureHeight,
                        const RectF& rect, float fraction, Platform::Color color);

    [[nodiscard]] SDL_Color ToSdl(Platform::Color color) const;

private:
    void ApplyClip();
    void Fan(Platform::Vector2 center, std::span<const Platform::Vector2> rim, SDL_Color centerColor,
             std::span<const SDL_Color> rimColors);
    // Four corners of segments + 1 points each (-1: as many as the radius needs).
    static std::vector<Platform::Vector2> RoundedOutline(const RectF& rect, float radius, int segments = -1);

    SDL_Renderer* renderer_;
    Platform::Color modulate_ = Platform::Color::White();
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Desktop
