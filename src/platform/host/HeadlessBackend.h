/*
 * Implements the backend from plain public fields, so a caller can change the screen size or
 * language between frames and the next query sees it. Nothing is drawn or paced: the frame rate
 * request and the presented frames are merely recorded for inspection.
 */
#pragma once

#include <string>

#include "platform/engine/IBackend.h"
#include "platform/ui/HeadlessAudioOutput.h"

namespace Platform {

// A backend without a window: a fixed virtual screen and the machine facts a test chooses.
class HeadlessBackend final : public IBackend {
public:
    int screenWidth = 1080;
    int screenHeight = 1920;
    int refreshRate = 60;
    std::string systemLanguage = "English";
    bool developmentBuild = true;
    int targetFrameRate = 0;
    int presentedFrames = 0;
    HeadlessAudioOutput audio;

    [[nodiscard]] int ScreenWidth() const override { return screenWidth; }
    [[nodiscard]] int ScreenHeight() const override { return screenHeight; }
    [[nodiscard]] int RefreshRate() const override { return refreshRate; }
    [[nodiscard]] std::string SystemLanguage() const override { return systemLanguage; }
    [[nodiscard]] bool IsDevelopmentBuild() const override { return developmentBuild; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    // Points into this object, so it must not be used after the backend is gone.
    [[nodiscard]] IAudioOutput* Audio() override { return &audio; }
    void Present(Application&) override { ++presentedFrames; }
};

}  // namespace Platform
