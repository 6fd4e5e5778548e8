// CDiscInfo: what the program knows about the disc in the drive: its title,
// artist and genre, the names of its tracks, which library tracks were
// recorded from it, the paths to record its tracks to and the library record
// of a finished recording. It joins the library's CD and CDTRAX records, the
// Windows CD Player's "cdplayer.ini" and the naming templates, and runs the
// background CD-information look-up.
//
// A CDiscInfo is short-lived: built on the stack wherever needed, on the UI
// thread or a record job's. Track indexes are 0-based everywhere.
#pragma once

#include "engine/cd/CDAudio.h"
#include "engine/discinfo/NameTemplate.h"

#include <windows.h>

#include <mutex>
#include <string>

class CMusicDatabase;

constexpr UINT WM_CDINFO_CHANGED = 1031;
constexpr UINT WM_CDINFO_BUSY = 1032;
constexpr UINT WM_CDINFO_DONE = 1043;

constexpr int kDiscTextLength = 80;
constexpr int kTocTextLength = 2000;
constexpr int kMaxDiscTracks = 100;

struct CDiscSummary
{
    char title[kDiscTextLength];
    char artist[kDiscTextLength];
    char genre[kDiscTextLength];
    LONG discBytes;
    LONG minutes;
    LONG seconds;
    LONG trackCount;
    BYTE pending;
};

struct CDTrackInfo
{
    char name[kDiscTextLength];
    char artist[kDiscTextLength];
    LONG type; // 0 data, 1 audio
    int64_t bytes;
    LONG lengthMs;
    bool flagged;
};

// The program's error codes for look-up outcomes.
constexpr HRESULT kErrLookupNoMatch = static_cast<HRESULT>(0x800404DCL);
constexpr HRESULT kErrLookupConnection = static_cast<HRESULT>(0x800404DDL);
constexpr HRESULT kErrLookupProtocol = static_cast<HRESULT>(0x800404DEL);
constexpr HRESULT kErrLookupCancelled = static_cast<HRESULT>(0x800404DFL);
constexpr HRESULT kErrLookupBusy = static_cast<HRESULT>(0x800404E0L);
constexpr HRESULT kErrLookupOther = static_cast<HRESULT>(0x800404E2L);

class CDiscInfo : public CCDAudio
{
public:
    CDiscInfo();

    // Drives.
    LONG GetDriveCount();
    HRESULT GetDriveInfo(LONG index, char* name, int length, char* letter);
    HRESULT SelectDrive(LONG index);

    // The disc (toc null or empty: the disc in the drive).
    HRESULT GetDiscSummary(const char* toc, CDiscSummary* summary);
    HRESULT GetTrackInfo(const char* toc, LONG track, CDTrackInfo* info);
    HRESULT GetFileTrackInfo(const char* path, CDTrackInfo* info);
    bool GetTrackRecordIds(int cd, int ids[kMaxDiscTracks], int counts[kMaxDiscTracks]);
    // The number of library recordings of track of the disc in the drive;
    // the first one's file and id go out.
    int FindTrackFile(LONG track, char* path, int length, int* trackId);

    std::string GetTrackName(LONG track, const std::string& toc, LONG type);
    std::string GetCDTitle(int cd);
    std::string GetCDArtist(int cd);
    std::string GetCDGenre(int cd);
    std::string GetCDArtistByTOC(const std::string& toc);

    // Recording paths.
    std::string ExpandTemplate(const std::string& nameTemplate, const char* toc, LONG track);
    HRESULT ExpandNameTemplate(const char* nameTemplate, LONG track, char* text, int length);
    // The folder, the expanded track template (made a safe file name), the
    // counter as "(n)" when n is 1 or more, and the extension (the loaded
    // encoder's when none is given).
    std::string BuildTargetPath(const char* toc, LONG track, int counter, const char* extension);
    // A path no library track, no file on disk and no earlier track of this
    // run (entries 0 to track - 1 of the target table) has.
    HRESULT MakeUniqueTargetPath(const char* toc, LONG track, char* path, int length,
                                 bool checkLibrary);
    // The library record of a finished recording; its id, 0 when nothing
    // was added (no file, or an empty one).
    int AddRecordingToLibrary(LONG track, const char* path);
    std::string MakeUniqueTrackTitle(const std::string& toc, LONG track, const std::string& title);

    // The background look-up (see DiscInfoLookup.cpp).
    static bool StartLookupThread(bool currentDisc, bool automatic);
    static bool IsLookupRunning();
    // Held by the running look-up for its whole run; the main frame takes it
    // at shut-down, so that a running look-up ends first.
    static std::recursive_mutex& GetLookupLock();
    void LookupThread(bool currentDisc, bool automatic);
    bool ReportLookupError(HRESULT code, int cd);

private:
    CMusicDatabase* Database() const;
    std::string DiscId();
    std::string CurrentToc();
    // A text of "cdplayer.ini" in the disc identifier's section.
    std::string CdPlayerText(const char* key);
    std::string DiscText(int cd, int field, const char* iniKey, bool settlesPending);
    NameTokens TokensFor(const char* toc, LONG track);

    CDiscSummary m_summary{};
    char m_targets[kMaxDiscTracks][MAX_PATH] = {};
};
