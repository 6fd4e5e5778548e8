// The wizard frame driven through its real window: the button row, the
// moves and their refusals, the pages that skip themselves, and the order
// in which pages are made, asked and destroyed.
#include "dialogs/importwiz/DriveChoicePage.h"
#include "dialogs/importwiz/ScanResultsPage.h"
#include "dialogs/importwiz/ScanState.h"
#include "dialogs/config/SimplePages.h"
#include "dialogs/wizard/WizardAssembly.h"
#include "kits/toolkit/VLGui.h"
#include "resources/dialogs/WizardIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a page saw, in order: "show 0", "hide 0", "next 1", "finish 2" ...
std::vector<std::string> g_log;

void Log(const char* what, int index)
{
    g_log.push_back(std::string(what) + " " + std::to_string(index));
}

void Click(HWND frame, int id)
{
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
}

// A page over a real page resource that writes down what the frame asks of
// it and runs a script step each time it is shown.
class CProbePage : public CWizardPage
{
public:
    CProbePage(int index, CWizardManager* manager)
        : CWizardPage(IDD_WIZ_AUTOSTART, ("Probe " + std::to_string(index)).c_str(), manager),
          m_index(index)
    {}

    std::function<void(CProbePage&)> onShow;
    // The answers of the coming OnWizardNext calls; then TRUE.
    std::vector<BOOL> nextAnswers;
    RECT buttons[4] = {};

    void STDMETHODCALLTYPE ShowPage(BOOL show) override
    {
        Log(show ? "show" : "hide", m_index);
        if (show)
            for (int i = 0; i < 4; ++i)
                ButtonRect(kIds[i], buttons[i]);
        CWizardPage::ShowPage(show);
        if (show && onShow)
            onShow(*this);
    }
    HRESULT STDMETHODCALLTYPE OnCreatePage() override
    {
        Log("create", m_index);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override
    {
        Log("destroy", m_index);
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE OnWizardNext() override
    {
        Log("next", m_index);
        if (nextAnswers.empty())
            return TRUE;
        const BOOL answer = nextAnswers.front();
        nextAnswers.erase(nextAnswers.begin());
        return answer;
    }
    BOOL STDMETHODCALLTYPE OnWizardFinish() override
    {
        Log("finish", m_index);
        return TRUE;
    }

    HWND Frame() const { return GetFrameWindow(); }
    static constexpr int kIds[4] = {kWizardCancelButton, kWizardBackButton, kWizardNextButton,
                                    kWizardFinishButton};

private:
    void ButtonRect(int id, RECT& rect) const
    {
        rect = {};
        if (HWND button = GetFrameButton(id)) {
            GetWindowRect(button, &rect);
            MapWindowPoints(nullptr, GetFrameWindow(), reinterpret_cast<POINT*>(&rect), 2);
        }
    }
    int m_index;
};

class WizardFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { VLGuiInitialize(GetModuleHandleA(nullptr)); }
    static void TearDownTestSuite() { VLGuiTerminate(); }
    void SetUp() override { g_log.clear(); }

    // Pages 0 .. count-1, the last one marked last.
    std::vector<CProbePage*> AddProbes(CWizardAssembly& wizard, int count)
    {
        std::vector<CProbePage*> pages;
        for (int i = 0; i < count; ++i) {
            auto* page = new CProbePage(i, wizard.GetManager());
            pages.push_back(page);
            wizard.Add(page, i == count - 1);
        }
        return pages;
    }
};

TEST_F(WizardFrame, LaysOutTheRowAndShowsTheFirstPageAgainAfterIt)
{
    CWizardAssembly wizard(nullptr, nullptr);
    auto pages = AddProbes(wizard, 2);
    RECT client = {};
    pages[0]->onShow = [&](CProbePage& page) {
        GetClientRect(page.Frame(), &client);
        Click(page.Frame(), kWizardCancelButton);
    };
    EXPECT_EQ(IDCANCEL, wizard.Run(-1));

    // Shown once by the frame, once more after the row was placed.
    ASSERT_GE(std::count(g_log.begin(), g_log.end(), "show 0"), 2);
    const RECT* row = pages[0]->buttons;
    const int x0 = client.right - 416;
    const int offsets[4] = {0, 107, 202, 309};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(x0 + offsets[i], row[i].left);
        EXPECT_EQ(95, row[i].right - row[i].left);
        EXPECT_EQ(23, row[i].bottom - row[i].top);
        EXPECT_EQ(row[0].top, row[i].top);
    }
    EXPECT_EQ(row[1].right, row[2].left); // Back touches Next
    EXPECT_EQ(client.right - 12, row[3].right);
}

