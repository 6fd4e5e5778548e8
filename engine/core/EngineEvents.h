// The engine's events. Each is a 32-bit code with two pointer-sized
// parameters, posted to every observer as a message whose number is the code
// (CEngine::Broadcast). No event carries a pointer: an item is named by its
// key (CEngine::GetPlayItemInfo), a path by the id of an event text
// (CEngine::GetEventText), since a Clear may free the item or the path before
// the message arrives.
#pragma once

#include <windows.h>

// The CD device's and the playback DLL's own events, forwarded raw by the
// play items. EV_POSITION, EV_END_OF_MEDIA, EV_TRACK_STARTED,
// EV_SEEK_PAST_END, EV_SEEK_BEFORE_START and EV_TRACK_INDEX are the CD
// device's (engine/cd/CDDevice.h).
constexpr UINT EV_STATE_CHANGED = 3034;       // w: the playback DLL's state
constexpr UINT EV_PLAYBACK_ERROR = 3038;      // w: the error code
constexpr UINT EV_MEDIA_INFO = 3039;          // seen only by the media-information reader
constexpr UINT EV_PLAYER_WINDOW = 3040;       // w: the DLL's player window
constexpr UINT EV_SITE_WINDOW_REQUEST = 3042; // answered at once, never posted

// Play queue.
constexpr UINT EV_PLAY_STARTED = 3524;     // l: total ms of the play queue
constexpr UINT EV_PLAY_POSITION = 3525;    // w: ms within the item, l: total ms
constexpr UINT EV_PLAY_STOPPED = 3526;     // w: 1 when the item ended early, l: total ms
constexpr UINT EV_PLAY_NEXT_ITEM = 3527;   // l: index of the new current item (or next job)
constexpr UINT EV_PLAY_TRACK_INDEX = 3528; // as EV_ITEM_NEXT_CD_TRACK
// Never raised; observers that handle it do nothing on it.
constexpr UINT EV_PLAY_RESERVED = 3529;

// Record queue.
constexpr UINT EV_RECORD_STARTED = 3624;  // l: total ms of the record queue
constexpr UINT EV_RECORD_PROGRESS = 3625; // w: ms done, l: total ms
constexpr UINT EV_RECORD_FINISHED = 3626; // l: total ms
constexpr UINT EV_RECORD_FILE = 3627;     // l: event text id of the file being recorded

// Record jobs.
constexpr UINT EV_JOB_STARTED = 3724;          // w: CD drive index, l: track number
constexpr UINT EV_JOB_PROGRESS = 3725;         // w: ms encoded, l: job length ms
constexpr UINT EV_JOB_DONE = 3726;             // w: track x 65536 + result, l: job length ms
constexpr UINT EV_JOB_SPEED = 3727;            // w: extraction rate / 174.6
constexpr UINT EV_JOB_FILE = 3728;             // l: event text id of the encoder's output path
constexpr UINT EV_JOB_TRACK = 3729;            // w: track number
constexpr UINT EV_JOB_READ_STATE = 3730;       // w: encoder state, l: extraction read state
constexpr UINT EV_PLAY_WHILE_RECORDING = 3731; // once per recording in a digital mode
constexpr UINT EV_JOB_RESULT = 3732;           // w: as EV_JOB_DONE, l: event text id of the target

// Play items.
constexpr UINT EV_ITEM_STARTED = 3824;          // w: the item's key, l: index of the current item
constexpr UINT EV_ITEM_POSITION = 3825;         // w: ms elapsed, l: item length ms
constexpr UINT EV_ITEM_ENDED = 3826;            // w, l: as the source event (CD: 0, length)
constexpr UINT EV_ITEM_SKIP_FORWARD = 3827;     // w: ms beyond the end, l: item length
constexpr UINT EV_ITEM_SKIP_BACK = 3828;        // w: ms before the start, l: item length
constexpr UINT EV_ITEM_STATE = 3829;            // w: 2 (playing caught up with a recording)
constexpr UINT EV_ITEM_CD_TRACK_STARTED = 3830; // w: CD drive index, l: index of the current item
constexpr UINT EV_ITEM_NEXT_CD_TRACK = 3831;    // l: TOC index now playing

constexpr UINT kFirstItemEvent = EV_ITEM_STARTED;
constexpr UINT kLastItemEvent = EV_ITEM_NEXT_CD_TRACK;
constexpr UINT kFirstJobEvent = EV_JOB_STARTED;
constexpr UINT kLastJobEvent = EV_JOB_RESULT;

// The encoder's own events, forwarded raw by the record job (sdk/AudioEncoder.h).
constexpr UINT kFirstEncoderEvent = 1125;
constexpr UINT kLastEncoderEvent = 1129;

// Results.
// Play found nothing to play: every item is skipped or the queue is empty.
// A success code: nothing failed.
constexpr HRESULT kPlayNothingToPlay = static_cast<HRESULT>(0x00040080L);

// The key of a play item or record job: unique in the process and never
// reused, 0 for none.
using ItemKey = UINT_PTR;
