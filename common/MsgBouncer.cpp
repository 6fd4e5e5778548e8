#include "common/MsgBouncer.h"

#include <memory>
#include <mutex>

// The linker's name for the start of this module's image.
extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier)

namespace {

constexpr char kClassName[] = "MsgHandlCls";
constexpr char kWindowTitle[] = "MsgBouncer073";

// Asks the UI thread to destroy the window when the last use was released
// on another thread.
constexpr UINT WM_BOUNCER_RETIRE = WM_USER + 48;

struct BouncerState
{
    // Recursive: creating the window re-enters the window procedure on this thread.
    std::recursive_mutex lock;
    LONG useCount = 0;
    HWND window = nullptr;
    DWORD uiThread = 0;
    bool classPending = true;
};

BouncerState& State()
{
    static BouncerState state;
    return state;
}

// The class belongs to the module that holds this code, so a DLL with its own
// copy of the bouncer never picks up another module's window procedure.
HINSTANCE ModuleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Called with the state locked.
bool RegisterBouncerClass(BouncerState& state)
{
    if (!state.classPending)
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MsgBouncerWndProc;
    wc.hInstance = ModuleInstance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    state.classPending = false;
    return true;
}

// Called on the UI thread with the state locked.
void CreateBouncerWindow(BouncerState& state)
{
    if (!RegisterBouncerClass(state))
        return;
    state.window = CreateWindowExA(0, kClassName, kWindowTitle, WS_POPUP, 0, 0, 1, 1, nullptr,
                                   nullptr, ModuleInstance(), nullptr);
}

std::unique_ptr<BouncedCall> TakeCall(LPARAM lParam)
{
    return std::unique_ptr<BouncedCall>(reinterpret_cast<BouncedCall*>(lParam));
}

// Frees the calls still queued for the window; runs on the UI thread.
void DropQueuedCalls(HWND window)
{
    MSG msg;
    while (PeekMessageA(&msg, window, WM_BOUNCE_CALLBACK, WM_BOUNCE_CALLBACK, PM_REMOVE))
        TakeCall(msg.lParam);
}

// Runs on the UI thread after the window has been forgotten under the lock,
// so no further call can be queued for it.
BOOL DestroyBouncerWindow(HWND window)
{
    DropQueuedCalls(window);
    return DestroyWindow(window);
}

void RunCall(LPARAM lParam)
{
    std::unique_ptr<BouncedCall> call = TakeCall(lParam);
    if (!call || !call->callback)
        return;
    // The callback is outside code; nothing it throws may leave a window procedure.
    try {
        call->callback(call->value, call->a, call->b, call->c);
    } catch (...) {
    }
}

void RetireIfUnused(HWND window)
{
    BouncerState& state = State();
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (state.useCount != 0 || state.window != window)
            return;
        state.window = nullptr;
    }
    DestroyBouncerWindow(window);
}

void ForgetWindow(HWND window)
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (state.window == window)
        state.window = nullptr;
}

} // namespace

void CMsgBouncer::SetUiThread()
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.uiThread = GetCurrentThreadId();
}

DWORD CMsgBouncer::GetUiThreadId()
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return state.uiThread;
}

bool CMsgBouncer::Acquire()
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    const DWORD self = GetCurrentThreadId();
    if (state.uiThread == 0)
        state.uiThread = self;
    ++state.useCount;
    if (!state.window && self == state.uiThread)
        CreateBouncerWindow(state);
    return state.window != nullptr;
}

LONG CMsgBouncer::Release()
{
    BouncerState& state = State();
    HWND retired = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (state.useCount <= 0)
            return 0;
        if (--state.useCount > 0 || !state.window)
            return state.useCount;
        if (GetCurrentThreadId() != state.uiThread)
            return PostMessageA(state.window, WM_BOUNCER_RETIRE, 0, 0);
        retired = state.window;
        state.window = nullptr;
    }
    return DestroyBouncerWindow(retired);
}

bool CMsgBouncer::Post(BouncedCallback callback, UINT_PTR value, UINT_PTR a, UINT_PTR b, UINT_PTR c)
{
    std::unique_ptr<BouncedCall> call(new (std::nothrow) BouncedCall{callback, a, b, value, c});
    if (!call)
        return false;
    BouncerState& state = State();
    // Posting under the lock keeps a call from reaching a window that is being
    // retired after its queue was drained.
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (!state.window ||
        !PostMessageA(state.window, WM_BOUNCE_CALLBACK, 0, reinterpret_cast<LPARAM>(call.get())))
        return false;
    // The posted message owns the call now; the bounce window frees it.
    static_cast<void>(call.release());
    return true; // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the message owns it
}

void CMsgBouncer::FlushPending()
{
    HWND window = GetWindow();
    if (window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        DropQueuedCalls(window);
}

HWND CMsgBouncer::GetWindow()
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return state.window;
}

LONG CMsgBouncer::GetUseCount()
{
    BouncerState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return state.useCount;
}

LRESULT CALLBACK MsgBouncerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_BOUNCE_CALLBACK:
        RunCall(lParam);
        break;
    case WM_BOUNCER_RETIRE:
        RetireIfUnused(window);
        return 0;
    case WM_NCDESTROY:
        ForgetWindow(window);
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
