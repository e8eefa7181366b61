#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/ArtRegistry.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/TextRenderer.h"
#include "platform/engine/IBackend.h"
#include "platform/input/PointerInput.h"

namespace Desktop {

// The machine as the desktop build sees it: the window's drawable pixels are the screen, the display's
// refresh rate and the user's preferred language come from SDL, and each frame is drawn by the scene
// renderer and shown. The window and renderer are the caller's and must outlive the backend.
class DesktopBackend final : public Platform::IBackend {
public:
    // audio may be null (no sound device).
    DesktopBackend(SDL_Window* window, SDL_Renderer* renderer, SdlAudioOutput* audio);

    [[nodiscard]] int ScreenWidth() const override { return width_; }
    [[nodiscard]] int ScreenHeight() const override { return height_; }
    [[nodiscard]] int RefreshRate() const override;
    [[nodiscard]] std::string SystemLanguage() const override;
    [[nodiscard]] bool IsDevelopmentBuild() const override;
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    [[nodiscard]] Platform::IAudioOutput* Audio() override;
    void Present(Platform::Application& app) override;

    // Reads the drawable size again (after the window changed size or moved to another display).
    void UpdateScreenSize();
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }

    [[nodiscard]] ArtRegistry& Art() { return art_; }
    [[nodiscard]] TextRenderer& Texts() { return text_; }
    [[nodiscard]] SceneRenderer& Renderer() { return scene_; }
    [[nodiscard]] Platform::PointerInput& Pointer() { return pointer_; }

    // The next frame drawn is also written to this PNG file.
    void RequestScreenshot(std::string path);
    [[nodiscard]] bool ScreenshotTaken() const { return screenshotTaken_; }
    [[nodiscard]] bool ScreenshotSaved() const { return screenshotSaved_; }

    [[nodiscard]] int PresentedFrames() const { return presentedFrames_; }
    // Seconds the last frame took to draw (without waiting for the display).
    [[nodiscard]] double LastDrawSeconds() const { return lastDrawSeconds_; }

    // Maps an English language name from a locale code ("ru" -> "Russian"); "English" for unknown ones.
    [[nodiscard]] static std::string LanguageName(const std::string& code);

private:
    void SaveScreenshot();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlAudioOutput* audio_;
    ArtRegistry art_;
    TextRenderer text_;
    SceneRenderer scene_;
    Platform::PointerInput pointer_;
    int width_ = 0;
    int height_ = 0;
    int targetFrameRate_ = 60;
    std::string screenshotPath_;
    bool screenshotTaken_ = false;
    bool screenshotSaved_ = false;
    int presentedFrames_ = 0;
    double lastDrawSeconds_ = 0;
};

}  // namespace Desktop
