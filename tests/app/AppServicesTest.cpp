#include "app/App.h"
#include "app/PrefKeys.h"
#include "common/BoundedCopy.h"
#include "resources/app/AppIds.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using testsupport::WindowWatcher;

TEST(AppTextTest, ParsesTitlesAndFormats)
{
    // The whole text must be digits: one other character gives -1, while an empty text gives 0, so
    // 0 does not prove that a number was there.
    EXPECT_EQ(CApp::ParseDecimal("42"), 42);
    EXPECT_EQ(CApp::ParseDecimal("42a"), -1);
    EXPECT_EQ(CApp::ParseDecimal(""), 0);
    // Past the range of an int the value saturates; a stray character still refuses it.
    EXPECT_EQ(CApp::ParseDecimal("2147483647"), 2147483647);
    EXPECT_EQ(CApp::ParseDecimal("2147483648"), 2147483647);
    EXPECT_EQ(CApp::ParseDecimal("99999999999999999999"), 2147483647);
    EXPECT_EQ(CApp::ParseDecimal("99999999999999999999x"), -1);

    struct TitleCase
    {
        const char* in;
        const char* out;
    };
    // A letter after a space or a digit is raised and the others are lowered, but a hyphen starts
    // no new word ("Rock-n"). The byte E9 is left as it is and counts as a break, so the t behind
    // it becomes a capital.
    for (const TitleCase& c :
         {TitleCase{"the BEATLES", "The Beatles"}, TitleCase{"2pac", "2Pac"},
          TitleCase{"rock-n roll", "Rock-n Roll"}, TitleCase{"\xE9t\xE9 ici", "\xE9T\xE9 Ici"}}) {
        char text[64] = {};
        // TitleCase changes the text in place, so the constant is copied to a writable buffer
        // first.
        CopyTextCut(text, sizeof text, c.in);
        CApp::TitleCase(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }

    char cut[] = "Abcdefghij";
    // The limit counts the dots but not the terminator: 6 leaves three letters and "...". "Short"
    // has exactly 5 and stays whole.
    CApp::TruncateWithEllipsis(cut, 6);
    EXPECT_STREQ(cut, "Abc...");
    char whole[] = "Short";
    CApp::TruncateWithEllipsis(whole, 5);
    EXPECT_STREQ(whole, "Short");

    char roomy[16] = "Rock & Roll";
    // Works in place and grows the text by one character per ampersand, which is why it is given
    // the size of the whole buffer.
    CApp::EscapeAmpersands(roomy, sizeof roomy);
    EXPECT_STREQ(roomy, "Rock && Roll");
    char tight[13] = "Rock & Roll";
    CApp::EscapeAmpersands(tight, sizeof tight);
    EXPECT_STREQ(tight, "Rock & Roll");

    char rate[16] = {};
    // Neither rounding nor cutting to thousands gives all of these: 95780 goes up to 96, while
    // 96695 and 64999 go down to 96 and 64.
    for (const auto& [bits, text] : {std::pair<long, const char*>{0, ""},
                                     {95780, "96Kbps"},
                                     {96695, "96Kbps"},
                                     {128000, "128Kbps"},
                                     {64999, "64Kbps"}}) {
        CApp::FormatBitrate(bits, rate, sizeof rate);
        EXPECT_STREQ(rate, text) << bits;
    }

    struct Format
    {
        const char* extension;
        int kind;
        const char* name;
        HRESULT result;
    };
    // A kind of -1 does not mean an unknown format, since ".mid" has it and still gets a name.
    // Only the result tells them apart: ".ogg" fails and gets its own extension as the name.
    // Capitals make no difference.
    for (const Format& f :
         {Format{".mp3", 1, "MP3", S_OK}, Format{".MPX", 1, "MP3", S_OK},
          Format{".wav", 2, "Wave", S_OK}, Format{".XUZ", 0, "VellAudio", S_OK},
          Format{".vqj", 0, "VellAudio", S_OK}, Format{".mes", 4, "a2b music", S_OK},
          Format{".mid", -1, "MIDI", S_OK}, Format{".ogg", -1, ".ogg", E_FAIL}}) {
        EXPECT_EQ(CApp::GetFormatKind(f.extension), f.kind) << f.extension;
        char name[32] = {};
        EXPECT_EQ(CApp::GetFormatName(f.extension, name, sizeof name), f.result) << f.extension;
        EXPECT_STREQ(name, f.name);
    }
    char description[64] = {};
    CApp::DescribeFormat(description, sizeof description, ".mp3", 128000, 2);
    EXPECT_STREQ(description, "MP3 128Kbps Stereo");
    // A bit rate of 0 formats as an empty text, but the spaces on both sides of it stay, hence the
    // two in a row.
    CApp::DescribeFormat(description, sizeof description, ".wav", 0, 1);
    EXPECT_STREQ(description, "Wave  Mono");
}

TEST(AppDiskTest, SplitsUncPaths)
{
    char server[MAX_PATH], share[MAX_PATH], folder[MAX_PATH], name[MAX_PATH], ext[MAX_PATH];
    // Server, share and folder keep their leading backslashes, so the five parts joined in order
    // give the path again.
    SplitUncPath("\\\\box\\music\\rock\\song.mp3", server, share, folder, name, ext);
    EXPECT_STREQ(server, "\\\\box");
    EXPECT_STREQ(share, "\\music");
    EXPECT_STREQ(folder, "\\rock\\");
    EXPECT_STREQ(name, "song");
    EXPECT_STREQ(ext, ".mp3");
    // Parts that are not wanted may be null; a share that the path lacks comes back empty.
    SplitUncPath("\\\\box", server, share, nullptr, nullptr, nullptr);
    EXPECT_STREQ(server, "\\\\box");
    EXPECT_STREQ(share, "");
    SplitUncPath("C:\\x", server, share, folder, name, ext);
    EXPECT_STREQ(server, "");
}

TEST(AppDiskTest, FreeSpaceIsTheSystemsInBytesAndMegabytes)
{
    const std::string folder = testsupport::ScratchDir();
    ULARGE_INTEGER available = {};
    // The first three characters are the drive's root, such as "C:\", so the scratch folder must
    // lie on a drive letter.
    ASSERT_TRUE(GetDiskFreeSpaceExA((folder.substr(0, 3)).c_str(), &available, nullptr, nullptr));
    const uint64_t bytes = g_app->GetFreeDiskSpace(folder.c_str());
    // Other programs write meanwhile: allow some slack.
    const uint64_t slack = 64ull << 20;
    // Both numbers are unsigned, so the smaller is taken from the larger; the other way round
    // would wrap to a huge value.
    EXPECT_LT(bytes > available.QuadPart ? bytes - available.QuadPart : available.QuadPart - bytes,
              slack);
    EXPECT_EQ(g_app->GetFreeDiskSpaceMB(folder.c_str()), static_cast<DWORD>(bytes >> 20));
    // The recording folder by default.
    CApp::SetPrefString(kPrefDestAudioPath, folder.c_str());
    EXPECT_GT(g_app->GetFreeDiskSpace(nullptr), 0u);
    // A share that cannot be reached reads as 0 bytes free, the same answer as a full disk.
    EXPECT_EQ(g_app->GetFreeDiskSpace("\\\\nohost.invalid\\share\\x"), 0u);
}

TEST(AppDiskTest, TheWarningShowsTheLocationAndSizes)
{
    WindowWatcher watcher("Not Enough Disk Space", IDOK);
    // 3 << 30 bytes are 3072 MB, and 1572864 is one and a half times 1048576. For a drive path
    // only the drive is shown; for the network path below, the server and share.
    g_app->ShowDiskSpaceWarning("D:\\Music\\", 3ull << 30, 1572864);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(IDC_DISK_LOCATION), "D:");
    EXPECT_EQ(watcher.Seen().Text(IDC_DISK_NEEDED), "3072.0MB");
    EXPECT_EQ(watcher.Seen().Text(IDC_DISK_AVAILABLE), "1.5MB");

    WindowWatcher unc("Not Enough Disk Space", IDOK);
    g_app->ShowDiskSpaceWarning("\\\\box\\music\\rock", 0, 0);
    ASSERT_TRUE(unc.Wait());
    EXPECT_EQ(unc.Seen().Text(IDC_DISK_LOCATION), "\\\\box\\music");
}

