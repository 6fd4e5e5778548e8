#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"

#include <algorithm>
#include <cstdio>

namespace xbase {
namespace {

// Appended records wait in memory until Unlock, or until this many bytes
// have gathered.
constexpr std::size_t kAppendFlushSize = 4u << 20;
constexpr int kTextMemoWidth = 10;
// A pack takes the first this many records out of the orders one by one.
constexpr std::size_t kEraseOneByOne = 64;

std::uint32_t Today()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return (std::uint32_t(now.wYear) << 16) | (now.wMonth << 8) | now.wDay;
}

} // namespace

std::string Table::BlankRecord() const
{
    std::string record(m_layout.recordLength, ' ');
    for (const FieldInfo& field : m_layout.fields) {
        // Binary fields are blank as zero bytes.
        bool binary = field.def.type == 'I' || field.def.type == '0' ||
                      (field.def.type == 'M' && m_layout.IsVisual());
        if (binary)
            record.replace(static_cast<std::size_t>(field.offset),
                           static_cast<std::size_t>(field.def.width),
                           static_cast<std::size_t>(field.def.width), '\0');
    }
    return record;
}

bool Table::IsHidden(std::uint32_t record) const
{
    return record < m_hidden.size() && m_hidden[record];
}

int Table::ReadRecord(std::uint32_t record, std::string& data) const
{
    if (record < 1 || record > m_count)
        return kErrNoRecord;
    auto failed = m_failedWrites.find(record);
    if (failed != m_failedWrites.end()) {
        data = failed->second;
        return kOk;
    }
    const std::size_t length = m_layout.recordLength;
    if (record > m_diskCount) {
        data.assign(m_appendBuffer, std::size_t(record - m_diskCount - 1) * length, length);
        return kOk;
    }
    if (const char* cached = m_cache.Find(record)) {
        data.assign(cached, length);
        return kOk;
    }
    // The whole block around the record is read and kept: passes and
    // repeated visits then find their records in memory.
    std::string run;
    std::uint32_t block = m_cache.BlockOf(record);
    int status = ReadBlock(block, run);
    if (status != kOk)
        return status;
    data.assign(run, std::size_t(record - m_cache.FirstOf(block)) * length, length);
    return kOk;
}

// Reads the stored records of one block into run and the cache.
int Table::ReadBlock(std::uint32_t block, std::string& run) const
{
    const std::size_t length = m_layout.recordLength;
    std::uint32_t first = m_cache.FirstOf(block);
    if (first > m_diskCount)
        return kErrNoRecord;
    std::uint32_t count = std::min(m_cache.PerBlock(), m_diskCount - first + 1);
    run.resize(std::size_t(count) * length);
    int status = m_file.ReadAt(m_layout.headerLength + std::uint64_t(first - 1) * length,
                               run.data(), run.size());
    if (status != kOk)
        return status;
    m_cache.Put(block, run.data(), count);
    return kOk;
}

int Table::WriteRecord(std::uint32_t record, const std::string& data)
{
    const std::size_t length = m_layout.recordLength;
    if (record > m_diskCount) {
        m_appendBuffer.replace(std::size_t(record - m_diskCount - 1) * length, length, data);
        return kOk;
    }
    int status = m_file.WriteAt(m_layout.headerLength + std::uint64_t(record - 1) * length,
                                data.data(), length);
    if (status != kOk) {
        // Kept and written again at the next flush. What the file holds now
        // is unknown, so it is read afresh once the write goes through.
        m_failedWrites[record] = data;
        m_cache.Drop(record);
        return status;
    }
    m_failedWrites.erase(record);
    m_cache.Update(record, data.data());
    // The header carries the day of the last change; once a day is enough.
    if (Today() != m_stampDay)
        m_stampDirty = true;
    return kOk;
}

std::uint32_t Table::MemoRef(int field) const
{
    const FieldInfo& info = m_layout.fields[static_cast<std::size_t>(field)];
    const char* at = m_record.data() + info.offset;
    if (m_layout.IsVisual()) {
        auto* u = reinterpret_cast<const unsigned char*>(at);
        return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
    }
    double block = ParseNumber(std::string_view(at, static_cast<std::size_t>(info.def.width)));
    return block > 0 && block < 4294967296.0 ? static_cast<std::uint32_t>(block) : 0;
}

