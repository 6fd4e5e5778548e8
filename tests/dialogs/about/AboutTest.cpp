/*
 * Checks the texts made from the version strings of the program's modules, and the About dialog's
 * guard against a second copy. The first tests feed single strings to the text helpers, the later
 * ones read real modules from the dist folder and look for expected names in the whole result. The
 * dialog test needs the running g_app and a second thread, because the first dialog blocks its
 * caller.
 */
#include "dialogs/about/ModuleVersions.h"

#include "tests/app/WindowDriver.h"
#include "tests/dialogs/prefs/DialogTestEnvironment.h"

#include <atomic>
#include <fstream>
#include <thread>

namespace {

TEST(ModuleVersions, DescriptionEndsBeforeFor)
{
    // The word "for" cuts the text together with the blank before it, while the "for" inside
    // "Transformer" leaves the name whole.
    EXPECT_EQ(CutDescription("MP3 codec for Cantaro"), "MP3 codec");
    EXPECT_EQ(CutDescription("Cantaro playback"), "Cantaro playback");
    EXPECT_EQ(CutDescription("Transformer"), "Transformer");
}

TEST(ModuleVersions, AllRightsReservedIsSaidOnce)
{
    // The phrase is recognised whatever its case, so this spelling keeps the standard sentence
    // from being added a second time.
    ModuleStrings strings{"Codec", "(C) Someone. ALL Rights Reserved.", "1.0"};
    EXPECT_EQ(CopyrightEntry(strings), "Codec:\r\n(C) Someone. ALL Rights Reserved.\r\n\r\n");
    strings.copyright = "(C) Someone.";
    EXPECT_EQ(CopyrightEntry(strings), "Codec:\r\n(C) Someone. All rights reserved\r\n\r\n");
}

TEST(ModuleVersions, ReadsAModulesVersionStrings)
{
    ModuleStrings strings;
    ASSERT_TRUE(ReadModuleStrings(testsupport::DistDir() + "zeamp3.dll", strings));
    EXPECT_EQ(strings.description, "Cantaro MP3 encoder");
    EXPECT_NE(strings.copyright.find("LAME"), std::string::npos);
    EXPECT_EQ(strings.version, "1.0.0");

    // An ordinary text file with a DLL's name has no version resource, so the read must report
    // failure instead of succeeding with the strings left from the module above.
    const std::string plain = testsupport::ScratchDir() + "plain.dll";
    std::ofstream(plain) << "not a module";
    EXPECT_FALSE(ReadModuleStrings(plain, strings));
}

TEST(ModuleVersions, CopyrightsNameTheLibrariesInside)
{
    const std::string text = BuildCopyrightsText(testsupport::DistDir());
    for (const char* library : {"LAME", "libvorbis", "libogg", "mpg123", "Cantaro playback"})
        EXPECT_NE(text.find(library), std::string::npos) << library;
    // The CD information notice comes before the first DLL; the CD audio
    // component's notice is the string table's.
    const size_t cdInfo = text.find("CD information:");
    ASSERT_NE(cdInfo, std::string::npos);
    EXPECT_LT(cdInfo, text.find("Cantaro MP3 encoder"));
    EXPECT_NE(text.find("CD audio (mmcdda32.dll)"), std::string::npos);
}

TEST(ModuleVersions, VersionListHasEveryModule)
{
    const std::vector<std::string> entries = BuildVersionEntries(testsupport::DistDir());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Cantaro MP3 encoder 1.0.0"),
              entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Cantaro VellAudio encoder 1.0.0"),
              entries.end());
}

TEST(AboutDialog, ASecondOneClosesAtOnce)
{
    // Starts at -1, so the final 0 can only come from a call that returned.
    std::atomic<int> second{-1};
    std::thread again([&] {
        HWND about = nullptr;
        for (int i = 0; i < 300 && !(about = testsupport::FindOwnWindow("About Cantaro")); ++i)
            Sleep(50);
        // The second call has to run while the first dialog is still open. Only afterwards is OK
        // posted to the first one, which lets the main thread's call return.
        second = g_app->ShowAboutDialog(nullptr);
        PostMessageA(about, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(g_app->ShowAboutDialog(nullptr), 0);
    again.join();
    EXPECT_EQ(second.load(), 0);
}

} // namespace
