#include "library/readers/TextLines.h"

CTextLines::CTextLines(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {}

CTextLines::~CTextLines()
{
    if (m_file)
        std::fclose(m_file);
}

bool CTextLines::Next(std::string& line, bool& bad, std::size_t maximum)
{
    line.clear();
    bad = false;
    if (!m_file)
        return false;
    int ch = std::getc(m_file);
    if (ch == EOF)
        return false;
    for (; ch != EOF && ch != '\n'; ch = std::getc(m_file)) {
        if (ch == '\0')
            bad = true;
        if (line.size() < maximum + 1)
            line += static_cast<char>(ch);
        else
            bad = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > maximum)
        bad = true;
    return true;
}
