// Which folders the DiscRelay search offers: only installations with all
// three data files (anywhere below them), in the order found.
#include "dialogs/discrelay/DiscRelayWizard.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void Touch(const std::string& path)
{
    std::ofstream(path) << "x";
}

// An installation in folder; without one data file when missing is given.
std::string MakeInstallation(const std::string& name, const char* missing = nullptr)
{
    const std::string folder = testsupport::MakeScratchSubdir(name);
    CreateDirectoryA((folder + "lists").c_str(), nullptr);
    Touch(folder + "discrelay.exe");
    for (const char* data : {"ZavadoRuze.zed", "drxufdb.ini"}) {
        if (!missing || std::string(missing) != data)
            Touch(folder + data);
    }
    // The playlist file lies in a subfolder.
    if (!missing || std::string(missing) != "xuplists.ini")
        Touch(folder + "lists\\xuplists.ini");
    return folder;
}

void Offer(const std::string& folder)
{
    WIN32_FIND_DATAA data = {};
    lstrcpyA(data.cFileName, "DiscRelay.exe");
    DiscRelaySearchCallback(&data, folder.c_str(), nullptr);
}

TEST(DiscRelaySearch, FindsFilesBelowTheFolder)
{
    const std::string folder = MakeInstallation("walk");
    std::string path;
    EXPECT_TRUE(FindFileInFolder(folder.c_str(), "xuplists.ini", path));
    EXPECT_EQ(folder + "lists\\xuplists.ini", path);
    EXPECT_FALSE(FindFileInFolder(folder.c_str(), "missing.ini", path));
}

TEST(DiscRelaySearch, OffersWholeInstallationsInTheOrderFound)
{
    ResetDiscRelayFolders();
    const std::string first = MakeInstallation("first");
    const std::string partial = MakeInstallation("partial", "drxufdb.ini");
    const std::string second = MakeInstallation("second");
    Offer(first);
    Offer(partial);
    Offer(second);
    ASSERT_EQ(2, GetDiscRelayFolderCount());
    EXPECT_EQ(first, GetDiscRelayFolder(0));
    EXPECT_EQ(second, GetDiscRelayFolder(1));
    EXPECT_EQ("", GetDiscRelayFolder(2));
}

} // namespace
