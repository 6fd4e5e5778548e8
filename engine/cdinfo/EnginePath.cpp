/*
 * Follows a chain of registry keys to one path string. A step that fails yields a null key or an
 * empty string, so the caller can't tell a missing key from an unreadable value.
 */
#include "engine/cdinfo/EnginePath.h"

#include "common/UniqueRegKey.h"

namespace {

constexpr char kSearchEngines[] = "SOFTWARE\\Ostrane\\Cantaro\\Search Engines";
constexpr char kLibPath[] = "libpath";

UniqueRegKey Open(HKEY parent, const char* path)
{
    UniqueRegKey key;
    // RegOpenKeyExA would open the parent itself for an empty path, so that case is turned away
    // first.
    if (!path || !*path || RegOpenKeyExA(parent, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return UniqueRegKey();
    return key;
}

std::string ReadText(HKEY key, const char* name)
{
    char value[MAX_PATH + 1] = {};
    DWORD type = 0;
    // A value longer than this makes the query fail, so it counts as absent and is not cut short.
    DWORD size = MAX_PATH;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    // The value need not carry its terminator; the spare byte stays zero.
    return value;
}

} // namespace

std::string EnginePathFromRegistry(const char* searchEngine)
{
    UniqueRegKey user = Open(HKEY_CURRENT_USER, kSearchEngines);
    if (!user)
        return std::string();
    UniqueRegKey classes = Open(HKEY_CLASSES_ROOT, kSearchEngines);
    if (!classes)
        return std::string();
    UniqueRegKey engine = Open(classes.get(), searchEngine);
    if (!engine)
        engine = Open(classes.get(), ReadText(user.get(), nullptr).c_str());
    if (!engine)
        return std::string();
    return ReadText(engine.get(), kLibPath);
}
