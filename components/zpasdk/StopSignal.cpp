#include "components/zpasdk/StopSignal.h"

#include <windows.h>

namespace {
constexpr char kStopEventName[] = "VQWaitForStop";
} // namespace

void SignalPlayerStopped()
{
    // Opened once and kept for the life of the process: the engine creates
    // it before starting a player, but need not have.
    static const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, kStopEventName);
    if (event)
        SetEvent(event);
}
