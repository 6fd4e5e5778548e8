// One section of a profile file, read as the system's profile functions
// read it (keys ignoring case, the first of a key counts, blanks and one
// pair of quotes around a value dropped), but bounded, for files from outside.
#pragma once

#include <cstddef>
#include <map>
#include <string>

class CProfileSection
{
public:
    // Reads at most maximumBytes of the file. False when it cannot be read.
    bool Read(const std::string& path, const char* section, std::size_t maximumBytes);

    // The value of a key; false when the key is missing.
    bool Get(const std::string& key, std::string& value) const;
    // Keys by their upper-case text.
    const std::map<std::string, std::string>& Values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

std::string UpperCase(std::string text);
