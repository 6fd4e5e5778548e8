/*
 * Checks that creating and destroying windows leaves no GDI or USER object behind. OneRound builds
 * a frame with many kinds of control, uses them and lets them all go. The main test counts objects
 * after a first round, runs sixty more and expects the same counts. A second test creates one
 * object on purpose, to prove that the counting would notice it.
 */
#include "kits/toolkit/AnimateCtl.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/ImageControl.h"
#include "kits/toolkit/ListBox.h"
#include "kits/toolkit/Slider.h"
#include "kits/toolkit/Text.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using toolkit_test::Pump;
using toolkit_test::TestFrame;

namespace {

// GetGuiResources tells how many GDI and USER objects the process holds. Where
// it answers nothing (Wine), the count comes from the handle tables: they hand
// out freed slots before new ones, so taking handles until fresh slots come in
// a row shows how many slots are free, and fresh index less free slots is the
// number in use.
long LiveSlots(const std::function<HANDLE()>& make, const std::function<void(HANDLE)>& free)
{
    constexpr size_t kLimit = 40000;
    // Longer than any row of slots that one round frees in order.
    constexpr size_t kRun = 500;
    std::vector<HANDLE> held;
    std::vector<long> index;
    // Stays -1 when no fresh run turns up within the limit or a handle cannot be made. The caller
    // has to check for it.
    long result = -1;
    size_t runLength = 0;
    long runStep = 0;
    for (size_t i = 0; i < kLimit && result < 0; ++i) {
        HANDLE handle = make();
        if (!handle)
            break;
        held.push_back(handle);
        // The low word of a GDI or USER handle is its index in the handle table.
        index.push_back(static_cast<long>(LOWORD(reinterpret_cast<UINT_PTR>(handle))));
        const size_t n = index.size();
        if (n < 2)
            continue;
        const long step = index[n - 1] - index[n - 2];
        // Counts equal steps of 1 or 2 in a row; any other step, or a change of step, starts again
        // at 1. A run of k steps spans k + 1 handles, so 499 steps make the 500 that are asked
        // for.
        runLength = (step > 0 && step <= 2 && step == runStep) ? runLength + 1 : 1;
        runStep = step;
        if (runLength + 1 < kRun)
            continue;
        // Position of the run's first handle, which is also the number of handles taken before the
        // run began.
        const size_t start = n - kRun;
        bool fresh = true;
        // A row of freed slots can look like fresh ones. The run counts as fresh only if it lies
        // above every index taken earlier; if not, the search goes on.
        for (size_t k = 0; fresh && k < start; ++k)
            fresh = index[k] < index[start];
        // Dividing by the step turns an index into a slot number. With index 260, step 2 and 30
        // handles taken before the run, 130 slots lie below it; 30 of them were free until now, so
        // 100 were in use.
        if (fresh)
            result = index[start] / step - static_cast<long>(start);
    }
    // Every handle is held until the counting ends, since one freed earlier could be handed out
    // again and break the run.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        free(*it);
    return result;
}

long LiveGdiObjects()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Zero means that no count was reported, so the table is probed instead.
    if (reported)
        return static_cast<long>(reported);
    return LiveSlots([] { return static_cast<HANDLE>(CreatePen(PS_SOLID, 1, 0)); },
                     [](HANDLE pen) { DeleteObject(pen); });
}

long LiveUserObjects()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (reported)
        return static_cast<long>(reported);
    // Menus serve as the probe here because they are USER objects and need no window.
    return LiveSlots([] { return static_cast<HANDLE>(CreatePopupMenu()); },
                     [](HANDLE menu) { DestroyMenu(static_cast<HMENU>(menu)); });
}

HBITMAP Solid(COLORREF color, int width, int height)
{
    CVLMemoryDC dc(static_cast<HDC>(nullptr), width, height);
    dc.FillSolid(CVLxRect(0, 0, width, height), color);
    return dc.DetachBitmap();
}

