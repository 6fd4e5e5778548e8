/*
 * Builds the surroundings the frame tests run in. One global Environment starts the toolkit, the
 * resources and g_app for the whole run, while FrameTest gives each test a registry sandbox and,
 * through MakeFrame, a frame of its own. SetUp registers makers that build FakePage objects, and
 * each maker leaves a plain pointer in g_pages so that tests can reach pages the frame owns. The
 * fakes record what they are told, and reported errors collect in g_errors. Queued messages are
 * delivered when a test calls Pump or WaitFor.
 */
#include "tests/mainwnd/FrameFixture.h"

#include "app/App.h"
#include "app/ErrorReporter.h"
#include "app/ServiceAddresses.h"
#include "common/DllPathTable.h"
#include "common/ResourceManager.h"
#include "common/ResourceStrings.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "sdk/PlayerObject.h"
#include "tests/support/TestEnv.h"

#include <atomic>
#include <fstream>
#include <mutex>

namespace frametest {
namespace {

// Not owned: the entries are valid only while the current frame lives, so SetUp and TearDown clear
// them.
FakePage* g_pages[CMainFrame::kPageSlots] = {};

// Takes every error before it would be shown, so that no dialog waits.
class ErrorCatcher final : public IErrorNotification
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IErrorNotification)) {
            *out = static_cast<IErrorNotification*>(this);
            // No reference is added, because this object does not count any.
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts are enough for a global object, which must never delete itself on Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE OnError(HRESULT code) override
    {
        // Guards codes, so an error may arrive on another thread while a test reads or clears the
        // list.
        std::lock_guard<std::mutex> lock(m_lock);
        codes.push_back(code);
        return 1;
    }

    mutable std::mutex m_lock;
    std::vector<HRESULT> codes;
};

ErrorCatcher g_errors;

class Environment : public testing::Environment
{
public:
    void SetUp() override
    {
        const HINSTANCE self = GetModuleHandleA(nullptr);
        ASSERT_TRUE(VLGuiInitialize(self));
        GetDllPathTable()->SetPath(kDllCommon, testsupport::DistDir().c_str());
        InitResourceManager();
        RegisterResourceModule(self, kProgramModuleTag);
        SetResourceModuleTag(kProgramModuleTag);
        const std::string services = testsupport::ScratchDir() + "services.ini";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed on.
        std::ofstream(services) << "[services]\n";
        SetServicesFile(services);
        g_app = new CApp();
        g_app->InitFolder(self);
        if (IErrorReporting* reporting = g_app->GetErrorReporting()) {
            IErrorReporterControl* control = nullptr;
            reporting->QueryInterface(IID_IErrorReporterControl,
                                      reinterpret_cast<void**>(&control));
            // Stays null when the interface is not offered, and then no sink is added. The sink is
            // a global, so it outlives g_app.
            if (control) {
                control->AddErrorSink(&g_errors);
                control->Release();
            }
            reporting->Release();
        }
    }
    void TearDown() override
    {
        // The reverse of SetUp: the application object goes while the toolkit is still running.
        delete g_app;
        g_app = nullptr;
        VLGuiTerminate();
    }
};

// Initialising this variable registers the environment before main runs. The test framework takes
// ownership and deletes it.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new Environment);

// The slot is a template parameter because a page maker takes no arguments, so each slot needs a
// function of its own.
template <int Slot> std::unique_ptr<CPage> MakeFake()
{
    auto page = std::make_unique<FakePage>(Slot);
    g_pages[Slot] = page.get();
    return page;
}

struct NavEntry
{
    const char* title;
    UINT normal;
    UINT selected;
    UINT hot;
    int minHeight;
};

// Indexed by slot in CreatePage, so the rows must stay in the order of the page constants.
constexpr NavEntry kNavEntries[] = {
    {"Play / Record CD", IDB_NAV_CD, IDB_NAV_CD_SELECTED, IDB_NAV_CD_HOT, 162},
    {"Music Library", IDB_NAV_LIBRARY, IDB_NAV_LIBRARY_SELECTED, IDB_NAV_LIBRARY_HOT, 135},
    {"Music Search", IDB_NAV_SEARCH, IDB_NAV_SEARCH_SELECTED, IDB_NAV_SEARCH_HOT, 135},
};

} // namespace

