#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "presentation/SoundNames.h"

namespace Platform {
class AudioSource;
}

namespace Game::Sounds {

// One configured sound: the clip played under a name, whether it loops and its volume (0..1).
struct SoundData {
    SoundNames soundName = SoundNames::EarnMoney;
    std::string clip;
    bool loop = false;
    float volume = 1;
};

// Plays the game's sound effects by name. One manager serves the whole run: the first one stays and survives
// scene changes, a later copy destroys its own object. Each configured effect gets its own audio source on
// the manager's object, so an effect played again restarts instead of overlapping itself.
class SoundManager : public Platform::Component {
public:
    std::vector<SoundData> soundsData;

    // The manager of this run, or null.
    static SoundManager* Instance();

    // Plays the effect from its start; a name without a configured effect is skipped with a warning.
    void PlaySound(SoundNames name);

    // The source that plays the effect, or null when none is configured (or before the manager started).
    [[nodiscard]] Platform::AudioSource* SourceOf(SoundNames name) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildSounds();

    std::map<SoundNames, Platform::AudioSource*> sounds;
    bool isInstance = false;
    bool built = false;
};

}  // namespace Game::Sounds
