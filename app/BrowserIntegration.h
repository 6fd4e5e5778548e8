// The source address of a file that a web browser handed to the program:
// the running browser is asked by DDE, and WinINet's URL cache is searched.
// Each runs on the thread that calls it; the DDE state is the calling
// thread's own, since a DDE instance serves only the thread that made it.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <string>

// The browsers asked, in this order.
inline constexpr const char* kBrowserServices[] = {"NETSCAPE", "IEXPLORE", "OPERA", "MOSAIC"};
inline constexpr char kBrowserProbeTopic[] = "WWW_Version";
inline constexpr char kBrowserQueryTopic[] = "WWW_QueryURLFile";
inline constexpr DWORD kBrowserQueryTimeoutMs = 60000;

// Answers every transaction with no data.
HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                              HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

// Each DDEStartup is balanced by one DDEShutdown; 0 when DDE cannot start.
int DDEStartup();
void DDEShutdown();

// Whether a browser answers by DDE.
bool IsBrowserSetup();

// The address the browser gives for the file (without the double quotes
// it may come in); false when it gives none. The file's long name is
// tried when the name as given finds nothing.
bool BrowserFindURL(const char* localPath, std::string& url);

// The source address of a file that lies in the browser's cache; false when
// the cache has no entry for it (letter case does not matter).
bool FindURLCacheSource(const char* localPath, std::string& url);
