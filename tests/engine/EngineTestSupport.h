// What the engine's tests share: the calling thread as the UI thread with
// the message bouncer held, waiting for a condition while serving messages,
// and an observer that keeps every event it is given.
#pragma once

#include "common/MessageTarget.h"
#include "common/MsgBouncer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace enginetest {

// Serves the calling thread's messages until condition holds or ms passed.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD ms = 10000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition())
            return true;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - elapsed, 20),
                                  QS_ALLINPUT);
    }
}

// Serves whatever is queued now, and what that queues in turn.
inline void PumpPending()
{
    for (int round = 0; round < 50; ++round) {
        MSG message;
        bool any = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (!any)
            return;
    }
}

struct Event
{
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
};

// An observer that keeps the events instead of posting them.
class CEventRecorder final : public IMessageTarget
{
public:
    BOOL Post(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.push_back({message, wParam, lParam});
        return TRUE;
    }

    std::vector<Event> Events() const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_events;
    }

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Event& event : Events())
            codes.push_back(event.code);
        return codes;
    }

    size_t Count(UINT code) const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return static_cast<size_t>(std::count_if(
            m_events.begin(), m_events.end(), [code](const Event& e) { return e.code == code; }));
    }

    bool Last(UINT code, Event* event) const
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
            if (it->code == code) {
                *event = *it;
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<Event> m_events;
};

// The calling thread is the UI thread and holds the bouncer for the test.
class UiThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMsgBouncer::SetUiThread();
        ASSERT_TRUE(m_bouncer.Acquire());
    }
    void TearDown() override
    {
        PumpPending();
        m_bouncer.Release();
    }

    CMsgBouncer m_bouncer;
};

} // namespace enginetest
