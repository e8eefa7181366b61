/*
 * Sends one pooled customer on a visit by calling InitMovementToDoctor directly instead of the
 * controller's LetIn, and checks the bar, the done sign, the facing and the doctor on the way.
 * SetUp opens the layout gates first, because the pool is empty until then. Each test passes a
 * total visit time; the two walks are taken from it and the rest is left for the treatment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainSceneHost.h"
#include "CustomerScene.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

using namespace Platform;
using ChainTest::CustomerScene;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;

namespace {

// One customer from the pool, sent on a visit by hand: the walk to the doctor (6 units at speed 6) takes
// 1 s.
class CustomerVisit : public ::testing::Test {
protected:
    void SetUp() override {
        scene.host->OpenLayoutGates();
        ASSERT_EQ(scene.controller->Pool().size(), 1u);
        customer = scene.controller->Pool()[0];
        // Customers lie inactive in the pool, and without LetIn the test has to wake this one
        // itself.
        customer->gameObject().SetActive(true);
        bar = customer->progressBar;
        done = customer->completeAnimation;
        spawn = scene.controller->customersSpawnPoint;
    }
    bool BarShown() const { return bar->gameObject().activeSelf(); }

    CustomerScene scene{{"A"}};
    Game::Customer* customer = nullptr;
    ProgressBar* bar = nullptr;
    GameObject* done = nullptr;
    Transform* spawn = nullptr;
};

}  // namespace

TEST_F(CustomerVisit, TheProgressBarFillsDuringTheTreatmentAndTheDoneSignShowsOnTheWayOut) {
    int ended = 0;
    customer->OnDisable.Add([&](Game::Customer* c) {
        EXPECT_EQ(c, customer);
        ++ended;
    });
    Sequence visit = customer->InitMovementToDoctor(6, *scene.doctor, *spawn);  // walk 1, treat 4, walk 1
    EXPECT_FLOAT_EQ(visit.Duration(), 6);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->text->text, "0.0%");
    EXPECT_FALSE(done->activeSelf());

    scene.host->Seconds(1 + 2);  // halfway through the treatment, on the library's default curve
    EXPECT_TRUE(scene.doctor->IsWorking());
    EXPECT_FLOAT_EQ(customer->transform().position().x, 2) << "standing at the doctor";
    // The treatment runs from 1 s to 5 s, so 3 s is its middle. The curve gives 0.75 there, where
    // a linear bar would read 50.0%.
    EXPECT_NEAR(bar->Value(), Ease::Evaluate(Ease::Default, 0.5f), 1e-3);
    EXPECT_EQ(bar->text->text, "75.0%");
    // Stops one frame before the treatment ends at 5 s, and the next step lands one frame after
    // it, which brackets the moment when the bar gives way to the sign.
    scene.host->Seconds(2 - 1.0 / 60);
    EXPECT_EQ(bar->text->text, "100.0%");
    EXPECT_TRUE(BarShown());

    scene.host->Seconds(2.0 / 60);  // leaving
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(done->activeSelf());
    EXPECT_FALSE(scene.doctor->IsWorking());
    EXPECT_FLOAT_EQ(customer->transform().eulerAngles().y, 0) << "walking left, the way the art faces";

    scene.host->Seconds(1);
    EXPECT_FALSE(done->activeSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(visit.IsActive());
    EXPECT_FLOAT_EQ(customer->transform().position().x, -4);
}

TEST_F(CustomerVisit, FacesTheDoctorOnTheWayInAndTheDoorOnTheWayOut) {
    customer->InitMovementToDoctor(4, *scene.doctor, *spawn);  // walk 1, treat 2, walk 1
    EXPECT_FLOAT_EQ(customer->transform().eulerAngles().y, 180) << "walking right";
    scene.host->Seconds(2.9);
    EXPECT_FLOAT_EQ(customer->transform().eulerAngles().y, 180) << "still facing the doctor while treated";
    // Now at 3.5 s; the way back began at 3 s, so the customer is about halfway, near x = -1.
    scene.host->Seconds(0.6);
    EXPECT_FLOAT_EQ(customer->transform().eulerAngles().y, 0) << "turned only when it set off back";
    EXPECT_LT(customer->transform().position().x, 2);
    EXPECT_GT(customer->transform().position().x, -4);
}

TEST_F(CustomerVisit, WithNoTimeForATreatmentTheBarFillsAtOnceAndTheVisitTakesBothWalks) {
    const double start = SceneHost::Now();
    double endedAt = -1;
    customer->OnDisable.Add([&](Game::Customer*) { endedAt = SceneHost::Now() - start; });
    // Both walks need 2 s, so 1.2 s leave nothing for the treatment. It counts as 0, not as -0.8,
    // and the visit outlasts the time it was given.
    Sequence visit = customer->InitMovementToDoctor(1.2f, *scene.doctor, *spawn);
    EXPECT_FLOAT_EQ(visit.Duration(), 2);
    scene.host->Seconds(1 + 1.0 / 60);
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_EQ(bar->text->text, "100.0%");
    EXPECT_FALSE(scene.doctor->IsWorking());
    scene.host->Seconds(2);
    EXPECT_NEAR(endedAt, 2, kOneFrame);
}
