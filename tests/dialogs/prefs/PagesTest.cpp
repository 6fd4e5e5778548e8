// The pages driven as the sheet drives them: settings in, IDOK, settings out.
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/prefs/QualityList.h"
#include "dialogs/prefs/UpgradePageHelper.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "pages/grouping/GroupingChooser.h"
#include "pages/list/TrackList.h"
#include "resources/dialogs/PrefsIds.h"
#include "tests/app/WindowDriver.h"
#include "tests/dialogs/prefs/DialogTestEnvironment.h"

#include <prsht.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace {

using dialogtest::MachinePref;
using dialogtest::ModelessDialog;
using dialogtest::UserPref;

// Clears the stored preferences before each test. The program object and its engine are shared by
// all tests, so engine settings outlive a test and have to be set where they matter.
class Pages : public ::testing::Test
{
protected:
    void SetUp() override { dialogtest::ClearPreferences(); }
};

std::string StoredDestination()
{
    char folder[MAX_PATH] = {};
    g_app->GetDestAudioPath(folder, sizeof folder);
    return folder;
}

TEST_F(Pages, FileStorageStoresFoldersWithTheirBackslash)
{
    const std::string music = testsupport::MakeScratchSubdir("music");
    ModelessDialog page(IDD_PREFS_FILE_STORAGE, FileStoragePageProc);
    // The scratch path ends in a backslash, which is cut off here; the stored folder must have it
    // again.
    page.SetText(IDC_STORAGE_MUSIC, music.substr(0, music.size() - 1));
    page.SetText(IDC_STORAGE_TEMP, testsupport::MakeScratchSubdir("temp"));
    page.SetText(IDC_STORAGE_DOWNLOAD, testsupport::MakeScratchSubdir("downloads"));
    page.Check(IDC_STORAGE_MOVE_FILES, false);
    EXPECT_EQ(page.Command(IDOK), 0);
    EXPECT_EQ(StoredDestination(), music);
}

TEST_F(Pages, FileStorageTakesAFolderTheUserHadCreated)
{
    // The last folder does not exist yet, so the page has to ask before it can take it.
    const std::string music = testsupport::MakeScratchSubdir("created") + "new\\";
    ModelessDialog page(IDD_PREFS_FILE_STORAGE, FileStoragePageProc);
    page.SetText(IDC_STORAGE_MUSIC, music);
    page.SetText(IDC_STORAGE_TEMP, testsupport::MakeScratchSubdir("temp2"));
    page.SetText(IDC_STORAGE_DOWNLOAD, testsupport::MakeScratchSubdir("downloads2"));
    // Set up before OK is sent: the command does not return until the question has been answered,
    // so the test could not answer it afterwards.
    testsupport::WindowWatcher question("Invalid Destination Directory", IDYES);
    EXPECT_EQ(page.Command(IDOK), 0);
    ASSERT_TRUE(question.Wait());
    EXPECT_NE(question.Seen().AllText().find("does not exist"), std::string::npos);
    EXPECT_EQ(StoredDestination(), music);
}

TEST_F(Pages, FileStorageKeepsThePageWhenAFolderIsRefused)
{
    const std::string before = StoredDestination();
    ModelessDialog page(IDD_PREFS_FILE_STORAGE, FileStoragePageProc);
    page.SetText(IDC_STORAGE_MUSIC, "no drive here");
    testsupport::WindowWatcher refusal("Invalid Destination Directory", IDOK);
    SetWindowLongPtrA(page.Get(), DWLP_MSGRESULT, 0);
    // OK answers 1 when a folder is refused and 0 when the page has stored its settings.
    EXPECT_EQ(page.Command(IDOK), 1);
    ASSERT_TRUE(refusal.Wait());
    EXPECT_NE(refusal.Seen().AllText().find("is not a valid directory"), std::string::npos);
    EXPECT_EQ(StoredDestination(), before);
}

TEST_F(Pages, CdDriveTypeIsTheListEntryPlusOne)
{
    ModelessDialog page(IDD_PREFS_CD_DRIVE, CdDriveOptionsPageProc);
    // With 23 entries the last index is 22, and choosing it must store 23.
    EXPECT_EQ(SendMessageA(page.Item(IDC_DRIVE_TYPE_LIST), CB_GETCOUNT, 0, 0), 23);
    // CheckDlgButton changes just the button it names, so the other choice is cleared by hand.
    page.Check(IDC_DRIVE_STANDARD, false);
    page.Check(IDC_DRIVE_OTHER, true);
    SendMessageA(page.Item(IDC_DRIVE_TYPE_LIST), CB_SETCURSEL, 22, 0);
    page.Command(IDOK);
    EXPECT_EQ(UserPref("DeviceType", 0), 23u);
}

