#pragma once

#include "kits/xbase/DbfLayout.h"
#include "kits/xbase/Expression.h"
#include "kits/xbase/File.h"
#include "kits/xbase/MemoFile.h"
#include "kits/xbase/RecordCache.h"
#include "kits/xbase/Schema.h"
#include "kits/xbase/TagIndex.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

class Table;

// A field of a table, read and written in the table's current record.
class Field
{
public:
    const std::string& Name() const;
    char Type() const;
    int Width() const;
    int Decimals() const;

    // The stored characters without trailing blanks (numbers keep their
    // leading blanks); an integer field gives its decimal text.
    std::string Str() const;
    std::int64_t Long() const;
    double Double() const;

    // Texts are padded or cut to the width; a number is written right-aligned,
    // and one too wide for the field is stored as asterisks (kErrOverflow).
    int Assign(std::string_view text);
    int AssignLong(std::int64_t value);
    int AssignDouble(double value);

    // Memo fields hold texts of any length; an empty memo reads as "".
    std::string MemoStr() const;
    int MemoAssign(std::string_view text);

private:
    friend class Table;
    Field(Table& table, int index) : m_table(&table), m_index(index) {}
    const FieldInfo& Info() const;

    Table* m_table;
    int m_index;
};

// An order of a table, kept in memory while the table is open and written to
// the compound index file when it closes.
class Tag
{
public:
    const std::string& Name() const { return m_name; }
    const std::string& DiskName() const { return m_diskName; }
    const Expression& KeyExpression() const { return m_expression; }
    bool IsNumeric() const { return m_numeric; }
    int KeyLength() const { return m_keyLength; }
    std::size_t Size() const { return m_index.Size() + m_waiting.size(); }

    // The key of a raw record, as the index stores it.
    std::string KeyOf(const char* record) const;
    // The same, built in a buffer the caller keeps for the next one.
    std::string_view KeyInto(const char* record, std::string& buffer) const;

    Tag() = default;
    ~Tag() { TagIndex::Release(m_waiting); }
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

private:
    friend class Table;
    friend class Relation;
    std::string m_name;
    std::string m_diskName;
    Expression m_expression;
    TagIndex m_index;
    // Records appended under a lock wait here until the order is next used.
    std::vector<TagIndex::Entry> m_waiting;
    bool m_numeric = false;
    int m_keyLength = 0;
};

// One table: its .DBF, its .FPT when it has memos and its .CDX. Open reads
// the records once and builds every order in memory. Changes are written
// when a record is left and at Unlock; records appended while the table is
// locked are written together at Unlock, and the record count in the header
// follows the records, so a table is whole at every moment.
//
// Not thread-safe: the caller serialises access.
class Table
{
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens an existing table. kErrNotFound when the file is missing;
    // kErrFormat when it is damaged, which never becomes an empty table.
    static int Open(const std::string& path, const TagList& tags, std::unique_ptr<Table>& table);
    // Creates a new table; kErrExists when a table file of that name is there.
    static int Create(const std::string& path, const FieldList& fields, const TagList& tags,
                      std::unique_ptr<Table>& table);

    // Writes everything, drops deleted records from the file and writes the
    // index file. The first error is returned; the table is closed anyway.
    int Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    // Rebuilds every order from the records (a no-op when nothing changed
    // since they were built).
    int Reindex();

    const std::string& Path() const { return m_path; }
    FieldList Fields() const;
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field* GetField(std::string_view name);
    Field* FieldAt(int index);
    int TagCount() const { return static_cast<int>(m_tags.size()); }
    Tag* GetTag(std::string_view name);
    Tag* TagAt(int index);

    // Null selects record order.
    void SelectTag(Tag* tag) { m_selected = tag; }
    Tag* SelectedTag() const { return m_selected; }

