// A small DLL for the loading tests: it records the folder list it is handed
// and makes a plain COM object through its CreateObject export.
#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <cstring>

namespace {

constexpr size_t kListCapacity = 4096;
char g_list[kListCapacity];
int g_listLength = -1;
std::atomic<LONG> g_objects{0};

class CProbeObject final : public IUnknown
{
public:
    CProbeObject() { ++g_objects; }
    ~CProbeObject() { --g_objects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (std::memcmp(&iid, &IID_IUnknown, sizeof(GUID)) != 0) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = --m_count;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    std::atomic<LONG> m_count{1};
};

} // namespace

extern "C" {

// The list ends with an empty entry.
__declspec(dllexport) void WINAPI SetDLLAccessPath(const char* list)
{
    size_t length = 0;
    while (list[length] != '\0' && length < kListCapacity)
        length += std::strlen(list + length) + 1;
    ++length;
    if (length > kListCapacity)
        return;
    std::memcpy(g_list, list, length);
    g_listLength = static_cast<int>(length);
}

// The last list received, with its final zero byte; -1 when none came.
__declspec(dllexport) int WINAPI ProbeGetReceivedList(char* out, int size)
{
    if (g_listLength < 0 || g_listLength > size)
        return -1;
    std::memcpy(out, g_list, static_cast<size_t>(g_listLength));
    return g_listLength;
}

__declspec(dllexport) int __cdecl CreateObject(IUnknown** object)
{
    *object = new CProbeObject;
    return 0;
}

__declspec(dllexport) LONG WINAPI ProbeObjectCount()
{
    return g_objects.load();
}

} // extern "C"
