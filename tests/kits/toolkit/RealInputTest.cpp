// Input made by the system's own input queue (SendInput), not sent messages:
// what a user's mouse and keyboard do must reach observers with the right
// codes, filters and points.
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/Slider.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

using toolkit_test::Pump;
using toolkit_test::Recorder;
using toolkit_test::Seen;
using toolkit_test::TestFrame;

namespace {

// SendInput only queues the input, so the helpers below serve the queue for this many milliseconds
// before the next step or check.
constexpr DWORD kSettle = 80;
// Leaving is noticed by a timer of the system's hover time (400 ms by default).
constexpr DWORD kLeaveNoticed = 700;

// Absolute input does not count in pixels: 0 to 65535 spans the primary screen, whatever its size.
// On a screen 1920 wide, x = 960 becomes 960 * 65535 / 1919 = 32784, and the last pixel, 1919,
// becomes 65535.
void MoveMouseTo(POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // The LL constant makes the product 64 bits wide, and the division drops the fraction.
    input.mi.dx = static_cast<LONG>((screen.x * 65535LL) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535LL) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
    Pump(kSettle);
}

// No MOUSEEVENTF_MOVE is set, so the button acts where the last MoveMouseTo left the pointer. A
// press needs a matching release, or the system goes on holding the button down.
void MouseButton(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
    Pump(kSettle);
}

// The virtual key decides which key is meant, because KEYEVENTF_SCANCODE is not set. The scan code
// goes along as it would from a real keyboard.
void Key(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
    Pump(kSettle);
}

void Tap(WORD key)
{
    Key(key, false);
    Key(key, true);
}

// Takes client coordinates of the window. They may lie outside a child control, as ClientToScreen
// does not clip.
POINT ScreenPoint(const CVLWindow& window, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(window.GetWindowHandle(), &point);
    return point;
}

// Moves are left out because the system merges them and may add some of its own, so their number
// is not fixed. The other codes keep their order.
std::vector<DWORD> MouseCodes(const Recorder& recorder)
{
    std::vector<DWORD> codes;
    for (const Seen& seen : recorder.Of(kEventMouse))
        if (seen.code != kMouseMove)
            codes.push_back(seen.code);
    return codes;
}

// Uses the real pointer and the real foreground window, so other windows or a user at the machine
// can disturb these tests.
class RealInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Make(420, 260));
        // Injected keys go to the foreground window's thread, so the frame has to be in front.
        frame.SetForegroundWindow(true);
        Pump(kSettle);
        // Away from everything, so that the first move into a window is an enter.
        MoveMouseTo(ScreenPoint(frame, 410, 250));
    }

    // Windows may refuse to bring a window to the front, and then the keys would go elsewhere.
    // Asking which window is in front tells whether the request worked.
    bool HaveKeyboard()
    {
        Pump(kSettle);
        return GetForegroundWindow() == frame.GetWindowHandle();
    }

    TestFrame frame;
};

TEST_F(RealInput, MouseReachesObserversWithButtonsModifiersAndPoints)
{
    CVLControl panel;
    ASSERT_TRUE(panel.Create(1200, &frame, 20, 20, 200, 120, WS_VISIBLE));
    // Two observers on one control: the first takes mouse events of every code, the second just
    // the presses.
    Recorder all, downs;
    panel.AddObserver(&all, kEventMouse, 0);
    panel.AddObserver(&downs, kEventMouse, kMouseButtonDown);

    MoveMouseTo(ScreenPoint(panel, 30, 40));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    // Control is down for the right click alone, so the left press must report no modifiers and
    // the right press kModifierCtrl.
    Key(VK_CONTROL, false);
    MouseButton(MOUSEEVENTF_RIGHTDOWN);
    MouseButton(MOUSEEVENTF_RIGHTUP);
    Key(VK_CONTROL, true);
    MoveMouseTo(ScreenPoint(frame, 410, 250));
    // Nothing tells the panel at once that the pointer has gone, so the queue is served for longer
    // than the hover time.
    Pump(kLeaveNoticed);

    EXPECT_EQ(MouseCodes(all), (std::vector<DWORD>{kMouseEnter, kMouseButtonDown, kMouseButtonUp,
                                                   kMouseButtonDown, kMouseButtonUp, kMouseLeave}));
    ASSERT_EQ(downs.events.size(), 2u);
    // The recorder keeps bare data words. Putting them into a new event lets CVLEvent's own
    // getters unpack them: word 2 holds the button and modifiers, word 3 the point.
    CVLEvent left(kEventMouse, kMouseButtonDown, nullptr);
    left.SetData(2, downs.events[0].data2);
    left.SetData(3, downs.events[0].data3);
    EXPECT_EQ(left.GetButton(), kMouseButtonLeft);
    EXPECT_EQ(left.GetModifiers(), 0);
    EXPECT_EQ(left.GetPoint(), CVLxPoint(30, 40));
    CVLEvent right(kEventMouse, kMouseButtonDown, nullptr);
    right.SetData(2, downs.events[1].data2);
    EXPECT_EQ(right.GetButton(), kMouseButtonRight);
    EXPECT_EQ(right.GetModifiers(), kModifierCtrl);
}

