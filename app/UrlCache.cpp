// The source address of a file in the browser's cache, through WinINet,
// which is loaded on the first call and kept to the end of the process.
#include "app/BrowserIntegration.h"

#include "common/DllAccess.h"

#include <wininet.h>

#include <mutex>
#include <vector>

namespace {

constexpr DWORD kEntryBufferSize = 4096;

using FindFirstFunction = HANDLE(WINAPI*)(LPCSTR, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using FindNextFunction = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using FindCloseFunction = BOOL(WINAPI*)(HANDLE);

// The library and its functions, shared by all callers. The lock guards the fields and is held by
// FindURLCacheSource through both the binding and the whole search.
struct WinInet
{
    std::mutex lock;
    DLLAccess dll;
    bool tried = false;
    FindFirstFunction findFirst = nullptr;
    FindNextFunction findNext = nullptr;
    FindCloseFunction findClose = nullptr;
};

WinInet& GetWinInet()
{
    static WinInet library;
    return library;
}

// True when the functions are there; loads the library on the first call only.
bool Bind(WinInet& library)
{
    if (!library.tried) {
        // Set before the attempt, so a failed load is not tried again: later calls return false at
        // once.
        library.tried = true;
        if (library.dll.open("wininet.dll", 0) == kDllAccessOk) {
            library.findFirst =
                library.dll.getFunction<FindFirstFunction>("FindFirstUrlCacheEntryA");
            library.findNext = library.dll.getFunction<FindNextFunction>("FindNextUrlCacheEntryA");
            library.findClose = library.dll.getFunction<FindCloseFunction>("FindCloseUrlCache");
            // The search cannot do without these two, while findClose may be missing. The pointers
            // are cleared before the DLL closes, since they would point into unloaded code.
            if (!library.findFirst || !library.findNext) {
                library.findFirst = nullptr;
                library.findNext = nullptr;
                library.findClose = nullptr;
                library.dll.close();
            }
        }
    }
    return library.findFirst && library.findNext;
}

} // namespace

// Walks the cache entry by entry until one has this local path, compared without regard to case.
// url is written only on a match; a match without a source name gives true and an empty url.
bool FindURLCacheSource(const char* localPath, std::string& url)
{
    if (!localPath)
        return false;
    WinInet& library = GetWinInet();
    std::lock_guard<std::mutex> lock(library.lock);
    if (!Bind(library))
        return false;
    std::vector<BYTE> buffer(kEntryBufferSize);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    DWORD size = kEntryBufferSize;
    HANDLE search = library.findFirst(nullptr, entry, &size);
    if (!search)
        return false;
    bool found = false;
    for (;;) {
        if (entry->lpszLocalFileName && lstrcmpiA(entry->lpszLocalFileName, localPath) == 0) {
            url = entry->lpszSourceUrlName ? entry->lpszSourceUrlName : "";
            found = true;
            break;
        }
        // The size is both input and output: the call before may have changed it, so the full
        // capacity is set again for each entry.
        size = kEntryBufferSize;
        if (!library.findNext(search, entry, &size))
            break;
    }
    if (library.findClose)
        library.findClose(search);
    return found;
}
