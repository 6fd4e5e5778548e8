#include "components/zpasdk/PlaybackEngine.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Property
{
    std::string_view name;
    std::string_view value;
};

// What this component reads: local files, by both of their URL schemes.
constexpr Property kFileSystemZfile[] = {{kPluginTypeProperty, kPluginTypeFileSystem},
                                         {kFileProtocolProperty, kLocalFileScheme}};
constexpr Property kFileSystemFile[] = {{kPluginTypeProperty, kPluginTypeFileSystem},
                                        {kFileProtocolProperty, "file"}};

struct Plugin
{
    const Property* properties;
    size_t count;
};
constexpr Plugin kPlugins[] = {{kFileSystemZfile, std::size(kFileSystemZfile)},
                               {kFileSystemFile, std::size(kFileSystemFile)}};

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] + 32) : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? char(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool HasProperty(const Plugin& plugin, std::string_view name, std::string_view value)
{
    for (size_t i = 0; i < plugin.count; ++i)
        if (plugin.properties[i].name == name && EqualNoCase(plugin.properties[i].value, value))
            return true;
    return false;
}

} // namespace

CPlaybackEngine& CPlaybackEngine::Instance()
{
    static CPlaybackEngine engine;
    return engine;
}

HRESULT CPlaybackEngine::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IAudioDeviceManager))
        *out = static_cast<IAudioDeviceManager*>(this);
    else if (GuidEquals(iid, IID_IPluginDirectory))
        *out = static_cast<IPluginDirectory*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CPlaybackEngine::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

ULONG CPlaybackEngine::Release()
{
    const LONG count = InterlockedDecrement(&m_count);
    return count > 0 ? static_cast<ULONG>(count) : 0;
}

HRESULT CPlaybackEngine::InstallOverride(IAudioDevice* device)
{
    if (!device)
        return E_POINTER;
    device->AddRef();
    ComPtr<IAudioDevice> previous;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        previous = std::move(m_override);
        m_override.reset(device);
    }
    return S_OK;
}

HRESULT CPlaybackEngine::RemoveOverride(IAudioDevice* device)
{
    ComPtr<IAudioDevice> removed;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!device || m_override.get() != device)
            return S_FALSE;
        removed = std::move(m_override);
    }
    // Released outside the lock: the last release may run the device's own code.
    return S_OK;
}

ComPtr<IAudioDevice> CPlaybackEngine::LendOverride()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_override || m_lent == m_override.get())
        return nullptr;
    m_lent = m_override.get();
    m_lent->AddRef();
    return ComPtr<IAudioDevice>(m_lent);
}

void CPlaybackEngine::ReturnOverride(IAudioDevice* device)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (device && m_lent == device)
        m_lent = nullptr;
}

void CPlaybackEngine::AbandonAtExit()
{
    std::lock_guard<std::mutex> hold(m_lock);
    IAudioDevice* kept = m_override.release();
    static_cast<void>(kept);
}

HRESULT CPlaybackEngine::FindPlugin(IValueList* properties)
{
    if (!properties)
        return E_POINTER;
    IBuffer* raw = nullptr;
    if (FAILED(CreateBuffer(&raw)))
        return E_OUTOFMEMORY;
    ComPtr<IBuffer> text(raw);
    bool matches[std::size(kPlugins)];
    for (bool& match : matches)
        match = true;
    const LONG count = properties->GetCount();
    for (LONG i = 0; i < count; ++i) {
        LONG first = 0, second = 0, third = 0;
        if (FAILED(properties->Get(i, &first, text.get(), &second, &third)))
            return E_INVALIDARG;
        const char* bytes = reinterpret_cast<const char*>(text->GetBuffer());
        const std::string entry(bytes ? bytes : "", bytes ? strnlen(bytes, text->GetSize()) : 0);
        const size_t equals = entry.find('=');
        if (equals == std::string::npos)
            return E_INVALIDARG;
        const std::string_view name(entry.data(), equals);
        const std::string_view value(entry.data() + equals + 1, entry.size() - equals - 1);
        for (size_t p = 0; p < std::size(kPlugins); ++p)
            matches[p] = matches[p] && HasProperty(kPlugins[p], name, value);
    }
    for (bool match : matches)
        if (match)
            return S_OK;
    return S_FALSE;
}
