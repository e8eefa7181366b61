#pragma once

#include <string>

namespace Platform {

class Application;
class IAudioOutput;

// What the application needs from the machine it runs on: the screen, the system's language, drawing.
class IBackend {
public:
    virtual ~IBackend() = default;
    [[nodiscard]] virtual int ScreenWidth() const = 0;
    [[nodiscard]] virtual int ScreenHeight() const = 0;
    [[nodiscard]] virtual int RefreshRate() const = 0;
    // The system's language as an English name ("English", "Russian", ...).
    [[nodiscard]] virtual std::string SystemLanguage() const = 0;
    [[nodiscard]] virtual bool IsDevelopmentBuild() const { return false; }
    virtual void SetTargetFrameRate(int /*fps*/) {}
    // Where audio sources play; null on a machine without sound.
    [[nodiscard]] virtual IAudioOutput* Audio() { return nullptr; }
    // Draws the current state of the scenes at the end of a frame.
    virtual void Present(Application& /*app*/) {}
};

}  // namespace Platform
