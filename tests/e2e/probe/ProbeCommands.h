// The probe's commands (ProbeCommands.cpp).
#pragma once

#include <string>
#include <vector>

// args[0] is the command. Prints its answer; 0 on success, 1 when what was
// asked for is not there, 2 for a wrong call.
int RunProbeCommand(const std::vector<std::string>& args);
const char* ProbeUsage();
