// CRegistryPreferences: the maker's preference store in the registry. Each
// preference is a subkey of the store path under HKEY_CLASSES_ROOT, and its
// text is the subkey's default value.
#pragma once

#include "common/PreferencesBase.h"

#include <memory>
#include <string>

// The longest store path, groups included.
inline constexpr size_t kMaxStorePath = 511;

// The shared product, whose store is "Software\<company>\Preferences".
inline constexpr char kSharedProduct[] = "VellShared";

// "Software\<company>\<product>\<major>.<minor>\Preferences": the company is
// cut at its first ',', the first "(tm)" is removed, the shared product has
// neither product nor version, and on Win16 and Win32s blanks become '_'.
// False when the path would be longer than kMaxStorePath.
bool MakeStorePath(const char* company, const char* product, int major, int minor, LONG platform,
                   std::string& path);

class CRegistryPreferences final : public CPreferencesBase
{
public:
    explicit CRegistryPreferences(std::string storePath) : m_path(std::move(storePath)) {}

    HRESULT ReadPref(const char* name, IBuffer** buffer) override;
    HRESULT WritePref(const char* name, IBuffer* buffer) override;
    HRESULT DeleteNumbered(const char* name) override;
    // E_FAIL when the path would grow beyond kMaxStorePath.
    HRESULT BeginGroup(const char* name) override;
    HRESULT EndGroup() override;
    HRESULT EnumPref(int index, IBuffer** buffer) override;
    HRESULT DeletePref(const char* name) override;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

// Null when the store cannot be made.
std::unique_ptr<CRegistryPreferences> OpenPreferences(const char* company, const char* product,
                                                      int major, int minor);
std::unique_ptr<CRegistryPreferences> OpenSharedPreferences(const char* company);
