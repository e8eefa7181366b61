/*
 * Checks the sound of a purchase against the calls recorded by the host's audio backend. The cases
 * are one sound manager, a second copy added while the scene runs, and a scene without a manager,
 * where buying must still work.
 */
#include <gtest/gtest.h>

#include "UpgradeShopTestSupport.h"
#include "platform/core/Log.h"
#include "platform/ui/AudioSource.h"

using Game::Sounds::SoundManager;
using Game::Sounds::SoundNames;

namespace {

class UpgradeSoundTest : public ShopTest::ShopScene {
protected:
    ShopTest::FakeFloor floor;
};

TEST_F(UpgradeSoundTest, APurchasePlaysTheUpgradeSoundFromItsStart) {
    StartScene();
    ASSERT_EQ(SoundManager::Instance(), sounds);
    Platform::AudioSource* source = sounds->SourceOf(SoundNames::Upgrade);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying()) << "nothing plays before it is asked for";

    bank->SetCoins(1000);
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    shop->Buy();
    shop->Buy();
    // The first play finds nothing running and the second stops the clip before starting it again,
    // hence two plays but one stop.
    auto& audio = host->Backend().audio;
    EXPECT_EQ(UpgradeSoundsPlayed(), 2);
    EXPECT_EQ(audio.CountCalls(Platform::AudioCallKind::Stop, ShopTest::kUpgradeClip), 1)
        << "played again, the effect restarts instead of overlapping itself";
    EXPECT_FLOAT_EQ(audio.VolumeOf(ShopTest::kUpgradeClip), 0.8f);
    EXPECT_TRUE(audio.IsClipAudible(ShopTest::kUpgradeClip));
}

TEST_F(UpgradeSoundTest, TheFirstManagerStaysForTheRunAndALaterCopyRemovesItself) {
    StartScene();
    Platform::Scene* scene = host->App().ActiveScene();
    auto& copyObject = scene->CreateObject("SecondSounds");
    auto& copy = copyObject.AddComponent<SoundManager>();
    copy.soundsData.push_back({SoundNames::Upgrade, "other.wav", false, 1});
    // The lookup by name comes after a whole frame, which gives the copy time to remove itself.
    host->StepFrames(1);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    EXPECT_EQ(scene->FindRoot("SecondSounds"), nullptr);
    EXPECT_EQ(&sounds->scene(), &host->App().ProjectScene()) << "survives scene changes";

    Platform::LogCapture log;
    sounds->PlaySound(SoundNames::Tap);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "No sound is configured for Tap"), 1);
    EXPECT_TRUE(host->Backend().audio.Calls().empty());
}

TEST_F(UpgradeSoundTest, WithoutASoundManagerAPurchaseStillGoesThrough) {
    // The flag is read while the scene is built, so it has to be cleared before StartScene.
    withSoundManager = false;
    StartScene();
    // Instance is static, so a manager left behind by another test in this process would fail
    // here.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    bank->SetCoins(1000);
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    shop->Buy();
    EXPECT_EQ(floor.upgrades.size(), 1u);
    EXPECT_TRUE(host->Backend().audio.Calls().empty());
}

}  // namespace
