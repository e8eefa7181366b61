/*
 * Tests the localization table from CSV text to displayed string: parsing, rejection of malformed
 * tables, placeholder filling, language choice, fallbacks and their warnings. Parsing and
 * formatting are driven by case tables, where a case's name becomes part of the test name; the
 * remaining tests load kTable or a small text of their own and look keys up. A rejected load must
 * leave the earlier table usable, and a successful one replaces it. LogCapture objects are created
 * before the calls whose warnings they count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace {

using Platform::Localization;
using Platform::LogCapture;
using Platform::LogLevel;

// One table text and one lookup in it. The name ends up in the test name, so it must be unique and
// made of letters and digits.
struct LookupCase {
    const char* name;
    std::string csv;
    const char* key;
    const char* language;
    std::string expected;
};

class LocalizationLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LocalizationLookup, ReadsTheCellOfTheLanguage) {
    const LookupCase& c = GetParam();
    Localization table;
    std::string error;
    // The parser's message is streamed, so a table that is wrongly rejected says why.
    ASSERT_TRUE(table.LoadCsv(c.csv, &error)) << error;
    table.SetLanguage(c.language);
    EXPECT_EQ(table.Get(c.key), c.expected);
}

// Most cases bend one CSV rule and read a cell that would come out wrong if the rule failed. If
// the byte order mark stayed on the first header cell, "key" would not be recognised.
// EmptyQuotedField reads the Russian cell to show that empty quotes still fill a column.
// RowAfterMultilineField shows that a line break inside quotes does not end the row.
// UnquotedQuoteIsLiteral shows that a quote opens a quoted field only at the field's start.
INSTANTIATE_TEST_SUITE_P(
    Csv, LocalizationLookup,
    ::testing::Values(
        LookupCase{"Plain", "key,English,Russian\nhello,Hello,Privet\n", "hello", "English", "Hello"},
        LookupCase{"SecondLanguage", "key,English,Russian\nhello,Hello,Privet\n", "hello", "Russian",
                   "Privet"},
        LookupCase{"Cyrillic", "key,English,Russian\nday,Day,\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C\n", "day",
                   "Russian", "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C"},
        LookupCase{"BomBeforeHeader", "\xEF\xBB\xBFkey,English,Russian\nhello,Hello,Privet\n", "hello",
                   "English", "Hello"},
        LookupCase{"CrLfLineEnds", "key,English,Russian\r\nhello,Hello,Privet\r\nbye,Bye,Poka\r\n", "hello",
                   "Russian", "Privet"},
        LookupCase{"LastRowWithoutLineBreak", "key,English,Russian\nbye,Bye,Poka", "bye", "Russian", "Poka"},
        LookupCase{"QuotedComma", "key,English,Russian\nlist,\"a, b, c\",x\n", "list", "English", "a, b, c"},
        LookupCase{"DoubledQuotes", "key,English,Russian\nq,\"say \"\"hi\"\"\",x\n", "q", "English",
                   "say \"hi\""},
        LookupCase{"NewlineInQuotes", "key,English,Russian\nm,\"two\nlines\",x\n", "m", "English",
                   "two\nlines"},
        LookupCase{"CrLfInQuotesBecomesLf", "key,English,Russian\r\nm,\"two\r\nlines\",x\r\n", "m", "English",
                   "two\nlines"},
        LookupCase{"RowAfterMultilineField", "key,English,Russian\nm,\"a\nb\",x\nafter,After,x\n", "after",
                   "English", "After"},
        LookupCase{"EmptyQuotedField", "key,English,Russian\ne,\"\",x\n", "e", "Russian", "x"},
        LookupCase{"SpriteTagKept", "key,English,Russian\ng,<sprite index=0> {0},x\n", "g", "English",
                   "<sprite index=0> {0}"},
        LookupCase{"BlankLinesSkipped", "key,English,Russian\n\nhello,Hello,Privet\n\n\n", "hello", "Russian",
                   "Privet"},
        LookupCase{"ShortRowPadded", "key,English,Russian\nonly,Only\n", "only", "English", "Only"},
        LookupCase{"KeyTrimmed", "key,English,Russian\n  spaced  ,Spaced,x\n", "spaced", "English", "Spaced"},
        LookupCase{"HeaderKeyAnyCase", "Key,English,Russian\nhello,Hello,x\n", "hello", "English", "Hello"},
        LookupCase{"UnquotedQuoteIsLiteral", "key,English,Russian\ninch,5\" screen,x\n", "inch", "English",
                   "5\" screen"}),
    [](const auto& info) { return std::string(info.param.name); });

// A table that must be refused, with a part of the message it must produce; the rest of the
// wording is free to change.
struct ErrorCase {
    const char* name;
    std::string csv;
    std::string expectedFragment;
};

class LocalizationMalformed : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LocalizationMalformed, IsRejectedNamingTheLineAndKeepsTheOldTable) {
    const ErrorCase& c = GetParam();
    Localization table;
    // A good table goes in first, so the last check can tell a rejected load from one that had
    // already cleared or half replaced the content.
    ASSERT_TRUE(table.LoadCsv("key,English\nold,Old\n"));
    std::string error;
    EXPECT_FALSE(table.LoadCsv(c.csv, &error));
    EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << error;
    EXPECT_EQ(table.Get("old"), "Old");
}

INSTANTIATE_TEST_SUITE_P(
    Csv, LocalizationMalformed,
    ::testing::Values(
        ErrorCase{"Empty", "", "line 1"}, ErrorCase{"OnlyBlankLines", "\n\n", "no header"},
        ErrorCase{"NoKeyColumn", "id,English,Russian\na,A,B\n", "line 1: the first column"},
        ErrorCase{"NoLanguage", "key\na\n", "line 1: the header names no language"},
        ErrorCase{"DuplicateLanguage", "key,English,English\n", "line 1: language \"English\""},
        ErrorCase{"UnnamedLanguage", "key,English,\n", "line 1: column 3"},
        ErrorCase{"DuplicateKey", "key,English\na,A\nb,B\na,C\n",
                  "line 4: duplicate key \"a\" (first defined on line 2)"},
        ErrorCase{"DuplicateKeyAfterMultiline", "key,English\na,\"x\ny\"\na,B\n", "line 4: duplicate"},
        ErrorCase{"TooManyCells", "key,English,Russian\na,A,B\nb,B,C,D\n", "line 3: the row has 4 cells"},
        ErrorCase{"TooManyCellsCrLf", "key,English\r\na,A\r\nb,B,C\r\n", "line 3"},
        ErrorCase{"UnclosedQuote", "key,English\na,A\nb,\"never closed\nc,C\n", "line 3: a quoted field"},
        ErrorCase{"TextAfterClosingQuote", "key,English\na,\"A\"x\n", "line 2: unexpected text"},
        ErrorCase{"TextsWithoutKey", "key,English\n,Orphan\n", "line 2: the row has texts but no key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Localization, MalformedTableWithoutErrorStringIsLogged) {
    LogCapture log;
    Localization table;
    // With no string to receive the message, the same text with its line number goes to the error
    // log.
    EXPECT_FALSE(table.LoadCsv("key,English\na,A\na,B\n"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "line 3: duplicate key"), 1);
}

// One row for each situation: quoted commas, arguments in a different order per language, a text
// in English only, and a key with no text at all.
const char* const kTable =
    "key,English,Russian\n"
    "greet,\"Hello, {0}!\",\"Privet, {0}!\"\n"
    "pair,{0} and {1},{1} i {0}\n"
    "untranslated,Only English,\n"
    "blank,,\n";

// A text with its arguments and the exact result; placeholders that cannot be filled are expected
// to stay as written.
struct FormatCase {
    const char* name;
    const char* text;
    std::vector<std::string> args;
    const char* expected;
};

class LocalizationFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocalizationFormat, FillsPlainPlaceholdersOnly) {
    const FormatCase& c = GetParam();
    // Called on the class, so formatting needs neither a loaded table nor a language.
    EXPECT_EQ(Localization::FormatText(c.text, c.args), c.expected);
}

// Only braces around plain digits with a matching argument are replaced. With two arguments "{0}
// {2}" gives "A {2}", as index 2 is past the end. The twenty-digit index exceeds 64 bits and must
// not wrap round to a valid one. ArgumentNotRescanned holds because inserted text is not searched
// again; otherwise an argument containing a placeholder could be expanded in turn.
INSTANTIATE_TEST_SUITE_P(
    Text, LocalizationFormat,
    ::testing::Values(
        FormatCase{"One", "x{0}y", {"A"}, "xAy"}, FormatCase{"Two", "{1}-{0}", {"A", "B"}, "B-A"},
        FormatCase{"Repeated", "{0}{0}", {"A"}, "AA"},
        FormatCase{"UnknownIndexKept", "{0} {2}", {"A", "B"}, "A {2}"},
        FormatCase{"NoArgs", "{0}", {}, "{0}"},
        FormatCase{"FormatSpecKept", "{0:0.0}% of {0}", {"A"}, "{0:0.0}% of A"},
        FormatCase{"NotAnIndex", "{a} {} { 0} {0", {"A"}, "{a} {} { 0} {0"},
        FormatCase{"TwoDigitIndex", "{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        FormatCase{"HugeIndexNoOverflow", "{99999999999999999999}", {"A"}, "{99999999999999999999}"},
        FormatCase{"ArgumentNotRescanned", "{0}", {"{0}"}, "{0}"},
        FormatCase{"SpriteTag", "<sprite index=2> {0}", {"5m"}, "<sprite index=2> 5m"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Localization, GetFillsArgumentsInTheCurrentLanguage) {
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    EXPECT_EQ(table.Get("greet", {"Ann"}), "Hello, Ann!");
    EXPECT_EQ(table.Get("pair", {"A", "B"}), "A and B");
    table.SetLanguage("Russian");
    // The Russian cell is "{1} i {0}", so a translation can reorder the arguments without any
    // change in the caller.
    EXPECT_EQ(table.Get("pair", {"A", "B"}), "B i A");
    EXPECT_EQ(table.Get("greet", std::vector<std::string>{"Ann"}), "Privet, Ann!");
}

TEST(Localization, MissingKeyShowsTheKeyAndWarnsOncePerKey) {
    LogCapture log;
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    EXPECT_EQ(table.Get("Shops.LevelUp"), "Shops.LevelUp");
    // Arguments change nothing for a missing key, and this second lookup falls under the warning
    // already given.
    EXPECT_EQ(table.Get("Shops.LevelUp", {"10"}), "Shops.LevelUp");
    EXPECT_EQ(table.Get("other"), "other");
    // The quotes are part of the search, so the count covers this exact key and not a longer one
    // containing it.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"Shops.LevelUp\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"other\""), 1);
}

TEST(Localization, EmptyCellFallsBackToEnglishAndWarnsOnce) {
    LogCapture log;
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    table.SetLanguage("Russian");
    // Asked twice on purpose: the fallback must work each time, while the warning may come only
    // once.
    EXPECT_EQ(table.Get("untranslated"), "Only English");
    EXPECT_EQ(table.Get("untranslated"), "Only English");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"untranslated\" has no Russian text"), 1);
    // No text in any language: the key shows, as for a missing key.
    EXPECT_EQ(table.Get("blank"), "blank");
    EXPECT_EQ(table.Get("blank"), "blank");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"blank\""), 1);
    table.SetLanguage("English");
    EXPECT_EQ(table.Get("untranslated"), "Only English");
    // The English cell has text, so this lookup needs no fallback and the count stays at the one
    // from the Russian lookups.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"untranslated\""), 1);
}

TEST(Localization, UnknownLanguageShowsEnglishWithOneWarning) {
    LogCapture log;
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    table.SetLanguage("German");
    EXPECT_EQ(table.Get("greet", {"Ann"}), "Hello, Ann!");
    EXPECT_EQ(table.Get("pair", {"A", "B"}), "A and B");
    // Two different keys were looked up, so the single warning belongs to the language and not to
    // each key.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "German"), 1);
}

TEST(Localization, ReloadForgetsEarlierWarnings) {
    LogCapture log;
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    EXPECT_EQ(table.Get("late"), "late");
    ASSERT_TRUE(table.LoadCsv("key,English\nlate,Late\n"));
    EXPECT_EQ(table.Get("late"), "Late");
    ASSERT_TRUE(table.LoadCsv(kTable));
    EXPECT_EQ(table.Get("late"), "late");
    // One warning from each load of kTable. The table in between has the key, and loading again
    // cleared the record of keys already warned about.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"late\""), 2);
}

TEST(Localization, SetLanguageRaisesOnlyOnChange) {
    Localization table;
    int raised = 0;
    table.OnLanguageChanged.Add([&] { ++raised; });
    // English is the language of a new table, so this is no change and raises nothing.
    table.SetLanguage("English");
    EXPECT_EQ(raised, 0);
    table.SetLanguage("Russian");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(table.CurrentLanguage(), "Russian");
    table.SetLanguage("Russian");
    EXPECT_EQ(raised, 1);
    table.SetLanguage("English");
    EXPECT_EQ(raised, 2);
}

TEST(Localization, DescribesItsContent) {
    Localization table;
    ASSERT_TRUE(table.LoadCsv(kTable));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Russian"}));
    // Keys come back sorted, not in file order, where "blank" is last; languages keep the order of
    // the header.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"blank", "greet", "pair", "untranslated"}));
    // A row counts as a key even if all its cells are empty.
    EXPECT_TRUE(table.HasKey("blank"));
    EXPECT_FALSE(table.HasKey("nope"));
    EXPECT_TRUE(table.HasText("untranslated", "English"));
    // Looks at the one language's own cell and ignores the English fallback that Get would use.
    EXPECT_FALSE(table.HasText("untranslated", "Russian"));
    EXPECT_FALSE(table.HasText("greet", "German"));
    EXPECT_FALSE(table.HasText("nope", "English"));
}

TEST(Localization, LoadFileReadsTheTableAndNamesTheFileOnError) {
    TestSupport::TempFolder folder;
    const std::string good = (folder.Path() / "localization.csv").string();
    const std::string bad = (folder.Path() / "broken.csv").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // LoadFile reads it. Binary mode keeps the line ends exactly as written.
    std::ofstream(good, std::ios::binary)
        << "\xEF\xBB\xBFkey,English,Russian\r\nday,Day,\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C\r\n";
    std::ofstream(bad, std::ios::binary) << "key,English\na,A,B\n";

    Localization table;
    std::string error;
    ASSERT_TRUE(table.LoadFile(good, &error)) << error;
    table.SetLanguage("Russian");
    EXPECT_EQ(table.Get("day"), "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C");

    EXPECT_FALSE(table.LoadFile(bad, &error));
    // The file's name is put in front of the parser's own message with its line.
    EXPECT_NE(error.find("broken.csv: line 2"), std::string::npos) << error;
    EXPECT_FALSE(table.LoadFile((folder.Path() / "absent.csv").string(), &error));
    EXPECT_NE(error.find("absent.csv"), std::string::npos) << error;
    // Neither the malformed file nor the absent one touched the loaded table or the chosen
    // language.
    EXPECT_EQ(table.Get("day"), "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C");
}

}  // namespace
