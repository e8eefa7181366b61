/*
 * Checks that loading damaged game content fails and that the error says where the damage is. Each
 * row of the case tables pairs one edit of a shipped file with the file, entry and problem text
 * the load must report. One parameterized test takes the shipped texts, applies the row's edit,
 * loads the result from a folder and searches the returned errors for the expected one. Three
 * plain tests at the end cover a missing file, several faults at once and loading from memory. The
 * rows quote ids, levels and texts of the shipped content, so changing that content can mean
 * changing rows here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "content/ContentTestSupport.h"

namespace {

using namespace ContentTest;
using Game::Content::ContentError;
using Game::Content::ContentSet;
using nlohmann::json;

// One broken variant of the shipped content: a change to one file, and the fault it must be reported as.
struct BrokenCase {
    // Ends up in the test's name through CaseName, so it must be made of letters, digits and
    // underscores and be unique within its table.
    const char* name;
    // Key of the file to edit. It must be one that ShippedFiles() returns, which the test asserts
    // before it touches the text.
    const char* file;
    // Changes the file's text (for JSON files through editJson, for the table through editText).
    std::function<void(json&)> editJson;
    // A row sets exactly one of the two edits and leaves the other null. The test tries editJson
    // first, so editText is called only when editJson is empty.
    std::function<void(std::string&)> editText;
    // The error that must come back.
    const char* errorFile;
    // Compared for equality, so it has to be the full path of the entry, such as
    // "floor_01.bigUpgrades[1]". It is empty when the fault belongs to the file as a whole.
    std::string errorEntry;
    // Searched for inside the message, so a row can quote just the part that identifies the fault
    // and leave out the rest of the wording.
    std::string problemPart;
    // Whether that error is the only one (the fault does not ripple into other entries).
    bool only = true;
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the same namespace
// as BrokenCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a row that edits parsed JSON. A null errorFile means the error is expected in the edited
// file itself; rows that break a reference name the other file instead. To pass only = false, a
// row must also spell out errorFile, because that parameter comes first.
BrokenCase Json(const char* name, const char* file, std::function<void(json&)> edit, std::string entry,
                std::string problem, const char* errorFile = nullptr, bool only = true) {
    // The values follow the order in which BrokenCase declares its fields, so moving a field means
    // changing this list and the one in Text. The nullptr leaves editText empty.
    return {name,
            file,
            std::move(edit),
            nullptr,
            errorFile ? errorFile : file,
            std::move(entry),
            std::move(problem),
            only};
}

// Builds a row that edits the raw text, for the CSV table and for JSON faults that a parsed
// document cannot hold. The error is expected in the edited file.
BrokenCase Text(const char* name, const char* file, std::function<void(std::string&)> edit, std::string entry,
                std::string problem, bool only = true) {
    return {name, file, nullptr, std::move(edit), file, std::move(entry), std::move(problem), only};
}

// Changes the first occurrence only, so "from" has to be long enough to hit the intended row. The
// function returns void because ASSERT_NE needs that.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // A failed assertion leaves this function but not the test, which carries on with unchanged
    // text and so reports further failures after this one. The first message is the one to read:
    // the shipped wording has changed and the row must follow it.
    ASSERT_NE(at, std::string::npos) << "the shipped file no longer holds: " << from;
    text.replace(at, from.size(), to);
}

// The index counts from 0 while the shipped ids count from 1, so Floor(d, 0) is floor_01 and
// Floor(d, 4) is floor_05. An index past the end would not fail: the JSON library fills the list
// up with nulls.
json& Floor(json& doc, int index) {
    return doc["floors"][index];
}

// Finds a booster by id, so rows do not depend on the order of the list. The loop variable must be
// a reference, since the caller edits the document through what is returned.
json& Booster(json& doc, const std::string& id) {
    for (auto& booster : doc["boosters"])
        if (booster["id"] == id)
            return booster;
    // An exception fails the running case with this text, which points at a renamed or removed
    // booster rather than at the loader.
    throw std::runtime_error("no booster " + id);
}

// The same lookup as Booster, for the "rewards" list: it returns a reference into doc and throws
// when no entry has the id.
json& Reward(json& doc, const std::string& id) {
    for (auto& reward : doc["rewards"])
        if (reward["id"] == id)
            return reward;
    throw std::runtime_error("no reward " + id);
}

// Holds no state. Each case builds its own files and folder, so cases can run alone or in any
// order.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRefusedWithAnErrorNamingFileEntryAndProblem) {
    const BrokenCase& c = GetParam();
    // A local object for this case, so an edit made here does not reach the next one.
    Files files = ShippedFiles();
    // Stops on a mistyped file name before the lookup below, so the edit never runs on a text that
    // was not shipped.
    ASSERT_TRUE(files.contains(c.file));
    // A reference, because the edited text has to land back in files before the folder is made
    // from it.
    std::string& text = files[c.file];
    if (c.editJson) {
        // Parsing and dumping rewrites the whole file: keys come out sorted, and of a repeated key
        // just one survives. That is why NotJson and KeyTwiceInOneObject are Text rows.
        json doc = json::parse(text);
        c.editJson(doc);
        text = doc.dump(2);
    } else {
        c.editText(text);
    }
    // Must come after the edit, since the folder is made from the texts as they are at this point.
    ContentFolder folder(files);

    const auto result = ContentSet::Load(folder.String());
    EXPECT_FALSE(result.Ok());
    // A refused load must not hand out partly read content. These are EXPECT checks so that the
    // error list below is still examined and printed when one of them fails.
    EXPECT_EQ(result.content, nullptr);
    bool found = false;
    // One single error has to match in file, entry and problem together; three errors that each
    // match one part do not count. With an empty list found stays false and the case fails.
    for (const ContentError& e : result.errors)
        found = found || (e.file == c.errorFile && e.entry == c.errorEntry &&
                          e.problem.find(c.problemPart) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.errorFile << ": " << c.errorEntry << ": ..." << c.problemPart
                       << "...\ngot:\n"
                       << Describe(result.errors);
    // Together with found, a count of 1 proves that the expected error is the sole one, so a fault
    // that sets off follow-up errors fails here.
    if (c.only) {
        EXPECT_EQ(result.errors.size(), 1u) << Describe(result.errors);
    }
}

// Entries name a floor by its id and list items by a position counted from 0. When the id itself
// is repeated, empty or missing, the floor's position stands in, as in "floors[3]". Required
// levels must strictly rise: setting item 1 of floor_01 to 5 clashes with the 10 before it, and 25
// after 25 is refused as well. FloorNameWithoutTexts edits floors.json, yet its error belongs to
// localization.csv, where the key is absent.
const std::vector<BrokenCase> kFloorCases = {
    Json(
        "BigUpgradesOutOfOrder", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][1]["requiredLevel"] = 5; }, "floor_01.bigUpgrades[1]",
        "\"requiredLevel\" 5 must be above the previous big upgrade's 10"),
    Json(
        "BigUpgradesAtTheSameLevel", "floors.json",
        [](json& d) { Floor(d, 2)["bigUpgrades"][2]["requiredLevel"] = 25; }, "floor_03.bigUpgrades[2]",
        "\"requiredLevel\" 25 must be above the previous big upgrade's 25"),
    Json(
        "BigUpgradeAtLevelZero", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][0]["requiredLevel"] = 0; }, "floor_01.bigUpgrades[0]",
        "\"requiredLevel\" must be from 1 to 1000000, got 0"),
    Json(
        "RepeatedFloorId", "floors.json", [](json& d) { Floor(d, 3)["id"] = "floor_02"; }, "floors[3]",
        "\"id\" \"floor_02\" is already the id of floors[1]"),
    Json(
        "EmptyFloorId", "floors.json", [](json& d) { Floor(d, 2)["id"] = ""; }, "floors[2]",
        "\"id\" must not be empty"),
    Json(
        "FloorIdWithATrailingSpace", "floors.json", [](json& d) { Floor(d, 2)["id"] = "floor_03 "; },
        "floor_03 ", "must not start or end with a space"),
    Json(
        "FloorWithoutId", "floors.json", [](json& d) { Floor(d, 4).erase("id"); }, "floors[4]",
        "\"id\" is missing"),
    Json(
        "ZeroCycleTime", "floors.json", [](json& d) { Floor(d, 4)["profitUpdateTime"] = 0; }, "floor_05",
        "\"profitUpdateTime\" must be above 0 and at most 3600, got 0"),
    Json(
        "NegativeCycleTime", "floors.json", [](json& d) { Floor(d, 4)["profitUpdateTime"] = -2; }, "floor_05",
        "\"profitUpdateTime\" must be above 0"),
    Json(
        "CycleTimeThatVanishesInSinglePrecision", "floors.json",
        [](json& d) { Floor(d, 4)["profitUpdateTime"] = 1e-50; }, "floor_05",
        "does not fit a single-precision number"),
    Json(
        "ProfitAsText", "floors.json", [](json& d) { Floor(d, 0)["baseProfit"] = "lots"; }, "floor_01",
        "\"baseProfit\" must be a number, got \"lots\""),
    Json(
        "ProfitMissing", "floors.json", [](json& d) { Floor(d, 6).erase("baseProfit"); }, "floor_07",
        "\"baseProfit\" is missing"),
    Json(
        "FractionalCustomers", "floors.json", [](json& d) { Floor(d, 1)["baseCustomersAmount"] = 2.5; },
        "floor_02", "\"baseCustomersAmount\" must be a whole number, got 2.5"),
    Json(
        "LessThanOneCyclePerTap", "floors.json",
        [](json& d) { Floor(d, 1)["amountOfCyclesPerCustomer"] = 0.5; }, "floor_02",
        "\"amountOfCyclesPerCustomer\" must be from 1 to 100, got 0.5"),
    Json(
        "PriceFactorBelowOne", "floors.json",
        [](json& d) { Floor(d, 0)["upgradesSettings"]["PriceMultiplierPerLevel"] = 0.9; },
        "floor_01.upgradesSettings", "\"PriceMultiplierPerLevel\" must be from 1 to 10, got 0.9"),
    Json(
        "UpgradeSettingsMissing", "floors.json", [](json& d) { Floor(d, 8).erase("upgradesSettings"); },
        "floor_09", "\"upgradesSettings\" is missing"),
    Json(
        "MilestoneProfitFactorZero", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][3]["profitMultiplier"] = 0; }, "floor_01.bigUpgrades[3]",
        "\"profitMultiplier\" must be above 0"),
    Json(
        "MilestoneCycleFactorZero", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][2]["profitUpdateTimeMultiplier"] = 0; },
        "floor_01.bigUpgrades[2]", "\"profitUpdateTimeMultiplier\" must be above 0"),
    Json(
        "RewardThatDoesNotExist", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][1]["reward"] = "reward_nope"; }, "floor_01.bigUpgrades[1]",
        "\"reward\" \"reward_nope\" is not a reward of rewards.json"),
    Json(
        "MisspeltField", "floors.json", [](json& d) { Floor(d, 0)["baseProfti"] = 5; }, "floor_01",
        "unknown field \"baseProfti\""),
    Json(
        "MisspeltMilestoneField", "floors.json",
        [](json& d) { Floor(d, 0)["bigUpgrades"][0]["newCustomer"] = 1; }, "floor_01.bigUpgrades[0]",
        "unknown field \"newCustomer\""),
    Json(
        "AnimatedPartThatDoesNotExist", "floors.json",
        [](json& d) { Floor(d, 0)["visualUpgrades"][2]["animations"][0]["part"] = "Doctor"; },
        "floor_01.visualUpgrades[2].animations[0]", "\"part\" \"Doctor\" is not one of Customers"),
    Json(
        "VisualUpgradeThatChangesNothing", "floors.json",
        [](json& d) { Floor(d, 0)["visualUpgrades"][2].erase("animations"); }, "floor_01.visualUpgrades[2]",
        "changes nothing"),
    Json(
        "DecorationWithoutSprite", "floors.json",
        [](json& d) { Floor(d, 0)["visualUpgrades"][0]["decorations"][0].erase("sprite"); },
        "floor_01.visualUpgrades[0].decorations[0]", "\"sprite\" is missing"),
    Json(
        "DecorationFarAway", "floors.json",
        [](json& d) {
            // The braces become a JSON list of two numbers, so the shape is right and it is the
            // size of 1e9 that gets it refused. The message is the same one that describes the
            // shape.
            Floor(d, 0)["visualUpgrades"][0]["decorations"][0]["position"] = {1e9, 0};
        },
        "floor_01.visualUpgrades[0].decorations[0]", "\"position\" must be [x, y] or [x, y, z]"),
    Json(
        "DecorationWithoutArea", "floors.json",
        [](json& d) { Floor(d, 0)["visualUpgrades"][0]["decorations"][0]["size"] = {0.8, 0}; },
        "floor_01.visualUpgrades[0].decorations[0]", "\"size\" must be [width, height] with numbers above 0"),
    Json(
        "FirstFloorTooDearForANewGame", "floors.json", [](json& d) { Floor(d, 0)["sellingPrice"] = 20000; },
        "floor_01", "is more than the coins of a new game (bank.json \"baseCoins\" 10000)"),
    Json(
        "NoFloors", "floors.json", [](json& d) { d["floors"] = json::array(); }, "", "\"floors\" is empty"),
    Json(
        "FloorsNotAList", "floors.json", [](json& d) { d["floors"] = json::object(); }, "",
        "\"floors\" must be a list, got an object"),
    Json(
        "FloorNameWithoutTexts", "floors.json", [](json& d) { Floor(d, 0)["name"] = "Floors.nope"; },
        "Floors.nope", "is missing; floors.json names it (floor_01 \"name\")", "localization.csv"),
    Text(
        "NotJson", "floors.json", [](std::string& t) { t = t.substr(0, t.size() / 2); }, "",
        "is not valid JSON"),
    Text(
        "KeyTwiceInOneObject", "floors.json",
        [](std::string& t) { Replace(t, "\"id\": \"floor_01\",", "\"id\": \"floor_01\", \"baseProfit\": 14,"); },
        "", "the key \"baseProfit\" appears twice in one object"),
};

// The entry follows the id in the file: giving the elevator the id "floor_03" moves the error to
// that name, while an empty id falls back to "elevator". Limits are checked against shipped
// values, so a maxMoveSpeed of 1 fails because baseMoveSpeed is 3, and level 40 fails because the
// milestone before it needs 50.
const std::vector<BrokenCase> kElevatorCases = {
    Json(
        "ZeroLoadingSpeed", "elevator.json", [](json& d) { d["baseLoadingSpeedPerSecond"] = 0; }, "elevator",
        "\"baseLoadingSpeedPerSecond\" must be above 0"),
    Json(
        "ZeroMoveSpeed", "elevator.json", [](json& d) { d["baseMoveSpeed"] = 0; }, "elevator",
        "\"baseMoveSpeed\" must be above 0"),
    Json(
        "CeilingBelowBaseSpeed", "elevator.json", [](json& d) { d["maxMoveSpeed"] = 1; }, "elevator",
        "\"maxMoveSpeed\" 1 is below \"baseMoveSpeed\" 3"),
    Json(
        "ZeroCapacity", "elevator.json", [](json& d) { d["baseCapacity"] = 0; }, "elevator",
        "\"baseCapacity\" must be above 0"),
    Json(
        "IdOfAFloor", "elevator.json", [](json& d) { d["id"] = "floor_03"; }, "floor_03",
        "\"id\" \"floor_03\" is also the id of a floor in floors.json"),
    Json(
        "EmptyId", "elevator.json", [](json& d) { d["id"] = ""; }, "elevator", "\"id\" must not be empty"),
    Json(
        "BigUpgradesOutOfOrder", "elevator.json", [](json& d) { d["bigUpgrades"][3]["requiredLevel"] = 40; },
        "elevator.bigUpgrades[3]", "\"requiredLevel\" 40 must be above the previous big upgrade's 50"),
    Json(
        "MilestoneCapacityFactorZero", "elevator.json",
        [](json& d) { d["bigUpgrades"][0]["capacityMultiplier"] = 0; }, "elevator.bigUpgrades[0]",
        "\"capacityMultiplier\" must be above 0"),
    Json(
        "UpgradeFactorMissing", "elevator.json",
        [](json& d) { d["elevatorUpgradeSettings"].erase("CapacityMultiplier"); },
        "elevator.elevatorUpgradeSettings", "\"CapacityMultiplier\" is missing"),
    Json(
        "AnimatedPartOfAFloor", "elevator.json",
        [](json& d) { d["visualUpgrades"][0]["animations"][0]["part"] = "Customers"; },
        "elevator.visualUpgrades[0].animations[0]", "\"part\" \"Customers\" is not one of Collector"),
    Json(
        "NameWithoutTexts", "elevator.json", [](json& d) { d["name"] = "Elevator.Nope"; }, "Elevator.Nope",
        "is missing; elevator.json names it (elevator \"name\")", "localization.csv"),
};

// Most rows look the booster up by id. RepeatedId works by position, because it overwrites the id
// of item 1 with that of item 0; the later of the two is then the one reported.
const std::vector<BrokenCase> kBoosterCases = {
    Json(
        "UnknownKind", "boosters.json", [](json& d) { Booster(d, "boost_profit_x2")["type"] = "Speed"; },
        "boost_profit_x2", "\"type\" \"Speed\" is not one of UpgradeSale, LoadingSpeed,"),
    Json(
        "KindAsNumber", "boosters.json", [](json& d) { Booster(d, "boost_profit_x2")["type"] = 7; },
        "boost_profit_x2", "\"type\" must be a string, got 7"),
    Json(
        "FactorZero", "boosters.json", [](json& d) { Booster(d, "boost_customers_speed")["value"] = 0; },
        "boost_customers_speed", "\"value\" must be above 0 and at most 100, got 0"),
    Json(
        "DurationZero", "boosters.json",
        [](json& d) { Booster(d, "boost_profit_x3")["durationSeconds"] = 0; }, "boost_profit_x3",
        "\"durationSeconds\" must be above 0"),
    Json(
        "ReloadZero", "boosters.json",
        [](json& d) { Booster(d, "manager_floor_profit")["reloadTimeSeconds"] = 0; }, "manager_floor_profit",
        "\"reloadTimeSeconds\" must be above 0"),
    Json(
        "NoDescription", "boosters.json",
        [](json& d) {
            // Both fields have to go, since the fault is having neither. Erasing a key that is not
            // there does nothing, so the row holds whichever of the two the shipped booster uses.
            Booster(d, "boost_upgrade_sale").erase("description");
            Booster(d, "boost_upgrade_sale").erase("descriptionLocalizationId");
        },
        "boost_upgrade_sale", "has neither \"description\" nor \"descriptionLocalizationId\""),
    Json(
        "RepeatedId", "boosters.json", [](json& d) { d["boosters"][1]["id"] = "boost_profit_x2"; },
        "boosters[1]", "\"id\" \"boost_profit_x2\" is already the id of boosters[0]"),
    Json(
        "DescriptionKeyWithoutTexts", "boosters.json",
        [](json& d) { Booster(d, "boost_profit_x3")["descriptionLocalizationId"] = "Boosters.Nope"; },
        "Boosters.Nope", "is missing; boosters.json names it (boost_profit_x3 \"descriptionLocalizationId\")",
        "localization.csv"),
};

// The "booster" field is tied to the kind of reward: a Booster reward must have one that exists in
// boosters.json, and a Gems reward must not have one.
const std::vector<BrokenCase> kRewardCases = {
    Json(
        "BoosterRewardWithoutBooster", "rewards.json",
        [](json& d) { Reward(d, "reward_boost_profit_x2").erase("booster"); }, "reward_boost_profit_x2",
        "\"booster\" is missing"),
    Json(
        "BoosterThatDoesNotExist", "rewards.json",
        [](json& d) { Reward(d, "reward_boost_profit_x2")["booster"] = "boost_nope"; },
        "reward_boost_profit_x2", "\"booster\" \"boost_nope\" is not a booster of boosters.json"),
    Json(
        "GemsRewardWithABooster", "rewards.json",
        [](json& d) { Reward(d, "reward_gems_5")["booster"] = "boost_profit_x2"; }, "reward_gems_5",
        "only a Booster reward starts a booster"),
    Json(
        "AmountZero", "rewards.json", [](json& d) { Reward(d, "reward_gems_10")["amount"] = 0; },
        "reward_gems_10", "\"amount\" must be above 0"),
    Json(
        "UnknownKind", "rewards.json", [](json& d) { Reward(d, "reward_gems_10")["type"] = "Hearts"; },
        "reward_gems_10", "\"type\" \"Hearts\" is not one of Coins, Booster, Gems"),
    // A reward that milestones refer to is gone: each referring milestone is named, not just the first.
    Json(
        "RewardRemoved", "rewards.json",
        [](json& d) {
            // A reference, so the erase below changes the document and not a copy of its list.
            auto& list = d["rewards"];
            // Unlike Reward(), this search does not throw when the id is gone. The document would
            // stay as shipped, and the case would fail because no matching error comes back.
            for (auto it = list.begin(); it != list.end(); ++it)
                if ((*it)["id"] == "reward_gems_5") {
                    // Erasing invalidates the iterator, so the loop has to end right here instead
                    // of advancing it.
                    list.erase(it);
                    break;
                }
        },
        "floor_15.bigUpgrades[1]", "\"reward\" \"reward_gems_5\" is not a reward of rewards.json",
        "floors.json", false),
};

// The errors here have an empty entry, since the fields sit at the top level of the file. The
// lower bound of baseCoins is 0 itself, so -1 is the nearest whole number that is refused.
const std::vector<BrokenCase> kBankCases = {
    Json(
        "NegativeBaseCoins", "bank.json", [](json& d) { d["baseCoins"] = -1; }, "",
        "\"baseCoins\" must be at least 0, got -1"),
    Json(
        "BaseCoinsMissing", "bank.json", [](json& d) { d.erase("baseCoins"); }, "",
        "\"baseCoins\" is missing"),
    Json(
        "BankNotAnObject", "bank.json", [](json& d) { d = json::array({10000}); }, "",
        "must be a JSON object, got a list"),
};

const std::vector<BrokenCase> kLocalizationCases = {
    Text(
        "RowWithoutRussian", "localization.csv",
        [](std::string& t) { Replace(t, "hours_short,h,ч\n", "hours_short,h,\n"); }, "hours_short",
        "has no Russian text"),
    Text(
        "RowWithoutEnglish", "localization.csv",
        [](std::string& t) { Replace(t, "Elevator.Name,Elevator,", "Elevator.Name,,"); }, "Elevator.Name",
        "has no English text"),
    Text(
        "KeyOfTheCodeMissing", "localization.csv",
        [](std::string& t) { Replace(t, "seconds_short,s,с\n", ""); }, "seconds_short",
        "is missing; the code looks it up (Formatter)"),
    Text(
        "PlaceholderOnlyInEnglish", "localization.csv",
        [](std::string& t) { Replace(t, "Кристаллы: {0}", "Кристаллы"); }, "Rewards.Gems",
        "the English text has {0} but the Russian text has no placeholder"),
    Text(
        "MoreArgumentsThanTheCodeFills", "localization.csv",
        [](std::string& t) {
            // Both languages get the extra {2}. Changing just one would trip the rule that the
            // placeholders of the two texts agree, before showing that three placeholders are too
            // many for 2 arguments.
            Replace(t, "Level {0}: {1},Уровень {0}: {1}", "Level {0}: {1} {2},Уровень {0}: {1} {2}");
        },
        "Shops.NextRewardDescription",
        "the English text has {0}, {1}, {2}, but only 2 argument(s) are filled in"),
    Text(
        "RewardTextAskingForTwoArguments", "localization.csv",
        [](std::string& t) { Replace(t, "{0} gems,Кристаллы: {0}", "{0} gems {1},Кристаллы: {0} {1}"); },
        "Rewards.Gems", "but only 1 argument(s) are filled in; rewards.json names it"),
    Text(
        "RussianColumnMissing", "localization.csv",
        [](std::string& t) { Replace(t, "key,English,Russian", "key,English,Deutsch"); }, "header",
        "has no \"Russian\" column"),
    Text(
        // Right under the header, so the line numbers do not depend on how long the table is.
        "KeyTwice", "localization.csv",
        [](std::string& t) { t.insert(t.find('\n') + 1, "sec,sec,сек\n"); }, "line 8",
        "duplicate key \"sec\" (first defined on line 2)"),
    Text(
        "UnclosedQuote", "localization.csv",
        [](std::string& t) { t.insert(t.find('\n') + 1, "broken,\"no end,x\n"); }, "line 2",
        "a quoted field is not closed"),
};

// Gives cases readable names in place of numbers, for example
// Floors/BrokenContent.IsRefusedWithAnErrorNamingFileEntryAndProblem/ZeroCycleTime, which can be
// used in a test filter.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& info) {
    return info.param.name;
}

// Each table has its own prefix, which lets two tables share a case name: BigUpgradesOutOfOrder is
// in both Floors and Elevator. A new table runs only once it has a line like these.
INSTANTIATE_TEST_SUITE_P(Floors, BrokenContent, ::testing::ValuesIn(kFloorCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Elevator, BrokenContent, ::testing::ValuesIn(kElevatorCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Boosters, BrokenContent, ::testing::ValuesIn(kBoosterCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Rewards, BrokenContent, ::testing::ValuesIn(kRewardCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Bank, BrokenContent, ::testing::ValuesIn(kBankCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Localization, BrokenContent, ::testing::ValuesIn(kLocalizationCases), CaseName);

// Takes a whole file away, which the case table cannot express because its edits work on the text
// of a file that is present.
TEST(BrokenContentFiles, AMissingFileIsNamed) {
    Files files = ShippedFiles();
    files.erase("elevator.json");
    ContentFolder folder(files);
    const auto result = ContentSet::Load(folder.String());
    ASSERT_FALSE(result.Ok());
    // Has to be an ASSERT, as the lines below index into the list and must not run when it is
    // empty.
    ASSERT_EQ(result.errors.size(), 1u) << Describe(result.errors);
    EXPECT_EQ(result.errors[0].file, "elevator.json");
    EXPECT_EQ(result.errors[0].entry, "");
    // The folder form adds the path to the message. The in-memory form has no folder to name and
    // says just "is missing".
    EXPECT_EQ(result.errors[0].problem, "is missing from " + folder.String());
}

// Guards against a loader that stops at the first fault: two bad fields and a bad milestone of the
// same floor must come back from a single load.
TEST(BrokenContentFiles, EveryFaultOfOneEntryIsReportedAtOnce) {
    Files files = ShippedFiles();
    json doc = json::parse(files["floors.json"]);
    doc["floors"][0]["profitUpdateTime"] = 0;
    doc["floors"][0]["baseProfit"] = -1;
    doc["floors"][0]["bigUpgrades"][1]["requiredLevel"] = 5;
    files["floors.json"] = doc.dump();
    ContentFolder folder(files);
    const auto result = ContentSet::Load(folder.String());
    // The order is checked too. It is the loader's own order and not that of the text, since
    // dump() sorts the keys and writes "baseProfit" before "profitUpdateTime".
    ASSERT_EQ(result.errors.size(), 3u) << Describe(result.errors);
    EXPECT_EQ(result.errors[0].ToString(),
              "floors.json: floor_01: \"profitUpdateTime\" must be above 0 and at most 3600, got 0");
    EXPECT_EQ(result.errors[1].ToString(), "floors.json: floor_01: \"baseProfit\" must be above 0, got -1");
    // The milestone fault is filed under its own path, so faults inside a nested list stay apart
    // from those of the floor's own fields.
    EXPECT_EQ(result.errors[2].entry, "floor_01.bigUpgrades[1]");
}

TEST(BrokenContentFiles, TextsLoadTheSameAsAFolder) {
    // The in-memory form (used by the fuzzer) applies the same rules as the folder.
    Files files = ShippedFiles();
    // Also the baseline for the other tests: the unedited files load without errors, so the errors
    // seen elsewhere come from the edits. The second Load runs only when the check fails, to
    // describe what went wrong.
    EXPECT_TRUE(ContentSet::Load(files).Ok()) << Describe(ContentSet::Load(files).errors);
    // Valid JSON of the right type that lacks its field, so the error must come from the content
    // rules and not from the parser.
    files["bank.json"] = "{}";
    const auto result = ContentSet::Load(files);
    ASSERT_EQ(result.errors.size(), 1u) << Describe(result.errors);
    // With an empty entry ToString() leaves that part out, giving "file: problem" instead of
    // "file: entry: problem".
    EXPECT_EQ(result.errors[0].ToString(), "bank.json: \"baseCoins\" is missing");
    // A file that is not there must be told apart from one that is present but has no fields, as
    // in the step before.
    files.erase("bank.json");
    // No count is asserted first, so at(0) is used: on an empty list it throws and fails the test,
    // where plain indexing would be undefined.
    EXPECT_EQ(ContentSet::Load(files).errors.at(0).ToString(), "bank.json: is missing");
}

}  // namespace
