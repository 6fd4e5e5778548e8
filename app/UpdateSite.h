// CUpdateSite: the program's side of the update engine. The engine calls it
// on whatever thread it uses; its count is interlocked and nothing else in
// it changes after construction.
#pragma once

#include "sdk/UpdateEngine.h"

#include <windows.h>

class CApp;

// Sent to the tray program when the engine has a notice for it.
inline constexpr UINT WM_TRAY_UPDATE_NOTICE = 4628;

class CUpdateSite final : public IUpdateSite,
                          public IUpdateNotice,
                          public IUpdatePlayerCallback,
                          public IUpdateSiteProperties,
                          public IUpdateProduct
{
public:
    explicit CUpdateSite(CApp* app) : m_app(app) {}
    CUpdateSite(const CUpdateSite&) = delete;
    CUpdateSite& operator=(const CUpdateSite&) = delete;

    // Answers E_NOINTERFACE at once to a query that comes back into this
    // one through the engine or the player. An id that nobody knows also
    // ends a wait for a component repair, since none will come.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnUpdateDone(HRESULT result) override;
    HRESULT STDMETHODCALLTYPE OnUpdateNotice(WPARAM notice) override;
    HRESULT STDMETHODCALLTYPE OnComponentRepairEnded() override;
    HRESULT STDMETHODCALLTYPE GetProperty(const char* name, IBuffer** value) override;

    DWORD STDMETHODCALLTYPE GetMajorVersion() override { return 1; }
    DWORD STDMETHODCALLTYPE GetMinorVersion() override { return 0; }
    DWORD STDMETHODCALLTYPE GetRelease() override { return 0; }
    DWORD STDMETHODCALLTYPE GetBuild() override { return 240; }
    HRESULT STDMETHODCALLTYPE GetProductName(char* buffer, DWORD size) override;
    HRESULT STDMETHODCALLTYPE GetDistributionCode(char* buffer, DWORD size) override;
    HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) override;
    HRESULT STDMETHODCALLTYPE GetMainWindow(UpdateHostWindow* window) override;
    HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, DWORD size) override;

private:
    ~CUpdateSite() = default;

    CApp* m_app;
    LONG m_count = 0;
};

// The flag for which an import that asked for a component repair waits;
// any thread.
bool IsComponentRepairEnded();
void ResetComponentRepairEnded();
