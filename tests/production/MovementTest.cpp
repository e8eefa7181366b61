/*
 * Checks how Game::Movement carries an object to a world point: how long the move takes, which
 * axes count, how it is eased, which way the object faces and where its rest pose comes from. The
 * fixture builds a small scene on a SceneHost, and the tests start a move, let the host run
 * simulated frames and compare the transform with worked-out values. The rest pose is tied to the
 * layout gate, so it matters whether a test moves the object before or after OpenLayoutGates. The
 * last tests need no moving object and check the distance and random point helpers of
 * Vector2Extension directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "ChainSceneHost.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "production/Movement.h"
#include "production/Vector2Extension.h"
#include "shell/LayoutInitilizeWaiter.h"

using namespace Platform;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;
using Game::MoveDirection;

namespace {

// One moving object under a parent; the gate of the object is open when the fixture is built.
class MovementTest : public ::testing::Test {
protected:
    // The start is a world position, so the parent gets its own position and scale first; set the
    // other way round, the parent would carry the figure away from it. The direction is set before
    // the gates open, and the test gets an object whose rest pose is already settled.
    void Build(MoveDirection direction, Vector3 start, Vector3 parentPosition = {},
               Vector3 parentScale = {1, 1, 1}) {
        host = std::make_unique<SceneHost>([=, this](Scene& s) {
            parent = &s.CreateObject("Parent");
            parent->transform().SetLocalPosition(parentPosition);
            parent->transform().SetLocalScale(parentScale);
            GameObject& figure = parent->CreateChild("Figure");
            figure.transform().SetPosition(start);
            figure.AddComponent<Game::LayoutInitilizeWaiter>();
            movement = &figure.AddComponent<Game::Movement>();
            movement->direction = direction;
        });
        host->OpenLayoutGates();
    }
    Transform& T() { return movement->transform(); }

    // Runs until the move completes; the seconds it took.
    double RunToEnd(Tween move, double limit = 30) {
        // Stays -1 if the move does not complete within the limit, which then fails the caller's
        // comparison with the expected seconds. The limit therefore has to be longer than the
        // move.
        double ended = -1;
        const double start = SceneHost::Now();
        move.OnComplete([&] { ended = SceneHost::Now() - start; });
        host->Seconds(limit);
        return ended;
    }

    std::unique_ptr<SceneHost> host;
    // Both pointers borrow objects from the scene run by the host. Tests that create their own
    // host instead of calling Build leave the parent null.
    GameObject* parent = nullptr;
    Game::Movement* movement = nullptr;
};

// The expected seconds are the distance along the axes of the direction divided by the speed, and
// the end keeps the start value on an axis that does not take part.
struct MoveCase {
    const char* name;
    MoveDirection direction;
    Vector3 start;
    Vector3 target;
    float speed;
    float seconds;
    Vector3 end;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementMoves : public MovementTest, public ::testing::WithParamInterface<MoveCase> {};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// The time is checked three ways: as predicted, as set on the tween and as measured. The measured
// one may be a frame off, because completion is only noticed on a frame.
TEST_P(MovementMoves, TakesTheDistanceAlongItsAxesOverTheSpeed) {
    const MoveCase& c = GetParam();
    Build(c.direction, c.start);
    // Asked before the move starts, while the figure still stands at the start of the case.
    EXPECT_FLOAT_EQ(movement->DurationTo(c.speed, c.target), c.seconds);
    Tween move = movement->MoveToWorldPos(c.speed, c.target);
    EXPECT_FLOAT_EQ(move.Duration(), c.seconds);
    EXPECT_NEAR(RunToEnd(move), c.seconds, kOneFrame);
    ExpectNear(T().position(), c.end);
}

// The All case runs from (1, 1) to (4, 5), a 3-4-5 triangle, so 5 s at speed 1. The case with no
// distance must still complete, since RunToEnd would otherwise return -1. The lambda turns the
// names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Directions, MovementMoves,
    ::testing::Values(
        // 6 units lower at speed 2, whatever the horizontal offset; x stays.
        MoveCase{"VerticalIgnoresTheHorizontalOffset",
                 MoveDirection::Vertical,
                 {1, 8, 0},
                 {9, 2, 0},
                 2,
                 3,
                 {1, 2, 0}},
        MoveCase{"VerticalUpward", MoveDirection::Vertical, {0, -1, 0}, {0, 4, 0}, 5, 1, {0, 4, 0}},
        MoveCase{"HorizontalIgnoresTheVerticalOffset",
                 MoveDirection::Horizontal,
                 {5, 0, 0},
                 {1, -30, 0},
                 2,
                 2,
                 {1, 0, 0}},
        MoveCase{"AllGoesStraight", MoveDirection::All, {1, 1, 0}, {4, 5, 0}, 1, 5, {4, 5, 0}},
        MoveCase{"AlreadyThere", MoveDirection::All, {2, 2, 0}, {2, 2, 0}, 3, 0, {2, 2, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(MovementTest, MovesInInOutQuadUnlessConfigured) {
    Build(MoveDirection::Horizontal, {0, 0, 0});
    Tween move = movement->MoveToWorldPos(1, {12, 0, 0});  // 12 s
    host->Frames(180);                                     // a quarter of the way in time
    EXPECT_NEAR(T().position().x, 12 * Ease::Evaluate(Ease::Type::InOutQuad, 0.25f), 1e-3);
    // The first half of InOutQuad is 2t², so a quarter of the time gives 2 * 0.0625 = 0.125 of the
    // way, and 12 * 0.125 = 1.5. This pins the curve without relying on Ease::Evaluate.
    EXPECT_NEAR(T().position().x, 1.5f, 1e-3);
    host->Frames(180);
    EXPECT_NEAR(T().position().x, 6, 1e-3);
    // This move still has 6 s to run; it is ended so that the next one alone drives the position.
    move.Kill();

    movement->moveType = Ease::Type::Linear;
    const float from = T().position().x;
    // 8 units at speed 1 take 8 s, so 120 frames are a quarter of the time and linear easing
    // covers 2 units. InOutQuad would have covered only 1, so the check tells the two apart.
    movement->MoveToWorldPos(1, {from + 8, 0, 0});
    host->Frames(120);
    EXPECT_NEAR(T().position().x, from + 2, 1e-3);
}

TEST_F(MovementTest, ReachesWorldPointsUnderAMovedAndScaledParent) {
    // In the parent's space the figure goes from (3, 4) to (6, 8), which is only 5 units long. A
    // duration worked out from local positions would be 2.5 s instead of 5.
    Build(MoveDirection::All, {10, 10, 0}, /*parentPosition=*/{4, 2, 0}, /*parentScale=*/{2, 2, 1});
    // 6-8-10 triangle in world units; the parent's scale does not change the time.
    Tween move = movement->MoveToWorldPos(2, {16, 18, 0});
    EXPECT_FLOAT_EQ(move.Duration(), 5);
    EXPECT_NEAR(RunToEnd(move), 5, kOneFrame);
    ExpectNear(T().position(), {16, 18, 0});
    ExpectNear(T().localPosition(), {6, 8, 0});
}