TEST(AppCacheTest, KeepsTwelveBrushesAndPens)
{
    // An object of its own, since brushes already cached in g_app would take some of the twelve
    // places.
    CApp app;
    HBRUSH first = app.GetSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.GetSolidBrush(RGB(1, 2, 3)), first);
    // Eleven more colours, which fill the cache together with the first.
    for (int i = 1; i < 12; ++i)
        EXPECT_NE(app.GetSolidBrush(RGB(i, 0, 0)), nullptr);
    // A full cache refuses a new colour instead of dropping an old one, so handles given out
    // earlier stay valid and callers must expect null.
    EXPECT_EQ(app.GetSolidBrush(RGB(0, 0, 99)), nullptr) << "a thirteenth colour gets nothing";
    EXPECT_EQ(app.GetSolidBrush(RGB(1, 2, 3)), first);
    // Pens are counted apart from brushes: this one is made although the brush cache is full.
    HPEN pen = app.GetPen(RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(app.GetPen(RGB(1, 2, 3)), pen);
}

// Packs both parameters into the window's user data, the state as tens and the recording flag as
// units: playing (1) while recording (1) is stored as 11.
LRESULT CALLBACK TrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == 4624)
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          static_cast<LONG_PTR>(wParam * 10 + static_cast<WPARAM>(lParam)));
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(AppTrayTest, TellsTheTrayProgramThePlayerState)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TrayProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    // g_app finds the tray program by this class name, so the test's window receives its messages.
    windowClass.lpszClassName = kTrayWindowClass;
    RegisterClassA(&windowClass);
    HWND tray = CreateWindowA(kTrayWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    ASSERT_NE(tray, nullptr);
    // playing 0x02, paused 0x04, recording 0x08, listening 0x10
    const std::pair<DWORD, LONG_PTR> cases[] = {{0x00, 0},  {0x02, 10}, {0x10, 10},
                                                {0x06, 20}, {0x08, 1},  {0x0A, 11}};
    // Paused wins over playing (0x06 gives 20), listening counts as playing (0x10 gives 10), and
    // recording alone gives 1.
    for (const auto& [state, seen] : cases) {
        // -1 is no possible state, so a message that never arrives is not taken for "stopped",
        // which is 0.
        SetWindowLongPtrA(tray, GWLP_USERDATA, -1);
        g_app->NotifyTrayState(state);
        MSG message;
        // Posted messages reach TrayProc only when this thread fetches them, so the queue is
        // emptied before the result is read.
        while (PeekMessageA(&message, tray, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        EXPECT_EQ(GetWindowLongPtrA(tray, GWLP_USERDATA), seen) << state;
    }
    // TrayProc leaves WM_CLOSE to DefWindowProcA, which destroys the window.
    g_app->CloseTrayProgram();
    MSG message;
    while (PeekMessageA(&message, tray, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_FALSE(IsWindow(tray));
}

TEST(AppTrayTest, TheRunEntryHoldsTheQuotedTrayProgram)
{
    // The stored path carries its own quotes. The entry must replace only the file name and keep
    // one pair of quotes around a path with spaces.
    CApp::SetPrefString(kPrefAppPath, "\"C:\\Program Files\\Cantaro\\Cantbox.exe\"");
    g_app->SetTrayAutoStart(true);
    EXPECT_TRUE(g_app->IsTrayAutoStart());
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    HKEY run = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &run), ERROR_SUCCESS);
    DWORD bytes = sizeof value;
    ASSERT_EQ(RegQueryValueExA(run, kTrayRunValue, nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                               &bytes),
              ERROR_SUCCESS);
    RegCloseKey(run);
    (void)size;
    EXPECT_STREQ(value, "\"C:\\Program Files\\Cantaro\\zsystray.exe\"");
    g_app->SetTrayAutoStart(false);
    EXPECT_FALSE(g_app->IsTrayAutoStart());
}

class MissingFileTest : public ::testing::Test
{
protected:
    // Types into the dialog's path, then presses the button.
    static WindowWatcher::Look TypePath(std::string path)
    {
        // Captures the path by value, because the watcher calls this after TypePath has returned.
        return [path](const testsupport::SeenWindow& seen) {
            SendMessageA(GetDlgItem(seen.window, IDC_FNF_PATH), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(path.c_str()));
        };
    }
};

TEST_F(MissingFileTest, ANewLocationIsTakenByOkAndByRemove)
{
    // With a new path typed in, Remove counts as OK: the call succeeds and hands back the new
    // location.
    for (int button : {IDOK, IDC_FNF_REMOVE}) {
        WindowWatcher watcher("File Not Found", button, 30000, TypePath("D:\\Found\\Song.mp3"));
        char found[MAX_PATH] = {};
        EXPECT_TRUE(g_app->LocateMissingFile("C:\\Gone\\Song.mp3", found));
        ASSERT_TRUE(watcher.Wait());
        // The watcher notes the texts before it runs the typing step, so the old path is seen
        // here.
        EXPECT_EQ(watcher.Seen().Text(IDC_FNF_PATH), "C:\\Gone\\Song.mp3");
        EXPECT_STREQ(found, "D:\\Found\\Song.mp3");
    }
}

TEST_F(MissingFileTest, RemoveWithoutANewLocationRemoves)
{
    WindowWatcher watcher("File Not Found", IDC_FNF_REMOVE);
    char found[MAX_PATH] = {};
    // The path was not changed, so Remove means what it says: false, and an empty location.
    EXPECT_FALSE(g_app->LocateMissingFile("C:\\Gone\\Song.mp3", found));
    ASSERT_TRUE(watcher.Wait());
    EXPECT_STREQ(found, "");
}

TEST_F(MissingFileTest, ANameWithForbiddenCharactersIsRefused)
{
    // Types a bad name and presses OK: the error shows, and the dialog stays
    // open until it is cancelled.
    testsupport::SeenWindow error;
    bool stayed = false;
    // LocateMissingFile blocks this thread until the dialog closes, so the user's part runs in
    // another. It writes to error and stayed, which may be read only after the join.
    std::thread user([&] {
        HWND dialog = nullptr;
        // Up to 600 waits of 50 ms, about 30 seconds, so a dialog that never shows does not hold
        // the thread for good.
        for (int i = 0; i < 600 && !dialog; ++i, Sleep(50))
            dialog = testsupport::FindOwnWindow("File Not Found");
        if (!dialog)
            return;
        Sleep(200);
        SendMessageA(GetDlgItem(dialog, IDC_FNF_PATH), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>("D:\\Found\\So#ng.mp3"));
        // Posted, not sent: a sent message would return only after the error box had closed, and
        // this same thread has to close it.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        HWND shown = nullptr;
        for (int i = 0; i < 600 && !shown; ++i, Sleep(50))
            shown = testsupport::FindOwnWindow("Cantaro");
        if (!shown)
            return;
        Sleep(200);
        error = testsupport::Describe(shown);
        PostMessageA(shown, WM_COMMAND, MAKEWPARAM(IDC_ERROR_OK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(shown, IDC_ERROR_OK)));
        // Waits for the error box to go, so that the check below sees whether the dialog outlived
        // it.
        for (int i = 0; i < 600 && testsupport::FindOwnWindow("Cantaro"); ++i)
            Sleep(50);
        stayed = IsWindowVisible(dialog) != FALSE;
        // Ends the call in the main thread; the dialog would otherwise stay open, since the
        // refused OK did not close it.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    char found[MAX_PATH] = {};
    EXPECT_FALSE(g_app->LocateMissingFile("C:\\Gone\\Song.mp3", found));
    user.join();
    EXPECT_NE(error.Text(IDC_ERROR_MESSAGE).find("+ #"), std::string::npos)
        << error.Text(IDC_ERROR_MESSAGE);
    EXPECT_TRUE(stayed);
}

} // namespace