void Table::SetMemoRef(int field, std::uint32_t block)
{
    const FieldInfo& info = m_layout.fields[static_cast<std::size_t>(field)];
    char* at = m_record.data() + info.offset;
    if (m_layout.IsVisual()) {
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<char>(block >> (8 * i));
        return;
    }
    char text[kTextMemoWidth + 1];
    if (block == 0)
        std::snprintf(text, sizeof text, "%*s", kTextMemoWidth, "");
    else
        std::snprintf(text, sizeof text, "%*u", kTextMemoWidth, block);
    std::copy(text, text + kTextMemoWidth, at);
}

int Table::WritePendingMemos()
{
    while (!m_pendingMemos.empty()) {
        auto memo = m_pendingMemos.begin();
        std::uint32_t block = 0;
        int status = m_memo.Write(memo->second, block);
        if (status != kOk)
            return status;
        SetMemoRef(memo->first, block);
        m_pendingMemos.erase(memo);
    }
    return kOk;
}

// Writes the current record when it changed and brings the orders up to
// date. When the memo text cannot be written the record stays as it is in
// memory and the caller stays on it.
int Table::FlushRecord()
{
    if (!m_dirty || m_recno == 0)
        return kOk;
    int status = WritePendingMemos();
    if (status != kOk)
        return status;
    // Keys are made of fields only: a change of the deleted mark alone
    // (a deletion or a recall) leaves every order as it is.
    const bool fieldsChanged =
        m_record.compare(1, std::string::npos, m_original, 1, std::string::npos) != 0;
    for (auto& tag : m_tags) {
        if (!fieldsChanged)
            break;
        std::string_view before = tag->KeyInto(m_original.data(), m_keyBefore);
        std::string_view after = tag->KeyInto(m_record.data(), m_keyAfter);
        if (before != after) {
            tag->m_index.Erase(before, m_recno);
            tag->m_index.Insert(after, m_recno);
        }
    }
    if (m_original[0] != kDeletedMark && m_record[0] == kDeletedMark)
        m_pendingPack.push_back(m_recno);
    m_original = m_record;
    m_dirty = false;
    m_changedSinceBuild = true;
    // A record whose write failed is kept for the next flush, so leaving it
    // loses nothing.
    WriteRecord(m_recno, m_record);
    return kOk;
}

void Table::MergeWaiting()
{
    for (auto& tag : m_tags) {
        if (!tag->m_waiting.empty())
            tag->m_index.Merge(std::move(tag->m_waiting));
    }
}

int Table::Leave()
{
    if (!IsOpen())
        return kErrClosed;
    MergeWaiting();
    if (m_appending) {
        // A record started but never appended is dropped.
        m_appending = false;
        m_pendingMemos.clear();
        m_record = m_original;
        m_dirty = false;
    }
    return FlushRecord();
}

int Table::Load(std::uint32_t record)
{
    int status = ReadRecord(record, m_record);
    if (status != kOk) {
        SetEof();
        return status;
    }
    m_original = m_record;
    m_recno = record;
    m_eof = m_bof = false;
    m_dirty = false;
    return kOk;
}

void Table::SetEof()
{
    m_recno = 0;
    m_eof = true;
    m_dirty = false;
    m_record = m_blank;
    m_original = m_blank;
}

void Table::AppendStart()
{
    if (!IsOpen())
        return;
    if (m_dirty)
        MergeWaiting();
    if (FlushRecord() != kOk)
        return; // stays on the unwritten record; Append then fails
    m_record = m_blank;
    m_original = m_blank;
    m_pendingMemos.clear();
    m_recno = 0;
    m_dirty = false;
    m_appending = true;
}

int Table::Append()
{
    if (!IsOpen())
        return kErrClosed;
    if (!m_appending)
        return kErrNoRecord;
    if (m_count == 0xFFFFFFFEu)
        return kErrArgument;
    int status = WritePendingMemos();
    if (status != kOk)
        return status;
    std::uint32_t record = m_count + 1;
    m_appendBuffer += m_record;
    m_count = record;
    m_hidden.push_back(false);
    for (auto& tag : m_tags)
        tag->m_waiting.push_back(
            TagIndex::Entry::Make(tag->KeyInto(m_record.data(), m_keyAfter), record));
    if (m_record[0] == kDeletedMark)
        m_pendingPack.push_back(record);
    m_original = m_record;
    m_recno = record;
    m_eof = m_bof = false;
    m_appending = false;
    m_dirty = false;
    m_changedSinceBuild = true;
    if (m_lockDepth == 0)
        return Flush();
    if (m_appendBuffer.size() >= kAppendFlushSize)
        FlushAppends(); // a failure leaves the records waiting for Unlock
    return kOk;
}

