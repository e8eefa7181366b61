/*
 * Runs a doctor in a small scene and checks how long it keeps working and where its patient
 * stands. The fixture builds the scene and runs one frame. A test then calls Work, and WorksFor
 * steps frames until the work ends, returning the real time that took. The last test has its own
 * scene without an animator.
 */
#include <gtest/gtest.h>

#include "ChainSceneHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Animator.h"
#include "production/Doctor.h"

using namespace Platform;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;

namespace {

class DoctorTest : public ::testing::Test {
protected:
    DoctorTest() {
        host = std::make_unique<SceneHost>([this](Scene& s) {
            GameObject& o = s.CreateObject("Doctor");
            o.transform().SetLocalPosition({3, 1, 0});
            animator = &o.AddComponent<Animator>();
            doctor = &o.AddComponent<Game::Doctor>();
            patient = &o.CreateChild("Patient").transform();
            patient->SetLocalPosition({-1, 0.5f, 0});
            doctor->patientPosition = patient;
        });
        host->Frames(1);
    }

    // Real seconds from now until the doctor stops working.
    double WorksFor(double limit = 10) {
        // The limit ends the loop if the doctor never stops. The result can overshoot by the frame
        // in which the work ended, hence the kOneFrame tolerance.
        const double start = SceneHost::RealNow();
        while (doctor->IsWorking() && SceneHost::RealNow() - start < limit)
            host->Frames(1);
        return SceneHost::RealNow() - start;
    }

    std::unique_ptr<SceneHost> host;
    Animator* animator = nullptr;
    Game::Doctor* doctor = nullptr;
    Transform* patient = nullptr;
};

}  // namespace

TEST_F(DoctorTest, WorksForTheGivenRealSeconds) {
    EXPECT_EQ(doctor->animator, animator) << "the animator on the object";
    // At half speed, a doctor counting scaled time would need 4 real seconds and fail the check.
    Time::SetTimeScale(0.5f);
    doctor->Work(2);
    EXPECT_TRUE(animator->GetBool("Working"));
    EXPECT_NEAR(WorksFor(), 2, kOneFrame);
    EXPECT_FALSE(animator->GetBool("Working"));
}

TEST_F(DoctorTest, AShortTreatmentDoesNotCutALongerOneShort) {
    doctor->Work(3);
    host->Seconds(1);
    doctor->Work(1);
    // The first treatment has 3 - 1 = 2 seconds left, and the second would end a second earlier.
    EXPECT_NEAR(WorksFor(), 2, kOneFrame);

    doctor->Work(1);
    host->Seconds(0.5);
    doctor->Work(2);  // a later end wins
    EXPECT_NEAR(WorksFor(), 2, kOneFrame);
}

TEST_F(DoctorTest, ATreatmentOfNothingEndsAtOnce) {
    doctor->Work(0);
    EXPECT_FALSE(animator->GetBool("Working"));
    // Shows that the flag exists on the animator, besides reading as false.
    EXPECT_TRUE(animator->HasParameter("Working"));
    doctor->Work(-1);
    EXPECT_FALSE(animator->GetBool("Working"));
}

TEST_F(DoctorTest, PatientsStandAtThePatientPositionInTheWorld) {
    // The child's local offset is added to the doctor's position: 3 - 1 = 2 and 1 + 0.5 = 1.5.
    EXPECT_EQ(doctor->PatientPosition(), (Vector3{2, 1.5f, 0}));
    doctor->patientPosition = nullptr;
    EXPECT_EQ(doctor->PatientPosition(), (Vector3{3, 1, 0})) << "without one, at the doctor";
}

TEST(DoctorWiring, WithoutAnAnimatorTheTreatmentIsOnlyLogged) {
    Game::Doctor* doctor = nullptr;
    SceneHost host([&](Scene& s) { doctor = &s.CreateObject("Doc").AddComponent<Game::Doctor>(); });
    LogCapture log;
    doctor->Work(1);
    EXPECT_FALSE(doctor->IsWorking());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Doctor 'Doc' has no animator to show the treatment"), 1);
}
