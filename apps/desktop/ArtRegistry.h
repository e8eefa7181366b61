#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/Painter.h"
#include "platform/math/Vector.h"

namespace Platform {
class Animator;
}

namespace Desktop {

// What a drawing function is asked to draw: where, which picture, and the animation state of its object.
struct ArtContext {
    RectF rect;                                       // the area to fill, in window pixels
    std::string_view sprite;                          // the name it was looked up by
    std::string_view object;                          // the name of the world object drawn ("" for UI)
    std::string_view state;                           // the object's Animator state ("" without one)
    float stateTime = 0;                              // seconds since that state began
    float time = 0;                                   // seconds since the game started, for idle motion
    bool flipX = false;                               // the picture faces left
    Platform::Color tint = Platform::Color::White();  // already applied by the painter's modulate colour
    const Platform::Animator* animator = nullptr;     // for its boolean parameters; null without one

    // A point by fractions of the rect: u from the left (from the right when flipped), v from the top.
    [[nodiscard]] Platform::Vector2 At(float u, float v) const {
        return {rect.x + (flipX ? 1 - u : u) * rect.w, rect.y + v * rect.h};
    }
    // The part of the rect between two such points (mirrored when flipped).
    [[nodiscard]] RectF Sub(float u0, float v0, float u1, float v1) const {
        return flipX ? rect.Sub(1 - u1, v0, 1 - u0, v1) : rect.Sub(u0, v0, u1, v1);
    }
    // The shorter side, for sizes that keep their proportions.
    [[nodiscard]] float Unit() const { return rect.w < rect.h ? rect.w : rect.h; }
    // Whether the state is this one, ignoring case ("Moving" and "moving" are the same state).
    [[nodiscard]] bool InState(std::string_view name) const;
    // A boolean parameter of the animator (false without one).
    [[nodiscard]] bool Flag(const std::string& name) const;
};

using ArtFunction = std::function<void(Painter&, const ArtContext&)>;

// The pictures of the desktop build, by sprite name: each is a drawing function of our own. A name
// without a function is drawn by the fallback (a rounded rectangle in the tint colour), so a scene
// always shows where its pictures are; an empty name is a plain rectangle, as an image without a picture.
// The inline icons of texts ("<sprite index=N>") are pictures too, registered by index.
//
// To add art: registry.Register("Floor", [](Desktop::Painter& p, const Desktop::ArtContext& c) { ... });
class ArtRegistry {
public:
    // With the built-in art and the icons 0 (gem), 1 (coin) and 2 (clock).
    ArtRegistry();
    // Empty: only the fallback and the plain rectangle.
    struct Empty {};
    explicit ArtRegistry(Empty);

    // Adds or replaces a picture.
    void Register(std::string name, ArtFunction draw);
    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Names() const;
    void SetFallback(ArtFunction draw);

    // Draws context.sprite: its function, the plain rectangle for "", or the fallback.
    void Draw(Painter& painter, const ArtContext& context) const;

    // The picture drawn for an inline icon index ("" when none is registered).
    void RegisterIcon(int index, std::string sprite);
    [[nodiscard]] std::string IconSprite(int index) const;

    // The fallback's look, also usable by other art.
    static void DrawRoundedBox(Painter& painter, const ArtContext& context);

private:
    std::map<std::string, ArtFunction, std::less<>> art_;
    std::map<int, std::string> icons_;
    ArtFunction fallback_;
};

// Registers the art that ships with the desktop build: icons, interface pieces and a few world figures.
void RegisterBuiltInArt(ArtRegistry& registry);
// The building of the main scene: rooms, their staff and customers, the elevator, the bank, decorations.
void RegisterBuildingArt(ArtRegistry& registry);

}  // namespace Desktop
