#include "app/Splash.h"

#include "app/App.h"
#include "app/StartupPrefs.h"
#include "engine/mixer/Mixer.h"
#include "kits/toolkit/UniqueHandle.h"
#include "mainwnd/BitmapToRegion.h"
#include "resources/StartupIds.h"
#include "resources/art/ArtIds.h"

#include <mmsystem.h>

#include <mutex>

namespace {

constexpr COLORREF kTransparentKey = RGB(0xFF, 0x00, 0xFF);
constexpr COLORREF kNoTolerance = 0;
constexpr char kStartupSound[] = "CANTBEQ1.WAV";
constexpr DWORD kSplashEndWaitMs = 2000;

// The splash-wanted flag and the splash window change together under the
// lock, so that a close that comes before the window never misses it.
std::mutex g_lock;
bool g_wanted = true;
HWND g_splash = nullptr;
HANDLE g_thread = nullptr;
HBITMAP g_picture = nullptr;
// Set once the splash thread has opened the mixer. Never closed: a splash
// thread that outlives its wait may still set it.
HANDLE g_mixerReady = nullptr;

void Paint(HWND dialog)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    BITMAP info{};
    if (g_picture && GetObjectA(g_picture, sizeof info, &info)) {
        UniqueCreatedDC memory(CreateCompatibleDC(dc));
        HGDIOBJ old = SelectObject(memory.get(), g_picture);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
        SelectObject(memory.get(), old);
    }
    EndPaint(dialog, &paint);
}

// Shapes the dialog after the picture and centres it on the desktop.
void ShapeAfterPicture(HWND dialog)
{
    UniqueRegion region(BitmapToRegion(g_picture, kTransparentKey, kNoTolerance));
    if (!region)
        return;
    RECT bounds{};
    GetRgnBox(region.get(), &bounds);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const int x = desktop.left + (desktop.right - desktop.left - width) / 2;
    const int y = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window owns the region from here on.
    SetWindowRgn(dialog, region.release(), TRUE);
}

void PlayStartupSound()
{
    DWORD wanted = 1;
    CApp::GetUserPrefDWORD(kPrefPlayAudioSig, 1, &wanted);
    if (wanted != 0)
        PlaySoundA(kStartupSound, nullptr,
                   SND_FILENAME | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP | SND_NOWAIT |
                       SND_APPLICATION);
}

INT_PTR CALLBACK SplashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        {
            std::lock_guard<std::mutex> lock(g_lock);
            if (!g_wanted) {
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            g_splash = dialog;
        }
        g_picture = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SPLASH));
        ShapeAfterPicture(dialog);
        PlayStartupSound();
        return TRUE;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// Opens the mixer without a callback window and sets the speaker volume the
// user left, before the start-up sound can play.
void OpenMixerWithSavedVolume()
{
    CMixer& mixer = ::GetMixer();
    mixer.Open(nullptr);
    DWORD volume = 0;
    if (CApp::GetUserPrefDWORD(kPrefMasterVolume, 0, &volume))
        mixer.SetSpeakerVolumePercent(volume);
}

DWORD WINAPI SplashThreadProc(void*)
{
    // Opening the sound devices takes a while; here it runs beside the UI
    // thread's start-up instead of before it.
    OpenMixerWithSavedVolume();
    SetEvent(g_mixerReady);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SPLASH), GetDesktopWindow(),
                    SplashDialogProc, 0);
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_splash = nullptr;
    }
    if (g_picture) {
        DeleteObject(g_picture);
        g_picture = nullptr;
    }
    return 0;
}

} // namespace

void StartSplashScreen()
{
    if (!g_mixerReady)
        g_mixerReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (g_mixerReady)
        g_thread = CreateThread(nullptr, 0, SplashThreadProc, nullptr, 0, nullptr);
    if (!g_thread)
        OpenMixerWithSavedVolume();
}

void WaitForSplashMixer()
{
    if (g_thread && g_mixerReady)
        WaitForSingleObject(g_mixerReady, kSplashEndWaitMs);
}

void CloseSplashScreen()
{
    HWND splash = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        splash = g_splash;
        if (!splash)
            g_wanted = false;
    }
    if (splash)
        SendMessageA(splash, WM_COMMAND, IDOK, 0);
    if (g_thread) {
        // Nothing of the splash outlives start-up.
        WaitForSingleObject(g_thread, kSplashEndWaitMs);
        CloseHandle(g_thread);
        g_thread = nullptr;
    }
}

void StopStartupSound()
{
    // A null sound stops the asynchronous one and returns once its device is closed.
    PlaySoundA(nullptr, nullptr, 0);
}
