/*
 * Turns label text into wrapped lines of text runs and icons, and paints them inside a rectangle.
 * Draw looks up a layout by text, size and width, and on a miss builds one through Tokenize and
 * Layout; each run then comes from a texture cache and each icon from the art registry. Fonts are
 * opened per pixel size on first need, and nothing is painted until LoadFont has succeeded.
 * Textures and layouts carry the number of the frame that last used them, which EndFrame advances
 * and compares to free the stale ones.
 */
#include "desktop/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "desktop/ArtRegistry.h"
#include "platform/core/Log.h"

namespace Desktop {
namespace {

// Frames a texture or layout may go undrawn before it is freed (a few seconds at the usual rates).
constexpr std::uint64_t kKeepFrames = 240;
// An icon is as wide as this many em, with a little room on either side.
constexpr float kIconEm = 1.0f;
constexpr float kIconPadEm = 0.08f;

// Spaces travel with the token that follows them, so Layout can drop them when that token starts a
// new line.
struct Token {
    enum Kind { Word, Icon, Newline } kind;
    std::string spaces;  // the spaces before it
    std::string text;
    int icon = -1;
};

// The sprite tag starting at text[i], if it is one: the tag's length and its index (kNoIcon for a tag
// that names no index, which shows nothing).
constexpr std::size_t kNoIcon = static_cast<std::size_t>(-1);

// Takes the text up to the next '>' and accepts it as a tag when StripSpriteTags leaves nothing of
// it. The outputs are written only on success; otherwise the caller keeps '<' as an ordinary
// character.
bool MatchTag(std::string_view text, std::size_t i, std::size_t& length, std::size_t& index) {
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos)
        return false;
    const std::string_view candidate = text.substr(i, close - i + 1);
    if (!Platform::Text::StripSpriteTags(candidate).empty())
        return false;
    const std::vector<int> indices = Platform::Text::ParseSpriteIndices(candidate);
    length = candidate.size();
    index = indices.empty() ? kNoIcon : static_cast<std::size_t>(indices.front());
    return true;
}

// Splits at blanks, newlines and sprite tags, so "5<sprite index=2>" gives the word "5" and then
// icon 2 with no spaces between. A tab counts as one space, and spaces before a newline or at the
// end of the text are dropped.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::string spaces;
    std::string word;
    const auto flushWord = [&] {
        if (word.empty())
            return;
        tokens.push_back({Token::Word, std::move(spaces), std::move(word), -1});
        // A moved-from string has an unspecified value, so both are cleared before they are filled
        // again.
        spaces.clear();
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            flushWord();
            tokens.push_back({Token::Newline, {}, {}, -1});
            spaces.clear();
        } else if (ch == ' ' || ch == '\t') {
            flushWord();
            spaces += ' ';
        } else if (ch == '\r') {
            continue;
        } else if (std::size_t length = 0, index = 0; ch == '<' && MatchTag(text, i, length, index)) {
            flushWord();
            if (index != kNoIcon) {
                tokens.push_back({Token::Icon, std::move(spaces), {}, static_cast<int>(index)});
                spaces.clear();
            }
            // The loop's own increment then steps past the closing '>'.
            i += length - 1;
        } else {
            word += ch;
        }
    }
    flushWord();
    return tokens;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const ArtRegistry& art) : renderer_(renderer), art_(art) {}

// The textures belong to the renderer and the fonts to SDL_ttf, so this object must be destroyed
// before the renderer and before TTF_Quit.
TextRenderer::~TextRenderer() {
    for (auto& [key, t] : textures_)
        SDL_DestroyTexture(t.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

std::string TextRenderer::FindFont() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    };
    // With an error code the check reports an unreadable path as not found instead of throwing.
    std::error_code error;
    for (const char* path : kCandidates)
        if (std::filesystem::is_regular_file(path, error))
            return path;
    return {};
}

