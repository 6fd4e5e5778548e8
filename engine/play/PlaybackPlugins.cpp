// Whether the playback DLL reads a URL scheme, and adding the plug-in that does.
#include "engine/play/PlaybackSDK.h"

#include "common/Buffer.h"
#include "common/Dbcs.h"
#include "common/Unknown.h"
#include "common/ValueList.h"
#include "engine/core/EngineServices.h"
#include "engine/play/PlaybackDll.h"

#include <string>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The text before the first ':', false when there is none.
bool SchemeOf(const char* url, std::string* scheme)
{
    if (!url)
        return false;
    const char* colon = DbcsStrChr(url, ':');
    if (!colon)
        return false;
    scheme->assign(url, colon);
    return true;
}

// "Name=Value", built up in place (GCC 12 misreads a chain of + here).
std::string Property(const char* name, const std::string& value)
{
    std::string text(name);
    text += '=';
    text += value;
    return text;
}

bool AddText(IValueList* list, const std::string& text)
{
    IBuffer* buffer = nullptr;
    if (CreateBufferFromText(text.c_str(), text.size() + 1, &buffer) != S_OK)
        return false;
    const LONG index = list->Add(0, buffer, 0, 0);
    buffer->Release();
    return index >= 0;
}

} // namespace

bool CPlaybackSDK::HasFileSystemPlugin(const char* url)
{
    std::string scheme;
    if (!SchemeOf(url, &scheme))
        return false;
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.GetEngine)
        return false;
    IUnknown* engine = nullptr;
    if (state.dll.GetEngine(state.current, &engine) != S_OK || !engine)
        return false;
    ComPtr<IUnknown> engineOwner(engine);
    IPluginDirectory* directory = nullptr;
    if (engine->QueryInterface(IID_IPluginDirectory, reinterpret_cast<void**>(&directory)) !=
            S_OK ||
        !directory)
        return false;
    ComPtr<IPluginDirectory> directoryOwner(directory);
    IValueList* list = nullptr;
    if (CreateValueList(&list) != S_OK)
        return false;
    ComPtr<IValueList> listOwner(list);
    if (!AddText(list, Property(kPluginTypeProperty, kPluginTypeFileSystem)) ||
        !AddText(list, Property(kFileProtocolProperty, scheme)))
        return false;
    return directory->FindPlugin(list) == S_OK;
}

HRESULT CPlaybackSDK::InstallFileSystemPlugin(const char* url)
{
    std::string scheme;
    if (!SchemeOf(url, &scheme))
        return E_FAIL;
    IValueList* list = nullptr;
    if (CreateValueList(&list) != S_OK)
        return E_OUTOFMEMORY;
    ComPtr<IValueList> listOwner(list);
    if (!AddText(list, scheme + ":"))
        return E_OUTOFMEMORY;
    const HRESULT result = GetEngineServices().RegisterFileSystemPlugin(list);
    if (result == S_OK)
        Load();
    return result;
}
