// IValueList: a reference-counted list of entries {three numbers, a short
// text} handed to the playback component. Its slot order is a contract with
// that component: do not reorder.
#pragma once

#include "common/Buffer.h"

// {6C1A7E33-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IValueList = {
    0x6c1a7e33, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};

// The longest text an entry holds; a longer one is cut (on a character
// boundary) when it is added.
inline constexpr int kValueListTextMax = 127;

struct IValueList : public IUnknown
{
    // Appends an entry whose text is the C text in the buffer (empty for a
    // null buffer); returns the new entry's index, or -1 when out of memory.
    virtual LONG STDMETHODCALLTYPE Add(LONG first, IBuffer* text, LONG second, LONG third) = 0;
    // E_FAIL for an index that is not there.
    virtual HRESULT STDMETHODCALLTYPE Remove(LONG index) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    virtual LONG STDMETHODCALLTYPE GetCount() = 0;
    // Fills the numbers and sets the caller's buffer to the text with its
    // terminator. E_FAIL for an index that is not there or a null buffer.
    virtual HRESULT STDMETHODCALLTYPE Get(LONG index, LONG* first, IBuffer* text, LONG* second,
                                          LONG* third) = 0;
};

// A new empty list with one reference.
HRESULT CreateValueList(IValueList** list);