TEST_F(WizardFrame, NextAsksThePageAndFinishAsksOnlyPagesThatWereShown)
{
    CWizardAssembly wizard(nullptr, nullptr);
    auto pages = AddProbes(wizard, 3);
    // The first Next is refused and keeps the page, the second goes on.
    pages[0]->nextAnswers = {FALSE};
    bool clicked = false;
    pages[0]->onShow = [&](CProbePage& page) {
        if (clicked)
            return;
        clicked = true;
        Click(page.Frame(), kWizardNextButton);
        Click(page.Frame(), kWizardNextButton);
    };
    pages[1]->onShow = [&](CProbePage& page) {
        // Finish from the middle: page 2 was never shown and is not asked.
        EnableWindow(GetDlgItem(page.Frame(), kWizardFinishButton), TRUE);
        Click(page.Frame(), kWizardFinishButton);
    };
    EXPECT_EQ(IDOK, wizard.Run(-1));

    auto has = [](const char* entry) {
        return std::find(g_log.begin(), g_log.end(), entry) != g_log.end();
    };
    EXPECT_EQ(2, std::count(g_log.begin(), g_log.end(), "next 0"));
    EXPECT_TRUE(has("finish 1"));
    EXPECT_TRUE(has("finish 0"));
    EXPECT_FALSE(has("create 2"));
    EXPECT_FALSE(has("finish 2"));
    EXPECT_TRUE(has("destroy 0"));
    EXPECT_TRUE(has("destroy 1"));
}

TEST_F(WizardFrame, GreyedButtonsDoNothing)
{
    CWizardAssembly wizard(nullptr, nullptr);
    auto pages = AddProbes(wizard, 2);
    pages[0]->onShow = [&](CProbePage& page) {
        // Back and Finish are grey on the first of two pages.
        Click(page.Frame(), kWizardBackButton);
        Click(page.Frame(), kWizardFinishButton);
        Click(page.Frame(), kWizardCancelButton);
    };
    EXPECT_EQ(IDCANCEL, wizard.Run(-1));
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "finish 0"), g_log.end());
}

TEST_F(WizardFrame, AssemblyWithoutPagesDoesNotRunAndGetPageIsBounded)
{
    CWizardAssembly empty(nullptr, nullptr);
    EXPECT_EQ(-1, empty.Run(-1));

    CWizardAssembly wizard(nullptr, nullptr);
    AddProbes(wizard, 2);
    CWizardManager* manager = wizard.GetManager();
    EXPECT_NE(nullptr, manager->GetPage(1));
    EXPECT_EQ(nullptr, manager->GetPage(2));
    EXPECT_EQ(nullptr, manager->GetPage(-1));

    // A page that could not be made ends the assembling: nothing runs.
    CWizardAssembly broken(nullptr, nullptr);
    AddProbes(broken, 1);
    EXPECT_FALSE(broken.Add(nullptr, true));
    EXPECT_EQ(-1, broken.Run(-1));
}

// The scan pages of the configuration wizard pass themselves by when the
// user declines the scan, in both directions.
template <class Page> class CLogged : public Page
{
public:
    CLogged(int index, const char* title, CWizardManager* manager)
        : Page(title, manager), m_index(index)
    {}
    std::function<void(HWND frame)> onShow;
    void STDMETHODCALLTYPE ShowPage(BOOL show) override
    {
        if (show)
            Log("show", m_index);
        Page::ShowPage(show);
        if (show && onShow)
            onShow(this->GetFrameWindow());
    }

private:
    int m_index;
};

TEST_F(WizardFrame, DecliningTheScanSkipsBothScanPagesEachWay)
{
    CWizardAssembly wizard(nullptr, nullptr);
    CWizardManager* manager = wizard.GetManager();
    auto* find = new CLogged<CFindMusicPage>(0, "Find", manager);
    auto* choice = new CLogged<CDriveChoicePage>(1, "Choice", manager);
    auto* results = new CLogged<CScanResultsPage>(2, "Results", manager);
    auto* autoStart = new CLogged<CAutoStartPage>(3, "AutoStart", manager);
    wizard.Add(find, false);
    wizard.Add(choice, false);
    wizard.Add(results, false);
    wizard.Add(autoStart, true);

    int autoShown = 0;
    bool sentNext = false;
    bool sentCancel = false;
    find->onShow = [&](HWND frame) {
        // "No" is checked to start with: Next; back again from AutoStart, Cancel.
        if (!sentNext) {
            sentNext = true;
            Click(frame, kWizardNextButton);
        } else if (autoShown > 0 && !sentCancel) {
            sentCancel = true;
            Click(frame, kWizardCancelButton);
        }
    };
    autoStart->onShow = [&](HWND frame) {
        if (++autoShown == 1)
            Click(frame, kWizardBackButton);
    };
    EXPECT_EQ(IDCANCEL, wizard.Run(-1));

    // Find Music shows twice (once more after the layout); AutoStart once,
    // reached straight from Find Music, and Back leads straight back.
    std::vector<std::string> shown;
    for (const std::string& entry : g_log)
        if (shown.empty() || shown.back() != entry)
            shown.push_back(entry);
    const std::vector<std::string> expected = {"show 0", "show 1", "show 2", "show 3",
                                               "show 2", "show 1", "show 0"};
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(1, autoShown);
    EXPECT_TRUE(sentCancel);
    EXPECT_EQ(0u, GetScanState().importedTracks.size());
}

} // namespace
