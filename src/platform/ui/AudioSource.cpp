/*
 * Drives one voice on the backend's audio output. Play fetches the output and a voice, the other
 * controls act on that pair, and Stop clears it; enabling may start a clip and disabling stops it.
 * With no output, the two flags alone carry the state.
 */
#include "platform/ui/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace Platform {

void AudioSource::SetVolume(float value) {
    // Clamping does not remove a NaN, so it is turned into silence first.
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (output_ && voice_)
        output_->SetVolume(voice_, volume_);
}

bool AudioSource::HasVoice() const {
    // With no output to ask, the flag decides, so even a clip that does not loop counts as playing
    // until Stop.
    return playing_ && (!output_ || output_->IsPlaying(voice_));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '{}'", gameObject().name());
        return;
    }
    // Comes before the clip check, so playing an empty clip still ends the old voice.
    Stop();
    if (clip.empty()) {
        Log::Warning("Audio source on '{}' has no clip to play", gameObject().name());
        return;
    }
    output_ = App().Backend().Audio();
    voice_ = output_ ? output_->Play(clip, volume_, loop) : 0;
    // The output could not play the clip; playing_ is still false from Stop, so the source ends up
    // stopped.
    if (output_ && voice_ == 0) {
        output_ = nullptr;
        return;
    }
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    if (output_ && voice_)
        output_->Stop(voice_);
    output_ = nullptr;
    voice_ = 0;
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!HasVoice() || paused_)
        return;
    paused_ = true;
    if (output_)
        output_->Pause(voice_);
}

void AudioSource::UnPause() {
    if (!HasVoice() || !paused_)
        return;
    paused_ = false;
    if (output_)
        output_->UnPause(voice_);
}

bool AudioSource::isPlaying() const {
    return HasVoice() && !paused_;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Platform