TEST_F(MovementTest, AFixedTimeMoveIgnoresTheDistance) {
    Build(MoveDirection::Horizontal, {0, 0, 0});
    // 30 units in 1.5 s: the time is given directly and no speed is involved.
    Tween move = movement->MoveToWorldPosForTime({-30, 0, 0}, 1.5f);
    EXPECT_NEAR(RunToEnd(move), 1.5, kOneFrame);
    EXPECT_FLOAT_EQ(T().position().x, -30);
}

TEST_F(MovementTest, TheStartPointFollowsTheParent) {
    Build(MoveDirection::All, {3, 4, 0}, /*parentPosition=*/{1, 1, 0});
    // The start point is kept in the parent's space: (3, 4) minus the parent's (1, 1) is (2, 3).
    EXPECT_EQ(movement->StartPoint(), (Vector3{2, 3, 0}));
    movement->MoveToWorldPosForTime({20, 20, 0}, 1);
    host->Seconds(2);
    parent->transform().SetLocalPosition({11, 1, 0});  // the whole floor moved on, the figure with it
    ExpectNear(T().position(), {30, 20, 0});
    // Back to (13, 4): a 17-16 way at speed 1.
    Tween back = movement->MoveToStartPoint(1);
    // The parent now stands at (11, 1), so the start point (2, 3) lies at (13, 4) in the world.
    // From (30, 20) that is about 23.3 units, which the 25 s below are enough for.
    EXPECT_FLOAT_EQ(back.Duration(), std::sqrt(17.0f * 17 + 16 * 16));
    host->Seconds(25);
    ExpectNear(T().position(), {13, 4, 0});

    // Moves away again so that the timed return has a distance to cover.
    movement->MoveToWorldPosForTime({0, 0, 0}, 1);
    host->Seconds(2);
    EXPECT_NEAR(RunToEnd(movement->MoveToStartPointForTime(0.5f)), 0.5, kOneFrame);
    ExpectNear(T().position(), {13, 4, 0});
}

