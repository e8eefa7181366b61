/*
 * Tests whole-file reads, atomic replacement with an optional backup, and moving a file aside, all
 * on real files. Every test has its own temporary folder, in which path names a file that does not
 * exist until the test writes it. Error texts are matched by a fragment only, so their wording can
 * change around it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/File.h"
#include "support/TempFolder.h"

using Platform::File;
using Platform::FileReadStatus;
using Platform::FileWriteOptions;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A failed read comes back as its error in angle brackets, so a mismatch in a test shows the
// reason.
std::string Content(const std::string& path) {
    const auto r = File::ReadAll(path, 1 << 20);
    return r.status == FileReadStatus::Ok ? std::string(r.bytes.begin(), r.bytes.end()) : "<" + r.error + ">";
}

class FileTest : public testing::Test {
protected:
    // Must stay declared before path, whose initialiser uses it: members are initialised in the
    // order of declaration.
    TestSupport::TempFolder folder;
    std::string path = folder.String() + "/save.data";
};

}  // namespace

TEST_F(FileTest, ReadingTellsMissingFromUnreadable) {
    EXPECT_EQ(File::ReadAll(path, 100).status, FileReadStatus::NotFound);
    // A folder exists but cannot be read as a file, so it is Failed rather than NotFound.
    EXPECT_EQ(File::ReadAll(folder.String(), 100).status, FileReadStatus::Failed);

    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is read.
    std::ofstream(path) << "0123456789";
    const auto ok = File::ReadAll(path, 10);
    EXPECT_EQ(ok.status, FileReadStatus::Ok);
    EXPECT_EQ(ok.bytes, Bytes("0123456789"));
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    const auto tooBig = File::ReadAll(path, 9);
    EXPECT_EQ(tooBig.status, FileReadStatus::Failed);
    EXPECT_THAT(tooBig.error, HasSubstr("larger"));
    std::ofstream(path, std::ios::trunc).flush();
    // An empty file is a valid result, not a missing one.
    EXPECT_EQ(File::ReadAll(path, 9).status, FileReadStatus::Ok);
}

TEST_F(FileTest, AtomicWritesReplaceTheFileAndKeepThePreviousOneAsBackup) {
    // Neither a nor b exists yet, so the write has to create both folders.
    const std::string nested = folder.String() + "/a/b/save.data";
    FileWriteOptions options;
    options.backupPath = nested + ".bak";
    // The first round finds no file to back up; the second moves "one" to the backup. Both
    // durability settings must behave alike.
    for (const bool durable : {false, true}) {
        options.durable = durable;
        ASSERT_TRUE(File::WriteAtomic(nested, Bytes(durable ? "three" : "one"), options));
    }
    EXPECT_EQ(Content(nested), "three");
    EXPECT_EQ(Content(nested + ".bak"), "one");
    ASSERT_TRUE(File::WriteAtomic(nested, Bytes("four"), options));
    // Only one generation is kept: "three" takes the place of "one".
    EXPECT_EQ(Content(nested + ".bak"), "three");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(nested).parent_path()))
        names.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save.data", "save.data.bak"})) << "no temporary files stay";

    ASSERT_TRUE(File::WriteAtomic(path, Bytes("plain"), {}));
    EXPECT_FALSE(fs::exists(path + ".bak")) << "no backup unless asked for";
}

TEST_F(FileTest, AFailedWriteLeavesTheFileAsItWas) {
    FileWriteOptions options;
    options.backupPath = path + ".bak";
    ASSERT_TRUE(File::WriteAtomic(path, Bytes("good"), options));
    // A folder sitting on the temporary file's name makes the write fail before the real file is
    // touched.
    fs::create_directory(path + ".tmp");
    std::string error;
    EXPECT_FALSE(File::WriteAtomic(path, Bytes("new"), options, &error));
    EXPECT_THAT(error, HasSubstr("save.data.tmp"));
    EXPECT_EQ(Content(path), "good");
    EXPECT_FALSE(fs::exists(path + ".bak")) << "the backup moves on only with a successful write";

    // A folder that cannot be created is a failure too.
    std::ofstream(folder.String() + "/blocker") << "x";
    // The parent of the target is a regular file, so no folder can be made there.
    EXPECT_FALSE(File::WriteAtomic(folder.String() + "/blocker/save.data", Bytes("x"), {}, &error));
    EXPECT_THAT(error, HasSubstr("folder"));
}

TEST_F(FileTest, MovingAsideNeverOverwrites) {
    std::ofstream(path) << "first";
    std::ofstream(path + ".corrupt-T") << "older";
    const auto moved = File::MoveAside(path, "corrupt-T");
    ASSERT_TRUE(moved);
    // The plain suffix is taken, so a number is added; the next move finds -1 taken as well and
    // gets -2.
    EXPECT_EQ(*moved, path + ".corrupt-T-1");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Content(*moved), "first");
    EXPECT_EQ(Content(path + ".corrupt-T"), "older");

    std::ofstream(path) << "second";
    EXPECT_EQ(File::MoveAside(path, "corrupt-T"), path + ".corrupt-T-2");

    std::string error;
    // The earlier move took the file away, so the result is empty and the error carries the
    // system's reason.
    EXPECT_FALSE(File::MoveAside(path, "corrupt-T", &error)) << "nothing left to move";
    EXPECT_THAT(error, HasSubstr("No such file"));
}
