/*
 * Drives dialogs, tool tips, an animation, coloured text and a custom frame through real windows,
 * and reads the outcome from handles, pixels and message results. The dialogs come from a template
 * built in memory, so no resource file is needed. Modal dialogs post themselves the message that
 * ends them, because DoModal would otherwise wait for a user. Controls sit on a TestFrame declared
 * before them, which C++ therefore destroys after them.
 */
#include "kits/toolkit/AnimateCtl.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/CustomFrame.h"
#include "kits/toolkit/Dialog.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/Text.h"
#include "kits/toolkit/ToolTip.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <vector>

using toolkit_test::Pump;
using toolkit_test::Recorder;
using toolkit_test::TestFrame;

namespace {

constexpr WORD kMoreInfoId = 1007;
constexpr WORD kMessageId = 1009;
// Predefined class atoms for buttons and edits, which a dialog template can hold in place of a
// class name.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
// Differs from IDOK (1) and IDCANCEL (2), so the modal result can only have come from HandleEvent.
constexpr INT_PTR kMoreInfoResult = 7;

// A dialog template in memory: OK, "More Info" and an edit.
class DialogTemplate
{
public:
    DialogTemplate()
    {
        // The count must equal the number of Item calls that follow, since the system reads that
        // many items.
        Header(3);
        Item(IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 60, 50, 14, "OK");
        Item(kMoreInfoId, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 70, 60, 60, 14, "&More Info");
        Item(kMessageId, kEditClass, ES_AUTOHSCROLL | WS_BORDER, 10, 10, 120, 14, "");
    }
    // Points into the vector, so it is valid only while this object lives and no more words are
    // added.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    // Widens each character to one WORD, which is right for plain ASCII, and adds the closing
    // zero. An empty text becomes a single zero.
    void Text(const char* text)
    {
        for (; *text; ++text)
            m_words.push_back(static_cast<WORD>(*text));
        m_words.push_back(0);
    }
    // Each item must start on a DWORD boundary, which is an even number of WORDs. The header takes
    // 17 (11 fixed, then "Error" and its zero), so one zero is added and the first item starts at
    // word 18.
    void Align()
    {
        if (m_words.size() % 2)
            m_words.push_back(0);
    }
    void Long(DWORD value)
    {
        // The low word goes first, as a DWORD lies in memory on Windows.
        m_words.push_back(LOWORD(value));
        m_words.push_back(HIWORD(value));
    }
    void Header(WORD items)
    {
        // Without DS_SETFONT the system expects no font fields after the title, so the header can
        // end there. WS_VISIBLE shows the dialog without a separate call.
        Long(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
        Long(0);
        m_words.push_back(items);
        for (WORD value : {10, 10, 140, 80})
            m_words.push_back(value);
        m_words.push_back(0); // no menu
        m_words.push_back(0); // the dialog class
        Text("Error");
    }
    void Item(WORD id, WORD atom, DWORD style, short x, short y, short w, short h, const char* text)
    {
        Align();
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        for (short value : {x, y, w, h})
            m_words.push_back(static_cast<WORD>(value));
        m_words.push_back(id);
        // 0xFFFF says that the next WORD is a class atom and not the start of a class name.
        m_words.push_back(0xFFFF);
        m_words.push_back(atom);
        Text(text);
        m_words.push_back(0); // no creation data
    }

    std::vector<WORD> m_words;
};

class ErrorDialog : public CVLDialog
{
public:
    bool InitDialog() override
    {
        initialised = true;
        // The system has created the items from the template by now, so the members attach to
        // existing windows instead of creating their own.
        moreInfo.AttachItem(GetWindowHandle(), kMoreInfoId);
        message.AttachItem(GetWindowHandle(), kMessageId);
        moreInfo.AddObserver(this, kEventNotify, kNotifyClicked);
        message.SetText("General error.");
        // Posted, not sent: the click is handled by the modal loop after InitDialog has returned.
        // Sent, it would end the dialog in the middle of its own set-up.
        PostMessageA(moreInfo.GetWindowHandle(), BM_CLICK, 0, 0);
        return true;
    }
    bool HandleEvent(CVLEvent& event) override
    {
        if (event.GetSource() == &moreInfo && event.GetCode() == kNotifyClicked) {
            EndDialog(kMoreInfoResult);
            return true;
        }
        // False leaves the event unhandled.
        return false;
    }