// The file is first opened as a probe, so a failure returns before anything is released and a font
// loaded earlier stays in use.
bool TextRenderer::LoadFont(const std::string& path) {
    TTF_Font* probe = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Platform::Log::Error("The font '{}' could not be opened: {}", path, TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    // The cache keys do not include the font, so textures and layouts made with the old one would
    // otherwise still be found.
    for (auto& [key, t] : textures_)
        SDL_DestroyTexture(t.texture);
    textures_.clear();
    layouts_.clear();
    fontPath_ = path;
    return true;
}

// The returned font is owned by fonts_ and must not be closed by the caller. A failed open is not
// remembered, so the next call tries again.
TTF_Font* TextRenderer::Font(int pixelSize) {
    if (fontPath_.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) {
        Platform::Log::Error("The font '{}' could not be opened at {} px: {}", fontPath_, pixelSize,
                             TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

int TextRenderer::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

float TextRenderer::Measure(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || !font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

// Words collect in one run, which becomes a piece at an icon or at the line's end. With a limit of
// 100, a run "ab" and a candidate "ab cd" measuring 110, "ab" ends its line and "cd" starts the
// next without its space. Empty text still gives one line with no pieces.
std::vector<TextRenderer::Line> TextRenderer::Layout(std::string_view text, int pixelSize, float maxWidth) {
    TTF_Font* font = Font(pixelSize);
    // At 20 px an icon takes 20 * 1.16 = 23.2 pixels.
    const float iconWidth = static_cast<float>(pixelSize) * (kIconEm + 2 * kIconPadEm);
    std::vector<Line> lines(1);
    std::string run;
    // Width of the line's finished pieces, without the run being built.
    float done = 0;
    const auto finishRun = [&] {
        if (run.empty())
            return;
        const float w = Measure(font, run);
        lines.back().pieces.push_back({std::move(run), -1, w});
        done += w;
        run.clear();
    };
    const auto newLine = [&] {
        finishRun();
        lines.back().width = done;
        lines.emplace_back();
        done = 0;
    };
    // A word on an empty line is placed however wide it is; wrapping it would just leave a blank
    // line above.
    const auto lineEmpty = [&] { return run.empty() && lines.back().pieces.empty(); };
    for (Token& token : Tokenize(text)) {
        if (token.kind == Token::Newline) {
            newLine();
            continue;
        }
        if (token.kind == Token::Word) {
            std::string candidate = run + token.spaces + token.text;
            // The whole run is measured again with the new word, since kerning can make it differ
            // from the sum of its parts.
            if (maxWidth > 0 && !lineEmpty() && done + Measure(font, candidate) > maxWidth) {
                newLine();
                candidate = token.text;
            }
            run = std::move(candidate);
            continue;
        }
        run += token.spaces;
        if (maxWidth > 0 && !lineEmpty() && done + Measure(font, run) + iconWidth > maxWidth) {
            // Spaces left at the end of the wrapped line would count in its width and shift
            // centred or right-aligned text.
            while (!run.empty() && run.back() == ' ')
                run.pop_back();
            newLine();
        }
        finishRun();
        lines.back().pieces.push_back({{}, token.icon, iconWidth});
        done += iconWidth;
    }
    finishRun();
    lines.back().width = done;
    return lines;
}

// The pointer refers to a map node, so it stays valid while other runs are added, until EndFrame
// or LoadFont removes the entry. Null means that the run could not be rendered; this is not
// cached.
TextRenderer::Texture* TextRenderer::RunTexture(const std::string& text, int pixelSize) {
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font)
        return nullptr;
    // White, so one texture serves every colour through the colour modulation.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return nullptr;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.w = surface->w;
    t.h = surface->h;
    t.lastUsed = frame_;
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // texture was created.
    SDL_FreeSurface(surface);
    if (!t.texture)
        return nullptr;
    return &textures_.emplace(key, t).first->second;
}

void TextRenderer::Draw(Painter& painter, std::string_view text, const RectF& rect, float pixelSize,
                        Platform::TextAlignment alignment, Platform::Color color, float time) {
    using Platform::TextAlignment;
    // Written as a negated comparison so that a NaN size is rejected too.
    if (text.empty() || !HasFont() || !(pixelSize >= 1) || color.a <= 0)
        return;
    // Whole sizes let nearby requests share fonts and textures: 23.6 and 24.2 both become 24.
    const int size = static_cast<int>(std::lround(std::min(pixelSize, 400.0f)));
    // The width is floored so that changes below a pixel reuse the layout.
    const auto layoutKey = std::make_tuple(std::string(text), size, static_cast<int>(std::floor(rect.w)));
    auto it = layouts_.find(layoutKey);
    if (it == layouts_.end())
        it = layouts_.emplace(layoutKey, LayoutEntry{Layout(text, size, rect.w), 0}).first;
    it->second.lastUsed = frame_;
    const std::vector<Line>& lines = it->second.lines;

    const float lineHeight = static_cast<float>(LineHeight(size));
    const float total = lineHeight * static_cast<float>(lines.size());
    // The top alignments keep this value. Two lines of 20 centred in a rect at y 10 with height
    // 100 start at 10 + (100 - 40) / 2 = 40.
    float y = rect.y;
    switch (alignment) {
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            y = rect.y + (rect.h - total) / 2;
            break;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            y = rect.Bottom() - total;
            break;
        default:
            break;
    }
    const bool centered = alignment == TextAlignment::Top || alignment == TextAlignment::Center ||
                          alignment == TextAlignment::Bottom;
    const bool right = alignment == TextAlignment::TopRight || alignment == TextAlignment::Right ||
                       alignment == TextAlignment::BottomRight;

    const float iconSize = static_cast<float>(size) * kIconEm;
    const float iconPad = static_cast<float>(size) * kIconPadEm;
    for (const Line& line : lines) {
        float x = rect.x;
        if (centered)
            x = rect.x + (rect.w - line.width) / 2;
        else if (right)
            x = rect.Right() - line.width;
        for (const Piece& piece : line.pieces) {
            if (piece.icon >= 0) {
                ArtContext icon;
                icon.rect = {x + iconPad, y + (lineHeight - iconSize) / 2, iconSize, iconSize};
                const std::string sprite = art_.IconSprite(piece.icon);
                icon.sprite = sprite;
                icon.time = time;
                // Icons keep their own colours; only the text's transparency reaches them.
                const Platform::Color saved = painter.Modulate();
                // The alphas multiply, so 0.5 from the painter and 0.5 from the text give 0.25.
                painter.SetModulate({1, 1, 1, saved.a * color.a});
                if (!sprite.empty())
                    art_.Draw(painter, icon);
                painter.SetModulate(saved);
            } else if (Texture* t = RunTexture(piece.text, size)) {
                // Whole-pixel positions keep the glyphs sharp; x itself stays unrounded so the
                // errors do not add up along the line.
                painter.DrawTexture(
                    t->texture,
                    {std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)},
                    color);
            }
            // The advance also happens when a piece could not be drawn, so the rest of the line
            // keeps its place.
            x += piece.width;
        }
        y += lineHeight;
    }
}

// Meant to run once per frame, since the keep time is counted in calls. An entry last used at
// frame 10 goes when the counter reaches 251, the first difference above 240.
void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            // The map entry holds a plain pointer, so erasing it alone would leak the texture.
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layouts_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace Desktop
