// Loading the update engine and the client service, and the update check.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "app/UpdateSite.h"
#include "common/DllPathTable.h"
#include "common/VersionedDllName.h"
#include "engine/play/PlaybackSDK.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"

#include <new>
#include <string>

namespace {

constexpr char kCompanyName[] = "Ostrane";
constexpr size_t kDllNameLength = 256;

} // namespace

// Puts the update engine's folder in front of the DLL loader. SetDllAccessPaths gets a bare
// pointer with no length, so the end of the list has to lie in the data itself.
void CApp::RegisterUpdateFolder()
{
    // One "name=folder" entry ended by a zero byte, and the empty entry
    // that ends the block.
    std::string block = std::string(CDllPathTable::GetKindName(kDllUpdate)) + "=" + m_appFolder +
                        kUpdateEngineFolder;
    block += '\0';
    block += '\0';
    SetDllAccessPaths(block.c_str());
}

// Opens dll unless it is already loaded, then creates an object through one of its two exports:
// the aggregating one when outer is given, the plain one otherwise. A stem wins over plainName,
// and a loaded dll is used as it stands, whatever the name. True means that *out holds an object,
// whose reference the caller must release.
bool CApp::CreateComponent(const char* stem, const char* plainName, DLLAccess& dll, WORD kind,
                           IUnknown** out, IUnknown* outer)
{
    if (!out)
        return false;
    *out = nullptr;
    RegisterUpdateFolder();
    char name[kDllNameLength + 1] = {};
    if (stem) {
        // The size passed in is that of the whole array, 257: 256 characters and the terminator. A
        // zero result ends the call before any DLL is opened.
        size_t size = sizeof name;
        if (MakeVersionedDllName(stem, name, &size) == 0)
            return false;
    } else if (plainName) {
        // lstrcpynA counts the terminator in its limit, so a longer name is cut to 256 characters
        // and still ends in a zero.
        lstrcpynA(name, plainName, sizeof name);
    }
    if (!dll.isLoaded() && dll.open(name, kind) != kDllAccessOk)
        return false;
    if (outer) {
        auto create =
            dll.getFunction<WKCreateAggregatedInstanceFunction>(kWKCreateAggregatedInstanceExport);
        // A failed create may have written to out, so it is cleared again; the return value is
        // judged by that pointer alone.
        if (!create || FAILED(create(outer, out)))
            *out = nullptr;
    } else {
        auto create = dll.getFunction<WKCreateInstanceFunction>(kWKCreateInstanceExport);
        if (!create || FAILED(create(out)))
            *out = nullptr;
    }
    return *out != nullptr;
}

// True only when this call loaded and initialised an engine. An engine that is already there gives
// false too, so false does not mean that there is none; HasUpdateEngine answers that.
bool CApp::LoadUpdateEngine()
{
    if (HasUpdateEngine())
        return false;
    IUnknown* object = nullptr;
    if (!CreateComponent(kUpdateEngineStem, nullptr, m_updateDll, kDllUpdate, &object, nullptr))
        return false;
    IUpdateEngine* engine = nullptr;
    object->QueryInterface(IID_IUpdateEngine, reinterpret_cast<void**>(&engine));
    // The queried interface has a reference of its own, so the first one can go at once, whether
    // or not the query succeeded.
    object->Release();
    if (!engine)
        return false;
    ComPtr<IUpdateEngine> owned(engine);

    auto* site = new (std::nothrow) CUpdateSite(this);
    if (!site)
        return false;
    // A new site counts zero references. This one makes it 1 and ownedSite takes it over without
    // adding another.
    site->AddRef();
    ComPtr<CUpdateSite> ownedSite(site);
    {
        // Both members are set before Init, because a site that is called during Init looks the
        // engine up through GetUpdateEngine. The lock ends before Init for the same reason: that
        // lookup takes it again, and std::mutex is not recursive.
        std::lock_guard<std::mutex> lock(m_engineLock);
        m_updateEngine = std::move(owned);
        m_updateSite = std::move(ownedSite);
    }
    if (engine->Init(kCompanyName, kProductName, 1, 0, site))
        return true;
    ReleaseUpdateEngine();
    return false;
}

