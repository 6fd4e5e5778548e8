// cantaro_probe.exe: the end-to-end tests' eyes and hands inside Wine. It
// lists and finds the program's windows, reads their texts and menus, and
// sends or posts them messages. One command per run; the answer goes to
// standard output, one record per line; the exit code is 0 on success.
#include "tests/e2e/probe/ProbeCommands.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: cantaro_probe <command> [arguments]\n%s", ProbeUsage());
        return 2;
    }
    return RunProbeCommand(args);
}