int Table::Delete()
{
    if (!CanWriteField())
        return kErrNoRecord;
    if (m_record[0] != kDeletedMark) {
        m_record[0] = kDeletedMark;
        m_dirty = true;
    }
    return kOk;
}

int Table::Recall()
{
    if (!CanWriteField())
        return kErrNoRecord;
    if (m_record[0] != kLiveMark) {
        m_record[0] = kLiveMark;
        m_dirty = true;
    }
    return kOk;
}

bool Table::Deleted() const
{
    return m_record[0] == kDeletedMark;
}

int Table::HideDeleted()
{
    std::string data;
    int result = kOk;
    std::vector<std::uint32_t> hiding;
    for (std::uint32_t record : m_pendingPack) {
        if (IsHidden(record))
            continue;
        int status = ReadRecord(record, data);
        if (status != kOk) {
            result = status;
            continue;
        }
        if (data[0] != kDeletedMark)
            continue; // recalled before the pack
        if (hiding.size() < kEraseOneByOne) {
            for (auto& tag : m_tags)
                tag->m_index.Erase(tag->KeyInto(data.data(), m_keyBefore), record);
        }
        hiding.push_back(record);
        m_hidden[record] = true;
        ++m_hiddenCount;
    }
    // Past a few records one sweep of each order is cheaper than finding
    // every key again.
    if (hiding.size() > kEraseOneByOne) {
        for (auto& tag : m_tags)
            tag->m_index.EraseHidden(m_hidden);
    }
    m_pendingPack.clear();
    return result;
}

int Table::Pack()
{
    int status = Leave();
    if (status != kOk)
        return status;
    status = HideDeleted();
    if (status != kOk)
        return status;
    int moved = Top();
    return moved < 0 ? moved : kOk;
}

int Table::WriteStamp(std::uint32_t count)
{
    unsigned char stamp[7];
    BuildStamp(count, stamp);
    std::uint32_t day = Today();
    int status = m_file.WriteAt(kHeaderStampOffset, stamp, sizeof stamp);
    if (status == kOk)
        m_stampDay = day;
    return status;
}

// The records go first, then the count that makes them part of the table.
int Table::FlushAppends()
{
    if (m_appendBuffer.empty())
        return kOk;
    std::uint64_t at = m_layout.headerLength + std::uint64_t(m_diskCount) * m_layout.recordLength;
    m_appendBuffer.push_back(static_cast<char>(kFileEnd));
    int status = m_file.WriteAt(at, m_appendBuffer.data(), m_appendBuffer.size());
    m_appendBuffer.pop_back();
    if (status != kOk)
        return status;
    status = WriteStamp(m_count);
    if (status != kOk)
        return status;
    m_diskCount = m_count;
    m_appendBuffer.clear();
    m_appendBuffer.shrink_to_fit();
    m_stampDirty = false;
    return kOk;
}

int Table::Flush()
{
    if (!IsOpen())
        return kErrClosed;
    MergeWaiting();
    int result = FlushRecord();
    for (auto failed = m_failedWrites.begin(); failed != m_failedWrites.end();) {
        std::uint32_t record = failed->first;
        std::string data = failed->second;
        ++failed;
        WriteRecord(record, data);
    }
    int status = FlushAppends();
    if (status != kOk)
        result = status;
    if (m_stampDirty && m_appendBuffer.empty()) {
        status = WriteStamp(m_diskCount);
        if (status == kOk)
            m_stampDirty = false;
        else
            result = status;
    }
    if (!m_failedWrites.empty())
        result = kErrWrite;
    return result;
}

int Table::LockAll()
{
    if (!IsOpen())
        return kErrClosed;
    ++m_lockDepth;
    return kOk;
}

int Table::Unlock()
{
    if (!IsOpen())
        return kErrClosed;
    if (m_lockDepth > 0)
        --m_lockDepth;
    return m_lockDepth == 0 ? Flush() : kOk;
}

} // namespace xbase
