// A profile file read whole into memory: sections and keys ignoring case,
// the first of a key counts, blanks around keys and values dropped. Bounded,
// for files that come from another product.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class CProfileFile
{
public:
    // False when the file cannot be read or is larger than maximumBytes.
    bool Read(const std::string& path, std::size_t maximumBytes);

    // "" when the section or the key is missing.
    std::string Get(const std::string& section, const std::string& key) const;
    bool Has(const std::string& section, const std::string& key) const;
    // The highest n for which a section prefix + n exists, -1 for none.
    long HighestNumberedSection(const std::string& prefix) const;
    // The same for keys prefix + n of one section.
    long HighestNumberedKey(const std::string& section, const std::string& prefix) const;

private:
    using Section = std::map<std::string, std::string>;
    static long HighestNumbered(const std::string& prefix, const std::string& name, long best);
    std::map<std::string, Section> m_sections;
};

std::string UpperCaseText(std::string text);