TEST_F(MovementTest, TheRestPoseIsTheOneTheLayoutSettledOn) {
    // Build is not used here because it opens the gates at once, and this test has to change the
    // pose between creation and opening.
    host = std::make_unique<SceneHost>([this](Scene& s) {
        GameObject& figure = s.CreateObject("Figure");
        figure.transform().SetLocalPosition({0, 0, 0});
        movement = &figure.AddComponent<Game::Movement>();  // brings its own layout gate
    });
    ASSERT_NE(movement->GetComponent<Game::LayoutInitilizeWaiter>(), nullptr);
    // The layout moves the object around in its first frames.
    T().SetLocalPosition({5, 7, 0});
    T().SetLocalEulerAngles({0, 0, 30});
    // The pose is read only after this call, so the values set just above must win over the ones
    // the object was created with.
    host->OpenLayoutGates();
    EXPECT_EQ(movement->StartPoint(), (Vector3{5, 7, 0}));
    EXPECT_EQ(movement->DefaultRotation(), (Vector3{0, 0, 30}));
}

TEST_F(MovementTest, AnObjectMovedBeforeItsGateOpensKeepsThePoseItWasMadeWith) {
    host = std::make_unique<SceneHost>([this](Scene& s) {
        GameObject& figure = s.CreateObject("Figure");
        figure.transform().SetLocalPosition({-4, 0, 0});
        movement = &figure.AddComponent<Game::Movement>();
        movement->faceToMoveDirection = true;
    });
    // 10 units at speed 100 last 0.1 s, or six frames. After the five frames below the figure is
    // turned and away from its start, so a pose taken when the gate opens would be visibly wrong.
    movement->MoveToWorldPos(100, {6, 0, 0});  // walking right: turned around
    host->Frames(5);
    EXPECT_FLOAT_EQ(T().eulerAngles().y, 180);
    host->OpenLayoutGates();
    EXPECT_EQ(movement->DefaultRotation(), (Vector3{0, 0, 0})) << "not the turned pose of the walk";
    EXPECT_EQ(movement->StartPoint(), (Vector3{-4, 0, 0}));
}

TEST_F(MovementTest, ASpeedThatIsNotPositiveArrivesAtOnceWithAWarning) {
    Build(MoveDirection::Vertical, {0, 0, 0});
    // Must exist before the move is requested, because the warning is expected from that call.
    LogCapture log;
    Tween move = movement->MoveToWorldPos(0, {0, 5, 0});
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Movement speed must be positive"), 1);
    // Dividing 5 units by a speed of 0 gives no finite time, so the move is expected to complete
    // within a frame and still reach its target.
    EXPECT_NEAR(RunToEnd(move, 1), 0, kOneFrame);
    EXPECT_FLOAT_EQ(T().position().y, 5);
}

