#include "app/SingleInstance.h"

#include "app/BringToFront.h"

#include <cstring>

namespace {

HWND FindBeacon()
{
    return FindWindowA(kBeaconClassName, nullptr);
}

HWND MainWindowOf(HWND beacon)
{
    if (!beacon)
        return nullptr;
    HWND window = reinterpret_cast<HWND>(GetWindowLongPtrA(beacon, GWLP_USERDATA));
    return window && IsWindow(window) ? window : nullptr;
}

// A view of a mapping, unmapped when it ends.
class CMappedView
{
public:
    explicit CMappedView(void* view) : m_view(view) {}
    CMappedView(const CMappedView&) = delete;
    CMappedView& operator=(const CMappedView&) = delete;
    ~CMappedView()
    {
        if (m_view)
            UnmapViewOfFile(m_view);
    }
    char* get() const { return static_cast<char*>(m_view); }

private:
    void* m_view;
};

// Holds the "ImportZundo" mutex while a list is being sent.
class CFileListLock
{
public:
    CFileListLock() : m_mutex(CreateMutexA(nullptr, FALSE, kFileListMutexName))
    {
        // Another sender holds it: wait for it, but not for ever (the list is
        // sent after the wait either way). An abandoned mutex is ours too.
        if (m_mutex)
            m_owned = WaitForSingleObject(m_mutex.get(), kFileListLockMs) != WAIT_TIMEOUT;
    }
    CFileListLock(const CFileListLock&) = delete;
    CFileListLock& operator=(const CFileListLock&) = delete;
    ~CFileListLock()
    {
        if (m_owned)
            ReleaseMutex(m_mutex.get());
    }

private:
    UniqueKernelHandle m_mutex;
    bool m_owned = false;
};

} // namespace

bool CSingleInstance::Decide()
{
    // Opening and creating in one call: of two processes that start together
    // exactly one makes the mutex.
    m_mutex.reset(CreateMutexA(nullptr, TRUE, kInstanceMutexName));
    const bool created = m_mutex && GetLastError() != ERROR_ALREADY_EXISTS;
    if (!created)
        m_mutex.reset();
    return created && !FindBeacon();
}

HWND FindRunningMainWindow()
{
    for (int attempt = 0; attempt < kBeaconTries; ++attempt) {
        // The beacon comes first and learns the main window a little later;
        // a message posted before that would go nowhere.
        if (HWND window = MainWindowOf(FindBeacon()))
            return window;
        Sleep(kBeaconRetryMs);
    }
    return nullptr;
}

bool SendFileList(HWND window, const std::string& list)
{
    const DWORD size = static_cast<DWORD>(list.size() + 1);
    // Taken before the mapping is filled, so that two senders cannot write
    // into one mapping.
    CFileListLock lock;
    UniqueKernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  size, kFileListMappingName));
    if (!mapping)
        return false;
    CMappedView view(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, size));
    if (!view.get())
        return false;
    std::memset(view.get(), 0, size);
    std::memcpy(view.get(), list.c_str(), size);

    // The receiver copies the list before the send returns, so the mapping
    // lives long enough.
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_IMPORT_FILE_LIST, size, 0, SMTO_NORMAL, kFileListSendMs,
                               &result) != 0;
}

bool HandOverToRunningInstance(const CommandLineRequests& requests, int showState)
{
    HWND window = FindRunningMainWindow();
    if (!window)
        return false;
    if (showState != SW_HIDE) {
        if (!IsWindowVisible(window)) {
            ShowWindow(window, SW_SHOW);
            BringWindowToFront(window, true);
        }
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
    if (requests.present)
        PostMessageA(window, WM_CMDLINE_PLAY_REMOTE, requests.track, requests.drive);
    if (requests.action)
        PostMessageA(window, requests.action, 0, 0);
    if (requests.fileList) {
        const std::string list =
            NormalizeFileList(PrepareFileList(requests.commandLine, ListReader::kSecondInstance));
        if (!list.empty())
            SendFileList(window, list);
    }
    return true;
}

bool ReadHandedOverFileList(WPARAM size, std::string& list)
{
    list.clear();
    UniqueKernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kFileListMappingName));
    if (!mapping)
        return false;
    CMappedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view.get())
        return false;
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(view.get(), &region, sizeof region))
        return false;
    // The sender states the size; what the mapping holds is the limit.
    const size_t limit = size < region.RegionSize ? size : region.RegionSize;
    const char* text = view.get();
    const void* end = std::memchr(text, '\0', limit);
    list.assign(text, end ? static_cast<const char*>(end) - text : limit);
    return true;
}
