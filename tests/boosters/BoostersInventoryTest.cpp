/*
 * Checks the inventory of owned boosters: how grants are counted per kind, stored, restored after
 * a restart and shown by the panel. Tests add settings objects to the inventory, then compare what
 * it reports with what the save holds and what the panel's rows display. The scene is rebuilt by
 * each Restart, so objects are looked up anew through the accessors and a changed content list
 * takes effect only then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GlobalBoosterTestSupport.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace GlobalBoosterTest;
using Game::Boosters::BoostersInventory;
using Game::Boosters::BoostersInventoryGUI;

namespace {

class BoostersInventoryRun : public GlobalBoosterHostTest {
protected:
    // The base fixture only prepares the host, so the scene is started here and each test begins
    // with a running, empty inventory.
    BoostersInventoryRun() { Start(); }

    // Settings id and amount of each owned kind, in order.
    std::vector<std::string> Owned() {
        std::vector<std::string> out;
        for (const auto& item : Inventory().Boosters())
            out.push_back(item.Settings->ID() + " " + std::to_string(item.Amount));
        return out;
    }
    // Reads the record through the save and not through the inventory, so it also shows kinds that
    // are stored but have no settings in the current content.
    std::vector<std::string> Stored() {
        std::vector<BoostersInventory::SaveData> list;
        Save().TryLoadState("BoostersInventory", list);
        std::vector<std::string> out;
        for (const auto& item : list)
            out.push_back(item.Id + " " + std::to_string(item.Amount));
        return out;
    }
    BoostersInventoryGUI& Panel() { return *Platform::FindObjectOfType<BoostersInventoryGUI>(); }

    using Strings = std::vector<std::string>;
};

}  // namespace

// Kinds keep the order in which they were first added: a second Customers raises its count to 2
// and does not move or repeat the entry.
TEST_F(BoostersInventoryRun, OwnedKindsAreCountedStoredInOrderAndComeBackAfterARestart) {
    EXPECT_EQ(inventoryChanges, 1) << "raised once at the start";
    EXPECT_TRUE(Inventory().Boosters().empty());
    EXPECT_EQ(Inventory().BoostersHandler(), &Handler());

    Inventory().Add(customers);
    Inventory().Add(profit);
    Inventory().Add(customers);
    EXPECT_EQ(Owned(), (Strings{"Customers 2", "Profit 1"}));
    EXPECT_EQ(Stored(), (Strings{"Customers 2", "Profit 1"}));
    // One change from the start and one for each of the three Add calls.
    EXPECT_EQ(inventoryChanges, 4);
    EXPECT_EQ(Inventory().Boosters()[0].Settings, customers);

    // The counter belongs to the fixture and outlives the restart, so it is cleared to count the
    // new run's changes alone.
    inventoryChanges = 0;
    Restart(TimeSpan::FromMinutes(1));
    EXPECT_EQ(Owned(), (Strings{"Customers 2", "Profit 1"}));
    EXPECT_EQ(inventoryChanges, 1);
    EXPECT_TRUE(Handler().ActiveBoosters().empty()) << "owning a booster does not start it";
}

TEST_F(BoostersInventoryRun, ThePanelShowsARowPerOwnedKindWithItsIconDescriptionAndCount) {
    EXPECT_TRUE(Panel().Rows().empty());
    Inventory().Add(profit);
    Inventory().Add(elevatorSpeed);
    Inventory().Add(profit);
    ASSERT_EQ(Panel().Rows().size(), 2u);
    const auto& first = Panel().Rows()[0];
    EXPECT_EQ(first.settingsId, "Profit");
    EXPECT_EQ(first.icon->sprite, "icon_Profit");
    EXPECT_EQ(first.description->text, "Profit boost");
    EXPECT_EQ(first.amount->text, "x2");
    EXPECT_EQ(Panel().Rows()[1].amount->text, "x1");
    // Rows are children of the panel's object, so they belong to its scene and are fetched again
    // after the restart below.
    EXPECT_EQ(first.root->parent(), &Panel().gameObject());

    // A new run shows the stored counts as soon as the inventory starts.
    Restart(TimeSpan::Zero());
    ASSERT_EQ(Panel().Rows().size(), 2u);
    EXPECT_EQ(Panel().Rows()[0].amount->text, "x2");
    EXPECT_EQ(Panel().Rows()[1].description->text, "Speed boost");
}

// Speed is added first on purpose. Once its settings are gone it drops out of Boosters, yet its
// count must survive both the restart and the next write.
TEST_F(BoostersInventoryRun, CountsOfAKindTheContentNoLongerHasAreKeptButNotShown) {
    Inventory().Add(elevatorSpeed);
    Inventory().Add(profit);
    content = {profit, customers};

    // The capture has to begin before the restart, because the warning is logged while the stored
    // list is being loaded.
    Platform::LogCapture capture;
    Restart(TimeSpan::Zero());
    EXPECT_EQ(Owned(), (Strings{"Profit 1"}));
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Warning, "No booster settings Speed"), 1);
    Inventory().Add(profit);
    // The unknown kind is now written after the known ones, although it was stored first.
    EXPECT_EQ(Stored(), (Strings{"Profit 2", "Speed 1"}));

    // Should the kind be handed out again, its count goes on.
    Inventory().Add(elevatorSpeed);
    EXPECT_EQ(Owned(), (Strings{"Profit 2", "Speed 2"}));
    EXPECT_EQ(Stored(), (Strings{"Profit 2", "Speed 2"}));

    // With the settings back in the content, the count of 2 loads as an ordinary entry and needs
    // no new Add.
    content = {profit, customers, elevatorSpeed};
    Restart(TimeSpan::Zero());
    EXPECT_EQ(Owned(), (Strings{"Profit 2", "Speed 2"}));
}

// A null settings pointer is reported as an error and raises no change, so the counter stays at
// the 1 from the start.
TEST_F(BoostersInventoryRun, AddingNothingChangesNothing) {
    Platform::LogCapture capture;
    Inventory().Add(nullptr);
    EXPECT_TRUE(Inventory().Boosters().empty());
    EXPECT_EQ(inventoryChanges, 1);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error, "No booster settings to add to the inventory"), 1);
}
