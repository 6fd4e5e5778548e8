/*
 * Checks which face an image button paints in each state, and when a press counts as a click. The
 * fixture gives every face its own solid colour, sends mouse messages straight to the button, and
 * reads back one pixel from the centre and one from the corner. The centre tells the face and the
 * corner tells what lies behind it. A Recorder collects the click events.
 */
#include "kits/toolkit/ImageButton.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

using toolkit_test::Pump;
using toolkit_test::Recorder;
using toolkit_test::TestFrame;

namespace {

constexpr UINT kButtonId = 1003;
constexpr int kSize = 28;
// Smaller than the button, which leaves (28 - 20) / 2 = 4 pixels around a centred face. So (1, 1)
// lies outside the picture and (14, 14) inside it.
constexpr int kFacePixels = 20;
// Indexed by the face constants, so the order must follow theirs. The colours all differ, so a
// pixel identifies its face.
constexpr COLORREF kFaceColors[kFaceCount] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                              RGB(90, 90, 90)};
constexpr COLORREF kButtonFace = RGB(255, 0, 255);
constexpr COLORREF kParentBackground = RGB(10, 120, 130);

HBITMAP SolidBitmap(COLORREF color)
{
    CVLMemoryDC dc(static_cast<HDC>(nullptr), kFacePixels, kFacePixels);
    dc.FillSolid(CVLxRect(0, 0, kFacePixels, kFacePixels), color);
    // Detached so that the bitmap outlives the memory DC, which ends with this function.
    return dc.DetachBitmap();
}

COLORREF PixelOf(const CVLWindow& window, int x, int y)
{
    // Repaints at once, so the pixel shows the state set just before the call and not an earlier
    // paint.
    RedrawWindow(window.GetWindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(window.GetWindowHandle());
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window.GetWindowHandle(), dc);
    return color;
}

// A parent that shows itself through its children.
class SkinnedFrame : public TestFrame
{
public:
    bool ParentPaintBackground(CVLDC& dc, const RECT& rect) override
    {
        dc.FillSolid(rect, kParentBackground);
        // True reports that the background has been painted.
        return true;
    }
};

class ImageButton : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // button that was not created.
        ASSERT_TRUE(frame.Make());
        ASSERT_TRUE(button.Create(kButtonId, &frame, 30, 30, kSize, kSize, WS_VISIBLE));
        for (int face = 0; face < kFaceCount; ++face)
            button.SetButtonImage(SolidBitmap(kFaceColors[face]), face);
        button.SetButtonFaceColor(kButtonFace);
        button.AddObserver(&clicks, kEventNotify, kNotifyClicked);
    }

    COLORREF Centre() const { return PixelOf(button, kSize / 2, kSize / 2); }
    COLORREF Corner() const { return PixelOf(button, 1, 1); }
    // SendMessage returns only after the button has handled the message, so a test can check the
    // result on the next line. The coordinates count from the button's own corner.
    void Send(UINT message, WPARAM keys, int x, int y)
    {
        SendMessageA(button.GetWindowHandle(), message, keys, MAKELPARAM(x, y));
    }

    SkinnedFrame frame;
    CVLImageButton button;
    Recorder clicks;
};

TEST_F(ImageButton, ShowsTheFaceOfEachState)
{
    EXPECT_EQ(Centre(), kFaceColors[kFaceNormal]);
    EXPECT_EQ(Corner(), kButtonFace);

    Send(WM_MOUSEMOVE, 0, 5, 5);
    EXPECT_TRUE(button.IsHot());
    EXPECT_EQ(Centre(), kFaceColors[kFaceHot]);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    EXPECT_EQ(Centre(), kFaceColors[kFacePressed]);
    // Dragged off the button it comes up, and back on it goes down again.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 60, 60);
    EXPECT_EQ(Centre(), kFaceColors[kFaceHot]);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 5, 5);
    Send(WM_LBUTTONUP, 0, 5, 5);
    EXPECT_EQ(clicks.events.size(), 1u);
    // The event carries the button's id in its second data value.
    EXPECT_EQ(clicks.events[0].data2, static_cast<LPARAM>(kButtonId));

    button.SetPushedState(true);
    // The mouse has left, yet the pressed face stays, because the pushed state is set apart from
    // the mouse.
    Send(WM_MOUSELEAVE, 0, 0, 0);
    EXPECT_EQ(Centre(), kFaceColors[kFacePressed]);
    button.SetPushedState(false);
    button.Enable(false);
    EXPECT_EQ(Centre(), kFaceColors[kFaceDisabled]);
}

TEST_F(ImageButton, ReleasedOffTheButtonIsNoClick)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    // x = 60 is beyond the 28 pixels of the button, so the release that follows happens outside
    // it.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 60, 5);
    Send(WM_LBUTTONUP, 0, 60, 5);
    EXPECT_TRUE(clicks.events.empty());
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ImageButton, FaceColourShowsTheParentWhenItAsks)
{
    frame.EnableParentPaintBackground(true);
    EXPECT_EQ(Corner(), kParentBackground);
    // Only the surroundings change with the parent's setting; the picture is still drawn on top.
    EXPECT_EQ(Centre(), kFaceColors[kFaceNormal]);
    frame.EnableParentPaintBackground(false);
    EXPECT_EQ(Corner(), kButtonFace);
}

TEST_F(ImageButton, AMissingFaceFallsBackToTheNormalOne)
{
    CVLImageButton plain;
    ASSERT_TRUE(plain.Create(1004, &frame, 80, 30, kSize, kSize, WS_VISIBLE));
    // Only the normal face is set, so the hover below asks for a picture that does not exist.
    plain.SetButtonImage(SolidBitmap(kFaceColors[kFaceNormal]));
    SendMessageA(plain.GetWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(PixelOf(plain, kSize / 2, kSize / 2), kFaceColors[kFaceNormal]);
}

} // namespace