// ---------------------------------------------------------------------------------------------------------
// Facing the way of travel

namespace {

// The rotation is the expected one in Euler angles, including the 15 degree tilt that the test
// gives the figure as its rest rotation.
struct FacingCase {
    const char* name;
    MoveDirection direction;
    bool reverse;
    Vector3 target;  // from the origin
    Vector3 rotation;
};

void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementFacing : public MovementTest, public ::testing::WithParamInterface<FacingCase> {};

}  // namespace

// The 15 degree tilt shows that the half turn is added to the rest rotation rather than replacing
// it. It has to be set before the gates open to become part of the rest pose.
TEST_P(MovementFacing, TurnsHalfAroundWhenHeadingAwayFromItsRestSide) {
    const FacingCase& c = GetParam();
    host = std::make_unique<SceneHost>([&](Scene& s) {
        GameObject& figure = s.CreateObject("Figure");
        figure.transform().SetLocalEulerAngles({0, 0, 15});
        movement = &figure.AddComponent<Game::Movement>();
        movement->direction = c.direction;
        movement->faceToMoveDirection = true;
        movement->reverseFaceDirection = c.reverse;
    });
    host->OpenLayoutGates();
    movement->MoveToWorldPos(1, c.target);
    // Checked before a frame has run: the turn happens in the call that starts the move.
    ExpectNear(T().eulerAngles(), c.rotation);
    host->Seconds(10);
    {
        SCOPED_TRACE("the move itself does not turn");
        ExpectNear(T().eulerAngles(), c.rotation);
    }

    // The way back to the origin heads in the opposite direction, so with facing still on the
    // expected rotation would flip. Keeping it proves that the flag is respected.
    movement->faceToMoveDirection = false;
    movement->MoveToWorldPos(1, {0, 0, 0});
    SCOPED_TRACE("no turning unless asked for");
    ExpectNear(T().eulerAngles(), c.rotation);
}

