/*
 * Checks the two text reports on a save file, the full listing and the short verdict, against a
 * real file on disk. The fixture saves three entries through a GameSaveStore, and the tests then
 * hand only the path to the report functions. The return value is tested along with the text: 0
 * for a file that loads, 1 for one that is damaged or missing, with the reason written to the
 * given stream.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/io/SaveFileReport.h"
#include "shell/GameSaveStore.h"
#include "shell/SaveTestSupport.h"
#include "support/TempFolder.h"

using Platform::SaveFileReport;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class SaveFileReportTest : public testing::Test {
protected:
    SaveFileReportTest() {
        Game::GameSaveStore store(path, clock);
        store.SaveState("Gems", 12.5);
        store.SaveState("AppOpen", SaveTest::Stats{2, 0.5, "floor_1"});
        store.SaveState("LastClickfloor_1", Platform::DateTime::FromCivil(2026, 1, 1, 11, 30, 0));
    }
    TestSupport::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialized in declaration
    // order.
    std::string path = folder.String() + "/save.data";
    Platform::ManualClock clock;
};

}  // namespace

TEST_F(SaveFileReportTest, DumpShowsEveryEntryReadably) {
    std::ostringstream out;
    EXPECT_EQ(SaveFileReport::Dump(path, out), 0);
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("format: version 1"));
    EXPECT_THAT(text, HasSubstr("entries: 3\n"));
    EXPECT_THAT(text, HasSubstr("\"Gems\" = double 12.5\n"));
    EXPECT_THAT(text, HasSubstr("\"LastClickfloor_1\" = datetime 2026-01-01T11:30:00.000000Z (UTC)\n"));
    EXPECT_THAT(text, HasSubstr("\"AppOpen\" = record \"Test.Stats\" {\n"
                                "  \"level\": int32 2\n"
                                "  \"balance\": double 0.5\n"
                                "  \"id\": string \"floor_1\"\n"
                                "}\n"));
}

TEST_F(SaveFileReportTest, CheckSaysWhetherTheFileLoadsAndWhyNot) {
    std::ostringstream ok;
    EXPECT_EQ(SaveFileReport::Check(path, ok), 0);
    EXPECT_THAT(ok.str(), HasSubstr(": ok (format version 1, 3 entries"));

    auto bytes = SaveTest::FileBytes(path);
    // Flips one bit in the payload and keeps the length, so the checksum is what fails and not a
    // size check.
    bytes.back() ^= 1;
    // The stream is a temporary that closes at the end of the statement, so the changed bytes are
    // in the file before Check opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ostringstream damaged;
    EXPECT_EQ(SaveFileReport::Check(path, damaged), 1);
    EXPECT_THAT(damaged.str(), HasSubstr("cannot be loaded: the checksum does not match"));
    std::ostringstream dump;
    EXPECT_EQ(SaveFileReport::Dump(path, dump), 1);
    EXPECT_THAT(dump.str(), HasSubstr("error: the checksum does not match"));

    std::ostringstream missing;
    EXPECT_EQ(SaveFileReport::Check(folder.String() + "/nothing", missing), 1);
    EXPECT_THAT(missing.str(), HasSubstr("No such file"));
}
