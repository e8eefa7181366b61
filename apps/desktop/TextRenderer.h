#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/Painter.h"
#include "platform/math/Vector.h"
#include "platform/ui/Text.h"

namespace Desktop {

class ArtRegistry;

// Draws labels with a TrueType font: words wrap at the rect's width, explicit line breaks are kept, the
// block is placed by the text's alignment, and the inline icons "<sprite index=N>" are drawn from the art
// registry at the height of a line. Rendered runs of text are kept as textures while they are in use, so a
// label that does not change costs one copy per frame.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, const ArtRegistry& art);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The first font found among the usual places (DejaVu Sans Bold, then other DejaVu faces); "" when none.
    [[nodiscard]] static std::string FindFont();
    // Loads the font file; false (and nothing drawn) when it cannot be opened.
    bool LoadFont(const std::string& path);
    [[nodiscard]] bool HasFont() const { return !fontPath_.empty(); }

    // Draws the text in the rect. pixelSize is the font's em size in window pixels.
    void Draw(Painter& painter, std::string_view text, const RectF& rect, float pixelSize,
              Platform::TextAlignment alignment, Platform::Color color, float time);

    // Frees the textures and layouts that were not drawn for a while.
    void EndFrame();
    [[nodiscard]] std::size_t CachedTextures() const { return textures_.size(); }

    // One laid-out line: runs of text and icons with their widths in pixels.
    struct Piece {
        std::string text;  // empty for an icon
        int icon = -1;
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    // Splits and wraps the text (exposed for tests). A width of zero or less never wraps.
    std::vector<Line> Layout(std::string_view text, int pixelSize, float maxWidth);
    [[nodiscard]] int LineHeight(int pixelSize);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t lastUsed = 0;
    };
    struct LayoutEntry {
        std::vector<Line> lines;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixelSize);
    float Measure(TTF_Font* font, const std::string& text);
    Texture* RunTexture(const std::string& text, int pixelSize);

    SDL_Renderer* renderer_;
    const ArtRegistry& art_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Texture> textures_;
    std::map<std::tuple<std::string, int, int>, LayoutEntry> layouts_;
    std::uint64_t frame_ = 0;
};

}  // namespace Desktop