// Left and up are the rest sides, and the reverse flag swaps them. Horizontal and All look at the
// sign of x, Vertical at the sign of y. A target of (2, -5) with All thus turns about y because x
// is positive, although most of the way leads down.
INSTANTIATE_TEST_SUITE_P(
    Directions, MovementFacing,
    ::testing::Values(
        FacingCase{
            "HorizontalLeftKeepsTheRestRotation", MoveDirection::Horizontal, false, {-3, 0, 0}, {0, 0, 15}},
        FacingCase{"HorizontalRightTurnsAboutTheVerticalAxis",
                   MoveDirection::Horizontal,
                   false,
                   {3, 0, 0},
                   {0, 180, 15}},
        FacingCase{"HorizontalReversedLeftTurns", MoveDirection::Horizontal, true, {-3, 0, 0}, {0, 180, 15}},
        FacingCase{"HorizontalReversedRightKeeps", MoveDirection::Horizontal, true, {3, 0, 0}, {0, 0, 15}},
        FacingCase{"AllLooksAtTheHorizontalSide", MoveDirection::All, false, {2, -5, 0}, {0, 180, 15}},
        FacingCase{"AllLeftAndUpKeeps", MoveDirection::All, false, {-2, 5, 0}, {0, 0, 15}},
        FacingCase{"VerticalUpKeepsTheRestRotation", MoveDirection::Vertical, false, {4, 3, 0}, {0, 0, 15}},
        FacingCase{"VerticalDownTurnsAboutTheHorizontalAxis",
                   MoveDirection::Vertical,
                   false,
                   {-4, -3, 0},
                   {180, 0, 15}},
        FacingCase{"VerticalReversedDownKeeps", MoveDirection::Vertical, true, {0, -3, 0}, {0, 0, 15}}),
    [](const ::testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

TEST_F(MovementTest, TurningIsAlwaysFromTheRestRotationNeverCumulative) {
    Build(MoveDirection::Horizontal, {0, 0, 0});
    movement->faceToMoveDirection = true;
    for (int i = 0; i < 3; ++i) {
        // The target is relative to the current position, so the figure heads right on all three
        // rounds. If turns added up, the second round would come back to the rest side and fail
        // the check for 180.
        movement->MoveToWorldPosForTime({T().position().x + 1, 0, 0}, 0.1f);
        EXPECT_FLOAT_EQ(T().eulerAngles().y, 180);
        host->Seconds(0.2);
    }
    movement->MoveToWorldPosForTime({-10, 0, 0}, 0.1f);
    EXPECT_FLOAT_EQ(T().eulerAngles().y, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Vector2Extension

TEST(MovementVector2Extension, DistanceAlongTheAxesOfADirection) {
    // The vertical case goes from 2 down to -4, so a signed difference would show up as -6. Its
    // horizontal offset of 4 must not count.
    struct Case {
        MoveDirection direction;
        Vector2 a;
        Vector2 b;
        float distance;
    };
    for (const Case& c :
         {Case{MoveDirection::Horizontal, {1, 2}, {-3, 40}, 4},
          Case{MoveDirection::Vertical, {1, 2}, {-3, -4}, 6}, Case{MoveDirection::All, {1, 2}, {4, 6}, 5},
          Case{MoveDirection::All, {0, 0}, {0, 0}, 0}}) {
        EXPECT_FLOAT_EQ(Game::Vector2Extension::DistanceTo(c.a, c.b, c.direction), c.distance)
            << static_cast<int>(c.direction);
        EXPECT_FLOAT_EQ(Game::Vector2Extension::DistanceTo(c.b, c.a, c.direction), c.distance) << "symmetric";
    }
}

TEST(MovementVector2Extension, RandomPointsFillTheBoxOfTheTwoCornersWhicheverWayTheyAreGiven) {
    // A fixed seed makes the draws repeatable, so the reach checks below cannot fail by chance
    // from one run to the next.
    SeededRandom random(7);
    const Vector2 a{5, -1};
    const Vector2 b{-3, 3};  // x and y are in opposite orders
    bool lowX = false, highX = false, lowY = false, highY = false;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = Game::Vector2Extension::RandomPointBetween(a, b, random);
        ASSERT_GE(p.x, -3);
        ASSERT_LE(p.x, 5);
        ASSERT_GE(p.y, -1);
        ASSERT_LE(p.y, 3);
        // The strips at the edges are a sixteenth of the box: 0.5 of the width 8 and 0.25 of the
        // height 4. An even spread puts about 125 of the 2000 points in each, so an unreached
        // strip means a wrong range.
        lowX |= p.x < -2.5f;
        highX |= p.x > 4.5f;
        lowY |= p.y < -0.75f;
        highY |= p.y > 2.75f;
    }
    EXPECT_TRUE(lowX && highX && lowY && highY) << "the whole box is reached";
    const Vector2 flat = Game::Vector2Extension::RandomPointBetween({2, 1}, {2, 9}, random);
    EXPECT_EQ(flat.x, 2) << "equal values leave no choice";
}

TEST(MovementVector2Extension, TheDefaultSourceIsTheApplicationsSeededRandom) {
    std::vector<Vector2> first;
    for (int run = 0; run < 2; ++run) {
        // A new host for each run starts the random sequence over. It has to stay alive while the
        // points are drawn, since the call below passes no source of its own.
        SceneHost host([](Scene&) {});
        for (int i = 0; i < 5; ++i) {
            const Vector2 p = Game::Vector2Extension::RandomPointBetween({0, 0}, {10, 10});
            if (run == 0)
                first.push_back(p);
            else
                EXPECT_EQ(p, first[static_cast<std::size_t>(i)]) << "same seed, same points";
        }
    }
}
