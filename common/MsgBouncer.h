// The message bouncer: a hidden window of the UI thread that runs callbacks
// posted to it from any thread.
#pragma once

#include <windows.h>

// WM_USER + 47: the message that carries one BouncedCall in its lParam.
constexpr UINT WM_BOUNCE_CALLBACK = WM_USER + 47;

// Runs on the UI thread. The arguments are pointer-sized because callers
// usually pass object pointers through them.
using BouncedCallback = void(__cdecl*)(UINT_PTR value, UINT_PTR a, UINT_PTR b, UINT_PTR c);

// One posted call. It belongs to the message that carries it until the
// window procedure runs it or a flush drops it.
struct BouncedCall
{
    BouncedCallback callback;
    UINT_PTR a;
    UINT_PTR b;
    UINT_PTR value;
    UINT_PTR c;
};

// A handle to the one bouncer of the module. Every component that posts
// holds one and acquires it for as long as it needs the window.
//
// The UI thread is the thread that called SetUiThread (the application does
// so at start-up), or else the first thread that acquired the bouncer. The
// window is created and destroyed on that thread only:
//  - an acquire on the UI thread creates the window when there is none;
//    an acquire on another thread only counts the use, so the window has to
//    exist already (the application holds the bouncer from start-up to
//    shut-down, and the engine's threads acquire within that time);
//  - the last release on the UI thread destroys the window at once; the last
//    release on another thread posts the destruction to the UI thread, which
//    leaves the window in place when it has been acquired again meanwhile.
// Acquire, Release and Post may run on any thread; the state is locked.
class CMsgBouncer
{
public:
    // Makes the calling thread the UI thread. Call it before the first acquire.
    static void SetUiThread();
    static DWORD GetUiThreadId();

    // Counts one use. True when the window exists afterwards; the use counts
    // either way and has to be released.
    bool Acquire();

    // Returns the new use count; at 0 the result of the destruction (non-zero
    // when the window went, or when its destruction was posted to the UI thread).
    LONG Release();

    // Queues callback(value, a, b, c) to run on the UI thread. False when the
    // call could not be queued (no window, no memory); nothing runs then.
    bool Post(BouncedCallback callback, UINT_PTR value, UINT_PTR a, UINT_PTR b, UINT_PTR c);

    // Drops every bounced call still waiting in the calling thread's queue
    // without running it. Meant for the UI thread; elsewhere there is none.
    void FlushPending();

    // The current window, for tests and diagnostics; null while none exists.
    static HWND GetWindow();
    static LONG GetUseCount();
};

LRESULT CALLBACK MsgBouncerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
