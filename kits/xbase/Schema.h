#pragma once

#include <string>
#include <vector>

namespace xbase {

// Field types: C text, N decimal number, F floating number, D date
// (YYYYMMDD), L logical, M memo, I 32-bit integer.
struct FieldDef
{
    std::string name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

// An order of the table. Tags are ascending, not unique and unfiltered: the
// only kind the engine keeps.
struct TagDef
{
    std::string name;
    std::string expression;
};

using FieldList = std::vector<FieldDef>;
using TagList = std::vector<TagDef>;

// Field names are stored upper-cased in at most 10 characters.
constexpr int kMaxFieldName = 10;
// Compact indexes take keys of at most 240 bytes.
constexpr int kMaxKeyLength = 240;
// Tag names on disk are cut to 10 characters.
constexpr int kMaxTagNameOnDisk = 10;

} // namespace xbase