TEST_F(Pages, NamingWritesTheBuiltTemplates)
{
    ModelessDialog page(IDD_PREFS_NAMING, NamingPageProc);
    const int files[] = {0, 1, 4, 4};
    const int lists[] = {IDC_NAMING_FILE1, IDC_NAMING_FILE2, IDC_NAMING_FILE3, IDC_NAMING_FILE4};
    for (int i = 0; i < 4; ++i)
        SendMessageA(page.Item(lists[i]), CB_SETCURSEL, files[i], 0);
    SendMessageA(page.Item(IDC_NAMING_CD1), CB_SETCURSEL, 3, 0);
    SendMessageA(page.Item(IDC_NAMING_CD2), CB_SETCURSEL, 1, 0);
    page.Command(IDOK);
    char text[MAX_PATH] = {};
    g_app->GetTrackNameTemplate(text, sizeof text);
    EXPECT_STREQ(text, "[ALBUM] - [ARTIST]");
    g_app->GetCDNameTemplate(text, sizeof text);
    EXPECT_STREQ(text, "New CD");
    // The positions of the lists are stored beside the finished templates; 4 and 3 are the empty
    // entries of the file and CD lists.
    EXPECT_EQ(MachinePref("Filename3", 0), 4u);
    EXPECT_EQ(MachinePref("CDName1", 0), 3u);
}

TEST_F(Pages, InternetSettingsWriteTheManualProxy)
{
    ModelessDialog page(IDD_PREFS_INTERNET, InternetSettingsPageProc);
    // Sent as commands so that the page's own handler runs, which also enables the proxy fields.
    // Setting the buttons with Check would not do that.
    page.Command(IDC_NET_USE_PROXY);
    page.Command(IDC_NET_MANUAL_PROXY);
    EXPECT_TRUE(IsWindowEnabled(page.Item(IDC_NET_PROXY_HOST)));
    page.SetText(IDC_NET_PROXY_HOST, "proxy.example");
    page.SetText(IDC_NET_PROXY_PORT, "3128");
    page.Check(IDC_NET_GET_CD_INFO, false);
    page.Command(IDOK);
    const ProxySettings proxy = CApp::GetStoredProxy();
    EXPECT_TRUE(proxy.use);
    EXPECT_EQ(proxy.host, "proxy.example");
    EXPECT_EQ(proxy.port, 3128);
    EXPECT_FALSE(g_app->IsProxyFromBrowser());
    // The default passed is 1, so a 0 can only be the stored value.
    EXPECT_EQ(UserPref("GetCDInfo", 1), 0u);
}

TEST_F(Pages, RecordingOptionsFollowAFinishedTest)
{
    // The engine keeps the mode of an earlier test, so the page starts from a known one.
    CApp::GetEngine()->SetExtractMode(kExtractNormal);
    {
        ModelessDialog page(IDD_PREFS_RECORDING, RecordingOptionsPageProc);
        ASSERT_EQ(GetRecordingOptionsWindow(), page.Get());
        // The result arrives as a posted message with the extraction mode in its lParam, so
        // nothing changes on the page until the waiting messages are run.
        PostMessageA(GetRecordingOptionsWindow(), WM_COMMAND, IDC_REC_TEST_RESULT, kExtractAnalog);
        dialogtest::PumpMessages();
        EXPECT_TRUE(page.Checked(IDC_REC_ANALOG));
        EXPECT_FALSE(page.Checked(IDC_REC_DIGITAL));
        EXPECT_FALSE(IsWindowEnabled(page.Item(IDC_REC_ERROR_CORRECTION)));

        PostMessageA(page.Get(), WM_COMMAND, IDC_REC_TEST_RESULT, kExtractSync);
        dialogtest::PumpMessages();
        EXPECT_TRUE(page.Checked(IDC_REC_DIGITAL));
        // The synchronised mode shows as digital with error correction ticked; OK then has to
        // write it to both the preference and the engine.
        EXPECT_TRUE(page.Checked(IDC_REC_ERROR_CORRECTION));

        page.Command(IDOK);
        EXPECT_EQ(MachinePref("ExtractMode", 0), static_cast<DWORD>(kExtractSync));
        EXPECT_EQ(CApp::GetEngine()->GetExtractMode(), kExtractSync);
    }
    // A test that ends after the page has gone has no page to tell.
    EXPECT_EQ(GetRecordingOptionsWindow(), nullptr);
}

