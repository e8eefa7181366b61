#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "desktop/Painter.h"
#include "platform/math/Vector.h"

namespace Platform {
class Animator;
class Application;
class Canvas;
class GameObject;
class Image;
class PointerInput;
class Selectable;
}  // namespace Platform

namespace Desktop {

class ArtRegistry;
class TextRenderer;
struct ArtContext;

// Draws what the running scenes hold, every frame, as the runtime describes it: the game area (the
// reference resolution fitted into the screen, bars beside it), the world's sprites through the main
// camera in sorting order, then the screen canvases on top in sorting order: images (tinted, faded by
// their canvas groups, cut to their fill amount, buttons in their normal, pressed and disabled colours),
// texts with inline icons, and lists clipped to their viewports. Inactive objects and disabled
// components are not drawn.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const ArtRegistry& art, TextRenderer& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    Platform::Color barColor = Platform::Color::FromRgb(0x0B0D14);

    // Draws one frame of the application onto the renderer's current target, which must be as large as
    // the application's screen. The pointer input, when given, shows the held button pressed.
    void Draw(Platform::Application& app, const Platform::PointerInput* input = nullptr);

    // What the last frame drew.
    struct Stats {
        int sprites = 0;
        int images = 0;
        int texts = 0;
    };
    [[nodiscard]] const Stats& LastFrame() const { return stats_; }

private:
    struct AnimatorState {
        std::string state;
        int playCount = 0;
        double since = 0;
        std::uint64_t seen = 0;
    };
    struct Frame;

    void DrawWorld(Platform::Application& app, Frame& frame);
    void DrawCanvas(Platform::Canvas& canvas, Frame& frame);
    void DrawUiObject(Platform::GameObject& object, Platform::Canvas& canvas, Frame& frame);
    void DrawImage(Platform::Image& image, const RectF& rect, float alpha, double degrees, Frame& frame);
    // Draws art into the rect, through an offscreen texture when it is turned or cut radially.
    void DrawArt(const ArtContext& context, Platform::Color modulate, double degrees, Platform::Vector2 pivot,
                 float radialFill);
    float StateTime(const Platform::Animator& animator, double now);
    SDL_Texture* Scratch(int width, int height);

    SDL_Renderer* renderer_;
    const ArtRegistry& art_;
    TextRenderer& text_;
    Painter painter_;
    Stats stats_;
    std::unordered_map<const Platform::Animator*, AnimatorState> animators_;
    std::uint64_t frameNumber_ = 0;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

}  // namespace Desktop
