#pragma once

#include "kits/xbase/Expression.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

class Table;
class Tag;

// A master table with slaves that follow it: each slave is positioned on the
// record whose key in the slave's tag equals a master expression (exact
// match; a blank record when there is none). The walk visits the master
// records that pass the query, in the order of the sort expression (ties in
// record order). The set is taken at Top or Bottom, so changes made during a
// walk do not make it visit a record twice or skip one.
class Relation
{
public:
    explicit Relation(Table& master) : m_master(&master) {}

    int AddSlave(Table& slave, std::string_view masterExpression, const Tag& slaveTag);
    // An empty text lets every record pass.
    int SetQuery(std::string_view filter);
    int SetSort(std::string_view expression);

    // kOk on a record, kEof (3) past the end.
    int Top();
    int Bottom();
    int Skip(long count = 1);

private:
    struct Slave
    {
        Table* table;
        Expression expression;
        const Tag* tag;
    };

    int Collect();
    int MoveTo(std::size_t row);

    Table* m_master;
    std::vector<Slave> m_slaves;
    Expression m_query;
    bool m_hasQuery = false;
    Expression m_sort;
    bool m_hasSort = false;
    std::vector<std::uint32_t> m_rows;
    std::size_t m_row = 0;
    bool m_positioned = false;
};

} // namespace xbase