TEST_F(Pages, RecordingOptionsCancelPutsTheStoredModeBack)
{
    CApp::SetPrefDWORD("ExtractMode", kExtractNormal);
    ModelessDialog page(IDD_PREFS_RECORDING, RecordingOptionsPageProc);
    // Changes the engine behind the open page, as a finished test would. Cancel must go back to
    // the stored mode and not keep this one.
    CApp::GetEngine()->SetExtractMode(kExtractAnalog);
    page.Command(IDCANCEL);
    EXPECT_EQ(CApp::GetEngine()->GetExtractMode(), kExtractNormal);
}

class EncodingPage : public Pages
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so without the call the preferences of the
        // previous test would still be there.
        Pages::SetUp();
        g_app->SetDefaultEncoderDll("zeasdk.dll");
        // A fatal failure here keeps the test body from running without an encoder.
        ASSERT_HRESULT_SUCCEEDED(m_encoder.Load("zeasdk.dll"));
    }
    // Returns the levels from the top row down. The row order need not be numeric, as the first
    // format's 1, 2, 4, 3 shows, so tests must not take a row index for a level.
    static std::vector<int> Levels(HWND list)
    {
        std::vector<int> levels;
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            levels.push_back(QualityLevelOfRow(list, row));
        return levels;
    }
    static std::string DefaultDll()
    {
        char dll[MAX_PATH] = {};
        g_app->GetDefaultEncoderDll(dll, sizeof dll);
        return dll;
    }
    CEncoder m_encoder;
};

TEST_F(EncodingPage, ListsTheLevelsOfTheChosenFormat)
{
    ModelessDialog page(IDD_PREFS_ENCODING, EncodingOptionsPageProc);
    HWND list = page.Item(IDC_ENC_QUALITY_LIST);
    EXPECT_EQ(Levels(list), (std::vector<int>{1, 2, 4, 3}));
    // The encoder's default flavour is level 1, and it is selected.
    EXPECT_EQ(SelectedQualityLevel(list), 1);

    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand.
    SendMessageA(page.Item(IDC_ENC_FORMAT_LIST), LB_SETCURSEL, 1, 0);
    SendMessageA(page.Get(), WM_COMMAND, MAKEWPARAM(IDC_ENC_FORMAT_LIST, LBN_SELCHANGE), 0);
    EXPECT_EQ(Levels(list), (std::vector<int>{1, 2, 3}));
    // The default encoder changes as soon as a format is chosen, before OK. Cancel therefore has
    // something to undo.
    EXPECT_EQ(DefaultDll(), "zeamp3.dll");
}

TEST_F(EncodingPage, CancelPutsTheEncoderBack)
{
    ModelessDialog page(IDD_PREFS_ENCODING, EncodingOptionsPageProc);
    SendMessageA(page.Item(IDC_ENC_FORMAT_LIST), LB_SETCURSEL, 1, 0);
    SendMessageA(page.Get(), WM_COMMAND, MAKEWPARAM(IDC_ENC_FORMAT_LIST, LBN_SELCHANGE), 0);
    ASSERT_EQ(DefaultDll(), "zeamp3.dll");
    page.Command(IDCANCEL);
    EXPECT_EQ(DefaultDll(), "zeasdk.dll");
    // The encoder itself must be back too, not just the stored default; the test sees that through
    // its own CEncoder object.
    EXPECT_EQ(m_encoder.GetDllName(), "zeasdk.dll");
}

TEST_F(EncodingPage, OkWithoutALevelKeepsThePage)
{
    ModelessDialog page(IDD_PREFS_ENCODING, EncodingOptionsPageProc);
    HWND list = page.Item(IDC_ENC_QUALITY_LIST);
    // The state is left zero with only the selected bit in the mask, and item -1 addresses all
    // rows, so this clears the selection and nothing else.
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    testsupport::WindowWatcher warning("Cantaro", IDOK);
    // PSN_KILLACTIVE is what a sheet sends when a page is about to lose its place. A TRUE left in
    // DWLP_MSGRESULT keeps the page in front.
    NMHDR leave = {page.Get(), 0, static_cast<UINT>(PSN_KILLACTIVE)};
    SendMessageA(page.Get(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&leave));
    ASSERT_TRUE(warning.Wait());
    EXPECT_NE(warning.Seen().AllText().find("Please Select an Encoding Quality Level."),
              std::string::npos);
    EXPECT_EQ(GetWindowLongPtrA(page.Get(), DWLP_MSGRESULT), TRUE);
}

