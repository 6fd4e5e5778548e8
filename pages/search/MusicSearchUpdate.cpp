// The daily and on-demand update of the Music Search folder.
#include "pages/search/MusicSearchPage.h"
#include "pages/search/SearchFolder.h"
#include "pages/search/SearchTexts.h"

#include "app/App.h"
#include "engine/cdinfo/NetworkCheck.h"
#include "resources/search/SearchIds.h"
#include "sdk/DownloadManager.h"

#include <cstdio>

namespace {

constexpr size_t kMaxStatusTexts = 100;
constexpr size_t kDateSize = 16;

std::string Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[kDateSize] = {};
    std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

} // namespace

HRESULT CMusicSearchPage::StartUpdate(bool forced)
{
    m_forced = forced;
    StartTimer(kUpdateTimer, kUpdateTimerMs);
    s_timerRunning = true;
    const std::string folder = GetSearchFolder();
    if (GetFileAttributesA((folder + kSearchUpdateFile).c_str()) != INVALID_FILE_ATTRIBUTES) {
        SendMessageA(m_presentation, WM_MSEARCH_UPDATE_DONE, 0, reinterpret_cast<LPARAM>(this));
        if (forced)
            return S_OK;
    }
    m_downloadManager = g_app ? g_app->GetDownloadManager() : nullptr;
    if (!m_downloadManager)
        return E_FAIL;
    m_statusTexts.clear();
    m_downloadManager->RegisterNotification(kDownloadNotifyDone, m_presentation,
                                            WM_MSEARCH_UPDATE_DONE, reinterpret_cast<LPARAM>(this));
    m_downloadManager->RegisterNotification(kDownloadNotifyStatus, m_presentation,
                                            WM_MSEARCH_UPDATE_STATUS,
                                            reinterpret_cast<LPARAM>(this));
    if (!forced && !IsNetworkConnected())
        return E_FAIL;
    const std::string today = Today();
    char last[kDateSize] = {};
    CApp::GetUserPrefString(kPrefLastUpdate, "", last, sizeof last);
    if (!forced && today == last)
        return E_FAIL;
    SetUpdateButton(kUpdatingText, false);
    const HRESULT result = m_downloadManager->StartPackageDownload(
        (folder + kSearchPackageFile).c_str(), folder.c_str());
    if (!forced)
        CApp::SetUserPrefString(kPrefLastUpdate, today.c_str());
    if (result != S_OK) {
        // Nothing was started, so no notice will come to end it.
        StopUpdateTimer();
        SetUpdateButton(kUpdateNowText, true);
    } else {
        m_updating = true;
    }
    return result;
}

HRESULT CMusicSearchPage::OnUpdateNow()
{
    return StartUpdate(true);
}

void CMusicSearchPage::UnpackUpdate()
{
    UnpackSearchUpdate(GetSearchFolder(), LoadUnzipFunction());
    LoadPresentation();
}

void CMusicSearchPage::StopUpdateTimer()
{
    if (s_timerRunning && IsValid())
        StopTimer(kUpdateTimer);
    s_timerRunning = false;
}

void CMusicSearchPage::OnUpdateFinished()
{
    StopUpdateTimer();
    m_updating = false;
    UnpackUpdate();
    // A presentation that did not start gives no sign that would end the wait.
    if (!m_awaitingPosition)
        SetUpdateButton(kUpdateNowText, true);
}

void CMusicSearchPage::SetUpdateButton(const char* text, bool enable)
{
    if (!m_updateButton.IsValid())
        return;
    m_updateButton.SetTitle(text);
    m_updateButton.Enable(enable);
}

LRESULT CALLBACK CMusicSearchPage::PresentationWndProc(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam)
{
    // The page is the one that made the window; a page named in lParam
    // counts only when it is that one.
    auto* page = reinterpret_cast<CMusicSearchPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!page)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_TIMER:
    case WM_MSEARCH_UPDATE_DONE:
        if (lParam && reinterpret_cast<CMusicSearchPage*>(lParam) == page)
            s_rememberedPage = page;
        page->OnUpdateFinished();
        return 0;
    case WM_MSEARCH_UPDATE_STATUS: {
        // The text is valid only during the call: it is copied.
        const char* text = reinterpret_cast<const char*>(wParam);
        if (text) {
            if (page->m_statusTexts.size() >= kMaxStatusTexts)
                page->m_statusTexts.erase(page->m_statusTexts.begin());
            page->m_statusTexts.emplace_back(text);
        }
        return 0;
    }
    case kMsgPlayerEvent:
        page->ApplyPlayerEvent(static_cast<DWORD>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DESTROY:
        page->StopUpdateTimer();
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
