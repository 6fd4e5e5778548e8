// The contract of the client service, zclsvc.dll beside the program: it
// makes the program the user's player of the music file types and of audio
// CDs, per user and only when the user asks for it, and gives them back
// again. It is attached to the update engine, through which it also starts
// the automatic upgrade check.
//
// Choices that the user makes in the file-type dialog are pending until
// CommitChoice or Finish applies them, or DiscardChoice drops them.
// Every method is __stdcall. Texts are in the ANSI code page.
#pragma once

#include <windows.h>
#include <unknwn.h>

inline constexpr char kClientServiceDllName[] = "zclsvc.dll";
inline constexpr char kZCreateInstanceExport[] = "ZCreateInstance";
inline constexpr char kInitializeAudioCDHandlingExport[] = "InitializeAudioCDHandling";
inline constexpr char kDefaultAudioCDAppExport[] = "DefaultAudioCDApp";

// {9872D4E8-38CA-4F22-9D79-467FBF274A35}
inline constexpr GUID CLSID_ClientService = {
    0x9872d4e8, 0x38ca, 0x4f22, {0x9d, 0x79, 0x46, 0x7f, 0xbf, 0x27, 0x4a, 0x35}};
// {A7DC467C-9C95-44E4-A735-75CB294648D2}
inline constexpr GUID IID_IClientService = {
    0xa7dc467c, 0x9c95, 0x44e4, {0xa7, 0x35, 0x75, 0xcb, 0x29, 0x46, 0x48, 0xd2}};

// The names of two of the file types, as the update engine's file-type
// list gives them.
inline constexpr char kFileTypeCdAudio[] = "CD Audio";
inline constexpr char kFileTypeMp3[] = "MP3 Audio Clip";

// IsAvailable questions.
inline constexpr DWORD kServiceReady = 0;     // attached to an update engine
inline constexpr DWORD kServiceTypesOpen = 1; // some type is not the program's yet

struct IClientService : public IUnknown
{
    // The update engine's IUpdateManager (one reference kept).
    virtual HRESULT STDMETHODCALLTYPE Attach(IUnknown* updateManager) = 0;
    virtual BOOL STDMETHODCALLTYPE IsAvailable(DWORD question) = 0;
    // The dialog in which the user ticks the types the program is to play.
    // With applyNow the ticked ones are taken at once, otherwise the choice
    // waits. Answers the number of types ticked; 0 when the user ticked none
    // or cancelled.
    virtual DWORD STDMETHODCALLTYPE ChooseFileTypes(HWND owner, const char* title,
                                                    const char* prompt, BOOL applyNow) = 0;
    // Where the automatic check that Finish starts may tell of a newer version.
    virtual HRESULT STDMETHODCALLTYPE SetNoticeOwner(HWND owner, const char* product) = 0;
    // Takes every type for the program.
    virtual HRESULT STDMETHODCALLTYPE ClaimFileTypes() = 0;
    // Takes back the types that the user gave the program before and that
    // another program has taken since ("reclaim without asking").
    virtual HRESULT STDMETHODCALLTYPE ReclaimFileTypes() = 0;
    // Whether the last choice ticked any type.
    virtual BOOL STDMETHODCALLTYPE HasChosenFileTypes() = 0;
    // Takes every type that is not the program's yet; true when afterwards
    // all of them are.
    virtual BOOL STDMETHODCALLTYPE ClaimRemainingFileTypes() = 0;
    // Gives every type the program holds back to what it had before.
    virtual HRESULT STDMETHODCALLTYPE ReleaseFileTypes() = 0;
    // Whether the program holds any type.
    virtual BOOL STDMETHODCALLTYPE HoldsFileTypes() = 0;
    // Applies a waiting choice and starts the automatic upgrade check (no
    // notice window when quiet).
    virtual HRESULT STDMETHODCALLTYPE Finish(BOOL quiet) = 0;
    virtual HRESULT STDMETHODCALLTYPE DiscardChoice() = 0;
    virtual HRESULT STDMETHODCALLTYPE CommitChoice() = 0;
};

extern "C" {
// A new object of the class (one reference) as its IUnknown.
using ZCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID classId, IUnknown** object);
// The recording test's calls around the audio-CD type; they change no
// association (the user has not asked for one there) and answer 0.
using InitializeAudioCDHandlingFunction = int(WINAPI*)(int on);
using DefaultAudioCDAppFunction = int(WINAPI*)(int on);
}
