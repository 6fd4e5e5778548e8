// The frame's life and its pages.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"
#include "mainwnd/SharedBitmaps.h"
#include "pages/Page.h"

#include "app/App.h"
#include "app/SiteNode.h"
#include "common/MessageTarget.h"
#include "engine/core/Engine.h"
#include "engine/mixer/Mixer.h"
#include "resources/mainwnd/MainWndIds.h"

#include <algorithm>

namespace {

// A page's minimum height is that of its client area; the frame adds the
// place above the pages.
constexpr int kPageHeightExtra = 17;
constexpr DWORD kWorkerEndWaitMs = 2000;

struct ControlOfId
{
    UINT id;
    FrameButton button;
};

constexpr ControlOfId kButtonIds[] = {
    {IDC_RECORD, kButtonRecord},        {IDC_PLAY, kButtonPlay},
    {IDC_PAUSE, kButtonPause},          {IDC_STOP, kButtonStop},
    {IDC_PREVIOUS, kButtonPrevious},    {IDC_NEXT, kButtonNext},
    {IDC_EJECT, kButtonEject},          {IDC_CONTINUOUS, kButtonContinuous},
    {IDC_SHUFFLE, kButtonShuffle},      {IDC_GET_CD_INFO, kButtonCDInfo},
    {IDC_SOURCE, kButtonSource},        {IDC_CLOSE, kButtonClose},
    {IDC_MINIMIZE, kButtonMinimize},    {IDC_NORMAL_MODE, kButtonNormal},
    {IDC_COMPACT_MODE, kButtonCompact},
};

} // namespace

CMainFrame::PageMaker CMainFrame::s_pageMakers[kPageSlots] = {};
std::atomic<bool> CMainFrame::s_closeRequested{false};
std::atomic<bool> CMainFrame::s_endCellEdit{false};

CMainFrame::CMainFrame() : CMainFrame(*CApp::GetEngine(), *CApp::GetDatabase()) {}

CMainFrame::CMainFrame(CEngine& engine, CMusicDatabase& database)
    : m_engine(&engine), m_database(&database)
{
    const char* names[] = {kMsgSetPendingCdid, kMsgIsCdInDatabase, kMsgGetPendingCdid, kMsgGetCdid};
    for (size_t i = 0; i < std::size(names); ++i)
        m_registered[i] = RegisterWindowMessageA(names[i]);
    MakeWindowFont(m_windowFontObject);
    MakeLabelsFont(m_labelsFontObject);
    m_labelsFont = m_labelsFontObject.GetHandle();
}

CMainFrame::~CMainFrame()
{
    // From here on the frame's window handles nothing: its children go first,
    // and the focus moving meanwhile must not reach pages that are gone.
    m_ending = true;
    if (m_mixer && m_mixer->IsRecordMuteOn())
        m_mixer->SetRecordMute(false);
    // A frame that was never closed still ends its threads first.
    m_deferStop = true;
    if (m_deferThread.joinable())
        m_deferThread.join();
    if (m_workerThread) {
        PostThreadMessageA(m_workerThreadId, WM_QUIT, 0, 0);
        WaitForWorker(kWorkerEndWaitMs);
    }
    if (m_engineTarget)
        m_engine->RemoveObserver(m_engineTarget.get());
    if (m_postedMessageHook)
        UnhookWindowsHookEx(m_postedMessageHook);
    m_caption.reset();
    m_retailer.reset();
    const int pages = m_pageCount;
    m_pageCount = 0;
    for (int i = pages - 1; i >= 0; --i)
        m_pages[i].reset();
    FreeSourceNodes();
    m_sites.clear();
    if (g_app && g_app->GetMainWindowHandle() == GetWindowHandle())
        g_app->SetMainWindowHandle(nullptr);
    Destroy();
    FreeSharedBitmaps();
}

void CMainFrame::RegisterPageMaker(int slot, PageMaker maker)
{
    if (slot >= 0 && slot < kPageSlots)
        s_pageMakers[slot] = maker;
}

void CMainFrame::AddPage(std::unique_ptr<CPage> page)
{
    if (!page || m_pageCount >= kPageSlots)
        return;
    const int index = m_pageCount;
    m_navBar.AddItem(index, page->GetNavImage(), page->GetNavHotImage(),
                     page->GetNavSelectedImage(), page->GetNavTitle(), 0);
    m_minWidth = kMinimumWidth;
    RECT rect = {0, 0, kMinimumWidth, page->GetMinHeight() + kPageHeightExtra};
    AdjustWindowRect(&rect, WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, TRUE);
    m_minHeight = std::max<int>(m_minHeight, rect.bottom - rect.top);
    m_pages[index] = std::move(page);
    ++m_pageCount;
}

void CMainFrame::SetPageActive(int index, bool active)
{
    if (CPage* page = GetPage(index))
        page->Activate(active);
}

void CMainFrame::ActivatePage(int index)
{
    if (!GetPage(index))
        return;
    for (int i = 0; i < m_pageCount; ++i) {
        if (i != index)
            m_pages[i]->Activate(false);
    }
    m_pages[index]->Activate(true);
}

CPage* CMainFrame::GetPage(int index) const
{
    return (index >= 0 && index < m_pageCount) ? m_pages[index].get() : nullptr;
}

CPage* CMainFrame::GetCurrentPage() const
{
    return GetPage(m_navBar.GetSelectedIndex());
}

int CMainFrame::GetPageIndex(const CPage* page) const
{
    for (int i = 0; i < m_pageCount; ++i) {
        if (page && m_pages[i].get() == page)
            return i;
    }
    return -1;
}

void CMainFrame::SelectPage(int index)
{
    m_navBar.SelectPage(index);
}

void CMainFrame::SetRetailerArtist(const char* artist)
{
    if (m_retailer)
        m_retailer->SetArtist(artist);
}

CVLWindow* CMainFrame::GetControl(UINT id)
{
    if (id == IDC_POSITION_SLIDER)
        return &m_slider;
    if (id == IDC_VOLUME_BUTTON)
        return &m_volumeButton;
    for (const ControlOfId& entry : kButtonIds) {
        if (entry.id == id)
            return &m_buttons[entry.button];
    }
    return nullptr;
}
