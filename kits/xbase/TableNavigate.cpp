/*
 * Moves a table's current record by number or along the selected tag's order, and finds records by
 * key. The public moves run Leave first, which merges waiting entries and settles a changed
 * record, so the order is up to date before a place in it is taken. They then work out a record
 * number and end in Load, SetEof or a status. NextOf and PreviousOf build their search key from
 * m_record, so a non-zero record passed to them has to be the loaded one.
 */
#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"
#include "kits/xbase/Text.h"

namespace xbase {

// The record after `record` in the selected order; 0 for none. `record` 0
// stands for the position past the end.
std::uint32_t Table::NextOf(std::uint32_t record) const
{
    if (record == 0)
        return 0;
    if (!m_selected) {
        for (std::uint32_t next = record + 1; next <= m_count; ++next) {
            if (!IsHidden(next))
                return next;
        }
        return 0;
    }
    const TagIndex& index = m_selected->m_index;
    std::string key = m_selected->KeyOf(m_record.data());
    TagIndex::Position at = index.LowerBound(key, record);
    // The bound is the record's own entry when that is in the order, and one step leads on. If it
    // is not, the bound already is the following entry: with (A,3) and (B,5) in the order, record
    // 4 with key A gets 5 without a step.
    if (!index.IsEnd(at) && index.At(at).Record() == record)
        at = index.Next(at);
    return index.IsEnd(at) ? 0 : index.At(at).Record();
}

std::uint32_t Table::PreviousOf(std::uint32_t record) const
{
    if (!m_selected) {
        for (std::uint32_t previous = record == 0 ? m_count : record - 1; previous >= 1;
             --previous) {
            if (!IsHidden(previous))
                return previous;
        }
        return 0;
    }
    const TagIndex& index = m_selected->m_index;
    TagIndex::Position at;
    if (record == 0) {
        at = index.Last();
    } else {
        at = index.LowerBound(m_selected->KeyOf(m_record.data()), record);
        // No entry at or after the record means that the last one precedes it. In an empty order
        // Last gives End, which becomes 0 below.
        if (index.IsEnd(at))
            at = index.Last();
        else
            at = index.Previous(at);
    }
    return index.IsEnd(at) ? 0 : index.At(at).Record();
}

int Table::Top()
{
    int status = Leave();
    if (status != kOk)
        return status;
    std::uint32_t first = 0;
    if (m_selected) {
        const TagIndex& index = m_selected->m_index;
        if (index.Size() > 0)
            first = index.At(index.Begin()).Record();
    } else {
        for (std::uint32_t record = 1; record <= m_count && !first; ++record) {
            if (!IsHidden(record))
                first = record;
        }
    }
    if (!first) {
        SetEof();
        return kEof;
    }
    return Load(first);
}

int Table::Bottom()
{
    int status = Leave();
    if (status != kOk)
        return status;
    std::uint32_t last = PreviousOf(0);
    if (!last) {
        SetEof();
        return kEof;
    }
    return Load(last);
}

int Table::Skip(long count)
{
    int status = Leave();
    if (status != kOk)
        return status;
    // One record at a time, because each Load refreshes the buffer from which the next step takes
    // its key.
    for (; count > 0; --count) {
        std::uint32_t next = NextOf(m_recno);
        if (!next) {
            SetEof();
            return kEof;
        }
        if ((status = Load(next)) != kOk)
            return status;
    }
    for (; count < 0; ++count) {
        std::uint32_t previous = PreviousOf(m_recno);
        if (!previous) {
            // Unlike a move past the end, this keeps the buffer as it is and only raises the flag,
            // which the next Load clears.
            m_bof = true;
            return kBof;
        }
        if ((status = Load(previous)) != kOk)
            return status;
    }
    return m_eof ? kEof : kOk;
}

int Table::Go(std::uint32_t record)
{
    int status = Leave();
    if (status != kOk)
        return status;
    if (record < 1 || record > m_count || IsHidden(record))
        return kErrNoRecord;
    return Load(record);
}

int Table::Seek(std::string_view key)
{
    int status = Leave();
    if (status != kOk)
        return status;
    if (!m_selected || m_selected->IsNumeric())
        return kErrNoTag;
    std::string_view prefix = key.substr(0, static_cast<std::size_t>(m_selected->KeyLength()));
    const TagIndex& index = m_selected->m_index;
    TagIndex::Position at = index.LowerBoundPrefix(prefix);
    if (index.IsEnd(at)) {
        SetEof();
        return kEof;
    }
    if ((status = Load(index.At(at).Record())) != kOk)
        return status;
    // Load leaves the order alone, so `at` still names the same entry. With keys ADAMS and BAKER,
    // B loads BAKER with kOk, AZ loads BAKER with kAfter, and C has already ended at kEof.
    return ComparePrefix(index.At(at).Key(), prefix) == 0 ? kOk : kAfter;
}

int Table::SeekDouble(double value)
{
    int status = Leave();
    if (status != kOk)
        return status;
    if (!m_selected || !m_selected->IsNumeric())
        return kErrNoTag;
    std::string key = NumericKey(value);
    const TagIndex& index = m_selected->m_index;
    // Record numbers start at 1, so 0 puts the bound at the first of several entries with this
    // key.
    TagIndex::Position at = index.LowerBound(key, 0);
    if (index.IsEnd(at)) {
        SetEof();
        return kEof;
    }
    if ((status = Load(index.At(at).Record())) != kOk)
        return status;
    return CompareKeys(index.At(at).Key(), key) == 0 ? kOk : kAfter;
}

int Table::SeekNext(std::string_view key)
{
    if (!m_selected || m_selected->IsNumeric())
        return kErrNoTag;
    std::string_view prefix = key.substr(0, static_cast<std::size_t>(m_selected->KeyLength()));
    // Stepping on is right only from an unchanged record that has the key; otherwise the search
    // starts over. With three SMITH records, repeated calls go through them in turn, then give
    // kAfter on the next key or kEof, and a further call returns to the first SMITH.
    if (m_recno == 0 || m_dirty || ComparePrefix(m_selected->KeyOf(m_record.data()), prefix) != 0)
        return Seek(key);
    int status = Skip(1);
    if (status != kOk)
        return status;
    return ComparePrefix(m_selected->KeyOf(m_record.data()), prefix) == 0 ? kOk : kAfter;
}

int Table::SeekNextDouble(double value)
{
    if (!m_selected || !m_selected->IsNumeric())
        return kErrNoTag;
    std::string key = NumericKey(value);
    if (m_recno == 0 || m_dirty || m_selected->KeyOf(m_record.data()) != key)
        return SeekDouble(value);
    int status = Skip(1);
    if (status != kOk)
        return status;
    return m_selected->KeyOf(m_record.data()) == key ? kOk : kAfter;
}

// Looks in the given tag without selecting it and accepts only an equal key: a miss goes past the
// end, not to the nearest entry.
int Table::GoToKey(const Tag& tag, std::string_view key)
{
    int status = Leave();
    if (status != kOk)
        return status;
    std::string wanted(TrimRight(key.substr(0, static_cast<std::size_t>(tag.KeyLength()))));
    TagIndex::Position at = tag.m_index.LowerBound(wanted, 0);
    if (tag.m_index.IsEnd(at) || CompareKeys(tag.m_index.At(at).Key(), wanted) != 0) {
        SetEof();
        return kEof;
    }
    return Load(tag.m_index.At(at).Record());
}

int Table::GoToKey(const Tag& tag, double value)
{
    int status = Leave();
    if (status != kOk)
        return status;
    std::string wanted = NumericKey(value);
    TagIndex::Position at = tag.m_index.LowerBound(wanted, 0);
    if (tag.m_index.IsEnd(at) || tag.m_index.At(at).Key() != wanted) {
        SetEof();
        return kEof;
    }
    return Load(tag.m_index.At(at).Record());
}

} // namespace xbase
