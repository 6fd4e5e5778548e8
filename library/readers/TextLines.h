// Reading a text file line by line with a bound on each line, for playlist
// files that may be damaged or hostile.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class CTextLines
{
public:
    explicit CTextLines(const std::string& path);
    ~CTextLines();
    CTextLines(const CTextLines&) = delete;
    CTextLines& operator=(const CTextLines&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The next line without its line break; false at the end of the file.
    // A line longer than maximum bytes, or one holding a zero byte, is read
    // to its end as one line and marked bad.
    bool Next(std::string& line, bool& bad, std::size_t maximum);

private:
    std::FILE* m_file = nullptr;
};
