/*
 * Plays the game's sounds through SdlAudioOutput with SDL's disk driver, so no sound card is
 * needed and the output can be read as a file. The fixture picks the driver through environment
 * variables, which must be set before Open, and skips the tests if that driver is not there. Tests
 * follow voices by the ids Play returns, where 0 means nothing is playing, and wait with
 * Eventually for what happens on the mixer's thread.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "desktop/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace {

using Desktop::SdlAudioOutput;

// Waits (a few seconds at most) until the condition holds; the mixer runs on its own thread.
template <typename F>
bool Eventually(F&& condition) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Checked before the first sleep, so a condition that already holds costs no time.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The mixer writing into a file instead of a sound card, at the speed a card would play.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = folder_.String() + "/audio.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        std::string error;
        if (!audio_.Open(&error))
            GTEST_SKIP() << "no disk audio driver in this SDL build: " << error;
    }
    // gtest calls this after a skipped SetUp as well. The variables are removed so that later
    // tests in the program do not inherit the disk driver.
    void TearDown() override {
        audio_.Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    TestSupport::TempFolder folder_;
    std::string out_;
    // Declared last and so destroyed first, while the folder with its output file still exists.
    SdlAudioOutput audio_;
};

TEST_F(SdlAudioOutputTest, EveryGameSoundIsReady) {
    for (const char* clip : {"Tap", "Upgrade", "Coin", "LevelUp", "Music"})
        EXPECT_TRUE(audio_.HasClip(clip)) << clip;
}

TEST_F(SdlAudioOutputTest, ClipsPlayToTheirEndAndLoopsUntilStopped) {
    const auto coin = audio_.Play("Coin", 1, false);
    const auto music = audio_.Play("Music", 0.5f, true);
    ASSERT_NE(coin, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_NE(coin, music);
    EXPECT_TRUE(audio_.IsPlaying(coin));
    EXPECT_TRUE(Eventually([&] { return !audio_.IsPlaying(coin); }))
        << "the coin's clip lasts under half a second";
    // The music loops, so it outlasts the coin however long the wait took.
    EXPECT_TRUE(audio_.IsPlaying(music));

    audio_.Pause(music);
    EXPECT_TRUE(audio_.IsPlaying(music)) << "a paused voice is still there";
    audio_.UnPause(music);
    audio_.SetVolume(music, 0.2f);
    audio_.Stop(music);
    EXPECT_FALSE(audio_.IsPlaying(music));
    EXPECT_EQ(audio_.PlayingCount(), 0u);
}

TEST_F(SdlAudioOutputTest, AnEndedVoiceNeverControlsTheOneThatTookItsChannel) {
    const auto tap = audio_.Play("Tap", 1, false);
    // The channel must be free before the music starts, or the two would not share it.
    ASSERT_TRUE(Eventually([&] { return !audio_.IsPlaying(tap); }));
    const auto music = audio_.Play("Music", 1, true);  // the first free channel: the tap's
    EXPECT_FALSE(audio_.IsPlaying(tap));
    // Neither call may touch the music: an id stands for one playing of a clip, not for the
    // channel it ran on.
    audio_.Stop(tap);
    audio_.Pause(tap);
    EXPECT_TRUE(audio_.IsPlaying(music));
    audio_.Stop(music);
}

TEST_F(SdlAudioOutputTest, UnknownClipsPlayNothingAndWarnOnce) {
    Platform::LogCapture log;
    EXPECT_EQ(audio_.Play("Explosion", 1, false), 0u);
    EXPECT_EQ(audio_.Play("Explosion", 1, false), 0u);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "There is no sound 'Explosion' to play"), 1);
    EXPECT_FALSE(audio_.IsPlaying(0));
}

TEST_F(SdlAudioOutputTest, ManyVoicesAtOnceGetChannels) {
    std::vector<Platform::AudioVoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(audio_.Play("Music", 0.1f, true));
    // Checked after all forty have started, so a late voice that pushed out an early one would
    // show. They loop, so none ends by itself.
    for (const auto voice : voices) {
        EXPECT_NE(voice, 0u);
        EXPECT_TRUE(audio_.IsPlaying(voice));
    }
    for (const auto voice : voices)
        audio_.Stop(voice);
    EXPECT_EQ(audio_.PlayingCount(), 0u);
}

TEST_F(SdlAudioOutputTest, WhatIsPlayedReachesTheDevice) {
    audio_.Play("LevelUp", 1, false);
    // Gives the mixer time to write some sound. Closing before the read makes sure the file is no
    // longer being written.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio_.Close();
    std::ifstream in(out_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    // A file of plain zeros would pass the size check as well, so the bytes that are not zero are
    // counted.
    EXPECT_GT(std::count_if(bytes.begin(), bytes.end(), [](char b) { return b != 0; }), 1000);
}

// No fixture here: Open is never called, and Play must answer 0.
TEST(SdlAudioOutputClosed, PlaysNothing) {
    SdlAudioOutput audio;
    EXPECT_EQ(audio.Play("Coin", 1, false), 0u);
    EXPECT_FALSE(audio.IsOpen());
}

}  // namespace
