/*
 * Ends the application object and gives it its COM identity. QueryInterface answers a few ids from
 * the application's own objects and passes the others to the player object, which also does the
 * reference counting. The player pointer is guarded by m_playerLock, and the preferences object is
 * created under m_preferencesLock on first demand.
 */
#include "app/App.h"

#include "app/ErrorReporter.h"
#include "app/UpdateSite.h"
#include "common/PlayerPreferences.h"
#include "sdk/DownloadManager.h"
#include "sdk/UpdateEngine.h"

CApp* g_app = nullptr;

CApp::CApp() = default;

CApp::~CApp()
{
    m_startup.reset();
    ReleaseDownloadManager();
    m_preferences.reset();
    if (m_errorReporter) {
        m_errorReporter->Close();
        m_errorReporter.reset();
    }
    for (GdiCache* cache : {&m_brushes, &m_pens}) {
        for (int i = 0; i < cache->count; ++i)
            DeleteObject(cache->handles[i]);
        cache->count = 0;
    }
    ReleaseUpdateEngine();
    UnloadClientService();
    // The player goes last, so AddRef and Release calls that reach the application during the
    // steps above still have an object to count on.
    SetPlayerObject(nullptr);
}

HRESULT CApp::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (GuidEquals(iid, IID_IUnknown)) {
        AddRef();
        *out = static_cast<IUnknown*>(this);
        return S_OK;
    }
    if (GuidEquals(iid, IID_IPlayerPreferences)) {
        if (FAILED(CreatePreferencesObject()))
            return E_NOINTERFACE;
        return m_preferences->QueryInterface(iid, out);
    }
    if (GuidEquals(iid, IID_IUpdateSiteProperties)) {
        if (!HasUpdateEngine())
            LoadUpdateEngine();
        ComPtr<CUpdateSite> site(GetUpdateSite());
        if (!site)
            return E_NOINTERFACE;
        *out = static_cast<IUpdateSiteProperties*>(site.release());
        return S_OK;
    }
    ComPtr<IUnknown> player;
    {
        std::lock_guard<std::mutex> lock(m_playerLock);
        if (!m_player)
            return E_NOINTERFACE;
        // The extra reference keeps the player alive once the lock is dropped. The query then runs
        // unlocked, because a call back into AddRef would block on the same non-recursive mutex.
        m_player->AddRef();
        player.reset(m_player.get());
    }
    return player->QueryInterface(iid, out);
}

ULONG CApp::AddRef()
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    // Without a player nothing is counted, and the result is E_NOTIMPL as an unsigned number, not
    // a count.
    return m_player ? m_player->AddRef() : static_cast<ULONG>(E_NOTIMPL);
}

ULONG CApp::Release()
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    return m_player ? m_player->Release() : static_cast<ULONG>(E_NOTIMPL);
}

void CApp::SetPlayerObject(IUnknown* player)
{
    if (player)
        player->AddRef();
    // Declared outside the locked block so that the previous player is released after the mutex is
    // free.
    ComPtr<IUnknown> old;
    {
        std::lock_guard<std::mutex> lock(m_playerLock);
        old = std::move(m_player);
        m_player.reset(player);
    }
}

bool CApp::HasPlayerObject() const
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    return static_cast<bool>(m_player);
}

HRESULT CApp::CreatePreferencesObject()
{
    std::lock_guard<std::mutex> lock(m_preferencesLock);
    if (!m_preferences) {
        IPlayerPreferences* preferences = nullptr;
        if (FAILED(CreatePlayerPreferences(&preferences)) || !preferences)
            return E_FAIL;
        m_preferences.reset(preferences);
        m_preferences->Init(nullptr, nullptr);
    }
    return S_OK;
}