    int Top();
    int Bottom();
    int Skip(long count = 1);
    int Go(std::uint32_t record);
    // Text seeks match the first key.size() characters of the key; numeric
    // seeks the whole value. kOk on a match, kAfter (on the next key) or kEof.
    int Seek(std::string_view key);
    int SeekDouble(double value);
    // The next record with the same key after the current one (or Seek when
    // the current record does not have it).
    int SeekNext(std::string_view key);
    int SeekNextDouble(double value);
    // Makes the record with exactly this key current without changing the
    // selected order; a blank record (Eof) when there is none.
    int GoToKey(const Tag& tag, std::string_view key);
    int GoToKey(const Tag& tag, double value);

    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    std::uint32_t RecNo() const { return m_recno; }
    // Records in the file, not counting packed ones.
    std::uint32_t RecordCount() const { return m_count - m_hiddenCount; }

    // A blank record to fill; Append adds it and makes it current.
    void AppendStart();
    int Append();
    int Delete();
    int Recall();
    bool Deleted() const;
    // Removes the deleted records from every order and from record order;
    // the file itself drops them when the table closes.
    int Pack();

    int LockAll();
    int Unlock();
    // Writes every pending change. kOk only when nothing is left unwritten.
    int Flush();
    bool IsLocked() const { return m_lockDepth > 0; }

    // The raw current record, deleted mark first.
    const char* RecordData() const { return m_record.data(); }
    const DbfLayout& Layout() const { return m_layout; }

private:
    friend class Field;
    friend class Relation;

    Table() = default;
    int Init(const std::string& path, const TagList& tags);
    int BuildIndexes();
    int BuildTagsFrom(const std::vector<std::uint32_t>& live,
                      std::vector<std::vector<TagIndex::Entry>>& entries) const;
    int PeekRecord(std::uint32_t record, std::string& scratch, const char*& data) const;
    int ForEachStoredRecord(const std::function<void(std::uint32_t, const char*)>& visit);
    int MakeTags(const TagList& tags);

    int ReadRecord(std::uint32_t record, std::string& data) const;
    int ReadBlock(std::uint32_t block, std::string& run) const;
    int WriteRecord(std::uint32_t record, const std::string& data);
    int WritePendingMemos();
    int FlushRecord();
    int Leave();
    void MergeWaiting();
    int Load(std::uint32_t record);
    void SetEof();
    std::string BlankRecord() const;
    bool IsHidden(std::uint32_t record) const;
    std::uint32_t NextOf(std::uint32_t record) const;
    std::uint32_t PreviousOf(std::uint32_t record) const;
    int FlushAppends();
    int WriteStamp(std::uint32_t count);
    int HideDeleted();
    int Compact(std::vector<std::uint32_t>& renumber);
    int WriteIndexFile(const std::vector<std::uint32_t>* renumber);
    bool CanWriteField() const { return m_recno != 0 || m_appending; }
    std::uint32_t MemoRef(int field) const;
    void SetMemoRef(int field, std::uint32_t block);

    std::string m_path;
    std::string m_memoPath;
    std::string m_indexPath;
    File m_file;
    // Stored records as they are in the file, filled by the pass at open and
    // by reads; the table's own writes keep it current.
    mutable RecordCache m_cache;
    MemoFile m_memo;
    DbfLayout m_layout;
    std::vector<unsigned char> m_header;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Tag>> m_tags;
    Tag* m_selected = nullptr;

    std::uint32_t m_count = 0;     // records, appended ones included
    std::uint32_t m_diskCount = 0; // records the header on disk counts
    std::string m_appendBuffer;    // records m_diskCount + 1 to m_count
    std::map<std::uint32_t, std::string> m_failedWrites;
    std::vector<bool> m_hidden; // by record number; packed records
    std::uint32_t m_hiddenCount = 0;
    std::vector<std::uint32_t> m_pendingPack;
    bool m_stampDirty = false;
    std::uint32_t m_stampDay = 0;
    bool m_changedSinceBuild = true;

    std::uint32_t m_recno = 0;
    bool m_eof = true;
    bool m_bof = false;
    bool m_appending = false;
    bool m_dirty = false;
    std::string m_record;
    std::string m_original;
    std::string m_blank;
    std::string m_keyBefore;
    std::string m_keyAfter;
    std::map<int, std::string> m_pendingMemos;

    int m_lockDepth = 0;
};

} // namespace xbase
