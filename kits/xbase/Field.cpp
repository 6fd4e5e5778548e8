/*
 * Gives typed access to one column of a table's current record. A field holds only its table and
 * an index; the layout supplies the type, width and offset, and the value lives in the table's
 * record buffer. Setters change memory only and mark the table dirty, so saving is left to the
 * table. Text, integer and floating-point setters hand values to one another until one fits the
 * column type, while memo text waits in a per-table map of pending memos instead of the record.
 */
#include "kits/xbase/Expression.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"
#include "kits/xbase/Text.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace xbase {
namespace {

// Reads little-endian on any host. The unsigned bytes keep high values from sign-extending, and
// the top byte is shifted as unsigned because 0xFF << 24 does not fit an int. The bytes FE FF FF
// FF give -2.
std::int32_t ReadInt32(const char* p)
{
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>(u[0] | (u[1] << 8) | (u[2] << 16) |
                                     (static_cast<std::uint32_t>(u[3]) << 24));
}

void WriteInt32(char* p, std::int32_t value)
{
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(u >> (8 * i));
}

bool IsNumberType(char type)
{
    return type == 'N' || type == 'F';
}

} // namespace

const FieldInfo& Field::Info() const
{
    return m_table->m_layout.fields[static_cast<std::size_t>(m_index)];
}

const std::string& Field::Name() const
{
    return Info().def.name;
}

char Field::Type() const
{
    return Info().def.type;
}

int Field::Width() const
{
    return Info().def.width;
}

int Field::Decimals() const
{
    return Info().def.decimals;
}

// Type 'I' is binary in the record, so its four bytes are decoded and printed; other types are
// stored as text. For an 'M' field this yields the raw bytes of the record, not the memo; MemoStr
// fetches that.
std::string Field::Str() const
{
    const FieldInfo& info = Info();
    const char* at = m_table->m_record.data() + info.offset;
    if (info.def.type == 'I')
        return std::to_string(ReadInt32(at));
    return std::string(TrimRight(std::string_view(at, static_cast<std::size_t>(info.def.width))));
}

std::int64_t Field::Long() const
{
    double value = Double();
    // The limits sit just inside the int64 range, since casting a double outside it is undefined.
    // Written as a negated test, it also catches NaN, which fails both comparisons.
    if (!(value > -9.2e18 && value < 9.2e18))
        return 0;
    return static_cast<std::int64_t>(value);
}

double Field::Double() const
{
    const FieldInfo& info = Info();
    const char* at = m_table->m_record.data() + info.offset;
    if (info.def.type == 'I')
        return ReadInt32(at);
    if (info.def.type == 'M' || info.def.type == '0')
        return 0;
    return ParseNumber(std::string_view(at, static_cast<std::size_t>(info.def.width)));
}

int Field::Assign(std::string_view text)
{
    const FieldInfo& info = Info();
    if (info.def.type == 'M')
        return MemoAssign(text);
    if (IsNumberType(info.def.type) || info.def.type == 'I') {
        // Blank text empties a numeric column: the record gets blanks, which differ from a written
        // 0. A binary 'I' column has no blank form, so it gets 0.
        if (TrimRight(text).find_first_not_of(' ') == std::string_view::npos) {
            if (!m_table->CanWriteField())
                return kErrNoRecord;
            if (info.def.type == 'I')
                return AssignLong(0);
            m_table->m_record.replace(static_cast<std::size_t>(info.offset),
                                      static_cast<std::size_t>(info.def.width),
                                      static_cast<std::size_t>(info.def.width), ' ');
            m_table->m_dirty = true;
            return kOk;
        }
        return AssignDouble(ParseNumber(text));
    }
    // The type '0' column is refused here, but a table without a writable record is reported
    // first, as in the other setters.
    if (!m_table->CanWriteField() || info.def.type == '0')
        return m_table->CanWriteField() ? kErrField : kErrNoRecord;
    // Written in place: cut to the width, padded with blanks.
    char* at = m_table->m_record.data() + info.offset;
    const std::size_t width = static_cast<std::size_t>(info.def.width);
    std::size_t length = text.size() < width ? text.size() : width;
    std::memcpy(at, text.data(), length);
    std::memset(at + length, ' ', width - length);
    m_table->m_dirty = true;
    return kOk;
}

