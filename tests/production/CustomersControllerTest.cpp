/*
 * Checks how the controller spreads customers over a given time and how they leave its pool and
 * come back to it. The timetable test groups the scene's visit log by customer and compares each
 * event with times computed from slot, walk and treatment. The pool tests cover filling, growth,
 * random picks and the cases where nobody can come. Opening the layout gates fills the pool, so a
 * LetIn before that has to make its customers on the spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ChainSceneHost.h"
#include "CustomerScene.h"
#include "platform/core/Log.h"
#include "platform/engine/Transform.h"

using namespace Platform;
using ChainTest::CustomerScene;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;
using ChainTest::VisitEvent;

namespace {

// The slot is time / amount, the walk 6 / speed, and the treatment what the slot leaves after two
// walks, but not less than 0. Three customers in 12 s at speed 6 get 4 s each, 1 s per walk and 4
// - 2 = 2 s of treatment.
struct TimetableCase {
    const char* name;
    int amount;
    float time;
    float speed;  // the walk is 6 units
    // The timetable of one visit: slot s, walk m, treatment w.
    double slot;
    double walk;
    double treatment;
};

void PrintTo(const TimetableCase& c, std::ostream* os) {
    *os << c.name;
}

class CustomersTimetable : public ::testing::TestWithParam<TimetableCase> {};

// The events of each customer, in the order the customers came in.
std::vector<std::vector<VisitEvent>> ByCustomer(const std::vector<VisitEvent>& log) {
    // The map sorts by pointer, which says nothing about time, so the order of arrival is kept
    // separately.
    std::vector<Game::Customer*> order;
    std::map<Game::Customer*, std::vector<VisitEvent>> events;
    for (const VisitEvent& e : log) {
        if (!events.contains(e.customer))
            order.push_back(e.customer);
        events[e.customer].push_back(e);
    }
    std::vector<std::vector<VisitEvent>> out;
    for (Game::Customer* c : order)
        out.push_back(events[c]);
    return out;
}

}  // namespace

TEST_P(CustomersTimetable, VisitsFillTheirSlotsAndTheCallbackComesWhenTheTimeIsUp) {
    const TimetableCase& c = GetParam();
    // Three templates cover the largest amount in the table, so no customer has to come twice and
    // each log holds a single visit.
    CustomerScene scene({"A", "B", "C"}, c.speed);
    scene.host->OpenLayoutGates();
    const double start = SceneHost::Now();
    std::vector<double> calledBack;
    scene.controller->LetIn(c.amount, c.time, [&] { calledBack.push_back(SceneHost::Now() - start); });
    // The last visit can end after the time is up: with 2 customers in 3 s at speed 4, the second
    // enters at 1.5 s and is back at 4.5 s.
    scene.RunRecordingDoctor(c.time + 2 * c.walk + 1);

    ASSERT_EQ(calledBack.size(), 1u);
    EXPECT_NEAR(calledBack[0], c.time, kOneFrame);

    const auto customers = ByCustomer(scene.visits);
    ASSERT_EQ(customers.size(), static_cast<std::size_t>(c.amount));
    for (std::size_t k = 0; k < customers.size(); ++k) {
        SCOPED_TRACE("customer " + std::to_string(k));
        const double enters = static_cast<double>(k) * c.slot;
        const std::vector<std::pair<double, std::string>> expected{
            {enters, "Moving"},
            {enters + c.walk, "Idle"},
            {enters + c.walk + c.treatment, "Moving"},
            {enters + 2 * c.walk + c.treatment, "Idle"},
            {enters + 2 * c.walk + c.treatment, "Returned"}};
        // Some events share a time, such as the last Idle and Returned, or Idle and Moving when
        // there is no treatment; their order has to match all the same.
        ASSERT_EQ(customers[k].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(customers[k][i].what, expected[i].second) << i;
            EXPECT_NEAR(customers[k][i].at - start, expected[i].first, kOneFrame) << i;
        }
        EXPECT_TRUE(scene.InPool(customers[k][0].customer));
        EXPECT_FALSE(customers[k][0].customer->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(customers[k][0].customer->transform().position().x, -4) << "back at the door";
    }

    // The doctor works through each treatment; a treatment of nothing never shows.
    if (c.treatment > 0) {
        // A start and a stop for each customer. In the first case these are 1 and 3, 5 and 7, 9
        // and 11 s.
        ASSERT_EQ(scene.doctorChanges.size(), 2u * static_cast<std::size_t>(c.amount));
        for (std::size_t k = 0; k < static_cast<std::size_t>(c.amount); ++k) {
            const double treated = static_cast<double>(k) * c.slot + c.walk;
            EXPECT_TRUE(scene.doctorChanges[2 * k].working);
            EXPECT_NEAR(scene.doctorChanges[2 * k].at - start, treated, kOneFrame) << k;
            EXPECT_FALSE(scene.doctorChanges[2 * k + 1].working);
            EXPECT_NEAR(scene.doctorChanges[2 * k + 1].at - start, treated + c.treatment, kOneFrame) << k;
        }
    } else {
        EXPECT_TRUE(scene.doctorChanges.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timetable, CustomersTimetable,
    ::testing::Values(
        // Enter at 0, 4 and 8, each visit 4 s; the callback at 12.
        TimetableCase{"ThreeOverTwelveSeconds", 3, 12, 6, 4, 1, 2},
        TimetableCase{"OneCustomerTakesTheWholeTime", 1, 5, 3, 5, 2, 1},
        // Both walks take 3 s of a 1.5 s slot: no treatment, and the visit outlasts its slot.
        TimetableCase{"WalksLongerThanTheSlot", 2, 3, 4, 1.5, 1.5, 0}),
    [](const ::testing::TestParamInfo<TimetableCase>& info) { return info.param.name; });

TEST(CustomersPool, IsFilledWithOneInactiveCustomerPerTemplateWhenTheLayoutIsReady) {
    CustomerScene scene({"A", "B"});
    // One frame runs without the gates being opened, to show that the start of the scene alone
    // does not fill the pool.
    scene.host->Frames(1);
    EXPECT_TRUE(scene.controller->Pool().empty());
    EXPECT_TRUE(scene.AllCustomers().empty());
    scene.host->OpenLayoutGates();

    const auto& pool = scene.controller->Pool();
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0]->gameObject().name(), "A");
    EXPECT_EQ(pool[1]->gameObject().name(), "B");
    for (Game::Customer* c : pool) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().parent()->name(), "WalkingArea");
        // Moved sideways to the door; height and depth as the template made them.
        EXPECT_FLOAT_EQ(c->transform().position().x, -4);
        // The walking area's -1 plus the template's 0.3.
        EXPECT_FLOAT_EQ(c->transform().position().y, -0.7f);
        EXPECT_FLOAT_EQ(c->transform().position().z, 0.25f);
    }
}

TEST(CustomersPool, ADryPoolGrowsByANewCustomerThatStaysInItAfterwards) {
    CustomerScene scene({"A", "B"});
    scene.host->OpenLayoutGates();
    int calls = 0;
    // Two templates put two customers into the pool, so the third has to be made during this call.
    scene.controller->LetIn(3, 12, [&] { ++calls; });

    EXPECT_TRUE(scene.controller->Pool().empty()) << "all three were picked at once";
    const auto all = scene.AllCustomers();
    ASSERT_EQ(all.size(), 3u);
    const auto spawned =
        std::find_if(all.begin(), all.end(), [](Game::Customer* c) { return c->gameObject().activeSelf(); });
    ASSERT_NE(spawned, all.end()) << "the new one is active and waits at the door";
    EXPECT_FLOAT_EQ((*spawned)->transform().position().x, -4);
    // Summed because the test leaves open which template the extra customer comes from.
    EXPECT_EQ(scene.made["A"] + scene.made["B"], 3);

    scene.host->Seconds(13);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.controller->Pool().size(), 3u);

    scene.controller->LetIn(3, 12, [&] { ++calls; });
    scene.host->Seconds(13);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scene.AllCustomers().size(), 3u) << "the grown pool is enough now";
    EXPECT_EQ(scene.controller->Pool().size(), 3u);
}

TEST(CustomersPool, PooledCustomersArePickedAtRandom) {
    CustomerScene scene({"A", "B", "C"});
    scene.host->OpenLayoutGates();
    std::set<std::string> visited;
    for (int i = 0; i < 30; ++i) {
        // Two walks take 2 s but the next call comes after 1.5 s, so from the second call on the
        // previous customer is still out. The pick is then between the other two, and the pool
        // does not run dry, as the final count of 3 confirms.
        scene.controller->LetIn(1, 1, nullptr);
        scene.host->Seconds(1.5);
    }
    for (const VisitEvent& e : scene.visits)
        visited.insert(e.customer->gameObject().name());
    EXPECT_EQ(visited, (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(scene.AllCustomers().size(), 3u);
}

TEST(CustomersPool, NobodyEntersForNoCustomersAndTheCallbackRunsAtOnce) {
    CustomerScene scene({"A"});
    scene.host->OpenLayoutGates();
    int calls = 0;
    // No time passes between this call and the check, so the callback has to run inside LetIn and
    // not after 10 s.
    scene.controller->LetIn(0, 10, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    scene.host->Seconds(1);
    EXPECT_TRUE(scene.visits.empty());
    EXPECT_EQ(scene.controller->Pool().size(), 1u);
}

TEST(CustomersPool, LettingInBeforeTheLayoutIsReadyMakesCustomersOnDemand) {
    CustomerScene scene({"A"});
    scene.host->Frames(1);
    int calls = 0;
    scene.controller->LetIn(1, 2, [&] { ++calls; });
    // The test does not open the gates itself; the pool size of 2 at the end shows that the layout
    // becomes ready within these 3 s.
    scene.host->Seconds(3);
    EXPECT_EQ(calls, 1);
    // The one made on demand, and the template's own once the layout was ready.
    EXPECT_EQ(scene.controller->Pool().size(), 2u);
}

TEST(CustomersPool, TheCycleKeepsItsLengthWithoutDoctorOrTemplates) {
    LogCapture log;
    CustomerScene noTemplates({});
    noTemplates.host->OpenLayoutGates();
    double calledAt = -1;
    const double start = SceneHost::Now();
    noTemplates.controller->LetIn(2, 4, [&] { calledAt = SceneHost::Now() - start; });
    noTemplates.host->Seconds(5);
    EXPECT_NEAR(calledAt, 4, kOneFrame);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Floor' has no customer templates; 0 of 2 customers come"), 1);

    CustomerScene noDoctor({"A"});
    // Taken away before the gates open: the pool is filled all the same, and only the visits are
    // dropped.
    noDoctor.controller->doctor = nullptr;
    noDoctor.host->OpenLayoutGates();
    // Reset so that the second check cannot pass on the 4 s left over from the first scene.
    calledAt = -1;
    const double start2 = SceneHost::Now();
    noDoctor.controller->LetIn(2, 4, [&] { calledAt = SceneHost::Now() - start2; });
    noDoctor.host->Seconds(5);
    EXPECT_NEAR(calledAt, 4, kOneFrame);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Floor' has no doctor; customers stay outside"), 1);
    EXPECT_TRUE(noDoctor.visits.empty());
    EXPECT_EQ(noDoctor.controller->Pool().size(), 1u) << "nobody was taken out of the pool";
}
