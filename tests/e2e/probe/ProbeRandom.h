// The probe's commands for random input and resource levels (ProbeRandom.cpp).
#pragma once

#include <string>
#include <vector>

// Runs the command if it is one of these; -1 when it is not.
int RunRandomCommand(const std::vector<std::string>& args);
const char* RandomUsage();
