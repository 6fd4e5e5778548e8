/*
 * Tests the creation and checking of destination folders on real scratch folders, and the check
 * for a drive or share on plain strings. The folder tests look at the disk afterwards as well as
 * at the return value.
 */
#include "dialogs/prefs/FolderCheck.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, so without the first
// comparison it would pass for a folder.
bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FolderCheck, CreatesEveryMissingParent)
{
    const std::string base = testsupport::MakeScratchSubdir("nested");
    EXPECT_TRUE(CreateDirectoryPath((base + "one\\two\\three\\").c_str()));
    EXPECT_TRUE(IsFolder(base + "one\\two\\three"));
}

TEST(FolderCheck, FailsBelowAFile)
{
    const std::string base = testsupport::MakeScratchSubdir("blocked");
    std::ofstream(base + "file.txt") << "x";
    // The parent exists but is a file, so no folder can be made below it.
    EXPECT_FALSE(CreateDirectoryPath((base + "file.txt\\below").c_str()));
    // A path that names a file is no folder, and nothing is asked.
    EXPECT_FALSE(ValidateDestinationDirectory((base + "file.txt").c_str(), nullptr, false));
}

TEST(FolderCheck, QuietCheckCreatesAMissingFolder)
{
    const std::string base = testsupport::MakeScratchSubdir("quiet");
    // A folder that already exists passes as well.
    EXPECT_TRUE(ValidateDestinationDirectory(base.c_str(), nullptr, true));
    EXPECT_TRUE(ValidateDestinationDirectory((base + "new\\music\\").c_str(), nullptr, true));
    EXPECT_TRUE(IsFolder(base + "new\\music"));
}

TEST(FolderCheck, DriveOrShareIsRequired)
{
    EXPECT_TRUE(HasDriveOrShare("C:\\Music\\"));
    EXPECT_TRUE(HasDriveOrShare("\\\\server\\share\\"));
    // Neither a relative path nor a single leading backslash names a drive or share.
    EXPECT_FALSE(HasDriveOrShare("Music\\Folder\\"));
    EXPECT_FALSE(HasDriveOrShare("\\Music\\"));
}

} // namespace
