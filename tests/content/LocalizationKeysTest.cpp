#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "content/ContentTestSupport.h"
#include "content/LocalizationKeys.h"

namespace {

using Game::Content::LocalizationKeys;

// Localization keys written as literals in source text: looked up directly on a table
// (GetLocalization().Get("key"), localization.Get("key")) or held in a constant or field named ...Key or
// ...LocalizationID / ...LocalizationId.
std::set<std::string> KeysIn(const std::string& source) {
    static const std::regex lookup(R"re(ocalization(?:\(\))?\s*\.\s*Get\(\s*"([^"]*)")re");
    static const std::regex constant(R"re(\b\w*(?:Key|LocalizationI[Dd])\s*=\s*"([^"]*)")re");
    std::set<std::string> keys;
    for (const std::regex* pattern : {&lookup, &constant})
        for (auto it = std::sregex_iterator(source.begin(), source.end(), *pattern);
             it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
    return keys;
}

// Every key written in the game's sources, by file; the content folder's own code and the table itself are
// not users of keys.
std::map<std::string, std::set<std::string>> KeysInSources() {
    const std::filesystem::path src = std::filesystem::path(TYCOON_SOURCE_DIR) / "src";
    std::map<std::string, std::set<std::string>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const std::string relative = std::filesystem::relative(path, src).generic_string();
        if (relative.starts_with("content/") || relative.starts_with("platform/core/Localization"))
            continue;
        for (const std::string& key : KeysIn(ContentTest::ReadText(path)))
            found[key].insert(relative);
    }
    return found;
}

TEST(LocalizationKeys, TheScanFindsKeysInTheFormsTheCodeWritesThem) {
    const std::string sample = R"(
        static constexpr std::string_view SecondsKey = "seconds_short";
        static constexpr const char* TitleLocalizationID = "Panel.Title";
        std::string levelsAmountLocalizationId = "Shops.LevelUp";
        label->text = app->GetLocalization().Get("Direct.Key", {count});
        label->text = localization.Get(
            "Wrapped.Key");
        std::string coinsSaveId = "MainLevelCoins";
        log.Get("NotAKey");
    )";
    EXPECT_EQ(KeysIn(sample), (std::set<std::string>{"seconds_short", "Panel.Title", "Shops.LevelUp",
                                                     "Direct.Key", "Wrapped.Key"}));
}

TEST(LocalizationKeys, EveryKeyWrittenInTheSourcesIsListed) {
    std::set<std::string_view> listed;
    for (const auto& use : LocalizationKeys::UsedByCode)
        listed.insert(use.key);
    const auto found = KeysInSources();
    // The constants the list is made of are among what the scan must see; an empty scan proves nothing.
    ASSERT_GE(found.size(), LocalizationKeys::UsedByCode.size());
    for (const auto& [key, files] : found) {
        std::string where;
        for (const auto& file : files)
            where += " " + file;
        EXPECT_TRUE(listed.contains(key))
            << "\"" << key << "\" is used in" << where
            << " but not listed in content/LocalizationKeys.h, so the content check "
               "would not require it";
    }
}

TEST(LocalizationKeys, EveryListedKeyIsStillUsedAndInTheShippedTable) {
    const auto found = KeysInSources();
    Platform::Localization table;
    ASSERT_TRUE(table.LoadCsv(ContentTest::ShippedFiles().at("localization.csv")));
    for (const auto& use : LocalizationKeys::UsedByCode) {
        EXPECT_TRUE(found.contains(std::string(use.key)))
            << "\"" << use.key << "\" is listed but no source uses it";
        EXPECT_TRUE(table.HasText(use.key, "English")) << use.key;
        EXPECT_TRUE(table.HasText(use.key, "Russian")) << use.key;
    }
}

}  // namespace
