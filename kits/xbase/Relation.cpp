/*
 * Walks a master table through a filtered, sorted list of record numbers and moves the linked
 * slave tables along with it. Top and Bottom build the list afresh through Collect, then MoveTo
 * selects a row, loads the master record and seeks each slave by a key computed from it. Skip
 * moves within the existing list. Changing the query or sort clears m_positioned, so the next Skip
 * starts over.
 */
#include "kits/xbase/Relation.h"

#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"

#include <algorithm>

namespace xbase {

// Keeps pointers to the slave table and its tag, so both must outlive the relation's use of them.
// The expression is parsed against the master's fields because it is evaluated on the master's
// record.
int Relation::AddSlave(Table& slave, std::string_view masterExpression, const Tag& slaveTag)
{
    Slave entry{&slave, Expression(), &slaveTag};
    if (entry.expression.Parse(masterExpression, m_master->Layout().fields) != kOk)
        return kErrExpression;
    bool numeric = entry.expression.GetType() == Expression::Type::kNumeric;
    // The key must be of the tag's kind, numeric or text, as MoveTo picks the kind of seek from
    // the expression alone.
    if (entry.expression.GetType() == Expression::Type::kLogical || numeric != slaveTag.IsNumeric())
        return kErrExpression;
    m_slaves.push_back(std::move(entry));
    return kOk;
}

// A blank filter selects everything. One that does not parse or is not logical returns
// kErrExpression and leaves no filter set.
int Relation::SetQuery(std::string_view filter)
{
    m_positioned = false;
    m_hasQuery = filter.find_first_not_of(' ') != std::string_view::npos;
    if (!m_hasQuery)
        return kOk;
    if (m_query.Parse(filter, m_master->Layout().fields) != kOk ||
        m_query.GetType() != Expression::Type::kLogical) {
        m_hasQuery = false;
        return kErrExpression;
    }
    return kOk;
}

int Relation::SetSort(std::string_view expression)
{
    m_positioned = false;
    m_hasSort = expression.find_first_not_of(' ') != std::string_view::npos;
    if (!m_hasSort)
        return kOk;
    if (m_sort.Parse(expression, m_master->Layout().fields) != kOk ||
        m_sort.GetType() == Expression::Type::kLogical) {
        m_hasSort = false;
        return kErrExpression;
    }
    return kOk;
}

// Takes the master records that pass the query. A query "FIELD = number"
// over a field that a tag orders reads the matching records from the tag.
int Relation::Collect()
{
    m_rows.clear();
    Table& master = *m_master;
    int status = master.Leave();
    if (status != kOk)
        return status;
    int field = -1;
    double value = 0;
    const Tag* byField = nullptr;
    if (m_hasQuery && m_query.IsFieldEqualsNumber(field, value)) {
        for (int t = 0; t < master.TagCount() && !byField; ++t) {
            const Tag* tag = master.TagAt(t);
            // Only a numeric tag whose key is the bare field will do, since its keys are then the
            // field's own values.
            if (tag->IsNumeric() && tag->KeyExpression().SimpleField() == field)
                byField = tag;
        }
    }
    std::string data;
    if (byField) {
        std::string key = NumericKey(value);
        const TagIndex& index = byField->m_index;
        // Equal keys stand next to each other in the index, so the walk starts at the first match
        // and stops at the first different key.
        for (TagIndex::Position at = index.LowerBound(key, 0);
             !index.IsEnd(at) && index.At(at).Key() == key; at = index.Next(at))
            m_rows.push_back(index.At(at).Record());
    } else {
        for (std::uint32_t record = 1; record <= master.m_count; ++record) {
            if (master.IsHidden(record))
                continue;
            // Records are read only when there is a query to test; otherwise their numbers are
            // enough.
            if (m_hasQuery) {
                if ((status = master.ReadRecord(record, data)) != kOk)
                    return status;
                if (!m_query.EvalLogical(data.data()))
                    continue;
            }
            m_rows.push_back(record);
        }
    }
    if (m_hasSort) {
        struct Keyed
        {
            std::string key;
            std::uint32_t record;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(m_rows.size());
        bool numeric = m_sort.GetType() == Expression::Type::kNumeric;
        for (std::uint32_t record : m_rows) {
            if ((status = master.ReadRecord(record, data)) != kOk)
                return status;
            // Numbers become sortable byte keys, so one comparison serves both numeric and text
            // sorts.
            keyed.push_back(Keyed{numeric ? NumericKey(m_sort.EvalNumber(data.data()))
                                          : m_sort.EvalChar(data.data()),
                                  record});
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            int order = CompareKeys(a.key, b.key);
            // Equal keys fall back to the record number, which makes the order the same on each
            // run.
            return order < 0 || (order == 0 && a.record < b.record);
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            m_rows[i] = keyed[i].record;
    }
    m_positioned = true;
    return kOk;
}

int Relation::MoveTo(std::size_t row)
{
    Table& master = *m_master;
    // A record packed during the walk is passed over.
    while (row < m_rows.size()) {
        int status = master.Go(m_rows[row]);
        if (status == kOk)
            break;
        if (status != kErrNoRecord)
            return status;
        // Erasing slides the next record into the same row, so row is not advanced. With records
        // 4, 7, 9 and row 1, losing 7 leads to 9.
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    }
    m_row = row;
    if (row >= m_rows.size()) {
        master.Leave();
        // Past the last row the slaves go to end of file too, so none keeps showing a record from
        // the previous master row.
        master.SetEof();
        for (Slave& slave : m_slaves) {
            slave.table->Leave();
            slave.table->SetEof();
        }
        return kEof;
    }
    // Needs the master record already loaded by Go above. The result of each seek is ignored, so a
    // slave without a match does not stop the walk.
    for (Slave& slave : m_slaves) {
        if (slave.expression.GetType() == Expression::Type::kNumeric)
            slave.table->GoToKey(*slave.tag, slave.expression.EvalNumber(master.RecordData()));
        else
            slave.table->GoToKey(*slave.tag, slave.expression.EvalChar(master.RecordData()));
    }
    return kOk;
}

int Relation::Top()
{
    int status = Collect();
    return status != kOk ? status : MoveTo(0);
}

int Relation::Bottom()
{
    int status = Collect();
    if (status != kOk)
        return status;
    // An empty list is handled apart because size() - 1 would wrap; MoveTo(0) then sets end of
    // file.
    return m_rows.empty() ? MoveTo(0) : MoveTo(m_rows.size() - 1);
}

int Relation::Skip(long count)
{
    if (!m_positioned)
        return count >= 0 ? Top() : Bottom();
    if (m_row >= m_rows.size())
        return kEof;
    long target = static_cast<long>(m_row) + count;
    // Moving before the start stops at the first row and reports kBof: from row 1, Skip(-3) gives
    // -2 and so selects row 0.
    if (target < 0)
        return MoveTo(0) == kOk ? kBof : kEof;
    return MoveTo(static_cast<std::size_t>(target));
}

} // namespace xbase
