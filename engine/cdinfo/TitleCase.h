// Capitalising names that servers send in any case.
#pragma once

#include <string>

// Every blank-separated word gets an upper-case first letter and a
// lower-case rest, by the system's rules for the ANSI code page; double-byte
// characters stay as they are.
std::string TitleCaseWords(const std::string& text);
