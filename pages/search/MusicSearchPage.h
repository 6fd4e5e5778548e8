// CMusicSearchPage: the third page. Its body is the presentation in the
// Music Search folder, which the page's own player of the playback DLL shows
// in the presentation window; below it a bar with the partner's logo, the
// search edit, "Search" and "Update Now". Once a day, and on demand, the
// download manager fetches a new presentation as "msearch.zip", which is
// unpacked over the folder with a backup in "hold\".
//
// The page is split by topic: MusicSearchPage.cpp (creation, activation,
// layout, events, transport), MusicSearchUpdate.cpp (the update) and
// MusicSearchPresentation.cpp (the presentation window and the player).
// Everything runs on the UI thread; the player's events are carried there.
#pragma once

#include "pages/Page.h"
#include "pages/search/SearchPartners.h"

#include "kits/toolkit/Button.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/ImageButton.h"
#include "sdk/Playback.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct IDownloadManager;
class CPlaybackSDK;

class CMusicSearchPage : public CPage
{
public:
    // The layout's measures, in pixels.
    static constexpr int kMinWidth = 1;
    static constexpr int kMinHeight = 122;
    static constexpr int kBarHeight = 22;
    static constexpr int kBarSpace = 28;
    static constexpr int kLogoWidth = 70;
    static constexpr int kGap = 5;
    static constexpr int kButtonWidth = 90;
    static constexpr int kEditSpare = 265;
    static constexpr int kEditMinWidth = 50;
    static constexpr UINT kUpdateTimerMs = 30000;
    static constexpr UINT_PTR kUpdateTimer = 0;
    // A player event carried to the UI thread: wParam the event, lParam its window.
    static constexpr UINT kMsgPlayerEvent = WM_APP + 0x61;

    CMusicSearchPage();
    ~CMusicSearchPage() override;

    static std::unique_ptr<CPage> Make();

    // ----- The page protocol.
    bool CreatePage(CMainFrame* parent, int x, int y, int width, int height) override;
    void OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam) override;
    void SetPlayerState(DWORD state, bool update) override;
    void LayoutControls() override;
    void Activate(bool active) override;
    int Play(bool fromUser) override;
    void Pause() override;
    void Stop() override;
    void PreviousTrack() override;
    void NextTrack() override;
    void Eject() override;
    int PlayItem(int row, bool start) override;

    // ----- The toolkit's handlers.
    bool HandleEvent(CVLEvent& event) override;
    bool OnEvent(CVLEvent& event) override;

    // ----- Own operations.
    void LoadPartners();
    HRESULT Search();
    HRESULT StartUpdate(bool forced);
    HRESULT OnUpdateNow();
    void UnpackUpdate();
    HRESULT LoadPresentation();
    void LoadBackgroundColor(const char* file);
    // The playback DLL's event callback; context is the page.
    static HRESULT CALLBACK OnPlayerEvent(DWORD event, ULONG_PTR a, ULONG_PTR b, void* context);
    // Called by the application's shut-down.
    void ReleasePlayer();
    HWND GetPresentationWindow() const { return m_presentation; }

    // For the application and tests.
    const SearchPartners& GetPartners() const { return m_partners; }
    const std::vector<std::string>& GetStatusTexts() const { return m_statusTexts; }
    bool IsPresentationLoaded() const { return m_loaded; }
    HWND GetPlayerWindow() const { return m_playerWindow; }
    static CMusicSearchPage* GetRememberedPage() { return s_rememberedPage; }
    static bool IsUpdateTimerRunning() { return s_timerRunning; }
    std::string GetSearchFolder() const;

private:
    static LRESULT CALLBACK PresentationWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
    static LRESULT CALLBACK PlayerWindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    bool CreateControls();
    bool CreatePresentationWindow();
    void ApplyPlayerEvent(DWORD event, HWND window);
    void OnPlayerWindow(HWND window);
    void OnFirstPosition();
    void SetUpdateButton(const char* text, bool enable);
    void StopUpdateTimer();
    void OnUpdateFinished();
    void PlaceControls(const CVLxRect& client);
    void PlacePlayerWindow();
    void ApplyMenu();
    void PassTransport(void (CPage::*operation)());
    void ApplyFrameState(DWORD state);
    // The page's player: the DLL's entry points for it alone, so that
    // what it does never touches the state of the player that plays music.
    HRESULT CallPlayer(const char* entry);
    HRESULT PlayPresentation(const std::string& path);
    bool RenewPlayer();

    std::unique_ptr<CPlaybackSDK> m_sdk;
    PlayerHandle m_player = nullptr;
    bool m_loaded = false;
    bool m_retrying = false; // LoadPresentation runs again after a failed play

    HWND m_presentation = nullptr;
    HWND m_playerWindow = nullptr;
    int m_naturalWidth = -1;
    int m_naturalHeight = -1;
    // Set from a successful play until the first position event; read by
    // the player's callback, which may run on another thread.
    std::atomic<bool> m_awaitingPosition{false};

    CVLImageButton m_logo;
    CVLEdit m_edit;
    CVLButton m_searchButton;
    CVLButton m_updateButton;
    bool m_controlsHidden = true;

    SearchPartners m_partners;
    bool m_firstClick = true;
    bool m_setUp = false;
    bool m_forced = false;
    bool m_updating = false;
    IDownloadManager* m_downloadManager = nullptr;
    std::vector<std::string> m_statusTexts;

    static CMusicSearchPage* s_rememberedPage;
    static bool s_timerRunning;
};
