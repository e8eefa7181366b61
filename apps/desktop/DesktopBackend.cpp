/*
 * Connects the engine's backend interface to SDL: screen size, refresh rate, language, audio and
 * the drawing of frames. Present does the work of a frame: it refreshes the size, draws the scene,
 * serves a waiting screenshot and then shows the result. A screenshot is a request held in
 * screenshotPath_, where an empty path means none is waiting, and its two flags let the caller
 * poll for the outcome.
 */
#include "desktop/DesktopBackend.h"

#include <chrono>
#include <vector>

#include "desktop/PngWriter.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace Desktop {

// The text and scene renderers keep working with art_, so art_ has to stay declared before them:
// members are built in declaration order. A missing font is logged and does not stop the game.
DesktopBackend::DesktopBackend(SDL_Window* window, SDL_Renderer* renderer, SdlAudioOutput* audio)
    : window_(window),
      renderer_(renderer),
      audio_(audio),
      text_(renderer, art_),
      scene_(renderer, art_, text_) {
    UpdateScreenSize();
    const std::string font = TextRenderer::FindFont();
    if (font.empty())
        Platform::Log::Error("No font was found (install fonts-dejavu-core): texts are not drawn");
    else
        text_.LoadFont(font);
}

void DesktopBackend::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    // Asks for the renderer's pixels, which can outnumber the window's own units on high-density
    // displays. On failure the last known size stays.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        width_ = w;
        height_ = h;
    }
}

int DesktopBackend::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A negative display index means SDL could not tell, so the first display is used. A result of
    // 0 stands for an unknown rate.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

std::string DesktopBackend::LanguageName(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"ru", "Russian"}, {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"}, {"it", "Italian"},   {"pt", "Portuguese"}, {"pl", "Polish"},
        {"tr", "Turkish"}, {"nl", "Dutch"},   {"sv", "Swedish"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"zh", "Chinese"}, {"cs", "Czech"},   {"kk", "Kazakh"},
    };
    // Only the part before the region counts: "pt-BR" is cut to "pt" and gives "Portuguese".
    // Without a separator the whole code is compared.
    const std::string primary = code.substr(0, code.find_first_of("-_"));
    for (const auto& [c, name] : kNames)
        if (primary == c)
            return name;
    return "English";
}

std::string DesktopBackend::SystemLanguage() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            code = locales[0].language;
        // SDL hands over the list as one allocation, so a single free releases it, strings
        // included; code has its own copy by then.
        SDL_free(locales);
    }
    return LanguageName(code);
}

bool DesktopBackend::IsDevelopmentBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

Platform::IAudioOutput* DesktopBackend::Audio() {
    return audio_ && audio_->IsOpen() ? audio_ : nullptr;
}

void DesktopBackend::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    // Clearing both flags keeps the result of an earlier request from being taken for this one.
    screenshotTaken_ = false;
    screenshotSaved_ = false;
}

void DesktopBackend::SaveScreenshot() {
    const std::string path = std::move(screenshotPath_);
    // The request is used up before anything can fail, so a failed picture is not tried again on
    // every frame. Taken without saved tells the caller that it failed.
    screenshotPath_.clear();
    screenshotTaken_ = true;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                                     3);
    if (width_ <= 0 || height_ <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), width_ * 3) != 0) {
        Platform::Log::Error("The screenshot could not be read: {}", SDL_GetError());
        return;
    }
    std::string error;
    if (!PngWriter::Write(path, pixels, width_, height_, 3, &error)) {
        Platform::Log::Error("The screenshot could not be written to '{}': {}", path, error);
        return;
    }
    screenshotSaved_ = true;
    Platform::Log::Info("Screenshot {}x{} written to {}", width_, height_, path);
}

void DesktopBackend::Present(Platform::Application& app) {
    // A minimised window has nothing to show, unless a picture of it was asked for.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) && screenshotPath_.empty())
        return;
    const auto start = std::chrono::steady_clock::now();
    UpdateScreenSize();
    scene_.Draw(app, &pointer_);
    text_.EndFrame();
    // The pixels must be read before SDL_RenderPresent, after which the back buffer's contents are
    // no longer defined.
    if (!screenshotPath_.empty())
        SaveScreenshot();
    // Measured before presenting, because that call may block until the display's next refresh.
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SDL_RenderPresent(renderer_);
    ++presentedFrames_;
}

}  // namespace Desktop
