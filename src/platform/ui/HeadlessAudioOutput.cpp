/*
 * Stands in for a real audio output by keeping a map of live voices and a log of calls. Play adds
 * a voice; Stop and FinishClip remove it, after which IsPlaying is false for its id. The queries
 * about sound read the map, while CountCalls reads the log, which outlives the voices.
 */
#include "platform/ui/HeadlessAudioOutput.h"

#include <algorithm>

namespace Platform {

AudioVoiceId HeadlessAudioOutput::Play(const std::string& clip, float volume, bool loop) {
    // Incremented before use, so the first voice is 1 and 0 stays free to mean none.
    const AudioVoiceId id = ++lastVoice_;
    voices_[id] = Voice{clip, volume, loop, false};
    calls_.push_back({AudioCallKind::Play, id, clip, volume, loop});
    return id;
}

void HeadlessAudioOutput::Record(AudioCallKind kind, AudioVoiceId voice) {
    const auto it = voices_.find(voice);
    // A call on an ended or unknown voice is still logged, but with an empty clip, so CountCalls
    // does not find it under the clip's name.
    if (it == voices_.end()) {
        calls_.push_back({kind, voice, {}, 0, false});
        return;
    }
    calls_.push_back({kind, voice, it->second.clip, it->second.volume, it->second.loop});
}

void HeadlessAudioOutput::Stop(AudioVoiceId voice) {
    // Must come before the erase, since the clip's name is read from the live voice.
    Record(AudioCallKind::Stop, voice);
    voices_.erase(voice);
}

void HeadlessAudioOutput::Pause(AudioVoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = true;
    Record(AudioCallKind::Pause, voice);
}

void HeadlessAudioOutput::UnPause(AudioVoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = false;
    Record(AudioCallKind::UnPause, voice);
}

void HeadlessAudioOutput::SetVolume(AudioVoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
    // Logged after the change, so the entry carries the new volume.
    Record(AudioCallKind::SetVolume, voice);
}

int HeadlessAudioOutput::CountCalls(AudioCallKind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [&](const AudioCall& c) { return c.kind == kind && c.clip == clip; }));
}

bool HeadlessAudioOutput::IsClipAudible(std::string_view clip) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const auto& v) { return v.second.clip == clip && !v.second.paused; });
}

std::vector<std::string> HeadlessAudioOutput::AudibleClips() const {
    std::vector<std::string> clips;
    // A clip appears once for each unpaused voice, oldest voice first.
    for (const auto& [id, voice] : voices_)
        if (!voice.paused)
            clips.push_back(voice.clip);
    return clips;
}

float HeadlessAudioOutput::VolumeOf(std::string_view clip) const {
    // Ids only grow and the map is sorted by them, so walking backwards meets the newest voice
    // first.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->second.clip == clip)
            return it->second.volume;
    return 0;
}

void HeadlessAudioOutput::FinishClip(std::string_view clip) {
    // Paused voices end too; looping ones stay. Nothing is logged.
    std::erase_if(voices_, [&](const auto& v) { return v.second.clip == clip && !v.second.loop; });
}

}  // namespace Platform
