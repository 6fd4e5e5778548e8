#pragma once

#include "kits/xbase/Schema.h"

#include <cstdint>
#include <vector>

namespace xbase {

class File;

// Version bytes: tables with memos are written as FoxPro 2 tables, whose
// memo references are 10 characters wide; Visual FoxPro tables (0x30 and
// kin, 4-byte binary memo references) are read and written in their own form.
constexpr unsigned char kVersionPlain = 0x03;
constexpr unsigned char kVersionFoxProMemo = 0xF5;
constexpr unsigned char kVersionVisual = 0x30;
constexpr unsigned char kVersionVisualAuto = 0x31;
constexpr unsigned char kVersionVisualVar = 0x32;
constexpr unsigned char kVersionDbase3Memo = 0x83;

constexpr int kDbfHeaderSize = 32;
constexpr int kFieldDescriptorSize = 32;
constexpr int kVisualBacklinkSize = 263;
constexpr unsigned char kHeaderEnd = 0x0D;
constexpr unsigned char kFileEnd = 0x1A;
constexpr char kDeletedMark = '*';
constexpr char kLiveMark = ' ';
constexpr int kMaxRecordLength = 65535;

struct FieldInfo
{
    FieldDef def;
    int offset = 0; // in the record, after the deleted mark
};

struct DbfLayout
{
    unsigned char version = kVersionPlain;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::vector<FieldInfo> fields;

    bool IsVisual() const;
    bool HasMemo() const;
    int MemoWidth() const { return IsVisual() ? 4 : 10; }
};

// Checks a list of field definitions for a new table and lays them out.
int MakeLayout(const FieldList& fields, DbfLayout& layout);

// Reads and checks the header of an open table. A header that does not
// agree with itself or with the file's size is kErrFormat.
int ReadLayout(const File& file, DbfLayout& layout);

// The header bytes up to the first record.
std::vector<unsigned char> BuildHeader(const DbfLayout& layout);

// The 8 header bytes that change as records are added: the date of the last
// change and the record count, written at offset 1.
constexpr int kHeaderStampOffset = 1;
void BuildStamp(std::uint32_t recordCount, unsigned char stamp[7]);

} // namespace xbase
