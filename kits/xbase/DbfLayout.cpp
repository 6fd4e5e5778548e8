#include "kits/xbase/DbfLayout.h"

#include "kits/xbase/File.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

#include <windows.h>

#include <cstring>

namespace xbase {
namespace {

constexpr int kTableFlagsOffset = 28;
constexpr int kCodePageOffset = 29;
constexpr unsigned char kFlagStructuralIndex = 0x01;
constexpr unsigned char kFlagMemo = 0x02;
constexpr unsigned char kCodePageWindowsAnsi = 0x03;
constexpr int kMaxNumericWidth = 20;
constexpr int kMaxFields = 255;

std::uint32_t Read32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Write32(unsigned char* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

void Write16(unsigned char* p, std::uint16_t value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

bool KnownVersion(unsigned char version)
{
    switch (version) {
    case kVersionPlain:
    case kVersionFoxProMemo:
    case kVersionVisual:
    case kVersionVisualAuto:
    case kVersionVisualVar:
    case kVersionDbase3Memo:
        return true;
    }
    return false;
}

bool ValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxFieldName)
        return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return !(name[0] >= '0' && name[0] <= '9');
}

// Width rules per type; memo width depends on the table's kind.
bool ValidField(const FieldDef& field, int memoWidth)
{
    switch (field.type) {
    case 'C':
        return field.width >= 1 && field.width <= kMaxRecordLength - 1 && field.decimals == 0;
    case 'N':
    case 'F':
        return field.width >= 1 && field.width <= kMaxNumericWidth && field.decimals >= 0 &&
               (field.decimals == 0 || field.decimals <= field.width - 2);
    case 'D':
        return field.width == 8;
    case 'L':
        return field.width == 1;
    case 'M':
        return field.width == memoWidth;
    case 'I':
        return field.width == 4;
    }
    return false;
}

// System fields of Visual FoxPro (the null flags) have this type; they are
// kept in the record but have no value of their own.
constexpr char kSystemFieldType = '0';

} // namespace

bool DbfLayout::IsVisual() const
{
    return version == kVersionVisual || version == kVersionVisualAuto ||
           version == kVersionVisualVar;
}

bool DbfLayout::HasMemo() const
{
    for (const FieldInfo& field : fields) {
        if (field.def.type == 'M')
            return true;
    }
    return false;
}

int MakeLayout(const FieldList& fields, DbfLayout& layout)
{
    layout = DbfLayout();
    if (fields.empty() || fields.size() > kMaxFields)
        return kErrArgument;
    int offset = 1;
    bool memo = false;
    for (const FieldDef& def : fields) {
        FieldInfo info;
        info.def = def;
        info.def.name = Upper(def.name);
        info.def.type = static_cast<char>(Upper(std::string(1, def.type))[0]);
        if (!ValidName(info.def.name) || !ValidField(info.def, 10))
            return kErrArgument;
        for (const FieldInfo& other : layout.fields) {
            if (other.def.name == info.def.name)
                return kErrArgument;
        }
        info.offset = offset;
        offset += info.def.width;
        if (offset > kMaxRecordLength)
            return kErrArgument;
        memo = memo || info.def.type == 'M';
        layout.fields.push_back(info);
    }
    layout.version = memo ? kVersionFoxProMemo : kVersionPlain;
    layout.recordLength = static_cast<std::uint16_t>(offset);
    layout.headerLength =
        static_cast<std::uint16_t>(kDbfHeaderSize + kFieldDescriptorSize * fields.size() + 1);
    return kOk;
}

int ReadLayout(const File& file, DbfLayout& layout)
{
    layout = DbfLayout();
    std::uint64_t fileSize = 0;
    if (file.GetSize(fileSize) != kOk)
        return kErrRead;
    if (fileSize < kDbfHeaderSize + 1)
        return kErrFormat;
    unsigned char head[kDbfHeaderSize];
    if (file.ReadAt(0, head, sizeof head) != kOk)
        return kErrRead;
    layout.version = head[0];
    layout.recordCount = Read32(head + 4);
    layout.headerLength = Read16(head + 8);
    layout.recordLength = Read16(head + 10);
    if (!KnownVersion(layout.version) || layout.headerLength < kDbfHeaderSize + 1 ||
        layout.headerLength > fileSize || layout.recordLength < 1)
        return kErrFormat;
    std::uint64_t needed =
        layout.headerLength + std::uint64_t(layout.recordCount) * layout.recordLength;
    if (needed > fileSize)
        return kErrFormat;

    std::vector<unsigned char> header(layout.headerLength);
    if (file.ReadAt(0, header.data(), header.size()) != kOk)
        return kErrRead;
    std::size_t end = layout.headerLength;
    if (layout.IsVisual()) {
        if (end < kDbfHeaderSize + 1 + kVisualBacklinkSize)
            return kErrFormat;
        end -= kVisualBacklinkSize;
    }
    int offset = 1;
    std::size_t at = kDbfHeaderSize;
    for (;;) {
        if (at >= end)
            return kErrFormat; // no end mark within the header
        if (header[at] == kHeaderEnd)
            break;
        if (at + kFieldDescriptorSize > end || layout.fields.size() >= kMaxFields)
            return kErrFormat;
        const unsigned char* d = header.data() + at;
        FieldInfo info;
        std::size_t nameLength = 0;
        while (nameLength < 11 && d[nameLength] != 0)
            ++nameLength;
        if (nameLength > kMaxFieldName)
            return kErrFormat;
        info.def.name.assign(reinterpret_cast<const char*>(d), nameLength);
        info.def.type = static_cast<char>(d[11]);
        info.def.width = d[16];
        info.def.decimals = d[17];
        if (info.def.type == 'C') {
            // Text fields wider than 255 keep the high byte of the width in
            // the decimals byte.
            info.def.width |= info.def.decimals << 8;
            info.def.decimals = 0;
        }
        info.offset = offset;
        if (info.def.type != kSystemFieldType) {
            if (!ValidName(Upper(info.def.name)) || !ValidField(info.def, layout.MemoWidth()))
                return kErrFormat;
        } else if (info.def.width < 1) {
            return kErrFormat;
        }
        offset += info.def.width;
        if (offset > layout.recordLength)
            return kErrFormat;
        info.def.name = Upper(info.def.name);
        layout.fields.push_back(info);
        at += kFieldDescriptorSize;
    }
    if (layout.fields.empty() || offset != layout.recordLength)
        return kErrFormat;
    return kOk;
}

std::vector<unsigned char> BuildHeader(const DbfLayout& layout)
{
    std::vector<unsigned char> header(layout.headerLength, 0);
    header[0] = layout.version;
    BuildStamp(layout.recordCount, header.data() + kHeaderStampOffset);
    Write16(header.data() + 8, layout.headerLength);
    Write16(header.data() + 10, layout.recordLength);
    header[kTableFlagsOffset] =
        kFlagStructuralIndex | (layout.IsVisual() && layout.HasMemo() ? kFlagMemo : 0);
    header[kCodePageOffset] = kCodePageWindowsAnsi;
    std::size_t at = kDbfHeaderSize;
    for (const FieldInfo& field : layout.fields) {
        unsigned char* d = header.data() + at;
        // The name's terminator too: a name is at most ten bytes of the eleven.
        std::memcpy(d, field.def.name.c_str(), field.def.name.size() + 1);
        d[11] = static_cast<unsigned char>(field.def.type);
        Write32(d + 12, static_cast<std::uint32_t>(field.offset));
        d[16] = static_cast<unsigned char>(field.def.width & 0xFF);
        d[17] = static_cast<unsigned char>(field.def.type == 'C' ? field.def.width >> 8
                                                                 : field.def.decimals);
        at += kFieldDescriptorSize;
    }
    header[at] = kHeaderEnd;
    return header;
}

void BuildStamp(std::uint32_t recordCount, unsigned char stamp[7])
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    stamp[0] = static_cast<unsigned char>((now.wYear - 1900) & 0xFF);
    stamp[1] = static_cast<unsigned char>(now.wMonth);
    stamp[2] = static_cast<unsigned char>(now.wDay);
    Write32(stamp + 3, recordCount);
}

} // namespace xbase
