/*
 * Checks when the duration formatter fetches its unit texts and how long it keeps them. Tests put
 * a counting lookup into the formatter's static slot, or leave the default that asks the running
 * application's localization, and then compare the formatted text and the number of requests. The
 * three texts are fetched together at the first formatting call of a run and reused until the host
 * restarts or another lookup is set. Because that state is static, the fixture clears the lookup
 * after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/host/HeadlessHost.h"
#include "shell/Formatter.h"

using Utilities::CSTimeProperty;
using Utilities::Formatter;

namespace {

// A lookup that counts what it is asked and answers from a table the test can change.
struct CountingLookup {
    std::map<std::string, std::string, std::less<>> texts{
        {"seconds_short", "s"}, {"minutes_short", "m"}, {"hours_short", "h"}};
    std::map<std::string, int, std::less<>> asked;

    void Install() {
        Formatter::SetTextLookup([this](std::string_view key) {
            // The count needs an owned key because operator[] may insert it; find below takes the
            // string_view as it is, thanks to the transparent comparator.
            ++asked[std::string(key)];
            const auto it = texts.find(key);
            // A key missing from the table comes back as itself but is still counted.
            return it == texts.end() ? std::string(key) : it->second;
        });
    }
    [[nodiscard]] int Total() const {
        int n = 0;
        for (const auto& [key, count] : asked)
            n += count;
        return n;
    }
};

class FormatterUnitTextsTest : public ::testing::Test {
protected:
    // The installed lambda keeps a pointer to a lookup that lives in the test body, so it has to
    // leave the static slot before a later test formats anything.
    void TearDown() override { Formatter::SetTextLookup({}); }

    // The setup holds its own copy of extra because the host runs it again at a restart, after
    // this call has returned.
    static std::unique_ptr<Platform::HeadlessHost> MakeHost(Platform::HeadlessHost::Setup extra = {}) {
        return std::make_unique<Platform::HeadlessHost>(
            Platform::HeadlessHostOptions{},
            [extra](Platform::Application& app) {
                app.RegisterScene("S", [](Platform::Scene&) {});
                if (extra)
                    extra(app);
            },
            "S");
    }
};

TEST_F(FormatterUnitTextsTest, EachUnitTextIsLookedUpOnceForAllOperations) {
    auto host = MakeHost();
    host->Start();
    CountingLookup lookup;
    lookup.Install();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Formatter::FormatSecondsToHours(45), "45s");
        EXPECT_EQ(Formatter::FormatSecondsToHours(90), "1.5m");
        EXPECT_EQ(Formatter::FormatSecondsToHours(5400), "1.5h");
        (void)Formatter::FormatNumberWithMultiplier(1234);
        (void)Formatter::TimeFormat(60, CSTimeProperty::Minutes);
    }
    // Fifteen calls, five in each of three rounds, still give one request per key; comparing the
    // whole map also rules out requests for other keys.
    EXPECT_EQ(lookup.asked, (std::map<std::string, int, std::less<>>{
                                {"hours_short", 1}, {"minutes_short", 1}, {"seconds_short", 1}}));
}

TEST_F(FormatterUnitTextsTest, TheFirstUseOfAnyOperationFixesTheTextsForTheRun) {
    auto host = MakeHost();
    host->Start();
    CountingLookup lookup;
    lookup.Install();

    // A number text comes first; a later language change does not reach the durations.
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1500), "1.5K");
    // "1.5K" contains no duration unit, yet all three texts were fetched, which is why the changed
    // table below has no effect.
    EXPECT_EQ(lookup.Total(), 3);
    lookup.texts["seconds_short"] = "sek";
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45s");
}

TEST_F(FormatterUnitTextsTest, ANewRunLooksTheTextsUpAgain) {
    auto host = MakeHost();
    host->Start();
    CountingLookup lookup;
    lookup.Install();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45s");

    lookup.texts["seconds_short"] = "sek";
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45s");

    host->Restart();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45sek");
    EXPECT_EQ(lookup.asked["seconds_short"], 2);
    // Three requests per run over two runs: needing one text refreshes the whole set.
    EXPECT_EQ(lookup.Total(), 6);
}

TEST_F(FormatterUnitTextsTest, ReplacingTheLookupForgetsTheTexts) {
    CountingLookup first;
    first.Install();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(120), "2m");

    CountingLookup second;
    // The space is part of the text: the formatter joins number and unit without a separator.
    second.texts["minutes_short"] = " min";
    second.Install();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(120), "2 min");
    EXPECT_EQ(second.Total(), 3);
}

TEST_F(FormatterUnitTextsTest, ByDefaultTheTextsComeFromTheRunningLocalization) {
    // No table is loaded, so every key shows as itself.
    auto host = MakeHost();
    host->Start();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45seconds_short");
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(90), "1.5minutes_short");
    EXPECT_EQ(Formatter::FormatSecondsToHours(7200), "2hours_short");
}

TEST_F(FormatterUnitTextsTest, TheLocalizationTableSuppliesTheTextsOfEachRun) {
    const std::string csv =
        "Key,English,Russian\n"
        "seconds_short,s,\xD1\x81\n"
        "minutes_short,m,\xD0\xBC\n"
        "hours_short,h,\xD1\x87\n";
    std::string language = "English";
    bool loaded = false;
    std::string error;
    // The lambda refers to the locals above, which are declared before the host and so outlive it;
    // a new value of language takes effect when the next start runs the setup.
    auto host = MakeHost([&](Platform::Application& app) {
        loaded = app.GetLocalization().LoadCsv(csv, &error);
        app.GetLocalization().SetLanguage(language);
    });

    // Before any run there is no table to ask; the keys show, and nothing is kept.
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45seconds_short");

    host->Start();
    if (!loaded)
        GTEST_SKIP() << "the localization table does not load CSV yet: " << error;

    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45s");
    EXPECT_EQ(Formatter::FormatSecondsToHours(5400), "1.5h");

    // A change of language waits for the next start of the application.
    host->App().GetLocalization().SetLanguage("Russian");
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45s");

    language = "Russian";
    host->Restart();
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(45), "45\xD1\x81");
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(90), "1.5\xD0\xBC");
    EXPECT_EQ(Formatter::FormatSecondsToHours(5400), "1.5\xD1\x87");
}

}  // namespace
