#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// One playing clip of an audio output; 0 is "none".
using AudioVoiceId = std::uint64_t;

// Where audio sources play: the desktop backend mixes real clips, the headless one records the calls.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // Starts the clip from its beginning; 0 when it cannot be played.
    virtual AudioVoiceId Play(const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void Pause(AudioVoiceId voice) = 0;
    virtual void UnPause(AudioVoiceId voice) = 0;
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    // False once the voice is stopped or a clip that does not loop has played to its end; a paused voice
    // is still playing.
    [[nodiscard]] virtual bool IsPlaying(AudioVoiceId voice) const = 0;
};

}  // namespace Platform