TEST_F(EncodingPage, OkStoresTheChosenLevel)
{
    ModelessDialog page(IDD_PREFS_ENCODING, EncodingOptionsPageProc);
    SelectQualityLevel(page.Item(IDC_ENC_QUALITY_LIST), 4);
    page.Command(IDOK);
    // A level is not the encoder's flavour number: level 4 of this encoder is flavour 11, stored
    // under a name that begins with the DLL's.
    EXPECT_EQ(MachinePref("zeasdk.dll_flavorID", 0), 11u);
    EXPECT_EQ(m_encoder.GetFlavor(), 11);
}

TEST(Snooze, CountsTheDaysLeftWithinThirty)
{
    // The first argument is the day the snooze ends, the second is today. 0 means none, 10045 lies
    // 45 days ahead and exceeds the thirty allowed, and 10000 ends today; 10012 leaves 12 days.
    EXPECT_FALSE(GetSnoozeState(0, 10000).running);
    EXPECT_FALSE(GetSnoozeState(10045, 10000).running);
    EXPECT_FALSE(GetSnoozeState(10000, 10000).running);
    const SnoozeState twelve = GetSnoozeState(10012, 10000);
    EXPECT_TRUE(twelve.running);
    EXPECT_EQ(twelve.daysLeft, 12);
}

TEST_F(Pages, UpgradePageSnoozesForThirtyDays)
{
    CUpgradePageHelper helper(g_app);
    PROPSHEETPAGEA sheetPage = {};
    // A property page gets its PROPSHEETPAGE as the creation parameter and reaches the helper
    // through lParam. Both are declared before the page, so they outlive it.
    sheetPage.lParam = reinterpret_cast<LPARAM>(&helper);
    ModelessDialog page(IDD_PREFS_UPGRADE, UpgradePageProc, reinterpret_cast<LPARAM>(&sheetPage));
    EXPECT_NE(page.Text(IDC_UPGRADE_SNOOZE).find("Turn off"), std::string::npos);
    EXPECT_FALSE(IsWindowVisible(page.Item(IDC_UPGRADE_DAYS_LEFT)));

    page.Command(IDC_UPGRADE_SNOOZE);
    char stored[32] = {};
    CApp::GetPrefSubkeyString("TempDisableUpgradeNotif", "0", stored, sizeof stored);
    EXPECT_EQ(std::atol(stored), DayNumber(std::time(nullptr)) + 30);
    EXPECT_NE(page.Text(IDC_UPGRADE_SNOOZE).find("Turn on"), std::string::npos);
    EXPECT_EQ(page.Text(IDC_UPGRADE_DAYS_LEFT),
              "30 Days remaining before automatic notification turned on.");

    // The same button ends the snooze by storing 0, which GetSnoozeState reports as not running.
    page.Command(IDC_UPGRADE_SNOOZE);
    CApp::GetPrefSubkeyString("TempDisableUpgradeNotif", "", stored, sizeof stored);
    EXPECT_STREQ(stored, "0");
}

// The Master Library page's chooser: the one child that is not an item of the page.
HWND FindChooserWindow(HWND page)
{
    return FindWindowExA(page, nullptr, nullptr, "test");
}

// Gives null when the window found does not belong to a CGroupingChooser, so callers check before
// using it.
CGroupingChooser* FindChooser(HWND page)
{
    return dynamic_cast<CGroupingChooser*>(CVLWindow::FromHandle(FindChooserWindow(page)));
}

RECT ItemRect(HWND page, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(page, id), &rect);
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points into the
    // page's client area, where the chooser's place is measured.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ClickCheckBox(CTrackList& list, int row)
{
    RECT rect = {};
    // The message reads left as the code for the part of the row that is wanted, so it must be set
    // before sending; the reply overwrites it.
    rect.left = LVIR_BOUNDS;
    SendMessageA(list.GetWindowHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    // Five pixels in from the row's left edge and halfway down its height, which lands on the
    // check box.
    const LPARAM point = MAKELPARAM(rect.left + 5, (rect.top + rect.bottom) / 2);
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONUP, 0, point);
}

