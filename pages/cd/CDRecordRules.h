// The CD page's rules that need no window: the record status codes of a
// track row, the space a recording needs and the text that shows it, and
// what a record status says about a row.
#pragma once

#include "pages/list/ListColumn.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// The record status codes are the status column's (pages/list/ListColumn.h).
inline constexpr int kStatusUnit = 65536;

// "RecordPrefs": what a recording does with tracks recorded before.
inline constexpr DWORD kRecordAsk = 0;
inline constexpr DWORD kRecordAdditional = 1;
inline constexpr DWORD kRecordOverwrite = 2;
inline constexpr DWORD kRecordSkip = 3;

inline int StatusKind(int status)
{
    return status % kStatusUnit;
}
inline int MakeRecordedStatus(int recordings)
{
    return MakeRecordStatus(kStatusRecorded, recordings);
}
inline int MakeRecordingStatus(int percent)
{
    return MakeRecordStatus(kStatusRecording, percent);
}

// What a row is now, for its status.
struct RowStatusInput
{
    int recordings = 0;     // library recordings of the track
    bool recording = false; // a recording runs (state 0x08)
    bool toRecord = false;  // the row is to be recorded in it
    bool ticked = false;
    int current = 0; // the status the row shows
    bool force = false;
};

// The status the row should show.
int ComputeRowStatus(const RowStatusInput& row);

// The percent of a job from EV_JOB_PROGRESS (ms done, job length); 0 for a
// job of no length, never above 100.
int JobPercent(UINT_PTR doneMs, UINT_PTR lengthMs);

// Bytes a recording of lengthMs needs at bitsPerSecond.
uint64_t RequiredBytesFor(uint64_t lengthMs, uint64_t bitsPerSecond);

// "%c:" of the destination's drive, or "UNC" for a path that starts with a backslash.
std::string DestinationDrive(const char* destination);

// The disk-space label: "Required: ...MB / Available (X:)  ...MB".
std::string DiskSpaceText(uint64_t requiredBytes, const std::string& drive, DWORD freeMB);

// Whether a ticked row goes into the recording under the choice for tracks
// recorded before (a row without a recording always does).
bool RecordsTickedRow(int status, DWORD choice);

// The row that takes the cursor when it is put on row: a data track cannot
// hold it, so the first audio track from row on, else the last before it;
// -1 for no row or no audio track.
int CursorRowFor(int row, int count, const std::function<bool(int)>& isDataTrack);
