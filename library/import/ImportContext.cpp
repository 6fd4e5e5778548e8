/*
 * Carries one import from a path to a track or playlist id, through the handler chosen by
 * extension. Handlers may open contexts of their own, and the reporting flag passes down to these
 * through one global, which each context restores when it ends.
 */
#include "library/import/ImportContext.h"

#include "library/ILibraryHost.h"
#include "library/import/FileTypeHandler.h"
#include "library/import/HandlerTable.h"
#include "library/import/ImportErrors.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportPaths.h"
#include "library/import/PlayImported.h"

namespace {

// The flag of the innermost context: a handler's own context reports as the
// caller's does, so a caller that switched reports off is obeyed all the way
// down.
bool g_reportErrors = true;

} // namespace

CImportContext::CImportContext()
    : m_db(GetImportHost().GetDatabase()), m_reportErrors(g_reportErrors),
      m_outerReportErrors(g_reportErrors)
{}

CImportContext::~CImportContext()
{
    // Puts back the flag found at construction, which is right only while contexts end in the
    // reverse order of their making, as stack objects do.
    g_reportErrors = m_outerReportErrors;
}

bool CImportContext::SetReportErrors(bool report)
{
    const bool old = m_reportErrors;
    m_reportErrors = report;
    g_reportErrors = report;
    return old;
}

void CImportContext::ReportError(HRESULT code, const std::string& path) const
{
    if (!m_reportErrors)
        return;
    if (ILibraryHost* host = GetImportHost().GetLibraryHost())
        host->ReportErrorText(code, path.c_str());
}

int CImportContext::ImportWithHandler(const char* path, CFileTypeHandler** handler)
{
    CFileTypeHandler* chosen = FindFileTypeHandler(path);
    if (handler)
        *handler = chosen;
    return chosen->Import(path);
}

int CImportContext::ImportFile(const char* path, int* trackId, int* playlistId, bool play)
{
    // Both outs are set before anything can fail, so each early return leaves them at -1.
    if (trackId)
        *trackId = -1;
    if (playlistId)
        *playlistId = -1;
    std::string full;
    if (!MakeFullPath(path, full)) {
        if (path && *path)
            ReportError(kErrImportPathTooLong, path);
        return -1;
    }
    CFileTypeHandler* handler = nullptr;
    const int id = ImportWithHandler(full.c_str(), &handler);
    if (id == -1)
        return -1;
    const bool playlist = handler && handler->IsPlaylist();
    if (playlist && playlistId)
        *playlistId = id;
    if (!playlist && trackId)
        *trackId = id;
    // Reached only with a valid id, so a failed import starts no playback.
    if (play)
        PlayImported(id, playlist);
    return id;
}
