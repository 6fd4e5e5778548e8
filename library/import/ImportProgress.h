// The "Importing files..." window as the import sees it. The window itself
// belongs to the dialogs above the library; the application hands it out
// through IImportHost. Everything here runs on the UI thread.
#pragma once

#include <windows.h>

class IImportProgress
{
public:
    virtual ~IImportProgress() = default;

    // Shows the window, modeless, over owner; false when it cannot be made.
    // Its Cancel button calls CImportContext::Cancel.
    virtual bool Open(HWND owner) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The line that tells how far the import is; shown at once.
    virtual void SetText(const char* text) = 0;
    // Serves the messages that wait for the window (painting, Cancel), so
    // that it stays alive between two files of a long import.
    virtual void KeepAlive() = 0;
};
