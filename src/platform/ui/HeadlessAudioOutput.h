#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/IAudioOutput.h"

namespace Platform {

enum class AudioCallKind { Play, Stop, Pause, UnPause, SetVolume };

struct AudioCall {
    AudioCallKind kind;
    AudioVoiceId voice;
    std::string clip;
    float volume;
    bool loop;
};

// Plays nothing and records every call, so tests can assert on what was heard. Clips never end by
// themselves; FinishClip ends them as if they had played through.
class HeadlessAudioOutput final : public IAudioOutput {
public:
    AudioVoiceId Play(const std::string& clip, float volume, bool loop) override;
    void Stop(AudioVoiceId voice) override;
    void Pause(AudioVoiceId voice) override;
    void UnPause(AudioVoiceId voice) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    [[nodiscard]] bool IsPlaying(AudioVoiceId voice) const override { return voices_.contains(voice); }

    [[nodiscard]] const std::vector<AudioCall>& Calls() const { return calls_; }
    [[nodiscard]] int CountCalls(AudioCallKind kind, std::string_view clip) const;
    // Clips with a voice that is playing and not paused.
    [[nodiscard]] bool IsClipAudible(std::string_view clip) const;
    [[nodiscard]] std::vector<std::string> AudibleClips() const;
    // The volume of the newest voice of the clip (0 when none plays).
    [[nodiscard]] float VolumeOf(std::string_view clip) const;
    // Ends the voices of a clip that does not loop, as its end would.
    void FinishClip(std::string_view clip);
    void ClearCalls() { calls_.clear(); }

private:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool paused;
    };

    void Record(AudioCallKind kind, AudioVoiceId voice);

    std::map<AudioVoiceId, Voice> voices_;
    std::vector<AudioCall> calls_;
    AudioVoiceId lastVoice_ = 0;
};

}  // namespace Platform