TEST_F(Pages, MasterLibraryStoresTheCheckedGroupings)
{
    // 5 is binary 101, the first and third rows. Ticking the second row adds 2 and gives 7.
    CApp::SetUserPrefDWORD("TrackGrouping", 5);
    ModelessDialog page(IDD_PREFS_LIBRARY, LibraryPageProc);
    CGroupingChooser* chooser = FindChooser(page.Get());
    ASSERT_NE(chooser, nullptr);
    HWND handle = chooser->GetWindowHandle();
    EXPECT_EQ(GetParent(handle), page.Get());
    EXPECT_TRUE(GetWindowLongPtrA(handle, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongPtrA(handle, GWL_STYLE) & WS_CHILD);
    const CVLxRect place = chooser->GetRectInParent();
    EXPECT_EQ(place.left, ItemRect(page.Get(), IDC_LIBRARY_NOTE).left);
    EXPECT_EQ(place.top, ItemRect(page.Get(), IDC_LIBRARY_HEADING).bottom + 10);
    EXPECT_EQ(place.right - place.left, 196);
    EXPECT_EQ(place.bottom - place.top, 100);
    EXPECT_EQ(chooser->GetGroupingMask(), 5u);

    // Album's box is ticked by a click and the row stays unselected.
    ClickCheckBox(*chooser->GetList(), 1);
    EXPECT_EQ(chooser->GetGroupingMask(), 7u);
    EXPECT_EQ(chooser->GetList()->GetSelectedCount(), 0);

    page.Command(IDOK);
    EXPECT_EQ(UserPref("TrackGrouping", 0), 7u);
    EXPECT_EQ(FindChooserWindow(page.Get()), nullptr);
}

TEST_F(Pages, MasterLibraryCancelKeepsTheStoredGroupings)
{
    ModelessDialog page(IDD_PREFS_LIBRARY, LibraryPageProc);
    CGroupingChooser* chooser = FindChooser(page.Get());
    ASSERT_NE(chooser, nullptr);
    // Nothing is stored yet, so this is the default with all three boxes ticked; clicking the
    // first row takes away 1 and leaves 6.
    EXPECT_EQ(chooser->GetGroupingMask(), 7u);
    ClickCheckBox(*chooser->GetList(), 0);
    EXPECT_EQ(chooser->GetGroupingMask(), 6u);
    page.Command(IDCANCEL);
    EXPECT_EQ(FindChooserWindow(page.Get()), nullptr);
    // An OK that follows has no chooser left to read.
    page.Command(IDOK);
    // The answer is the default of 99 passed here, so neither Cancel nor the later OK has stored a
    // mask.
    EXPECT_EQ(UserPref("TrackGrouping", 99), 99u);
}

TEST_F(Pages, TheSheetHoldsTheMasterLibraryPage)
{
    constexpr int kLibraryTab = 7;
    int tabs = 0;
    std::string title;
    DWORD shownMask = 0;
    // The sheet is modal and holds the test's thread until it closes, so a second thread plays the
    // user. Its results are read after the join, which is why plain variables are enough.
    std::thread user([&] {
        HWND sheet = nullptr;
        for (int i = 0; i < 300 && !(sheet = testsupport::FindOwnWindow("Preferences")); ++i)
            Sleep(50);
        HWND tabControl = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        tabs = static_cast<int>(SendMessageA(tabControl, TCM_GETITEMCOUNT, 0, 0));
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabControl, TCM_GETITEMA, kLibraryTab, reinterpret_cast<LPARAM>(&item));
        title = text;
        // The sheet makes a page's window when the page is first shown, so the tab is selected
        // before the current page is asked for.
        SendMessageA(sheet, PSM_SETCURSEL, kLibraryTab, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (CGroupingChooser* chooser = FindChooser(page))
            shownMask = chooser->GetGroupingMask();
        PostMessageA(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(g_app->ShowPreferences(nullptr), 1);
    user.join();
    EXPECT_EQ(tabs, 9);
    EXPECT_EQ(title, "Master Library");
    EXPECT_EQ(shownMask, 7u);
    // OK reached the page: the default mask is now stored.
    EXPECT_EQ(UserPref("TrackGrouping", 99), 7u);
}

TEST_F(Pages, ASecondSheetIsNotOpened)
{
    std::atomic<int> second{-1};
    std::thread again([&] {
        for (int i = 0; i < 300 && !testsupport::FindOwnWindow("Preferences"); ++i)
            Sleep(50);
        // Called while the first sheet is open, so it must return 0 without showing another.
        // Cancel goes to the first sheet afterwards, or the main thread would never get past its
        // own call.
        second = g_app->ShowPreferences(nullptr);
        PostMessageA(testsupport::FindOwnWindow("Preferences"), WM_COMMAND, IDCANCEL, 0);
    });
    // The result is 1 although this sheet is cancelled, so it tells that the sheet was shown and
    // not that OK was pressed.
    EXPECT_EQ(g_app->ShowPreferences(nullptr), 1);
    again.join();
    EXPECT_EQ(second.load(), 0);
    EXPECT_FALSE(IsPreferencesSheetOpen());
}

} // namespace
