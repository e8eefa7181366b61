#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/IAudioOutput.h"

namespace Platform {

// Plays one clip through the backend's audio output. A source plays only while its object is active
// and it is enabled; deactivating or destroying it stops the clip. Without an audio output the source
// keeps its state as if it were playing.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    // Start playing each time the source becomes active.
    bool playOnAwake = true;

    [[nodiscard]] float volume() const { return volume_; }
    // Clamped to 0..1; a playing clip follows at once.
    void SetVolume(float value);

    // Plays the clip from its start (restarting it when it plays already).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused; false once a clip that does not loop has ended.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return paused_ && HasVoice(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool HasVoice() const;

    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    IAudioOutput* output_ = nullptr;  // the output the current voice plays on
    AudioVoiceId voice_ = 0;
};

}  // namespace Platform
