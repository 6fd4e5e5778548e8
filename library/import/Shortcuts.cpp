/*
 * Reads the two kinds of shortcut files. A ".lnk" file is loaded and resolved through the shell's
 * COM object, with ResolveShortcut adding the error report to ResolveShortcutTarget. A ".url" file
 * is read as an INI file, and IsWebAddress judges the address found in it.
 */
#include "library/import/Shortcuts.h"

#include "common/BoundedCopy.h"
#include "common/Unknown.h"
#include "library/ILibraryHost.h"
#include "library/import/ImportErrors.h"
#include "library/import/ImportHost.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

namespace {

// SLR_NO_UI | SLR_ANY_MATCH: a shortcut whose target moved is not searched for.
constexpr DWORD kResolveFlags = 3;
constexpr DWORD kMaxUrl = 2048;

} // namespace

bool ResolveShortcutTarget(const char* shortcutPath, std::string& target)
{
    target.clear();
    if (!shortcutPath || !*shortcutPath)
        return false;
    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))) ||
        !rawLink)
        return false;
    ComPtr<IShellLinkA> link(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile))) ||
        !rawFile)
        return false;
    ComPtr<IPersistFile> file(rawFile);

    wchar_t widePath[MAX_PATH] = {};
    // The order matters: the link must be loaded before it can be resolved. The conversion returns
    // 0 when the path does not fit MAX_PATH characters, so an overlong path fails here instead of
    // being cut.
    if (MultiByteToWideChar(CP_ACP, 0, shortcutPath, -1, widePath, MAX_PATH) == 0 ||
        FAILED(file->Load(widePath, STGM_READ)) ||
        FAILED(link->Resolve(GetImportHost().GetMainWindow(), kResolveFlags)))
        return false;
    char path[MAX_PATH] = {};
    // Compared with S_OK because GetPath answers S_FALSE, which FAILED does not catch, for a link
    // that has no file path.
    if (link->GetPath(path, MAX_PATH, nullptr, 0) != S_OK || !path[0])
        return false;
    target = path;
    return true;
}

HRESULT ResolveShortcut(const char* shortcutPath, char* target)
{
    std::string resolved;
    if (ResolveShortcutTarget(shortcutPath, resolved)) {
        CopyTextCut(target, MAX_PATH, resolved.c_str());
        return S_OK;
    }
    if (target)
        target[0] = '\0';
    if (ILibraryHost* host = GetImportHost().GetLibraryHost())
        host->ReportErrorText(kErrShortcutTargetMissing, shortcutPath ? shortcutPath : "");
    return E_FAIL;
}

std::string ReadUrlShortcut(const char* path)
{
    char url[kMaxUrl] = {};
    if (!path)
        return std::string();
    // A missing key gives an empty address, and one longer than 2047 characters is cut. A path
    // without a folder would be looked up in the Windows folder.
    GetPrivateProfileStringA("InternetShortcut", "URL", "", url, sizeof url, path);
    return url;
}

bool IsWebAddress(const std::string& url)
{
    const bool web =
        _strnicmp(url.c_str(), "http://", 7) == 0 || _strnicmp(url.c_str(), "https://", 8) == 0;
    if (!web)
        return false;
    // Nothing that a browser's command line could take for more than an address.
    for (unsigned char ch : url) {
        // ch is unsigned so that bytes from 0x80 up are not negative, which would make them count
        // as control characters.
        if (ch < 0x20 || ch == 0x7F || ch == '"')
            return false;
    }
    return true;
}
