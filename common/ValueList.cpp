#include "common/ValueList.h"

#include "common/Dbcs.h"
#include "common/Unknown.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

struct Entry
{
    LONG first;
    LONG second;
    LONG third;
    char text[kValueListTextMax + 1];
};

// Copies at most kValueListTextMax bytes of the text, never splitting a
// double-byte character, and terminates the copy.
void CopyEntryText(char* target, const char* text)
{
    size_t length = 0;
    for (const char* p = text; *p;) {
        const char* next = DbcsCharNext(p);
        const size_t end = static_cast<size_t>(next - text);
        if (end > static_cast<size_t>(kValueListTextMax))
            break;
        length = end;
        p = next;
    }
    std::memcpy(target, text, length);
    target[length] = '\0';
}

class CValueList final : public IValueList
{
public:
    CValueList() = default;
    CValueList(const CValueList&) = delete;
    CValueList& operator=(const CValueList&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (!GuidEquals(iid, IID_IUnknown) && !GuidEquals(iid, IID_IValueList)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IValueList*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_count));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = InterlockedDecrement(&m_count);
        if (count > 0)
            return static_cast<ULONG>(count);
        delete this;
        return 0;
    }

    LONG STDMETHODCALLTYPE Add(LONG first, IBuffer* text, LONG second, LONG third) override
    {
        Entry entry{first, second, third, {}};
        const BYTE* bytes = text ? text->GetBuffer() : nullptr;
        const size_t size = text ? text->GetSize() : 0;
        if (bytes && size) {
            // The text ends at its terminator, or at the end of a buffer that holds none.
            char copy[kValueListTextMax + 1];
            const size_t length = strnlen(reinterpret_cast<const char*>(bytes), size);
            const size_t kept = length < sizeof copy ? length : sizeof copy - 1;
            std::memcpy(copy, bytes, kept);
            copy[kept] = '\0';
            CopyEntryText(entry.text, copy);
        }
        try {
            m_entries.push_back(entry);
        } catch (const std::bad_alloc&) {
            return -1; // the playback component calls in: nothing may be thrown at it
        }
        return static_cast<LONG>(m_entries.size() - 1);
    }

    HRESULT STDMETHODCALLTYPE Remove(LONG index) override
    {
        if (!IsIndex(index))
            return E_FAIL;
        m_entries.erase(m_entries.begin() + index);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clear() override
    {
        m_entries.clear();
        return S_OK;
    }

    LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_entries.size()); }

    HRESULT STDMETHODCALLTYPE Get(LONG index, LONG* first, IBuffer* text, LONG* second,
                                  LONG* third) override
    {
        if (!IsIndex(index) || !text)
            return E_FAIL;
        const Entry& entry = m_entries[static_cast<size_t>(index)];
        if (first)
            *first = entry.first;
        if (second)
            *second = entry.second;
        if (third)
            *third = entry.third;
        return text->Set(entry.text, std::strlen(entry.text) + 1);
    }

private:
    ~CValueList() = default;
    bool IsIndex(LONG index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_entries.size();
    }

    LONG m_count = 0;
    std::vector<Entry> m_entries;
};

} // namespace

HRESULT CreateValueList(IValueList** list)
{
    if (!list)
        return E_POINTER;
    CValueList* created = new (std::nothrow) CValueList();
    if (!created) {
        *list = nullptr;
        return E_OUTOFMEMORY;
    }
    created->AddRef();
    *list = created;
    return S_OK;
}
