/*
 * Exercises the Animator as a plain store of parameters, triggers, a controller name and a current
 * state, with events that report changes. Each test creates its own Animator, without a scene, and
 * compares the recorded events with the state that can be read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Animator.h"

namespace {

using Platform::Animator;

TEST(Animator, BooleanParametersAreDeclaredBySettingThem) {
    Animator animator;
    // Reading an unknown parameter gives false and does not declare it.
    EXPECT_FALSE(animator.GetBool("Moving"));
    EXPECT_FALSE(animator.HasParameter("Moving"));
    animator.SetBool("Idle", true);
    animator.SetBool("Moving", false);
    animator.SetBool("Idle", false);
    animator.SetBool("Loading", true);
    EXPECT_FALSE(animator.GetBool("Idle"));
    EXPECT_TRUE(animator.GetBool("Loading"));
    // Names come in the order they were first set. Setting one to false declares it too, and
    // setting Idle again neither repeats nor moves it.
    EXPECT_EQ(animator.ParameterNames(), (std::vector<std::string>{"Idle", "Moving", "Loading"}));
}

TEST(Animator, ControllerSwapKeepsParametersAndState) {
    Animator animator;
    std::vector<std::string> swaps;
    animator.OnControllerChanged.Add([&](const std::string& name) { swaps.push_back(name); });
    animator.SetController("Customer1");
    animator.SetBool("Moving", true);
    animator.Play("Moving");
    // Setting the same controller again raises no event, so three calls leave two entries.
    animator.SetController("Customer1");
    animator.SetController("Customer2");
    EXPECT_EQ(animator.controller(), "Customer2");
    EXPECT_EQ(swaps, (std::vector<std::string>{"Customer1", "Customer2"}));
    EXPECT_TRUE(animator.GetBool("Moving"));
    EXPECT_EQ(animator.CurrentState(), "Moving");
}

TEST(Animator, PlayRestartsEvenTheCurrentState) {
    Animator animator;
    std::vector<std::string> states;
    animator.OnStateChanged.Add([&](const std::string& name) { states.push_back(name); });
    animator.Play("Shake");
    animator.Play("Shake");
    animator.Play("Idle");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.PlayCount(), 3);
    EXPECT_EQ(states, (std::vector<std::string>{"Shake", "Shake", "Idle"}));
}

TEST(Animator, TriggerStaysSetUntilConsumedOrReset) {
    Animator animator;
    int raised = 0;
    animator.OnTriggerSet.Add([&](const std::string&) { ++raised; });
    animator.SetTrigger("Show");
    EXPECT_TRUE(animator.GetTrigger("Show"));
    // Consuming reads and clears in one step, so the second call finds nothing.
    EXPECT_TRUE(animator.ConsumeTrigger("Show"));
    EXPECT_FALSE(animator.ConsumeTrigger("Show"));
    animator.SetTrigger("Hide");
    animator.ResetTrigger("Hide");
    EXPECT_FALSE(animator.GetTrigger("Hide"));
    // One for each SetTrigger; consuming and resetting raise nothing.
    EXPECT_EQ(raised, 2);
}

}  // namespace
