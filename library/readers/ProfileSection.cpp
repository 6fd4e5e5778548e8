#include "library/readers/ProfileSection.h"

#include <windows.h>

#include <cstdio>

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Unquoted(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

std::string UpperCase(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool CProfileSection::Read(const std::string& path, const char* section, std::size_t maximumBytes)
{
    m_values.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while (text.size() < maximumBytes && (got = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, got);
    std::fclose(file);
    if (text.size() > maximumBytes)
        text.resize(maximumBytes);

    const std::string wanted = UpperCase(section ? section : "");
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line = Trimmed(line.substr(0, line.size() - 1));
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            inside = close != std::string::npos &&
                     UpperCase(Trimmed(line.substr(1, close - 1))) == wanted;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inside || equals == std::string::npos)
            continue;
        const std::string key = UpperCase(Trimmed(line.substr(0, equals)));
        if (!key.empty())
            m_values.emplace(key, Unquoted(Trimmed(line.substr(equals + 1))));
    }
    return true;
}

bool CProfileSection::Get(const std::string& key, std::string& value) const
{
    const auto found = m_values.find(UpperCase(key));
    if (found == m_values.end())
        return false;
    value = found->second;
    return true;
}
