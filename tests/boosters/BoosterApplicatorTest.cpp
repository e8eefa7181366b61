/*
 * Checks which worker a ClickableBoosterApplicator hands a booster's effect to. A configured
 * target comes first, then the worker on the applicator's own object, and with neither an error is
 * logged. The tests create boosters through the scene's factory, move the clock over the 10 second
 * run and read the shared journal for effects given and taken back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GlobalBoosterTestSupport.h"
#include "boosters/IReloadableBooster.h"
#include "boosters/ReloadableBoosterSettings.h"
#include "platform/core/Log.h"

using namespace GlobalBoosterTest;
using Game::Boosters::ClickableBoosterApplicator;
using Strings = std::vector<std::string>;

namespace {

class WorkerBoosterApplicator : public GlobalBoosterHostTest {
protected:
    WorkerBoosterApplicator() {
        managerBoost.id = "ManagerBoost";
        managerBoost.data.BoosterType = BoosterType::CustomersProfit;
        managerBoost.data.Value = 2;
        managerBoost.data.DurationSeconds = 10;
        // Longer than the run, so the booster is still reloading when the effect has ended.
        managerBoost.reloadTimeSeconds = 30;
        Start();
    }

    Game::Boosters::BoosterFactory& Factory() {
        return *host->App().ActiveScene()->GetContext().Resolve<Game::Boosters::BoosterFactory>();
    }

    Game::Boosters::ReloadableBoosterSettings managerBoost;
};

}  // namespace

TEST_F(WorkerBoosterApplicator, AManagersBoosterReachesItsOwnWorkerOnlyAndIsGivenBackWhenItEnds) {
    // Sits on Floor2 but points at Floor1, so an effect sent to the wrong worker would show.
    auto& applicator = Worker("Floor2").gameObject().AddComponent<ClickableBoosterApplicator>();
    applicator.target = &Worker("Floor1");
    EXPECT_EQ(applicator.Target(), &Worker("Floor1")) << "the configured worker wins";

    auto booster = Factory().Create("manager-1", managerBoost, &applicator);
    ASSERT_NE(booster, nullptr);
    booster->Activate();
    EXPECT_EQ(journal, (Strings{"Floor1 +mana x2"}));
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 2);
    EXPECT_FLOAT_EQ(Worker("Floor2").multiplier, 1);
    // The bank's own boost stays at 1: this effect goes to one worker, not to the global profit.
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);

    Advance(10);
    EXPECT_EQ(journal, (Strings{"Floor1 +mana x2", "Floor1 -mana x2"}));
    EXPECT_TRUE(booster->IsReloading());
}

TEST_F(WorkerBoosterApplicator, WithoutAConfiguredWorkerTheWorkerOnItsObjectIsUsed) {
    auto& applicator = Worker("Elevator").gameObject().AddComponent<ClickableBoosterApplicator>();
    EXPECT_EQ(applicator.Target(), &Worker("Elevator"));

    // The elevator does not take customer boosters: nothing is applied and nothing given back.
    auto booster = Factory().Create("manager-2", managerBoost, &applicator);
    booster->Activate();
    Advance(10);
    EXPECT_TRUE(journal.empty());

    // Has to exist before the activation below, whose error it counts.
    Platform::LogCapture capture;
    auto& lonely =
        host->App().ActiveScene()->CreateObject("Empty").AddComponent<ClickableBoosterApplicator>();
    auto orphan = Factory().Create("manager-3", managerBoost, &lonely);
    orphan->Activate();
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "No worker to apply the booster manager-3"),
              1);
    // Finding no worker does not stop the booster: its run still ends after the 10 seconds.
    Advance(10);
    EXPECT_FALSE(orphan->Active());
}
