#pragma once

#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IAudioOutput.h"

namespace Desktop {

// The audio sources' output on the sound device: every clip the synthesiser knows is made when the
// device opens, and each voice plays on a mixer channel of its own. A clip that is not known plays
// nothing (one warning per name). Only one output can be open at a time, since the mixer reports the
// end of a clip to a plain function. Main loop only, except for that report.
class SdlAudioOutput final : public Platform::IAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the device and makes the clips; false (and silence) when there is no device.
    bool Open(std::string* error = nullptr);
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] bool HasClip(const std::string& clip) const { return clips_.contains(clip); }

    Platform::AudioVoiceId Play(const std::string& clip, float volume, bool loop) override;
    void Stop(Platform::AudioVoiceId voice) override;
    void Pause(Platform::AudioVoiceId voice) override;
    void UnPause(Platform::AudioVoiceId voice) override;
    void SetVolume(Platform::AudioVoiceId voice, float volume) override;
    [[nodiscard]] bool IsPlaying(Platform::AudioVoiceId voice) const override;

    // Voices that are playing now.
    [[nodiscard]] std::size_t PlayingCount() const;

private:
    static void OnChannelFinished(int channel);
    // The voice's channel, or -1 when it has ended.
    [[nodiscard]] int ChannelOf(Platform::AudioVoiceId voice) const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> clips_;
    mutable std::mutex mutex_;
    std::vector<Platform::AudioVoiceId> channelVoice_;  // 0: the channel is free
    Platform::AudioVoiceId lastVoice_ = 0;
    std::set<std::string> warned_;
};

}  // namespace Desktop
