// The probe of the configured name server that guards the host look-ups of
// the URL actions: a machine whose name server cannot be reached fails at
// once instead of waiting for the resolver. Any thread.
#pragma once

#include <windows.h>

#include <string>

inline constexpr WORD kNameServerPort = 53;

// The first name server of the TCP/IP settings (a list may be separated by
// commas or blanks), or an empty text when none is set.
std::string GetNameServer();

// Whether a TCP connection to the server (a dotted address or a host name)
// can be opened, polling for up to about 10 seconds. A refused connection
// ends the probe at once.
bool CheckNameServer(const char* server, WORD port);

// True when no name server is set, or the one that is answers on port 53.
bool IsNameServerReachable();
