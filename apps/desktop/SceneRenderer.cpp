/*
 * Walks the application's objects once per frame and turns them into painter calls. Draw clears
 * the target, clips to the game area and notes which selectable tints which image, then draws the
 * world's sprites and, over them, the outermost canvases, each walked recursively with its
 * children. Sprites and images both end in DrawArt, which draws directly or through one shared
 * offscreen texture. Animator clocks outlive the frame, while the rest of a frame's data travels
 * in a Frame on Draw's stack.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/ArtRegistry.h"
#include "desktop/TextRenderer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Desktop {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Turns smaller than this are drawn straight: not worth an offscreen pass.
constexpr double kMinDegrees = 0.05;

// Read from a default camera, so a scene without a main camera gets the same background as one
// whose camera was left unchanged.
const Color kDefaultBackground = [] {
    const Platform::Camera camera;
    return camera.backgroundColor;
}();

}  // namespace

// What one call of Draw passes down to its helpers. The pointers are borrowed and must not be kept
// past that call.
struct SceneRenderer::Frame {
    Platform::Application* app = nullptr;
    float screenHeight = 0;
    float time = 0;
    const Platform::PointerInput* input = nullptr;
    // The selectable whose colours tint each image.
    std::unordered_map<const Platform::Image*, const Platform::Selectable*> tints;

    // A rect in screen pixels from the lower-left corner, as a window rect.
    [[nodiscard]] RectF ToWindow(Platform::Rect r) const {
        // The y axis flips, so the rect's top edge becomes its y: on a screen 1000 high, y 100
        // with height 50 gives 1000 - 150 = 850.
        return {r.x, screenHeight - (r.y + r.height), r.width, r.height};
    }
};

// The art registry and the text renderer are held by reference and must outlive this object.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const ArtRegistry& art, TextRenderer& text)
    : renderer_(renderer), art_(art), text_(text), painter_(renderer) {}

// SDL frees a renderer's textures along with it, so this object has to be destroyed before the
// renderer.
SceneRenderer::~SceneRenderer() {
    if (scratch_)
        SDL_DestroyTexture(scratch_);
}

// Returns a texture at least this large, or null when it cannot be made. Each side only grows: a
// request for 200 x 100 and then 100 x 300 leaves 200 x 300, so mixed sizes soon stop causing new
// textures. Callers must therefore copy just the corner they drew.
SDL_Texture* SceneRenderer::Scratch(int width, int height) {
    if (scratch_ && scratchWidth_ >= width && scratchHeight_ >= height)
        return scratch_;
    // A pointer from an earlier call is dead after this, so fetch the texture anew for each use.
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, scratchWidth_,
                                 scratchHeight_);
    // Blending lets the texels the art left transparent show what is already on the target.
    if (scratch_)
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    return scratch_;
}

// Gives the seconds since this animator was first drawn in its current state: first drawn at 12.0,
// it reports 0.5 at 12.5. The clock starts when drawing notices the change, not when the animator
// made it.
float SceneRenderer::StateTime(const Platform::Animator& animator, double now) {
    AnimatorState& s = animators_[&animator];
    // A new entry has seen 0, which no frame uses since Draw counts from 1. The play count catches
    // a state that is played again while already current, which the name alone would miss.
    if (s.seen == 0 || s.state != animator.CurrentState() || s.playCount != animator.PlayCount()) {
        s.state = animator.CurrentState();
        s.playCount = animator.PlayCount();
        s.since = now;
    }
    s.seen = frameNumber_;
    return static_cast<float>(now - s.since);
}

// Degrees run clockwise and the pivot is measured from the rect's top-left corner. A radialFill of
// 1 or more means uncut.
void SceneRenderer::DrawArt(const ArtContext& context, Color modulate, double degrees, Vector2 pivot,
                            float radialFill) {
    const bool turned = std::abs(degrees) >= kMinDegrees;
    const bool radial = radialFill < 1;
    if (!turned && !radial) {
        painter_.SetModulate(modulate);
        art_.Draw(painter_, context);
        return;
    }
    const int w = static_cast<int>(std::ceil(context.rect.w));
    const int h = static_cast<int>(std::ceil(context.rect.h));
    // Empty rects and sides over 4096 get no texture and take the direct path below.
    SDL_Texture* scratch = w > 0 && h > 0 && w <= 4096 && h <= 4096 ? Scratch(w, h) : nullptr;
    if (!scratch) {
        // A renderer without offscreen targets still shows the picture, upright and whole.
        painter_.SetModulate(modulate);
        art_.Draw(painter_, context);
        return;
    }
    // The art is drawn opaque into the scratch texture; its transparency is applied when it is copied.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scratch);
    // The clip stack is in window pixels and means nothing here, where the art sits at the
    // texture's own corner.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // Clearing to full transparency removes what the previous user of the texture left behind.
    SDL_RenderClear(renderer_);
    ArtContext local = context;
    local.rect = {0, 0, context.rect.w, context.rect.h};
    // Alpha must be applied once: used both here and in the copy, 0.5 would come out as 0.25.
    painter_.SetModulate({modulate.r, modulate.g, modulate.b, 1});
    art_.Draw(painter_, local);
    // The target comes back first, because the restored clip has to land on it and not on the
    // scratch texture.
    SDL_SetRenderTarget(renderer_, previous);
    painter_.RestoreClip();
    // The tint is already in the texels, so the copy must not multiply by it again.
    painter_.SetModulate(Color::White());

    const Color copy{1, 1, 1, modulate.a};
    const SDL_Rect source{0, 0, w, h};
    if (radial) {
        // The texture's full size goes along because the drawn part may be just a corner of it. A
        // fill of 0.25 keeps the quarter from twelve to three o'clock.
        painter_.DrawTexturePie(scratch, source, scratchWidth_, scratchHeight_, context.rect, radialFill,
                                copy);
        return;
    }
    // Copy just the drawn corner of the scratch texture, turned about the pivot.
    const SDL_FRect dst{context.rect.x, context.rect.y, context.rect.w, context.rect.h};
    // SDL takes the turning point relative to the destination rect, which is how the pivot is
    // given.
    const SDL_FPoint center{pivot.x, pivot.y};
    const SDL_Color c = painter_.ToSdl(copy);
    SDL_SetTextureColorMod(scratch, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(scratch, c.a);
    SDL_RenderCopyExF(renderer_, scratch, &source, &dst, degrees, &center, SDL_FLIP_NONE);
}

void SceneRenderer::Draw(Platform::Application& app, const Platform::PointerInput* input) {
    // Counted before anything is drawn, so that 0 stays free to mark an animator never seen.
    ++frameNumber_;
    stats_ = {};
    const Platform::IBackend& backend = app.Backend();
    const Vector2 screen{static_cast<float>(backend.ScreenWidth()),
                         static_cast<float>(backend.ScreenHeight())};
    Frame frame;
    frame.app = &app;
    frame.screenHeight = screen.y;
    frame.time = static_cast<float>(static_cast<double>(app.GetTime().realNs) / 1e9);
    frame.input = input;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color bar = painter_.ToSdl(barColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    // Fills the whole target with the bar colour; the game area is painted over it, and what
    // remains visible beside it is the bars.
    SDL_RenderClear(renderer_);
    // Leaving here shows a plain bar-coloured screen with zero counts, and the animator clocks are
    // kept.
    if (!app.IsRunning() || screen.x <= 0 || screen.y <= 0)
        return;

    // The game is laid out for the portrait reference size; the world is seen through the same area, so
    // a wide window shows bars rather than more of the building.
    const RectF area =
        frame.ToWindow(Platform::Canvas::FitRect(Platform::Canvas::kDefaultReferenceResolution, screen));
    const Platform::Camera* camera = Platform::Camera::main();
    painter_.SetModulate(Color::White());
    // The outermost clip of the frame: clips pushed further down are cut to it, so nothing spills
    // onto the bars.
    painter_.PushClip(area);
    painter_.FillRect(area, camera ? camera->backgroundColor : kDefaultBackground);

    // An explicit target graphic wins over the image on the selectable's own object. If two
    // selectables share an image, the later one found sets its colour. This must be complete
    // before the canvases are drawn, as DrawImage looks its tint up here.
    for (const Platform::Selectable* selectable : app.FindObjectsOfType<Platform::Selectable>()) {
        const Platform::Image* target = selectable->targetGraphic;
        if (!target)
            target = selectable->GetComponent<Platform::Image>();
        if (target)
            frame.tints[target] = selectable;
    }

    DrawWorld(app, frame);

    std::vector<Platform::Canvas*> canvases;
    for (Platform::Canvas* canvas : app.FindObjectsOfType<Platform::Canvas>()) {
        // A canvas inside another one is drawn as part of it.
        const GameObject* parent = canvas->gameObject().parent();
        // The search starts at the parent so that a canvas does not find itself. Nested canvases
        // are reached through DrawUiObject, and listing them here would draw them twice.
        if (canvas->isActiveAndEnabled() && !(parent && parent->GetComponentInParent<Platform::Canvas>()))
            canvases.push_back(canvas);
    }
    // A stable sort keeps canvases of equal order as they were found, so overlapping ones do not
    // swap places through sorting.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Platform::Canvas* a, const Platform::Canvas* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    for (Platform::Canvas* canvas : canvases)
        DrawCanvas(*canvas, frame);

    painter_.PopClip();
    painter_.SetModulate(Color::White());
    // Forgets animators that no draw asked about this frame. One that was hidden starts its state
    // time from zero when it returns, and pointers to destroyed animators do not pile up.
    std::erase_if(animators_, [this](const auto& entry) { return entry.second.seen != frameNumber_; });
}

void SceneRenderer::DrawWorld(Platform::Application& app, Frame& frame) {
    const Platform::Camera* camera = Platform::Camera::main();
    if (!camera)
        return;
    std::vector<Platform::SpriteRenderer*> sprites;
    for (Platform::SpriteRenderer* sprite : app.FindObjectsOfType<Platform::SpriteRenderer>())
        if (sprite->enabled())
            sprites.push_back(sprite);
    // Lower orders are drawn first and end up behind; equal orders keep the order they were found
    // in.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Platform::SpriteRenderer* a, const Platform::SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    const double now = frame.time;
    for (Platform::SpriteRenderer* sprite : sprites) {
        const Platform::Rect bounds = sprite->WorldBounds();
        const Vector2 a = camera->WorldToScreenPoint({bounds.x, bounds.y, 0}).XY();
        const Vector2 b =
            camera->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height, 0}).XY();
        // Either corner may come out lower or further left, so the rect is rebuilt from both:
        // (300, 200) and (100, 500) give x 100, y 200, width 200, height 300.
        const Platform::Rect onScreen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                      std::abs(b.y - a.y)};
        ArtContext context;
        context.rect = frame.ToWindow(onScreen);
        // This tests the size, not the position: a sprite outside the view still goes on and is
        // cut by the clip.
        if (context.rect.Empty())
            continue;
        context.sprite = sprite->sprite;
        context.object = sprite->gameObject().name();
        context.time = frame.time;
        context.flipX = sprite->flipX;
        context.tint = sprite->color;
        // Without an enabled animator the context keeps its default state and state time.
        if (const auto* animator = sprite->GetComponent<Platform::Animator>();
            animator && animator->enabled()) {
            context.animator = animator;
            context.state = animator->CurrentState();
            context.stateTime = StateTime(*animator, now);
        }
        // Turned about the object's position, where the pivot puts it.
        const double degrees = -sprite->transform().eulerAngles().z;
        // The sprite's pivot is a fraction counted from the bottom, the drawing one is in pixels
        // from the top: (0.5, 0) in a 40 x 60 rect becomes (20, 60), the middle of the lower edge.
        const Vector2 pivot{sprite->pivot.x * context.rect.w, (1 - sprite->pivot.y) * context.rect.h};
        DrawArt(context, sprite->color, degrees, pivot, 1);
        ++stats_.sprites;
    }
}

void SceneRenderer::DrawCanvas(Platform::Canvas& canvas, Frame& frame) {
    // Without a positive scale there is no usable mapping to the screen, so the whole canvas is
    // skipped.
    if (canvas.ScaleFactor() <= 0)
        return;
    DrawUiObject(canvas.gameObject(), canvas, frame);
}

void SceneRenderer::DrawImage(Platform::Image& image, const RectF& rect, float alpha, double degrees,
                              Frame& frame) {
    Color tint = Color::White();
    if (auto it = frame.tints.find(&image); it != frame.tints.end()) {
        const Platform::Selectable& selectable = *it->second;
        tint = selectable.CurrentColor();
        // The pressed colour replaces the selectable's current one instead of multiplying it. A
        // held control that is not interactable keeps its current colour.
        if (frame.input && frame.input->Held() == &selectable && selectable.IsInteractable())
            tint = selectable.transition.pressedColor;
    }
    // The three alphas multiply: an image at 0.5 with an opaque tint in a group at 0.5 is drawn at
    // 0.25.
    const Color modulate = Multiply(Multiply(image.color, tint), {1, 1, 1, alpha});
    // Leaving before StateTime means an invisible image does not keep its animator's clock alive.
    if (modulate.a <= 0)
        return;
    const float fill = image.fillAmount();
    if (fill <= 0)
        return;
    ArtContext context;
    context.rect = rect;
    context.sprite = image.sprite;
    context.time = frame.time;
    context.tint = modulate;
    if (const auto* animator = image.GetComponent<Platform::Animator>(); animator && animator->enabled()) {
        context.animator = animator;
        context.state = animator->CurrentState();
        context.stateTime = StateTime(*animator, frame.time);
    }
    const Vector2 center{rect.w / 2, rect.h / 2};
    // Full images of any fill method come this way too, and DrawArt treats their fill as uncut.
    if (fill >= 1 || image.fillMethod == Platform::ImageFillMethod::Radial360) {
        DrawArt(context, modulate, degrees, center, fill);
    } else {
        // Horizontal fills grow from the left, vertical ones from the bottom.
        const RectF kept = image.fillMethod == Platform::ImageFillMethod::Horizontal
                               ? RectF{rect.x, rect.y, rect.w * fill, rect.h}
                               : RectF{rect.x, rect.Bottom() - rect.h * fill, rect.w, rect.h * fill};
        // The art is drawn at full size behind a clip, so a partial fill cuts it and does not
        // squeeze it. A vertical fill of 0.25 on a rect at y 100, 40 high, keeps y 130 to 140.
        painter_.PushClip(kept);
        DrawArt(context, modulate, degrees, center, 1);
        painter_.PopClip();
    }
    ++stats_.images;
}

// Draws an object's images, then its texts, then its children, so texts lie over images and
// children over their parent.
void SceneRenderer::DrawUiObject(GameObject& object, Platform::Canvas& canvas, Frame& frame) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.IsDestroyed())
        return;
    const auto* rectTransform = object.GetComponent<Platform::RectTransform>();
    RectF rect;
    float scaleY = 1;
    // An object without a rect transform draws nothing itself, but its children are still visited.
    if (rectTransform) {
        const Platform::Rect world = rectTransform->WorldRect();
        const Vector2 lo = canvas.CanvasToScreenPoint(world.Min());
        const Vector2 hi = canvas.CanvasToScreenPoint(world.Max());
        rect = frame.ToWindow({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        const float ownHeight = rectTransform->rect().height;
        // The scale gathered from the object and its parents: a rect 50 high that measures 100 in
        // the world doubles the font size. A rect without height gives 0 and avoids the division.
        scaleY = ownHeight > 0 ? world.height / ownHeight : 0.0f;
        const float alpha = Platform::CanvasGroup::EffectiveAlpha(object);
        const double degrees = -object.transform().eulerAngles().z;
        // Just the object's own graphics are skipped; children have rects and an alpha of their
        // own.
        if (alpha > 0 && !rect.Empty()) {
            for (Platform::Image* image : object.GetComponents<Platform::Image>())
                if (image->enabled())
                    DrawImage(*image, rect, alpha, degrees, frame);
            for (Platform::Text* text : object.GetComponents<Platform::Text>()) {
                if (!text->enabled())
                    continue;
                // Set for each text, because drawing images or an earlier text may have left
                // another modulate colour behind.
                painter_.SetModulate({1, 1, 1, alpha});
                text_.Draw(painter_, text->text, rect, text->fontSize * canvas.ScaleFactor() * scaleY,
                           text->alignment, text->color, frame.time);
                ++stats_.texts;
            }
        }
    }
    // A list shows its content only inside its viewport.
    bool clipped = false;
    // The clip starts after the object's own graphics, so a list's background is not cut by its
    // viewport. The first enabled list with a view wins and ends the loop, so at most one clip is
    // pushed.
    for (const Platform::ScrollRect* list : object.GetComponents<Platform::ScrollRect>()) {
        if (!list->enabled())
            continue;
        // A list without a viewport of its own clips to the object's rect.
        const Platform::RectTransform* view = list->viewport ? list->viewport : rectTransform;
        if (!view)
            continue;
        const Platform::Rect world = view->WorldRect();
        const Vector2 lo = canvas.CanvasToScreenPoint(world.Min());
        const Vector2 hi = canvas.CanvasToScreenPoint(world.Max());
        painter_.PushClip(frame.ToWindow({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}));
        clipped = true;
        break;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        DrawUiObject(*object.GetChild(i), canvas, frame);
    // Must match the push above, or the siblings drawn next would be cut to this list.
    if (clipped)
        painter_.PopClip();
}

}  // namespace Desktop
