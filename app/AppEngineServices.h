// The application's side of the engine's services (IEngineServices): the
// library, the look-up client, the main window and the player state word for
// the queues, the play items, the drive test and the disc information.
#pragma once

#include "engine/core/EngineServices.h"

class CAppEngineServices final : public IEngineServices
{
public:
    // Installs itself as the engine's services until it ends.
    CAppEngineServices();
    CAppEngineServices(const CAppEngineServices&) = delete;
    CAppEngineServices& operator=(const CAppEngineServices&) = delete;
    ~CAppEngineServices() override;

    std::string GetAppFolder() override;
    void SetUserPrefDWORD(const char* name, DWORD value) override;
    std::string GetUserPrefString(const char* name, const char* defaultValue) override;
    std::string GetClientId() override;
    CMusicDatabase* GetDatabase() override;
    CCDInfoClient* GetCdInfoClient() override;
    HWND GetMainWindow() override;
    bool IsMainWindowEnabled() override;
    DWORD GetPlayerState() override;
    bool LocateMissingFile(const char* path, char* newPath, size_t size) override;
    HRESULT DownloadMissingComponent() override;
    IUnknown* GetUpdateEngine() override;
};
