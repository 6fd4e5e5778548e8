/*
 * Keeps the counters, the cancel flag and the progress window of an import run in file-wide
 * variables, so that separate CImportContext objects see the same run. ShowProgress resets the
 * counters and disables the main window; ShouldStop and CountFile then work on this state between
 * files. HideProgress has to end the run, since it enables the main window again and drops what
 * was read ahead.
 */
#include "library/import/ImportProgressState.h"

#include "library/import/ImportContext.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportProgress.h"
#include "library/import/MediaInfoPrefetch.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> g_cancel{false};
int g_counter = 0;
int g_total = 0;
// The window of the run, while ShowProgress has it open.
IImportProgress* g_progress = nullptr;

} // namespace

void CImportContext::ShowProgress(HWND owner, int files)
{
    g_cancel = false;
    g_counter = 0;
    g_total = files;
    IImportHost& host = GetImportHost();
    host.EnableMainWindow(false);
    IImportProgress* progress = host.GetProgressWindow();
    // A window that is already open is reused. g_progress is set only for an open window, because
    // the functions below use it whenever it is not null.
    if (progress && (progress->IsOpen() || progress->Open(owner)))
        g_progress = progress;
}

void CImportContext::ExpectFiles(const std::vector<std::string>& paths)
{
    GetMediaInfoPrefetch().Expect(paths);
}

void CImportContext::HideProgress()
{
    GetMediaInfoPrefetch().Clear();
    if (g_progress)
        g_progress->Close();
    g_progress = nullptr;
    g_cancel = false;
    GetImportHost().EnableMainWindow(true);
}

int CImportContext::GetTotalFiles()
{
    return g_total;
}

void CImportContext::SetTotalFiles(int total)
{
    g_total = total;
}

int CImportContext::GetImportedCount()
{
    return g_counter;
}

void CImportContext::Cancel()
{
    g_cancel = true;
}

bool CImportContext::IsCancelled()
{
    return g_cancel;
}

namespace importstate {

bool ShouldStop()
{
    // The import runs on the UI thread: the window's Cancel is seen only if
    // its messages are served between files.
    if (g_progress)
        g_progress->KeepAlive();
    return g_cancel || GetImportHost().IsClosing();
}

void CountFile()
{
    ++g_counter;
    // A single file shows no count; with g_total 12, the third call shows "Importing 3 of 12
    // files".
    if (g_progress && g_total > 1) {
        char text[64];
        std::snprintf(text, sizeof text, "Importing %d of %d files", g_counter, g_total);
        g_progress->SetText(text);
    }
}

} // namespace importstate
