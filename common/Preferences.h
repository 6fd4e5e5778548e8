// CPreferences: the reference-counted object through which the registry
// preference stores are handed to other components.
#pragma once

#include "common/Unknown.h"

#include <windows.h>

#include <memory>
#include <string>

struct IBuffer;
class CRegistryPreferences;

// {0F1EF92A-B2B9-4E95-AA95-004B644B271C}
inline constexpr GUID IID_IPreferences = {
    0x0f1ef92a, 0xb2b9, 0x4e95, {0xaa, 0x95, 0x00, 0x4b, 0x64, 0x4b, 0x27, 0x1c}};
// {0A2BDC51-C823-4C6D-81B6-2A49F8CFBA3A}
inline constexpr GUID IID_IPreferencesSource = {
    0x0a2bdc51, 0xc823, 0x4c6d, {0x81, 0xb6, 0x2a, 0x49, 0xf8, 0xcf, 0xba, 0x3a}};
// {E90F61AF-F3A3-4F71-9370-5B1908796659}
inline constexpr GUID IID_IPreferenceCursor = {
    0xe90f61af, 0xf3a3, 0x4f71, {0x93, 0x70, 0x5b, 0x19, 0x08, 0x79, 0x66, 0x59}};

struct IPreferences : public IUnknown
{
    // A new buffer with one reference; kPrefMissing and null when missing.
    virtual HRESULT STDMETHODCALLTYPE Read(const char* name, IBuffer** buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const char* name, IBuffer* buffer) = 0;
    // kErrNotReady when the store cannot be made.
    virtual HRESULT STDMETHODCALLTYPE Open(const char* company, const char* product, int major,
                                           int minor) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenShared(const char* company) = 0;
};

// Walks groups and names without moving the path of the store it came from.
struct IPreferenceCursor : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE BeginGroup(const char* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndGroup() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumPref(int index, IBuffer** buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadPref(const char* name, IBuffer** buffer) = 0;
};

struct IPreferencesSource : public IUnknown
{
    // A cursor (one reference) over a fresh store for the opened company,
    // product and version.
    virtual HRESULT STDMETHODCALLTYPE Clone(IPreferenceCursor** cursor) = 0;
    // Switches to the store of those values; what Open remembered stays.
    virtual HRESULT STDMETHODCALLTYPE Reopen(const char* company, const char* product, int major,
                                             int minor) = 0;
};

class CPreferences final : public CUnknownImpl<IPreferences, IPreferencesSource>
{
public:
    CPreferences();
    ~CPreferences() override;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Read(const char* name, IBuffer** buffer) override;
    HRESULT STDMETHODCALLTYPE Write(const char* name, IBuffer* buffer) override;
    HRESULT STDMETHODCALLTYPE Open(const char* company, const char* product, int major,
                                   int minor) override;
    HRESULT STDMETHODCALLTYPE OpenShared(const char* company) override;

    HRESULT STDMETHODCALLTYPE Clone(IPreferenceCursor** cursor) override;
    HRESULT STDMETHODCALLTYPE Reopen(const char* company, const char* product, int major,
                                     int minor) override;

    // The store that Read and Write use; null until opened.
    CRegistryPreferences* GetStore() const { return m_store.get(); }

private:
    bool m_opened = false;
    std::string m_company;
    std::string m_product;
    int m_major = 0;
    int m_minor = 0;
    std::unique_ptr<CRegistryPreferences> m_store;
};

// A new CPreferences with one reference, opened for the store; null when it
// cannot be made.
ComPtr<IPreferences> CreatePreferences(const char* company, const char* product, int major,
                                       int minor);
ComPtr<IPreferences> CreateSharedPreferences(const char* company);
