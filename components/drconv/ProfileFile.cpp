#include "components/drconv/ProfileFile.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::string UpperCaseText(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool CProfileFile::Read(const std::string& path, std::size_t maximumBytes)
{
    m_sections.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0 && text.size() <= maximumBytes)
        text.append(block, got);
    std::fclose(file);
    if (text.size() > maximumBytes)
        return false;

    Section* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            current = close == std::string::npos
                          ? nullptr
                          : &m_sections[UpperCaseText(Trimmed(line.substr(1, close - 1)))];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!current || equals == std::string::npos)
            continue;
        const std::string key = UpperCaseText(Trimmed(line.substr(0, equals)));
        if (!key.empty())
            current->emplace(key, Trimmed(line.substr(equals + 1)));
    }
    return true;
}

std::string CProfileFile::Get(const std::string& section, const std::string& key) const
{
    const auto found = m_sections.find(UpperCaseText(section));
    if (found == m_sections.end())
        return std::string();
    const auto value = found->second.find(UpperCaseText(key));
    return value == found->second.end() ? std::string() : value->second;
}

bool CProfileFile::Has(const std::string& section, const std::string& key) const
{
    const auto found = m_sections.find(UpperCaseText(section));
    return found != m_sections.end() && found->second.count(UpperCaseText(key)) != 0;
}

long CProfileFile::HighestNumbered(const std::string& prefix, const std::string& name, long best)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return best;
    char* end = nullptr;
    const char* digits = name.c_str() + prefix.size();
    if (*digits < '0' || *digits > '9')
        return best;
    const long number = std::strtol(digits, &end, 10);
    return *end == '\0' && number > best ? number : best;
}

long CProfileFile::HighestNumberedSection(const std::string& prefix) const
{
    long best = -1;
    const std::string upper = UpperCaseText(prefix);
    for (const auto& entry : m_sections)
        best = HighestNumbered(upper, entry.first, best);
    return best;
}

long CProfileFile::HighestNumberedKey(const std::string& section, const std::string& prefix) const
{
    long best = -1;
    const auto found = m_sections.find(UpperCaseText(section));
    if (found == m_sections.end())
        return best;
    const std::string upper = UpperCaseText(prefix);
    for (const auto& entry : found->second)
        best = HighestNumbered(upper, entry.first, best);
    return best;
}