int Field::AssignLong(std::int64_t value)
{
    const FieldInfo& info = Info();
    if (!m_table->CanWriteField())
        return kErrNoRecord;
    char* at = m_table->m_record.data() + info.offset;
    const std::size_t width = static_cast<std::size_t>(info.def.width);
    if (info.def.type == 'I') {
        // The column has four bytes, so a value outside int32 is refused and the old one stays,
        // unlike the text columns below, which are overwritten with asterisks.
        if (value < INT32_MIN || value > INT32_MAX)
            return kErrOverflow;
        WriteInt32(at, static_cast<std::int32_t>(value));
        m_table->m_dirty = true;
        return kOk;
    }
    // A column with decimals needs its fraction digits written, which AssignDouble does. It
    // returns here only for columns without decimals, so the two cannot call each other endlessly.
    if (IsNumberType(info.def.type) && info.def.decimals > 0)
        return AssignDouble(static_cast<double>(value));
    char text[32];
    int length = std::snprintf(text, sizeof text, "%" PRId64, value);
    std::string stored;
    int status = kOk;
    if (IsNumberType(info.def.type)) {
        // With width 4, 123 is stored as " 123", while 12345 becomes "****" and returns
        // kErrOverflow. The minus sign counts towards the width.
        if (static_cast<std::size_t>(length) > width) {
            stored.assign(width, '*');
            status = kErrOverflow;
        } else {
            stored.assign(width - static_cast<std::size_t>(length), ' ');
            stored += text;
        }
    } else if (info.def.type == 'C') {
        stored.assign(text, static_cast<std::size_t>(length));
        stored.resize(width, ' ');
    } else {
        return kErrField;
    }
    // The replacement is exactly as long as the column; any other length would shift every field
    // behind it in the record.
    m_table->m_record.replace(static_cast<std::size_t>(info.offset), width,
                              stored.substr(0, width));
    m_table->m_dirty = true;
    return status;
}

int Field::AssignDouble(double value)
{
    const FieldInfo& info = Info();
    if (!m_table->CanWriteField())
        return kErrNoRecord;
    if (info.def.type == 'I' || (IsNumberType(info.def.type) && info.def.decimals == 0)) {
        // Rounds halves away from zero, so 2.5 is stored as 3 and -2.5 as -3.
        double rounded = std::round(value);
        // Infinity, NaN and values too large for int64 stop here, before the cast. A text column
        // is filled with asterisks; an 'I' column keeps its old value.
        if (!(rounded > -9.2e18 && rounded < 9.2e18)) {
            if (info.def.type == 'I')
                return kErrOverflow;
            std::string stars(static_cast<std::size_t>(info.def.width), '*');
            m_table->m_record.replace(static_cast<std::size_t>(info.offset), stars.size(), stars);
            m_table->m_dirty = true;
            return kErrOverflow;
        }
        return AssignLong(static_cast<std::int64_t>(rounded));
    }
    if (!IsNumberType(info.def.type))
        return kErrField;
    std::string text = FormatNumber(value, info.def.width, info.def.decimals);
    m_table->m_record.replace(static_cast<std::size_t>(info.offset), text.size(), text);
    m_table->m_dirty = true;
    // An asterisk in the formatted text is taken as the sign that the number did not fit. The
    // record has already been changed by then.
    return text.find('*') == std::string::npos ? kOk : kErrOverflow;
}

std::string Field::MemoStr() const
{
    if (Type() != 'M')
        return Str();
    // Text assigned but not yet stored wins over the memo file, so a caller reads back what it
    // just set.
    auto pending = m_table->m_pendingMemos.find(m_index);
    if (pending != m_table->m_pendingMemos.end())
        return pending->second;
    std::string text;
    if (m_table->m_memo.Read(m_table->MemoRef(m_index), text) != kOk)
        text.clear(); // a damaged memo reads as empty; the record stays usable
    return text;
}

int Field::MemoAssign(std::string_view text)
{
    if (Type() != 'M')
        return Assign(text);
    if (!m_table->CanWriteField())
        return kErrNoRecord;
    // Only the latest text per field is kept. The block reference in the record is left alone
    // here, so it still points at the old memo.
    m_table->m_pendingMemos[m_index] = std::string(text);
    m_table->m_dirty = true;
    return kOk;
}

} // namespace xbase