// One window of every kind, shown, painted and hovered, then destroyed.
void OneRound()
{
    TestFrame frame;
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(frame.Make(300, 200));
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 40041, "&Play");
    // The menu is not destroyed here, so the counts stay level only if it goes with the frame. The
    // same holds for the bitmaps handed to the controls below.
    frame.SetMenu(bar);
    CVLButton button;
    CVLCheckButton check;
    CVLEdit edit;
    CVLListBox list;
    XVLCustomText text;
    CVLImageButton imageButton;
    CVLImageControl image;
    CVLSlider slider;
    CVLAnimateCtl animation;
    ASSERT_TRUE(button.Create(1, &frame, 0, 0, 60, 22, WS_VISIBLE, "Search"));
    ASSERT_TRUE(check.Create(2, &frame, 0, 30, 90, 22, WS_VISIBLE, "Listen"));
    ASSERT_TRUE(edit.Create(3, &frame, 0, 60, 90, 22, WS_VISIBLE, "Title"));
    ASSERT_TRUE(list.Create(4, &frame, 100, 0, 90, 60, WS_VISIBLE));
    ASSERT_TRUE(text.Create(5, &frame, 100, 70, 90, 20, WS_VISIBLE, "Empty"));
    ASSERT_TRUE(imageButton.Create(6, &frame, 200, 0, 28, 28, WS_VISIBLE));
    ASSERT_TRUE(image.Create(7, &frame, 200, 40, 22, 22, WS_VISIBLE));
    ASSERT_TRUE(slider.Create(8, &frame, 0, 100, 154, 19, WS_VISIBLE, false));
    ASSERT_TRUE(animation.Create(9, &frame, 200, 70, 32, 20, WS_VISIBLE));
    list.AddString("MP3");
    for (int face = 0; face < kFaceCount; ++face)
        imageButton.SetButtonImage(Solid(RGB(face * 60, 0, 0), 20, 20), face);
    image.SetImage(Solid(RGB(0, 90, 0), 16, 16));
    animation.SetStrip(Solid(RGB(0, 0, 90), 32, 240), 12, 10);
    // Left playing on purpose, so the animation is destroyed with its timer still running.
    animation.Play();
    button.SetToolTip("Search Now");
    slider.SetToolTip("Track Position");
    frame.EnableParentPaintBackground(true);
    SendMessageA(imageButton.GetWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    // Pressed at 50 and released at 60, so the slider goes through a whole drag.
    SendMessageA(slider.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 9));
    SendMessageA(slider.GetWindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(60, 9));
    RedrawWindow(frame.GetWindowHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(30);
}

TEST(Leaks, CreatingAndDestroyingWindowsKeepsNoHandles)
{
    // The first round makes what lives for the whole run (the tip window, fonts).
    OneRound();
    // Handles messages still queued after the windows have gone, so that late clean-up is done
    // before counting.
    Pump();
    const long gdiBefore = LiveGdiObjects();
    const long userBefore = LiveUserObjects();
    // Without this, a count that failed both times would give -1 twice and pass as equal.
    ASSERT_GT(gdiBefore, 0);
    ASSERT_GT(userBefore, 0);
    // Many rounds make a small leak plain: one object lost per round would show as a difference of
    // 60.
    constexpr int kRounds = 60;
    for (int i = 0; i < kRounds; ++i)
        OneRound();
    Pump();
    EXPECT_EQ(LiveGdiObjects(), gdiBefore);
    EXPECT_EQ(LiveUserObjects(), userBefore);
}

TEST(Leaks, TheCountSeesALeak)
{
    const long before = LiveGdiObjects();
    HPEN kept = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    // Exactly one more: the count must be precise to a single object for the equality checks of
    // the other test to mean anything.
    EXPECT_EQ(LiveGdiObjects(), before + 1);
    DeleteObject(kept);
    const long users = LiveUserObjects();
    HMENU menu = CreateMenu();
    EXPECT_EQ(LiveUserObjects(), users + 1);
    DestroyMenu(menu);
    EXPECT_EQ(LiveUserObjects(), users);
}

} // namespace
