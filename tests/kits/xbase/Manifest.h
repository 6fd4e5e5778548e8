#pragma once

#include "kits/xbase/Table.h"

#include <cstdio>
#include <string>
#include <vector>

namespace xbasetest {

// Writes manifest.txt for check_files.py: the tables of a folder, the
// records each must hold (texts as a reader gives them back: trailing blanks
// dropped, numbers in decimal, blank numbers empty) and each tag.
class Manifest
{
public:
    using Row = std::vector<std::string>;

    void AddTable(const std::string& fileName, const xbase::Table& table,
                  const std::vector<Row>* rows)
    {
        m_text += "table " + fileName + "\n";
        if (rows) {
            for (const Row& row : *rows) {
                m_text += "record";
                for (const std::string& value : row)
                    m_text += " " + Hex(value);
                m_text += "\n";
            }
        }
        auto& mutableTable = const_cast<xbase::Table&>(table);
        for (int t = 0; t < mutableTable.TagCount(); ++t) {
            const xbase::Tag* tag = mutableTable.TagAt(t);
            m_text += "tag " + tag->DiskName() + (tag->IsNumeric() ? " num " : " char ") +
                      Hex(tag->KeyExpression().Text()) + "\n";
        }
    }

    bool Write(const std::string& folder) const
    {
        FILE* file = std::fopen((folder + "manifest.txt").c_str(), "wb");
        if (!file)
            return false;
        bool ok = std::fwrite(m_text.data(), 1, m_text.size(), file) == m_text.size();
        return std::fclose(file) == 0 && ok;
    }

private:
    static std::string Hex(const std::string& text)
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : text) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        return hex.empty() ? std::string() : hex;
    }

    std::string m_text;
};

} // namespace xbasetest
