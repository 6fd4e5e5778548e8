#include "components/zpasdk/PlayerEvents.h"

#include <chrono>

namespace {
// A callback that blocks longer than this does not hold up a new sink: it
// would only ever be a fault of the caller's.
constexpr auto kSinkChangeWait = std::chrono::milliseconds(1000);
} // namespace

void CPlayerEvents::SetSink(PlayEventCallback callback, void* context)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_calls > 0 && m_callingThread != GetCurrentThreadId())
        m_idle.wait_for(hold, kSinkChangeWait, [this] { return m_calls == 0; });
    m_callback = callback;
    m_context = context;
}

HRESULT CPlayerEvents::Emit(DWORD event, ULONG_PTR a, ULONG_PTR b)
{
    PlayEventCallback callback;
    void* context;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        callback = m_callback;
        context = m_context;
        if (!callback)
            return S_OK;
        ++m_calls;
        m_callingThread = GetCurrentThreadId();
    }
    const HRESULT result = callback(event, a, b, context);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (--m_calls == 0)
            m_callingThread = 0;
    }
    m_idle.notify_all();
    return result;
}
