/*
 * Turns any text into a usable Windows file name by replacing control characters, trimming the
 * end, marking device names and cutting to length, in that order.
 */
#include "engine/discinfo/SafeFileName.h"

#include "common/Dbcs.h"

#include <cstring>

namespace {

const char* const kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
const char* const kNumberedDevices[] = {"COM", "LPT"};

void TrimEnd(std::string& name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
}

} // namespace

bool IsDeviceName(const std::string& name)
{
    // Windows ignores an extension and blanks after a device name, so "aux.mp3" and "NUL .txt" are
    // matched by their stems "aux" and "NUL".
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (const char* device : kDeviceNames)
        if (_stricmp(stem.c_str(), device) == 0)
            return true;
    // Exactly one digit must follow: "COM1" matches, "COM10" does not.
    if (stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9')
        for (const char* device : kNumberedDevices)
            if (_strnicmp(stem.c_str(), device, 3) == 0)
                return true;
    return false;
}

std::string MakeSafeFileName(const std::string& name, size_t maxLength)
{
    std::string safe = name;
    for (char* p = safe.data(); *p; p = DbcsCharNext(p))
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F)
            *p = '-';
    TrimEnd(safe);
    // The underscore goes in before the cut, so that it counts towards maxLength.
    if (IsDeviceName(safe))
        safe.insert(0, "_");
    safe = DbcsCutTo(safe, maxLength);
    // Cutting may leave a dot or a blank at the end again.
    TrimEnd(safe);
    if (safe.empty())
        safe = "_";
    return safe;
}
