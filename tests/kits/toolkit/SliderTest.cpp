/*
 * Checks how CVLSlider turns mouse messages into positions and notifications. The fixture sets up
 * a slider with known measures, the helpers send it button and move messages, and the recorder
 * collects the codes it raises. SendMessage returns after the window has handled the message, so
 * results can be checked at once without pumping. The tests also cover positions set by the
 * program, a lost capture, the vertical form and a slider destroyed by its own observer.
 */
#include "kits/toolkit/Slider.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

using toolkit_test::Pump;
using toolkit_test::Recorder;
using toolkit_test::TestFrame;

namespace {

constexpr UINT kSliderId = 1011;

// Packs a point as mouse messages carry it, x in the low word and y in the high word: At(8, 9) is
// 0x00090008. The DWORD cast keeps a negative y from spreading into the upper half of a 64-bit
// LPARAM.
LPARAM At(long x, long y)
{
    return static_cast<LPARAM>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}

class Slider : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Make());
        // Track 150 x 15 in a 154 x 19 control, thumb 12 x 12, range 0 to 100:
        // the thumb's centre travels 138 pixels from x = 8.
        ASSERT_TRUE(slider.Create(kSliderId, &frame, 20, 20, 154, 19, WS_VISIBLE, false));
        slider.SetRange(0, 100);
        slider.SetThumbRegion(12, 12);
        slider.SetTrackSize(150, 15);
        slider.AddObserver(&recorder, kEventNotify,
                           kNotifySliderDragStart | kNotifySliderMoved | kNotifySliderReleased);
    }

    // These three send plain messages, so the real pointer is neither moved nor read.
    void Press(long x, long y) { SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    void MoveTo(long x, long y) { SendMessageA(Window(), WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
    void Release(long x, long y) { SendMessageA(Window(), WM_LBUTTONUP, 0, At(x, y)); }
    HWND Window() const { return slider.GetWindowHandle(); }
    std::vector<DWORD> Codes() const
    {
        std::vector<DWORD> codes;
        for (const auto& seen : recorder.events)
            codes.push_back(seen.code);
        return codes;
    }

    TestFrame frame;
    CVLSlider slider;
    Recorder recorder;
};

TEST_F(Slider, DraggingTheThumbReportsStartMovesAndRelease)
{
    const CVLxRect thumb = slider.GetThumbRect();
    // 2 is half of 154 - 150, and 3 is half of 19 - 12 rounded down. The centre is therefore at x
    // = 8 and y = 9.
    EXPECT_EQ(thumb, CVLxRect(2, 3, 14, 15));
    const long y = (thumb.top + thumb.bottom) / 2;
    Press(thumb.left + 6, y);
    MoveTo(thumb.left + 6 + 69, y);  // half the travel
    MoveTo(thumb.left + 6 + 500, y); // past the end: held at the maximum
    Release(thumb.left + 6 + 500, y);
    EXPECT_EQ(Codes(), (std::vector<DWORD>{kNotifySliderDragStart, kNotifySliderMoved,
                                           kNotifySliderMoved, kNotifySliderReleased}));
    EXPECT_EQ(recorder.events[1].data3, 50);
    EXPECT_EQ(recorder.events[2].data3, 100);
    EXPECT_EQ(slider.GetPosition(), 100);
    EXPECT_FALSE(slider.IsDragging());
    // The drag holds the mouse capture, and the release has to give it back.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Slider, APressOnTheTrackMovesTheThumbThere)
{
    // 138 / 4 is 34 in whole numbers, so the press is at x = 42. 34 * 100 / 138 = 24.6, which must
    // round to 25, not drop to 24. The release at the same point adds no further move.
    Press(8 + 138 / 4, 9);
    EXPECT_EQ(slider.GetPosition(), 25);
    Release(8 + 138 / 4, 9);
    EXPECT_EQ(Codes(), (std::vector<DWORD>{kNotifySliderDragStart, kNotifySliderMoved,
                                           kNotifySliderReleased}));
}

TEST_F(Slider, ProgramPositionsRaiseNothingAndStayInRange)
{
    slider.SetPosition(40);
    slider.SetPosition(500);
    EXPECT_EQ(slider.GetPosition(), 100);
    // Values far above 16 bits must survive the conversion: 69 of 138 pixels is half of 200000.
    slider.SetRange(0, 200000);
    slider.SetPosition(100000);
    EXPECT_EQ(slider.PositionFromPoint(CVLxPoint(8 + 69, 9)), 100000);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(Slider, LosingTheCaptureEndsTheDrag)
{
    Press(8, 9);
    // Windows tells the window at once that the capture is gone. No button-up message follows, so
    // the slider has to end the drag and report the release from this alone.
    ReleaseCapture();
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(Codes().back(), kNotifySliderReleased);
}

TEST_F(Slider, VerticalSliderRunsTopToBottom)
{
    CVLSlider vertical;
    ASSERT_TRUE(vertical.Create(1402, &frame, 200, 20, 16, 124, WS_VISIBLE, true));
    vertical.SetThumbRegion(14, 14);
    vertical.SetTrackSize(14, 120);
    vertical.SetRange(0, 100);
    Recorder moves;
    vertical.AddObserver(&moves, kEventNotify, kNotifySliderMoved);
    const CVLxRect track = vertical.GetTrackRect();
    // 7 is half of the 14-pixel thumb, so this is the lowest place its centre can reach, and it
    // stands for the maximum.
    SendMessageA(vertical.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(8, track.bottom - 7));
    SendMessageA(vertical.GetWindowHandle(), WM_LBUTTONUP, 0, At(8, track.bottom - 7));
    EXPECT_EQ(vertical.GetPosition(), 100);
    ASSERT_EQ(moves.events.size(), 1u);
}

TEST_F(Slider, TickSpacingSplitsTheTravel)
{
    slider.SetTickCount(6);
    // The travel is divided by the count itself, not by the gaps between ticks: 138 / 6 = 23.
    EXPECT_DOUBLE_EQ(slider.GetTickSpacing(), 138.0 / 6);
}

TEST_F(Slider, ObserverMayDestroyTheSliderWhileDragging)
{
    auto doomed = std::make_unique<CVLSlider>();
    ASSERT_TRUE(doomed->Create(1403, &frame, 20, 60, 154, 19, WS_VISIBLE, false));
    Recorder killer;
    killer.onEvent = [&](CVLEvent& event) {
        // The drag start arrives first and is let through, so the slider dies at the move, in the
        // middle of its own button-down handling.
        if (event.GetCode() == kNotifySliderMoved)
            doomed.reset();
        return true;
    };
    doomed->AddObserver(&killer, kEventNotify, 0);
    HWND window = doomed->GetWindowHandle();
    // x = 100 is on the track, away from the thumb, so the press itself causes the move.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 9));
    Pump();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
