/*
 * Checks that the factory keeps one booster per id. The first request decides the settings, the
 * applicator and whether the booster is reloadable; later requests with the same id get that
 * object back, or null when they ask a plain booster to be reloadable. After a restart the booster
 * is made anew, and its stored record takes precedence over the settings passed in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BoosterTestSupport.h"
#include "platform/core/Log.h"

using namespace BoosterTest;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

class BoosterFactoryTest : public BoosterHostTest {
protected:
    BoosterFactoryTest() { Start(); }
    BoosterFactory& Factory() { return *Owner().factory; }

    // The two plain settings differ in value, duration and, by the explicit kind, in more than
    // figures, so the data of a booster tells which request made it.
    BoosterSettings plain = Settings(2, 60);
    BoosterSettings other = Settings(5, 600, BoosterType::MoveSpeed);
    ReloadableBoosterSettings reloadable = Reloadable(1.5f, 30, 120);
    std::vector<std::string> otherJournal;
    RecordingApplicator otherApplicator{otherJournal};
};

}  // namespace

TEST_F(BoosterFactoryTest, TheFirstRequestForAnIdMakesTheBoosterAndLaterOnesGetTheSameObject) {
    const auto first = Factory().Create("a", plain, &applicator);
    const auto again = Factory().Create("a", other, &otherApplicator);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->Data(), plain.data);
    EXPECT_EQ(first->Icon(), "boost_profit");
    EXPECT_EQ(first->NotificationData(), plain.notificationData);
    EXPECT_EQ(std::dynamic_pointer_cast<IReloadableBooster>(first), nullptr);

    again->Activate();
    EXPECT_EQ(applicator.applies, 1) << "the applicator of the first request is the one used";
    EXPECT_EQ(otherApplicator.applies, 0);

    EXPECT_NE(Factory().Create("b", plain, &applicator), first);
    EXPECT_EQ(Factory().Count(), 2u);
}

TEST_F(BoosterFactoryTest, ReloadableSettingsMakeAReloadableBoosterThroughEitherRequest) {
    // The base reference selects the request for plain settings, so the factory has to notice the
    // real type behind it.
    const BoosterSettings& asPlain = reloadable;
    const auto viaPlain = Factory().Create("r", asPlain, &applicator);
    const auto typed = std::dynamic_pointer_cast<IReloadableBooster>(viaPlain);
    ASSERT_NE(typed, nullptr);
    EXPECT_FLOAT_EQ(typed->ReloadTimeSeconds(), 120);
    EXPECT_EQ(Factory().Create("r", reloadable, &applicator), typed);

    const auto direct = Factory().Create("s", reloadable, &applicator);
    ASSERT_NE(direct, nullptr);
    // The reverse mix works, because a reloadable booster is also an IBooster; the cast only
    // brings both pointers to one type.
    EXPECT_EQ(Factory().Create("s", plain, &applicator), std::static_pointer_cast<IBooster>(direct));
}

TEST_F(BoosterFactoryTest, APlainBoosterAskedForAsReloadableGivesNoneAndLogsAnError) {
    const auto first = Factory().Create("a", plain, &applicator);
    // Opened after the first request, so the count covers the refused one.
    LogCapture log;
    EXPECT_EQ(Factory().Create("a", reloadable, &applicator), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Booster a was made as a plain booster and cannot be used as a reloadable one"),
              1);
    EXPECT_EQ(Factory().Create("a", plain, &applicator), first) << "the plain booster is kept";
    EXPECT_EQ(Factory().Count(), 1u);
}

TEST_F(BoosterFactoryTest, ABoosterMadeAgainInANewRunLoadsItsRecord) {
    // Activating writes the record that the next run loads.
    Factory().Create("a", plain, &applicator)->Activate();
    Restart(TimeSpan::FromSeconds(10));
    const auto b = Factory().Create("a", other, &applicator);
    EXPECT_TRUE(b->Active());
    EXPECT_EQ(b->Data(), plain.data) << "the stored data wins over the settings";
    // 60 seconds less the 10 that passed during the restart; the other settings would have given a
    // far longer run.
    EXPECT_FLOAT_EQ(b->LeftTimeSeconds(), 50);
}
