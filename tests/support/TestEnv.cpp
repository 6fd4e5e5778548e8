#include "tests/support/TestEnv.h"

#include <windows.h>

#include <cstdlib>

namespace testsupport {
namespace {

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? WithSlash(value) : std::string();
}

} // namespace

std::string ScratchDir()
{
    std::string dir = FromEnvironment("CANTARO_TEST_DIR");
    if (dir.empty()) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        dir = WithSlash(temp) + "cantaro-test\\";
    }
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string MakeScratchSubdir(const std::string& name)
{
    std::string dir = ScratchDir() + name + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string DistDir()
{
    return FromEnvironment("CANTARO_DIST");
}

std::string SourceDir()
{
    return FromEnvironment("CANTARO_SOURCE");
}

} // namespace testsupport
