/*
 * Checks that a collector's state shows up as exactly one true parameter on its animator, also
 * when the animator comes late or when a group passes the state on. The helpers start each
 * animator with five parameters set to true, so that a test sees both the one that stays and the
 * ones that are cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainSceneHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "production/MultipleCollectorAnimation.h"
#include "production/SimpleCollectorAnimation.h"

using namespace Platform;
using ChainTest::SceneHost;
using Game::AnimationState;

namespace {

Animator& AnimatorWithStates(GameObject& o) {
    auto& animator = o.AddComponent<Animator>();
    // Starting with each one true makes a parameter that was not cleared visible. "Shine" matches
    // none of the states used here, so it shows that parameters outside those states are cleared
    // as well.
    for (const char* name : {"Idle", "Moving", "Loading", "Unloading", "Shine"})
        animator.SetBool(name, true);
    return animator;
}

// Collects names instead of checking a single one, so a comparison with a one-element list fails
// both when the right parameter is missing and when an extra one is left on.
std::vector<std::string> TrueParameters(const Animator& animator) {
    std::vector<std::string> out;
    for (const std::string& name : animator.ParameterNames())
        if (animator.GetBool(name))
            out.push_back(name);
    return out;
}

}  // namespace

TEST(CollectorAnimation, SetsExactlyTheParameterOfTheStateAndWakesTheAnimator) {
    Animator* animator = nullptr;
    Game::SimpleCollectorAnimation* animation = nullptr;
    SceneHost host([&](Scene& s) {
        GameObject& cabin = s.CreateObject("Cabin");
        animator = &AnimatorWithStates(cabin);
        animation = &cabin.AddComponent<Game::SimpleCollectorAnimation>();
    });
    EXPECT_FALSE(animator->enabled()) << "nothing plays before the first state";
    // The field was never set by the test, so the animation found the animator on its own object.
    EXPECT_EQ(animation->animator, animator);

    struct Case {
        AnimationState state;
        const char* parameter;
    };
    // The states run on the same animator one after another, so each step also checks that the
    // parameter of the step before is switched off.
    for (const Case c : {Case{AnimationState::Loading, "Loading"}, Case{AnimationState::Moving, "Moving"},
                         Case{AnimationState::Unloading, "Unloading"}, Case{AnimationState::Idle, "Idle"}}) {
        animation->ChangeState(c.state);
        EXPECT_EQ(TrueParameters(*animator), std::vector<std::string>{c.parameter});
        EXPECT_TRUE(animator->enabled());
    }
}

TEST(CollectorAnimation, AnAnimatorAddedLaterIsFoundAtTheNextState) {
    GameObject* cabin = nullptr;
    Game::SimpleCollectorAnimation* animation = nullptr;
    SceneHost host([&](Scene& s) {
        cabin = &s.CreateObject("Cabin");
        animation = &cabin->AddComponent<Game::SimpleCollectorAnimation>();
    });
    // Started after the scene is built, so the count covers only the warning from the state change
    // below.
    LogCapture log;
    animation->ChangeState(AnimationState::Moving);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No animator on 'Cabin' to show the state Moving"), 1);

    Animator& animator = AnimatorWithStates(*cabin);
    // The same state is asked for again on purpose: the first request had no animator to act on,
    // and repeating it must not be skipped as unchanged.
    animation->ChangeState(AnimationState::Moving);
    EXPECT_EQ(animation->animator, &animator);
    EXPECT_EQ(TrueParameters(animator), std::vector<std::string>{"Moving"});
}

TEST(CollectorAnimation, AGroupPassesTheStateToEachOfItsAnimations) {
    Animator* cabin = nullptr;
    Animator* cable = nullptr;
    Game::MultipleCollectorAnimation* group = nullptr;
    SceneHost host([&](Scene& s) {
        GameObject& root = s.CreateObject("Elevator");
        group = &root.AddComponent<Game::MultipleCollectorAnimation>();
        GameObject& a = root.CreateChild("Cabin");
        cabin = &AnimatorWithStates(a);
        GameObject& b = root.CreateChild("Cable");
        cable = &AnimatorWithStates(b);
        // The empty entry stands between the two real ones. The group has to step over it and go
        // on, or the cable behind it would keep its five true parameters.
        group->animations = {&a.AddComponent<Game::SimpleCollectorAnimation>(), nullptr,
                             &b.AddComponent<Game::SimpleCollectorAnimation>()};
    });
    group->ChangeState(AnimationState::Unloading);
    EXPECT_EQ(TrueParameters(*cabin), std::vector<std::string>{"Unloading"});
    EXPECT_EQ(TrueParameters(*cable), std::vector<std::string>{"Unloading"});
}
