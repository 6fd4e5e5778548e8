/*
 * Implements the shared test helpers and starts and ends the toolkit around the whole run. Windows
 * under test call Recorder::HandleEvent or TestFrame::OnEvent, which copy the event into a list
 * before any test lambda runs. Pump delivers what has been posted in the meantime.
 */
#include "tests/kits/toolkit/ToolkitFixture.h"

#include "kits/toolkit/VLGui.h"

namespace toolkit_test {
namespace {

class ToolkitEnvironment : public testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(VLGuiInitialize(GetModuleHandleA(nullptr))); }
    void TearDown() override { VLGuiTerminate(); }
};

// Set before main runs, so the environment is registered in time. GoogleTest takes ownership and
// deletes it.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

Seen Note(const CVLEvent& event)
{
    return {event.GetKind(),  event.GetCode(),  event.GetSource(),
            event.GetData(2), event.GetData(3), event.GetData(4)};
}

} // namespace

void Pump(DWORD ms)
{
    // The unsigned difference stays right when the tick count wraps. With ms = 0 the loop still
    // serves the queue once.
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (ms)
            Sleep(5);
    } while (GetTickCount() - start < ms);
}

bool Recorder::HandleEvent(CVLEvent& event)
{
    // Written down first, because onEvent may destroy the sender.
    events.push_back(Note(event));
    return onEvent ? onEvent(event) : false;
}

std::vector<Seen> Recorder::Of(DWORD kind) const
{
    std::vector<Seen> found;
    for (const Seen& seen : events)
        if (seen.kind == kind)
            found.push_back(seen);
    return found;
}

std::vector<Seen> Recorder::Of(DWORD kind, DWORD code) const
{
    std::vector<Seen> found;
    for (const Seen& seen : events)
        if (seen.kind == kind && seen.code == code)
            found.push_back(seen);
    return found;
}

bool TestFrame::Make(int width, int height)
{
    if (!Create(nullptr, nullptr, 20, 20, width, height,
                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | kStyleClipChildren, "Toolkit test"))
        return false;
    Show(SW_SHOW);
    Pump();
    return true;
}

bool TestFrame::OnEvent(CVLEvent& event)
{
    own.push_back(Note(event));
    // A test's lambda replaces the frame's own handling completely; CVLFrame::OnEvent is not
    // called, even when the answer is false.
    if (onEvent)
        return onEvent(event);
    return CVLFrame::OnEvent(event);
}

} // namespace toolkit_test