    bool initialised = false;
    CVLButton moreInfo;
    CVLEdit message;
};

TEST(Dialog, ItemsAttachAndReportToTheDialog)
{
    DialogTemplate dialogTemplate;
    ErrorDialog dialog;
    EXPECT_EQ(dialog.DoModal(dialogTemplate.Get(), static_cast<HWND>(nullptr)), kMoreInfoResult);
    EXPECT_TRUE(dialog.initialised);
    // The objects outlive their windows, so each must have dropped its handle when the dialog
    // closed.
    EXPECT_EQ(dialog.GetWindowHandle(), nullptr);
    EXPECT_EQ(dialog.moreInfo.GetWindowHandle(), nullptr);
}

TEST(Dialog, CancelThatNobodyHandlesEndsIt)
{
    struct Plain : CVLDialog
    {
        bool InitDialog() override
        {
            // This is the command that Esc produces in a dialog. The template has no Cancel
            // button, and this class does not handle the command, so the default handling has to
            // end the dialog.
            PostMessageA(GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }
    };
    DialogTemplate dialogTemplate;
    Plain dialog;
    EXPECT_EQ(dialog.DoModal(dialogTemplate.Get(), static_cast<HWND>(nullptr)), IDCANCEL);
}

TEST(Dialog, ModelessGoesWithItsObject)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Make());
    DialogTemplate dialogTemplate;
    // Kept outside the block, so that the window can still be asked for after the dialog object
    // has gone.
    HWND window = nullptr;
    {
        CVLDialog dialog;
        ASSERT_TRUE(dialog.Create(dialogTemplate.Get(), &frame));
        window = dialog.GetWindowHandle();
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(CVLWindow::FromHandle(window), &dialog);
        EXPECT_EQ(dialog.GetOwner(), &frame);
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST(ToolTip, OneTipWindowServesEveryTool)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Make());
    auto count = [] { return SendMessageA(VLToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0); };
    CVLImageButton play;
    ASSERT_TRUE(play.Create(1003, &frame, 0, 0, 28, 28, WS_VISIBLE));
    play.SetToolTip("Play");
    // One less, to leave out the tool just added for play. Tools that exist for other reasons then
    // do not matter to the checks.
    const LRESULT before = count() - 1;
    {
        CVLImageButton stop;
        ASSERT_TRUE(stop.Create(1005, &frame, 30, 0, 28, 28, WS_VISIBLE));
        stop.SetToolTip("Stop");
        // A second text for the same button must replace the first: the count rises to before + 2,
        // not before + 3.
        stop.SetToolTip("Stop Play");
        EXPECT_EQ(count(), before + 2);
    }
    EXPECT_EQ(count(), before + 1);
    play.SetToolTip(nullptr);
    EXPECT_EQ(count(), before);
}

TEST(AnimateCtl, StepsThroughItsFramesWhilePlaying)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Make());
    CVLAnimateCtl animation;
    ASSERT_TRUE(animation.Create(1200, &frame, 0, 0, 32, 20, WS_VISIBLE));
    // Twelve frames of 32 by 20 stacked one below the other, so the strip is 240 high.
    CVLMemoryDC strip(static_cast<HDC>(nullptr), 32, 20 * 12);
    ASSERT_TRUE(animation.SetStrip(strip.DetachBitmap(), 12, 10));
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_EQ(animation.GetFrame(), 0);
    Pump(120);
    EXPECT_GT(animation.GetFrame(), 0);
    animation.Stop();
    // Read after Stop, then compared after more pumping, so a timer message still on its way must
    // not move the frame.
    const int stopped = animation.GetFrame();
    Pump(60);
    EXPECT_EQ(animation.GetFrame(), stopped);
    animation.Play();
    EXPECT_EQ(animation.GetFrame(), 0);
    // A strip too short for its frames is refused.
    CVLMemoryDC tiny(static_cast<HDC>(nullptr), 4, 4);
    EXPECT_FALSE(animation.SetStrip(tiny.DetachBitmap(), 12, 10));
}

TEST(CustomText, PaintsItsTextInItsColours)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Make());
    XVLCustomText text;
    ASSERT_TRUE(text.Create(1100, &frame, 10, 10, 300, 20, WS_VISIBLE, ""));
    text.SetColors(RGB(0, 0, 0), RGB(0, 200, 0));
    // RDW_UPDATENOW paints before the call returns; otherwise GetPixel could read the window
    // before its first paint.
    RedrawWindow(text.GetWindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(text.GetWindowHandle());
    // The middle of the 300 by 20 control. The text is empty, so the pixel shows the second
    // colour, the background.
    EXPECT_EQ(GetPixel(dc, 150, 10), RGB(0, 200, 0));
    ReleaseDC(text.GetWindowHandle(), dc);
}

class DrawnCaption : public CVLCustomFrame
{
public:
    using CVLCustomFrame::CVLCustomFrame;
    void PaintCaption(CVLDC& dc, const VLNonClientData& data) override
    {
        ++paints;
        dc.FillSolid(data.caption, RGB(20, 40, 60));
    }
    // The point is in screen coordinates, but the rectangles count from the window's top left
    // corner. For a window at (100, 50), a press at (110, 58) is tested as (10, 8). True means
    // that the press was taken.
    bool OnNCButtonDown(UINT, const POINT& point) override
    {
        VLNonClientData data;
        GetNonClientData(data);
        POINT inWindow = point;
        const CVLxRect place = GetWindow()->GetScreenRect();
        inWindow.x -= place.left;
        inWindow.y -= place.top;
        return PtInRect(&data.logo, inWindow) != FALSE;
    }
    int paints = 0;
};

TEST(CustomFrame, PaintsTheCaptionAndTakesPressesOnTheLogo)
{
    TestFrame frame;
    ASSERT_TRUE(frame.Make());
    DrawnCaption caption(&frame);
    ASSERT_TRUE(caption.IsValid());
    VLNonClientData data;
    caption.GetNonClientData(data);
    EXPECT_GT(data.caption.Height(), 0);
    EXPECT_EQ(data.logo.left, data.caption.left);
    // The + 1 lets the buttons touch: a right edge equal to the next left edge passes, an overlap
    // of one pixel does not.
    EXPECT_LT(data.minimizeButton.right, data.closeButton.left + 1);
    // RDW_FRAME is needed for the non-client area, where the caption is, to be painted as well.
    RedrawWindow(frame.GetWindowHandle(), nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(caption.paints, 0);
    const CVLxRect place = frame.GetScreenRect();
    // Two pixels inside the logo's corner, moved to screen coordinates because WM_NCLBUTTONDOWN
    // carries those.
    const LPARAM onLogo =
        MAKELPARAM(place.left + data.logo.left + 2, place.top + data.logo.top + 2);
    EXPECT_EQ(SendMessageA(frame.GetWindowHandle(), WM_NCLBUTTONDOWN, HTSYSMENU, onLogo), 0);
    // The frame can end before its decorator.
    auto second = std::make_unique<TestFrame>();
    ASSERT_TRUE(second->Make());
    DrawnCaption orphan(second.get());
    second.reset();
    EXPECT_FALSE(orphan.IsValid());
}

} // namespace
