// CImportContext: every file enters the library through ImportFile, from the
// command line, a second instance, drag and drop, the wizards and the
// playlist readers. Made on the stack for one import; the progress of an
// import run (counter, total, Cancel) is shared by all contexts.
//
// UI thread only.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

#include <string>
#include <vector>

class CFileTypeHandler;
class CMusicDatabase;

class CImportContext
{
public:
    CImportContext();
    ~CImportContext();
    CImportContext(const CImportContext&) = delete;
    CImportContext& operator=(const CImportContext&) = delete;

    // Errors are reported while this is on (at construction it is as the
    // enclosing context has it, on at the outermost); answers the old flag.
    bool SetReportErrors(bool report);
    bool GetReportErrors() const { return m_reportErrors; }

    // The track or playlist id, or -1 (both outs then -1 as well). play:
    // the user opened the file from outside the program.
    int ImportFile(const char* path, int* trackId, int* playlistId, bool play);
    // Imports with the handler the path's extension picks.
    int ImportWithHandler(const char* path, CFileTypeHandler** handler);
    // Adds a media file as a track: the track id or -1. record: in, the
    // file's tag (with tagData); out, the playback component's information.
    int AddMediaFile(const char* path, MediaInfo* record, bool tagData);

    // The progress of one import run over several files.
    static void ShowProgress(HWND owner, int files);
    static void HideProgress();
    // The files the run will import, in that order: their media information
    // is read ahead, several at once, when the host can (until HideProgress).
    static void ExpectFiles(const std::vector<std::string>& paths);
    static int GetTotalFiles();
    static void SetTotalFiles(int total);
    static int GetImportedCount();
    // The progress window's Cancel: every following file is refused.
    static void Cancel();
    static bool IsCancelled();

    // Reports one of the import's error codes for a file, while reports are on.
    void ReportError(HRESULT code, const std::string& path) const;

private:
    // Steps 3 to 6 of adding a file: counting, the name rules, the media
    // information. False when the file is not to be added.
    bool ReadFileInfo(const std::string& path, MediaInfo& info);
    bool ReadMediaInfo(const std::string& path, MediaInfo& info);
    bool RepairPlayer(const std::string& path);

    CMusicDatabase* m_db;
    bool m_reportErrors;
    bool m_outerReportErrors;
};
