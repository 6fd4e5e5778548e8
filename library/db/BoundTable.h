// One open library table with its fields and orders bound by the
// field-index and tag-index constants.
#pragma once

#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"
#include "library/db/LibraryTables.h"

#include <memory>
#include <string>
#include <vector>

class CBoundTable
{
public:
    xbase::Table* operator->() const { return m_table.get(); }
    xbase::Table* Get() const { return m_table.get(); }
    explicit operator bool() const { return m_table != nullptr; }

    // Opens the table, or creates it when its file is missing (created is
    // then set). Anything else, a damaged file among it, is an error.
    int OpenOrCreate(const std::string& folder, LibraryTable which, bool& created);
    int Close();
    void Release() { m_table.reset(); }

    // True when a table file has the fields this build defines.
    static bool HasCurrentFields(const std::string& folder, LibraryTable which);

    xbase::Field* Field(int index) const;
    xbase::Tag* Tag(int index) const;
    bool IsMemo(int index) const;

    // The id of the current record, -1 when there is none.
    int CurrentId() const;
    // Makes the record with this id current. With keepOrder the selected
    // order stays (TRACKS); otherwise ID order is selected, as a seek on the
    // id order does.
    bool SeekId(int id, bool keepOrder);

    // Field texts as the callers get them: trailing blanks dropped, memos
    // read whole.
    std::string Text(int field) const;
    bool SetText(int field, const std::string& text);
    bool SetNumber(int field, long long value);

    // The key of the current record in the selected order, for sorting
    // records the way a pass in that order would meet them.
    std::string OrderKey() const;

private:
    std::unique_ptr<xbase::Table> m_table;
    std::vector<xbase::Field*> m_fields;
    std::vector<xbase::Tag*> m_tags;
    LibraryTable m_which = kTracks;
};

// Locks a table for one operation; the unlock at the end writes the change.
class CTableAccess
{
public:
    explicit CTableAccess(const CBoundTable& table) : m_table(table.Get())
    {
        if (m_table)
            m_table->LockAll();
    }
    ~CTableAccess() { Finish(); }
    CTableAccess(const CTableAccess&) = delete;
    CTableAccess& operator=(const CTableAccess&) = delete;

    // True when everything was written.
    bool Finish()
    {
        if (m_table) {
            m_ok = m_table->Unlock() == xbase::kOk;
            m_table = nullptr;
        }
        return m_ok;
    }

private:
    xbase::Table* m_table;
    bool m_ok = true;
};
