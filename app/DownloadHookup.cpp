// The download manager, loaded on first use, and the repair of a missing
// component through the update engine.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/Packer.h"
#include "common/PluginDll.h"
#include "common/ResourceStrings.h"
#include "library/export/PackageFileHandler.h"
#include "sdk/DownloadManager.h"
#include "sdk/UpdateEngine.h"

#include <cstring>
#include <string>

namespace {

constexpr UINT IDS_MISSING_COMPONENT = 288;
constexpr char kMissingComponentTitle[] = "Missing Component";
constexpr char kMissingComponentFallback[] =
    "A component that Cantaro needs is missing. Do you want to try to repair it?";
constexpr char kDefaultTempFolder[] = "C:\\temp";
constexpr char kRequestPrefix[] = "ct";
constexpr char kRequestTag[] = "<ot-update>";
// The fields of a repair request, as the update engine reads them.
constexpr WORD kRequestKind = 1;
constexpr char kRequestChannel[] = "r2oradud";
constexpr DWORD kRequestScope = 0x7FFFFF00;
constexpr int kTextLength = 512;

std::string RequestFolder()
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("TEMP", folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return kDefaultTempFolder;
    return folder;
}

// The request file's text, or empty when it cannot be packed.
std::string MakeRequestText()
{
    ComPtr<CPacker> packer = MakePacker();
    if (!packer)
        return std::string();
    packer->PutString(kProductName);
    packer->PutWord16(kRequestKind);
    packer->PutString(kRequestChannel);
    packer->PutLong32(kRequestScope);
    if (packer->PutString("") == 0 || !packer->MakeText())
        return std::string();
    return std::string(kRequestTag) + std::string(packer->GetText(), packer->GetTextLength());
}

bool WriteRequestFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size();
    CloseHandle(file);
    return ok;
}

} // namespace

bool CApp::LoadDownloadManager()
{
    m_downloadModule.reset();
    const std::string path = std::string(m_appFolder) + kDownloadManagerDllName;
    HMODULE module = nullptr;
    if (FAILED(LoadPluginDll(&module, path.c_str())))
        return false;
    m_downloadModule.reset(module);

    if (IUnknown* object = PluginCreateObject(module)) {
        IDownloadManager* manager = nullptr;
        if (SUCCEEDED(
                object->QueryInterface(IID_IDownloadManager, reinterpret_cast<void**>(&manager))) &&
            manager) {
            m_downloadManager.reset(manager);
            // The library's package import takes every package it brings.
            IUnknown* callbacks = GetPackageSink();
            const HRESULT initialized = manager->Init(callbacks);
            if (callbacks)
                callbacks->Release();
            if (initialized == S_OK) {
                IDownloadInstaller* installer = nullptr;
                if (SUCCEEDED(object->QueryInterface(IID_IDownloadInstaller,
                                                     reinterpret_cast<void**>(&installer))))
                    m_downloadInstaller.reset(installer);
            }
        }
        object->Release();
    }
    if (!m_downloadManager)
        return false;

    char folder[MAX_PATH] = {};
    GetDownloadDir(folder, sizeof folder);
    m_downloadManager->SetDownloadFolder(folder);
    m_downloadManager->SetTargetFolder(folder);
    std::unique_ptr<char[]> clientId = GetClientId();
    m_downloadManager->SetClientId(clientId ? clientId.get() : nullptr);
    m_downloadManager->SetClientVersion(kDownloadClientVersion);
    m_downloadManager->SetDistributionCode(GetDistributionCode());
    if (m_mainWindow)
        m_downloadManager->SetOwnerWindow(m_mainWindow);
    return true;
}

IDownloadManager* CApp::GetDownloadManager()
{
    if (!m_downloadManager)
        LoadDownloadManager();
    if (m_downloadManager && m_mainWindow)
        m_downloadManager->SetOwnerWindow(m_mainWindow);
    return m_downloadManager.get();
}

IDownloadInstaller* CApp::GetDownloadInstaller()
{
    if (!m_downloadInstaller)
        LoadDownloadManager();
    return m_downloadInstaller.get();
}

void CApp::ReleaseDownloadManager()
{
    m_downloadInstaller.reset();
    m_downloadManager.reset();
    m_downloadModule.reset();
}

bool CApp::DownloadMissingComponent(HWND owner)
{
    if (!owner)
        owner = m_mainWindow;
    char question[kTextLength] = {};
    if (LoadResString(MakeResourceId(IDS_MISSING_COMPONENT), question, sizeof question) == 0)
        lstrcpynA(question, kMissingComponentFallback, sizeof question);
    if (MessageBoxA(owner, question, kMissingComponentTitle, MB_OKCANCEL) != IDOK)
        return false;

    ComPtr<IUpdateEngine> engine(GetUpdateEngine());
    if (!engine)
        return false;
    const std::string folder = RequestFolder();
    CreateDirectoryA(folder.c_str(), nullptr);
    char path[MAX_PATH] = {};
    if (!GetTempFileNameA(folder.c_str(), kRequestPrefix, 0, path))
        return false;
    bool accepted = false;
    const std::string text = MakeRequestText();
    if (!text.empty() && WriteRequestFile(path, text) && engine->SubmitRequest(path) == S_OK) {
        accepted = true;
        engine->ProcessRequests();
    }
    DeleteFileA(path);
    engine.reset();
    if (!accepted)
        return false;
    IDownloadInstaller* installer = GetDownloadInstaller();
    return installer && installer->InstallPending(owner) == S_OK;
}