TEST_F(RealInput, ClickingTheImageButtonNotifiesOnce)
{
    CVLImageButton button;
    ASSERT_TRUE(button.Create(1003, &frame, 240, 20, 28, 28, WS_VISIBLE));
    Recorder clicks;
    button.AddObserver(&clicks, kEventNotify, kNotifyClicked);
    // The middle of the 28 x 28 button.
    MoveMouseTo(ScreenPoint(button, 14, 14));
    EXPECT_TRUE(button.IsHot());
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    // Checked between press and release, as the pressed state lasts just that long.
    EXPECT_TRUE(button.IsPressed());
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks.events.size(), 1u);
    MoveMouseTo(ScreenPoint(frame, 410, 250));
    Pump(kLeaveNoticed);
    EXPECT_FALSE(button.IsHot());
}

TEST_F(RealInput, SliderFollowsADrag)
{
    CVLSlider slider;
    ASSERT_TRUE(slider.Create(1011, &frame, 20, 160, 154, 19, WS_VISIBLE, false));
    slider.SetRange(0, 100);
    slider.SetThumbRegion(12, 12);
    slider.SetTrackSize(150, 15);
    Recorder notes;
    // Moves are left out of the mask, so exactly two notes are expected however many moves the
    // system delivers.
    slider.AddObserver(&notes, kEventNotify, kNotifySliderDragStart | kNotifySliderReleased);
    const CVLxRect thumb = slider.GetThumbRect();
    const int y = (thumb.top + thumb.bottom) / 2;
    // Half of the 12-pixel thumb, so the drag starts at its centre and no grab offset enters the
    // sum.
    MoveMouseTo(ScreenPoint(slider, thumb.left + 6, y));
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    // Five steps at offsets 0, 26, 52, 78 and 104. The y is 3 pixels off the line, which must not
    // matter to a horizontal slider. The last step gives 104 * 100 / 138 = 75.4, so position 75.
    for (int x = thumb.left + 6; x <= thumb.left + 6 + 104; x += 26)
        MoveMouseTo(ScreenPoint(slider, x, y + 3));
    MouseButton(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(notes.events.size(), 2u);
    EXPECT_EQ(notes.events[0].code, kNotifySliderDragStart);
    EXPECT_EQ(notes.events[1].code, kNotifySliderReleased);
    // 104 of 138 pixels of travel.
    EXPECT_EQ(slider.GetPosition(), 75);
    EXPECT_EQ(notes.events[1].data3, 75);
}

// Covers the whole way from key press through message translation to the edit's observers, which
// messages sent by hand would skip.
TEST_F(RealInput, KeysReachTheFocusedEditsObservers)
{
    if (!HaveKeyboard())
        GTEST_SKIP() << "no window manager gives the test window the keyboard";
    CVLEdit edit;
    ASSERT_TRUE(edit.Create(1402, &frame, 20, 200, 150, 22, WS_VISIBLE, ""));
    Recorder keys, enter;
    edit.AddObserver(&keys, kEventKeyboard, 0);
    edit.AddObserver(&enter, kEventKeyboard, kKeyTabOrEnter);
    // Marking the Enter character handled keeps the edit from beeping at it.
    enter.onEvent = [](CVLEvent&) { return true; };
    edit.SetFocus();
    Tap('A');
    Tap(VK_RETURN);
    Tap(VK_TAB);
    // Lower case, since Shift is not held. Enter and Tab leave nothing in the text.
    EXPECT_EQ(edit.GetText(), "a");
    std::vector<DWORD> codes;
    for (const Seen& seen : keys.events)
        codes.push_back(seen.code);
    // A gives one event, as its character is not a keyboard event. Enter gives two, kKeyEnter for
    // the key and kKeyTabOrEnter for the character. Tab also gives two, but its key is a plain
    // kKeyDown.
    EXPECT_EQ(codes,
              (std::vector<DWORD>{kKeyDown, kKeyEnter, kKeyTabOrEnter, kKeyDown, kKeyTabOrEnter}));
    EXPECT_EQ(keys.events[0].data2, 'A');
    ASSERT_EQ(enter.events.size(), 2u);
    EXPECT_EQ(enter.events[0].data2, '\r');
    EXPECT_EQ(enter.events[1].data2, '\t');
}

} // namespace
