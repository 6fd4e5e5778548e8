// The display adapter's name and its driver's version, for the hardware
// information that service requests carry.
#pragma once

#include <windows.h>

#include <cstddef>

inline constexpr char kDisplayInfoUnknown[] = "??";

// Fills both texts (buffers of the given sizes, always terminated); what a
// search does not reach stays "??". Windows NT has its own search, every
// other platform the Windows 9x one.
void GetDisplayInfo(char* adapter, size_t adapterSize, char* version, size_t versionSize);
void SetUnknownDisplayInfo(char* adapter, size_t adapterSize, char* version, size_t versionSize);

// Whether the device node 'Enum\E\D\I' (given as "E\D\I") is working.
using DevNodeCheck = bool (*)(const char* deviceNode);
bool IsDevNodeWorking(const char* deviceNode);

// The two searches, for the platform's choice and for tests.
void SearchDisplayNt(char* adapter, size_t adapterSize, char* version, size_t versionSize);
void SearchDisplay9x(char* adapter, size_t adapterSize, char* version, size_t versionSize,
                     DevNodeCheck isWorking);
