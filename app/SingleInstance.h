// One instance at a time: a named mutex decides which process is the first;
// a later one finds the first through its hidden beacon window, hands its
// command-line requests over and ends.
#pragma once

#include "app/CommandLine.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <string>

inline constexpr char kInstanceMutexName[] = "CantaroClassDJX";
// The beacon window's class; its user data holds the main window.
inline constexpr char kBeaconClassName[] = "CantaroClassDJX";
inline constexpr char kFileListMappingName[] = "ZUNDOSHARED";
inline constexpr char kFileListMutexName[] = "ImportZundo";

// How long a second instance waits for the first one's windows.
inline constexpr int kBeaconTries = 20;
inline constexpr DWORD kBeaconRetryMs = 100;
// How long a second instance waits for another that is handing a list over.
inline constexpr DWORD kFileListLockMs = 10000;
// How long the first instance may take to copy a handed-over list.
inline constexpr UINT kFileListSendMs = 60000;

class CSingleInstance
{
public:
    // True when this process is the first instance: it made the mutex and
    // no beacon window exists. The mutex is held until this object ends.
    bool Decide();
    bool OwnsMutex() const { return static_cast<bool>(m_mutex); }
    void CloseMutex() { m_mutex.reset(); }

private:
    UniqueKernelHandle m_mutex;
};

// The running instance's main window: the beacon window's user data, waited
// for (kBeaconTries, kBeaconRetryMs apart) while the first instance starts.
// Null when it does not appear.
HWND FindRunningMainWindow();

// A second instance: brings the running one to the front (when shown), posts
// its requests and hands its file list over. False when no running instance
// could be found, so nothing was handed over.
bool HandOverToRunningInstance(const CommandLineRequests& requests, int showState);

// Puts a file list into the shared mapping and sends it to the window,
// serialised with other senders by the "ImportZundo" mutex.
bool SendFileList(HWND window, const std::string& list);

// The receiving side of WM_IMPORT_FILE_LIST: the list from the shared
// mapping, at most size bytes and never more than the mapping holds. False
// when there is no mapping to read.
bool ReadHandedOverFileList(WPARAM size, std::string& list);
