/*
 * Plays sounds through audio sources built from the configured list, one per name. Awake claims
 * the singleton, and only the object that won the claim builds sources, either in Start or in an
 * earlier PlaySound. Playing is then a map lookup followed by Play.
 */
#include "presentation/SoundManager.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/AudioSource.h"

namespace Game::Sounds {

SoundManager* SoundManager::Instance() {
    return Platform::Singleton<SoundManager>::Instance();
}

void SoundManager::Awake() {
    isInstance = Platform::Singleton<SoundManager>::Claim(*this);
}

void SoundManager::Start() {
    if (isInstance)
        BuildSounds();
}

void SoundManager::OnDestroy() {
    if (isInstance)
        Platform::Singleton<SoundManager>::Release(*this);
    // With the flag down and the map empty, a late PlaySound builds nothing and ends in the
    // warning.
    isInstance = false;
    sounds.clear();
}

void SoundManager::BuildSounds() {
    if (built)
        return;
    // Makes the build happen once, whether PlaySound or Start gets here first; a second pass would
    // add duplicate audio sources to the object.
    built = true;
    for (const SoundData& data : soundsData) {
        if (sounds.contains(data.soundName)) {
            Platform::Log::Warning("Sound {} is configured more than once; the first one is kept",
                                   ToString(data.soundName));
            continue;
        }
        auto& source = gameObject().AddComponent<Platform::AudioSource>();
        source.playOnAwake = false;
        source.clip = data.clip;
        source.loop = data.loop;
        source.SetVolume(data.volume);
        sounds.emplace(data.soundName, &source);
    }
}

Platform::AudioSource* SoundManager::SourceOf(SoundNames name) const {
    const auto it = sounds.find(name);
    return it == sounds.end() ? nullptr : it->second;
}

void SoundManager::PlaySound(SoundNames name) {
    // A sound asked for in the frame the manager was created must not be lost to the start order.
    if (isInstance && !built)
        BuildSounds();
    Platform::AudioSource* source = SourceOf(name);
    if (!source) {
        Platform::Log::Warning("No sound is configured for {}", ToString(name));
        return;
    }
    source->Play();
}

}  // namespace Game::Sounds
