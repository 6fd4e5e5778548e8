// What the toolkit tests share: the toolkit started once for the run, a
// message pump, and an observer that writes down what reaches it.
#pragma once

#include "kits/toolkit/Frame.h"
#include "kits/toolkit/Router.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

namespace toolkit_test {

// Serves the thread's queue until it is empty (and at least `ms` have passed).
void Pump(DWORD ms = 0);

struct Seen
{
    DWORD kind;
    DWORD code;
    CVLRouter* source;
    LPARAM data2;
    LPARAM data3;
    LPARAM data4;
};

class Recorder : public CVLObserver
{
public:
    bool HandleEvent(CVLEvent& event) override;
    std::vector<Seen> Of(DWORD kind) const;
    std::vector<Seen> Of(DWORD kind, DWORD code) const;
    void Clear() { events.clear(); }

    std::vector<Seen> events;
    // Runs for each event; its answer is the handler's.
    std::function<bool(CVLEvent&)> onEvent;
};

// A visible top-level frame that the tests put their controls on.
class TestFrame : public CVLFrame
{
public:
    bool Make(int width = 400, int height = 300);
    bool OnEvent(CVLEvent& event) override;

    std::vector<Seen> own;
    std::function<bool(CVLEvent&)> onEvent;
};

} // namespace toolkit_test