void CApp::ReleaseUpdateEngine()
{
    // A player that was given the engine may outlive this (another thread's
    // playback handle keeps it) and would release the engine after its DLL
    // has gone: it gives the engine back now.
    CPlaybackSDK().ClearUpgrade();
    ComPtr<IUpdateEngine> engine;
    ComPtr<CUpdateSite> site;
    {
        // Moving the pointers out empties the members under the lock, so later callers of
        // GetUpdateEngine get null and a second release finds nothing left to drop.
        std::lock_guard<std::mutex> lock(m_engineLock);
        engine = std::move(m_updateEngine);
        site = std::move(m_updateSite);
    }
    // The engine waits for its own threads as it goes, and they may call
    // back into the site: no lock is held here.
    engine.reset();
    // The site goes after the engine, which may call it until its end. The DLL closes last, since
    // the engine's own Release runs in its code.
    site.reset();
    if (m_updateDll.isLoaded())
        m_updateDll.close();
}

// Returns the engine with a reference added for the caller, or null. Test and AddRef share one
// lock, so ReleaseUpdateEngine cannot drop the member's reference between them.
IUpdateEngine* CApp::GetUpdateEngine()
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    if (!m_updateEngine)
        return nullptr;
    m_updateEngine->AddRef();
    return m_updateEngine.get();
}

bool CApp::HasUpdateEngine() const
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    return static_cast<bool>(m_updateEngine);
}

CUpdateSite* CApp::GetUpdateSite()
{
    std::lock_guard<std::mutex> lock(m_engineLock);
    if (!m_updateSite)
        return nullptr;
    m_updateSite->AddRef();
    return m_updateSite.get();
}

bool CApp::LoadClientService()
{
    if (m_clientServiceDll.isLoaded())
        return true;
    // Beside the program, by its full path.
    const std::string path = std::string(m_appFolder) + kClientServiceDllName;
    return m_clientServiceDll.open(path.c_str(), kDllNotDef) == kDllAccessOk;
}

void CApp::UnloadClientService()
{
    if (m_clientServiceDll.isLoaded())
        m_clientServiceDll.close();
}

// Needs both a loaded engine and an open client service DLL, and loads neither itself. On success
// the caller owns one reference to *service; on failure *service is null.
bool CApp::GetUpdateService(IClientService** service)
{
    if (!service)
        return false;
    *service = nullptr;
    ComPtr<IUpdateEngine> engine(GetUpdateEngine());
    if (!engine || !m_clientServiceDll.isLoaded())
        return false;
    IUnknown* manager = nullptr;
    // An engine without a manager is no failure: Attach is then called with null.
    if (FAILED(engine->QueryInterface(IID_IUpdateManager, reinterpret_cast<void**>(&manager))))
        manager = nullptr;
    ComPtr<IUnknown> ownedManager(manager);

    auto create = m_clientServiceDll.getFunction<ZCreateInstanceFunction>(kZCreateInstanceExport);
    IUnknown* object = nullptr;
    if (!create || FAILED(create(CLSID_ClientService, &object)) || !object)
        return false;
    ComPtr<IUnknown> ownedObject(object);
    IClientService* found = nullptr;
    if (FAILED(object->QueryInterface(IID_IClientService, reinterpret_cast<void**>(&found))) ||
        !found)
        return false;
    found->Attach(manager);
    *service = found;
    return true;
}

void CApp::CheckForUpdate(bool silent)
{
    IClientService* service = nullptr;
    if (!GetUpdateService(&service))
        return;
    // IsAvailable stands first, so it is called in a silent check too; silent only leaves out the
    // notice owner.
    if (service->IsAvailable(kServiceReady) && !silent)
        service->SetNoticeOwner(GetMainWindowHandle(), kProductName);
    service->Finish(silent);
    service->Release();
}

void CApp::TriggerUpdateEngine()
{
    // The pointer declared in the condition holds its reference until the check returns, even if
    // ReleaseUpdateEngine runs meanwhile.
    if (ComPtr<IUpdateEngine> engine{GetUpdateEngine()})
        engine->RunAutomaticCheck();
}
