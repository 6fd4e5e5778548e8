#include "common/PreferencesBase.h"

#include "common/PrefTable.h"

#include <new>

CPreferencesBase::CPreferencesBase() = default;
CPreferencesBase::~CPreferencesBase() = default;

HRESULT CPreferencesBase::DeletePref(const char*)
{
    return E_FAIL;
}

HRESULT CPreferencesBase::BindTable(const PrefEntry* entries, int count)
{
    m_table.reset(new (std::nothrow) CPrefTable(entries, count, this));
    return m_table ? S_OK : E_OUTOFMEMORY;
}