// Dispatches messages for at least ms milliseconds. With 0 it empties the queue once and returns.
void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message is removed here, so a test that wants to see it must look before
            // pumping.
            if (message.message == WM_QUIT)
                continue; // a closed frame's quit is the test's, not the loop's
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (ms)
            Sleep(5);
    } while (GetTickCount() - start < ms);
}

// The condition is checked before the clock, so one that already holds succeeds even with a
// timeout of 0.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Pump();
        Sleep(5);
    }
    return true;
}

// Null for a slot out of range and for a page that has not been made yet.
FakePage* Page(int slot)
{
    return (slot >= 0 && slot < CMainFrame::kPageSlots) ? g_pages[slot] : nullptr;
}

bool FakePage::CreatePage(CMainFrame* parent, int x, int y, int width, int height)
{
    const NavEntry& entry = kNavEntries[m_slot];
    SetNavEntry(entry.title, entry.normal, entry.selected, entry.hot);
    SetMinimumSize(1, entry.minHeight);
    return CPage::Create(parent, x, y, width, height, kPageStyle, entry.title);
}

void FakePage::OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    events.push_back({code, wParam, lParam});
}

void FakePage::SetPlayerState(DWORD state, bool update)
{
    ++stateCalls;
    // The frame holds the state, so the fake passes it on. Without a frame the call is only
    // counted.
    if (GetFrame())
        GetFrame()->SetPlayerState(state, update);
}

void FakePage::Activate(bool active)
{
    SetActiveFlag(active);
    activations.push_back(active);
    // An active page still stays hidden while the frame is in Compact mode.
    Show(active && GetFrame() && !GetFrame()->IsCompactMode() ? SW_SHOW : SW_HIDE);
}

int FakePage::PlayItem(int, bool)
{
    ++itemPlays;
    return 0;
}

int FakePage::Play(bool)
{
    ++plays;
    return 0;
}

void FakePage::OnRestore(bool activated)
{
    ++restores;
    CPage::OnRestore(activated);
}

bool FakePage::OnEvent(CVLEvent& event)
{
    // Only raw messages from WM_USER upwards are logged, which keeps ordinary window traffic out.
    // The base class still handles every event.
    if (event.GetKind() == kEventRawMessage && event.GetRawMessage() >= WM_USER)
        messages.push_back({event.GetRawMessage(), event.GetWParam(), event.GetLParam()});
    return CPage::OnEvent(event);
}

void FrameTest::SetUp()
{
    m_sandbox = std::make_unique<RegistrySandbox>();
    for (auto& page : g_pages)
        page = nullptr;
    CMainFrame::RegisterPageMaker(CPage::kCDPage, &MakeFake<CPage::kCDPage>);
    CMainFrame::RegisterPageMaker(CPage::kLibraryPage, &MakeFake<CPage::kLibraryPage>);
    CMainFrame::RegisterPageMaker(CPage::kSearchPage, &MakeFake<CPage::kSearchPage>);
    // These two flags are static and outlive a frame, so a test that closed its window would
    // otherwise affect the next one.
    CApp::SetClosing(false);
    CMainFrame::SetCloseRequested(false);
    std::lock_guard<std::mutex> lock(g_errors.m_lock);
    g_errors.codes.clear();
}

void FrameTest::TearDown()
{
    m_frame.reset();
    for (auto& page : g_pages)
        page = nullptr;
    CApp::SetClosing(false);
    Pump();
    // Goes last, so that preferences written while the frame is torn down still meet the sandbox.
    m_sandbox.reset();
}

void FrameTest::MakeFrame(bool startCompact)
{
    m_frame = std::make_unique<CMainFrame>(m_engine, m_database);
    ASSERT_TRUE(m_frame->Create(startCompact));
    g_app->SetMainWindowHandle(m_frame->GetWindowHandle());
    m_frame->Show(SW_SHOW);
    // Lets messages queued during creation arrive before the test starts its own steps.
    Pump();
}

std::vector<HRESULT> FrameTest::ReportedErrors() const
{
    std::lock_guard<std::mutex> lock(g_errors.m_lock);
    return g_errors.codes;
}

DWORD FrameTest::UserDword(const char* name, DWORD fallback)
{
    DWORD value = fallback;
    CApp::GetUserPrefDWORD(name, fallback, &value);
    return value;
}

void FrameTest::SetUserDword(const char* name, DWORD value)
{
    CApp::SetUserPrefDWORD(name, value);
}

} // namespace frametest
