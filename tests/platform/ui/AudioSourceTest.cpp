/*
 * Plays two audio sources on one object against a headless output that records calls instead of
 * making sound. Each test changes a source and then compares its own state with what the output
 * was told, through the recorded calls and the clips that are still audible. The looping music
 * starts with the scene, while the tap sound waits for Play, so every test begins with the theme
 * already running.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/UiScene.h"

namespace {

using Platform::AudioCallKind;
using Platform::AudioSource;
using Platform::HeadlessAudioOutput;
using Platform::LogCapture;
using Platform::LogLevel;
using UiTest::UiScene;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
        : ui_([this](Platform::Scene& scene, Platform::Canvas&) {
              auto& object = scene.CreateObject("Sound");
              music_ = &object.AddComponent<AudioSource>();
              music_->clip = "theme";
              music_->loop = true;
              music_->SetVolume(0.8f);
              tap_ = &object.AddComponent<AudioSource>();
              tap_->clip = "tap";
              tap_->playOnAwake = false;
          }) {}

    // The output belongs to the host's backend and is reached through ui_, so it records from the
    // moment the scene starts.
    HeadlessAudioOutput& Audio() { return ui_.Host().Backend().audio; }

    AudioSource* music_ = nullptr;
    AudioSource* tap_ = nullptr;
    // Last: building the scene fills the members above.
    UiScene ui_;
};

TEST_F(AudioSourceTest, PlaysOnAwakeUnlessTurnedOff) {
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_TRUE(Audio().IsClipAudible("theme"));
    ASSERT_EQ(Audio().Calls().size(), 1u);
    EXPECT_FLOAT_EQ(Audio().Calls()[0].volume, 0.8f);
    EXPECT_TRUE(Audio().Calls()[0].loop);
    EXPECT_FALSE(tap_->isPlaying());
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::Play, "tap"), 0);
}

TEST_F(AudioSourceTest, PauseStopAndRestart) {
    music_->Pause();
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_TRUE(music_->isPaused());
    EXPECT_FALSE(Audio().IsClipAudible("theme"));
    // A second Pause on a paused source does nothing, which is why only one call is counted below.
    music_->Pause();
    music_->UnPause();
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::Pause, "theme"), 1);
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::UnPause, "theme"), 1);

    // Playing again starts from the beginning: the old voice stops first.
    music_->Play();
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::Stop, "theme"), 1);
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::Play, "theme"), 2);
    EXPECT_EQ(Audio().AudibleClips(), (std::vector<std::string>{"theme"}));

    music_->Stop();
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_FALSE(music_->isPaused());
    music_->UnPause();  // nothing to resume
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_TRUE(Audio().AudibleClips().empty());
}

TEST_F(AudioSourceTest, ClipThatDoesNotLoopEnds) {
    tap_->Play();
    EXPECT_TRUE(tap_->isPlaying());
    Audio().FinishClip("tap");
    // The theme loops, so finishing it has no effect, while the tap sound ends.
    Audio().FinishClip("theme");
    EXPECT_FALSE(tap_->isPlaying());
    EXPECT_TRUE(music_->isPlaying());
    // A sound that has ended cannot be paused.
    tap_->Pause();
    EXPECT_FALSE(tap_->isPaused());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFollowedAtOnce) {
    // Volume is held between 0 and 1, and a change reaches the voice that is already playing.
    music_->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(music_->volume(), 1);
    EXPECT_FLOAT_EQ(Audio().VolumeOf("theme"), 1);
    music_->SetVolume(-2);
    EXPECT_FLOAT_EQ(music_->volume(), 0);
    EXPECT_FLOAT_EQ(Audio().VolumeOf("theme"), 0);
    // Set before playing, the volume is carried over when the clip starts.
    tap_->SetVolume(0.25f);
    tap_->Play();
    EXPECT_FLOAT_EQ(Audio().VolumeOf("tap"), 0.25f);
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsAndRefusesToPlay) {
    LogCapture log;
    music_->gameObject().SetActive(false);
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_EQ(Audio().CountCalls(AudioCallKind::Stop, "theme"), 1);
    // Both sources sit on the same object, so the tap sound is switched off too; playing it only
    // logs a warning.
    tap_->Play();
    EXPECT_FALSE(tap_->isPlaying());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "disabled audio source"), 1);

    // Back on: the music plays on awake again.
    music_->gameObject().SetActive(true);
    EXPECT_TRUE(music_->isPlaying());
    // Disabling the component alone silences it as well, with its object still active.
    music_->SetEnabled(false);
    EXPECT_FALSE(Audio().IsClipAudible("theme"));
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsClipAndMissingClipWarns) {
    LogCapture log;
    tap_->clip.clear();
    tap_->Play();
    EXPECT_FALSE(tap_->isPlaying());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "has no clip"), 1);
    Platform::Destroy(music_->gameObject());
    // The clip has stopped once the frame that completes the destruction has run.
    ui_.Host().StepFrames(1);
    EXPECT_TRUE(Audio().AudibleClips().empty());
}

TEST_F(AudioSourceTest, QuittingStopsEverything) {
    tap_->Play();
    ui_.Host().Quit();
    EXPECT_TRUE(Audio().AudibleClips().empty());
}

}  // namespace
