/*
 * Plays synthesised sounds through SDL_mixer and hands out voice ids in place of channel numbers.
 * Open claims the single global slot, starts the mixer and renders the sounds; Play starts one and
 * notes its id against the channel, and OnChannelFinished wipes that note. The other controls look
 * the channel up by id, so an ended voice finds nothing and the call does nothing. The mutex
 * guards that table because the mixer's thread writes to it.
 */
#include "desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "desktop/SoundSynth.h"
#include "platform/core/Log.h"

namespace Desktop {
namespace {

constexpr int kChannels = 24;
constexpr int kMaxChannels = 96;

// The mixer's callback carries no user pointer, so it finds the open output here. The slot also
// limits the program to one open output.
std::atomic<SdlAudioOutput*> g_open{nullptr};

int MixerVolume(float volume) {
    // Written as a negated test so that NaN counts as silence too. Above that, 0.5 becomes 64 of
    // the mixer's 128, and values over 1 are held at 128.
    if (!(volume > 0))
        return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

// Calling it again while open just succeeds. Each failure undoes the steps already taken and frees
// the slot, so a later call can try again.
bool SdlAudioOutput::Open(std::string* error) {
    if (open_)
        return true;
    SdlAudioOutput* expected = nullptr;
    if (!g_open.compare_exchange_strong(expected, this)) {
        if (error)
            *error = "another audio output is open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        g_open = nullptr;
        return false;
    }
    if (Mix_OpenAudio(SoundSynth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error)
            *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = nullptr;
        return false;
    }
    // The mixer's lock is taken before ours when it reports a clip's end: never call it holding ours.
    const int channels = Mix_AllocateChannels(kChannels);
    {
        std::lock_guard lock(mutex_);
        // The index is the mixer's channel number, and 0 marks a channel with no voice.
        channelVoice_.assign(static_cast<std::size_t>(channels), 0);
    }
    Mix_ChannelFinished(&SdlAudioOutput::OnChannelFinished);
    for (const std::string& name : SoundSynth::Names()) {
        const std::vector<std::uint8_t> wav =
            SoundSynth::ToWav(SoundSynth::Render(name), SoundSynth::kSampleRate);
        // The mixer converts the file to the device's format and keeps its own copy.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        // A sound that cannot be made costs a warning, not the whole output: Open still succeeds.
        if (chunk)
            clips_[name] = chunk;
        else
            Platform::Log::Warning("The sound '{}' could not be made: {}", name, Mix_GetError());
    }
    open_ = true;
    return true;
}

void SdlAudioOutput::Close() {
    if (!open_)
        return;
    // Halting comes first so that no channel still reads a chunk when it is freed. The slot is
    // cleared last, so the callbacks set off here can still find this object.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [name, chunk] : clips_)
        Mix_FreeChunk(chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard lock(mutex_);
        channelVoice_.clear();
    }
    open_ = false;
    g_open = nullptr;
}

void SdlAudioOutput::OnChannelFinished(int channel) {
    // Runs on the mixer's thread, or inside a halt called from the main loop.
    SdlAudioOutput* self = g_open.load();
    if (!self)
        return;
    std::lock_guard lock(self->mutex_);
    // The table may be empty or shorter than the mixer's channel count, so the index is checked
    // first.
    if (channel >= 0 && static_cast<std::size_t>(channel) < self->channelVoice_.size())
        self->channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

int SdlAudioOutput::ChannelOf(Platform::AudioVoiceId voice) const {
    // Zero would otherwise match the first free channel. The lock is released on return, which
    // leaves callers free to call the mixer.
    if (voice == 0)
        return -1;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice)
            return static_cast<int>(i);
    return -1;
}

// Returns the new voice's id, or 0 when nothing was started.
Platform::AudioVoiceId SdlAudioOutput::Play(const std::string& clip, float volume, bool loop) {
    if (!open_)
        return 0;
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        // The insert succeeds once per name, so a missing sound played repeatedly is logged a
        // single time.
        if (warned_.insert(clip).second)
            Platform::Log::Warning("There is no sound '{}' to play", clip);
        return 0;
    }
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room for more, up to a limit.
        const int now = Mix_AllocateChannels(-1);
        // Asking for -1 channels only reads the count. Doubling takes it from 24 to 48 to 96,
        // where it stops.
        if (now < kMaxChannels) {
            const int more = Mix_AllocateChannels(std::min(kMaxChannels, now * 2));
            std::lock_guard lock(mutex_);
            channelVoice_.resize(static_cast<std::size_t>(more), 0);
        }
        channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0)
            return 0;
    }
    // The volume belongs to the channel and would otherwise carry over from the sound it played
    // before.
    Mix_Volume(channel, MixerVolume(volume));
    std::lock_guard lock(mutex_);
    if (static_cast<std::size_t>(channel) >= channelVoice_.size())
        channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
    // Each start takes a fresh id, so an old id cannot stop or change a newer sound on the same
    // channel.
    channelVoice_[static_cast<std::size_t>(channel)] = ++lastVoice_;
    return lastVoice_;
}

void SdlAudioOutput::Stop(Platform::AudioVoiceId voice) {
    // The halt reports the end through OnChannelFinished, which takes the lock: never halt holding it.
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

// A paused voice keeps its channel and its id, and the mixer still reports it as playing.
void SdlAudioOutput::Pause(Platform::AudioVoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Pause(channel);
}

void SdlAudioOutput::UnPause(Platform::AudioVoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Resume(channel);
}

void SdlAudioOutput::SetVolume(Platform::AudioVoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioOutput::IsPlaying(Platform::AudioVoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A clip that ended in the moment before its voice was noted is seen as ended here.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

// Counts noted voices without asking the mixer, so paused ones are included.
std::size_t SdlAudioOutput::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(channelVoice_.begin(), channelVoice_.end(),
                                                  [](Platform::AudioVoiceId v) { return v != 0; }));
}

}  // namespace Desktop
