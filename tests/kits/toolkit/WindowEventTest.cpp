/*
 * Checks how window messages become toolkit events and whom they reach. The fixture puts a panel
 * on a visible frame and records what the panel's observers see; TestFrame keeps its own list of
 * what the frame's handler sees. Most tests send one message straight to a window and then compare
 * kind, code, source and data words. Others destroy windows or their objects inside handlers,
 * where the toolkit must not touch them again. A separate test covers CVLMenu.
 */
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Control.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/Gdi.h"
#include "kits/toolkit/ListBox.h"
#include "kits/toolkit/Menu.h"
#include "kits/toolkit/VLGui.h"

#include "tests/kits/toolkit/ToolkitFixture.h"

#include <gtest/gtest.h>

#include <memory>

using toolkit_test::Pump;
using toolkit_test::Recorder;
using toolkit_test::Seen;
using toolkit_test::TestFrame;

namespace {

constexpr UINT kButtonId = 1002;
constexpr UINT kEditId = 1103;
constexpr UINT kListId = 1427;
constexpr UINT kPanelId = 1200;

// Both parts are cut to 16 bits, so Packed(-7, 42) is 0x002AFFF9. The reader must extend the sign
// again to get -7 back.
LPARAM Packed(int x, int y)
{
    return static_cast<LPARAM>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}

class WindowEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Make());
        ASSERT_TRUE(panel.Create(kPanelId, &frame, 10, 10, 200, 100, WS_VISIBLE));
        // Takes every kind and code, so the tests pick out what they need with Of. Messages sent
        // during Create came before this and are not recorded.
        panel.AddObserver(&recorder, kEventAllKinds, 0);
    }

    HWND Panel() const { return panel.GetWindowHandle(); }

    // Members end in reverse order: the recorder first, then the panel, then the frame. The
    // recorder is still registered at that point and has to drop out of the panel's list by
    // itself.
    TestFrame frame;
    CVLControl panel;
    Recorder recorder;
};

// The message and its key flags go in; code, button and modifiers are what must come out.
struct MouseCase
{
    UINT message;
    WPARAM keys;
    DWORD code;
    int button;
    int modifiers;
};

// WindowEvents is already a testing::Test, so just the parameter part is added. TestWithParam
// would bring in a second Test base.
class MouseMessages : public WindowEvents, public testing::WithParamInterface<MouseCase>
{};

TEST_P(MouseMessages, BecomeMouseEventsWithButtonModifiersAndPoint)
{
    const MouseCase& c = GetParam();
    // A negative x occurs in practice while a window holds the capture, and reading it as unsigned
    // would give 65529.
    SendMessageA(Panel(), c.message, c.keys, Packed(-7, 42));
    // Looking up by code leaves out the enter event that a first move also raises.
    const auto seen = recorder.Of(kEventMouse, c.code);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].source, &panel);
    // Word 2 is split: the button in its high half, the modifiers in its low half.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(seen[0].data2)), c.button);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(seen[0].data2)), c.modifiers);
    CVLEvent event(kEventMouse, c.code, nullptr);
    event.SetData(3, seen[0].data3);
    EXPECT_EQ(event.GetPoint(), CVLxPoint(-7, 42));
}

// MK_LBUTTON and MK_RBUTTON in the key flags are not modifiers; the button comes from the message.
// A plain move has no button and reports the same value as the left one.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseMessages,
    testing::Values(MouseCase{WM_LBUTTONDOWN, MK_LBUTTON, kMouseButtonDown, kMouseButtonLeft, 0},
                    MouseCase{WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, kMouseButtonDown,
                              kMouseButtonRight, kModifierCtrl},
                    MouseCase{WM_LBUTTONUP, MK_SHIFT, kMouseButtonUp, kMouseButtonLeft,
                              kModifierShift},
                    MouseCase{WM_RBUTTONUP, MK_SHIFT | MK_CONTROL, kMouseButtonUp,
                              kMouseButtonRight, kModifierCtrl | kModifierShift},
                    MouseCase{WM_LBUTTONDBLCLK, 0, kMouseDoubleClick, kMouseButtonLeft, 0},
                    MouseCase{WM_MOUSEMOVE, 0, kMouseMove, kMouseButtonLeft, 0}));

// The first move raises two events, enter and then move, so two moves make three events.
TEST_F(WindowEvents, FirstMoveEntersAndLeavingIsReported)
{
    SendMessageA(Panel(), WM_MOUSEMOVE, 0, Packed(3, 4));
    SendMessageA(Panel(), WM_MOUSEMOVE, 0, Packed(5, 6));
    const auto mouse = recorder.Of(kEventMouse);
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[0].code, kMouseEnter);
    EXPECT_EQ(mouse[1].code, kMouseMove);
    EXPECT_EQ(mouse[2].code, kMouseMove);
    // Sent by hand, so the test need not wait for the system to notice that the pointer is away.
    SendMessageA(Panel(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(recorder.Of(kEventMouse, kMouseLeave).size(), 1u);
    // Entering again after a leave is reported again.
    SendMessageA(Panel(), WM_MOUSEMOVE, 0, Packed(3, 4));
    EXPECT_EQ(recorder.Of(kEventMouse, kMouseEnter).size(), 2u);
}

TEST_F(WindowEvents, KeysAndTheirCodes)
{
    SendMessageA(Panel(), WM_KEYDOWN, 'A', 0);
    SendMessageA(Panel(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(Panel(), WM_CHAR, '\t', 0);
    SendMessageA(Panel(), WM_CHAR, 'x', 0);
    const auto keys = recorder.Of(kEventKeyboard);
    // Four messages but three keyboard events: the character x does not count as one.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].code, kKeyDown);
    EXPECT_EQ(keys[0].data2, 'A');
    // Enter has a code of its own even as a key press, while other keys share kKeyDown.
    EXPECT_EQ(keys[1].code, kKeyEnter);
    EXPECT_EQ(keys[1].data2, VK_RETURN);
    EXPECT_EQ(keys[2].code, kKeyTabOrEnter);
    EXPECT_EQ(keys[2].data2, '\t');
    // Other characters come as the raw message.
    const auto raw = recorder.Of(kEventRawMessage, WM_CHAR);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].data2, 'x');
    // For raw messages the message number is both the code and word 4, so a handler can read it
    // from either.
    EXPECT_EQ(raw[0].data4, WM_CHAR);
}

TEST_F(WindowEvents, FocusCarriesTheOtherWindow)
{
    CVLEdit edit;
    ASSERT_TRUE(edit.Create(kEditId, &frame, 10, 150, 100, 22, WS_VISIBLE, ""));
    // The panel must have the focus first, or it would have none to lose.
    panel.SetFocus();
    edit.SetFocus();
    const auto lost = recorder.Of(kEventWindow, kWindowFocusLost);
    ASSERT_EQ(lost.size(), 1u);
    // Word 2 is the handle of the window that takes the focus, not a toolkit pointer.
    EXPECT_EQ(reinterpret_cast<HWND>(lost[0].data2), edit.GetWindowHandle());
    EXPECT_EQ(recorder.Of(kEventWindow, kWindowFocusGained).size(), 1u);
}

TEST_F(WindowEvents, SizeAndShowReachTheWindow)
{
    // The fixture made the panel 200 x 100, so this changes its size as well as its place.
    panel.Move(0, 0, 120, 80);
    EXPECT_EQ(recorder.Of(kEventWindow, kWindowSized).size(), 1u);
    // A size change while shown counts as shown, so layouts follow it.
    EXPECT_EQ(recorder.Of(kEventWindow, kWindowShown).size(), 1u);
    // Cleared so that the shown event from the resize is not counted with the one from hiding.
    recorder.Clear();
    panel.Show(SW_HIDE);
    const auto shown = recorder.Of(kEventWindow, kWindowShown);
    ASSERT_EQ(shown.size(), 1u);
    // Hiding uses the same code as showing; word 2 tells them apart, with 0 for hidden.
    EXPECT_EQ(shown[0].data2, 0);
}

// An observer can answer a message as a window procedure would: SetResult gives the value and true
// says it is handled. SendMessage must then return 40 + 2 = 42.
TEST_F(WindowEvents, RawMessagesCarryTheirWordsAndResult)
{
    constexpr UINT kPrivate = WM_USER + 21;
    recorder.onEvent = [](CVLEvent& event) {
        // Other events get false and take their usual course.
        if (event.GetKind() != kEventRawMessage || event.GetRawMessage() != kPrivate)
            return false;
        event.SetResult(static_cast<LRESULT>(event.GetWParam() + event.GetLParam()));
        return true;
    };
    EXPECT_EQ(SendMessageA(Panel(), kPrivate, 40, 2), 42);
    const auto raw = recorder.Of(kEventRawMessage, kPrivate);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].data2, 40);
    EXPECT_EQ(raw[0].data3, 2);
    EXPECT_EQ(raw[0].data4, kPrivate);
}

TEST_F(WindowEvents, CloseThatIsHandledKeepsTheWindow)
{
    // Answering true to the close event stops the default handling, which would destroy the
    // window.
    frame.onEvent = [](CVLEvent& event) {
        return event.GetKind() == kEventWindow && event.GetCode() == kWindowClose;
    };
    SendMessageA(frame.GetWindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(frame.IsValid());
    // With no lambda the frame's own handling is back, and the same message now ends the window.
    frame.onEvent = nullptr;
    SendMessageA(frame.GetWindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(frame.IsValid());
    // The object lives on in the fixture, so its handle must be cleared and not left pointing at a
    // dead window.
    EXPECT_EQ(frame.GetWindowHandle(), nullptr);
}

TEST_F(WindowEvents, MenuCommandsAreRouterEventsForObservers)
{
    Recorder page;
    frame.AddObserver(&page, kEventRouter, kRouterCommand);
    // A zero lParam means no control sent the command. The high word is 0 for a menu and 1 for an
    // accelerator key, and both must arrive as the same router event.
    SendMessageA(frame.GetWindowHandle(), WM_COMMAND, MAKEWPARAM(40041, 0), 0);
    SendMessageA(frame.GetWindowHandle(), WM_COMMAND, MAKEWPARAM(40042, 1), 0);
    ASSERT_EQ(page.events.size(), 2u);
    // Word 3 carries the command id. It is read here through the getter and below as a bare
    // number.
    CVLEvent event(kEventRouter, kRouterCommand, &frame);
    event.SetData(3, page.events[1].data3);
    EXPECT_EQ(event.GetCommandId(), 40042u);
    EXPECT_EQ(page.events[0].data3, 40041);
    // The frame's own OnEvent sees them too.
    size_t commands = 0;
    // The comparison counts as 0 or 1.
    for (const Seen& seen : frame.own)
        commands += seen.kind == kEventRouter && seen.code == kRouterCommand;
    EXPECT_EQ(commands, 2u);
}

// Windows reports these changes to the parent with WM_COMMAND. The toolkit has to pass them on to
// the observers of the control itself, with the control as source.
TEST_F(WindowEvents, ControlNotificationsComeFromTheControl)
{
    CVLButton button;
    CVLEdit edit;
    CVLListBox list;
    ASSERT_TRUE(button.Create(kButtonId, &frame, 10, 120, 80, 24, WS_VISIBLE, "Play"));
    ASSERT_TRUE(edit.Create(kEditId, &frame, 100, 120, 100, 22, WS_VISIBLE, ""));
    ASSERT_TRUE(list.Create(kListId, &frame, 210, 120, 100, 80, WS_VISIBLE));
    Recorder clicks, edits, lists;
    button.AddObserver(&clicks, kEventNotify, kNotifyClicked);
    edit.AddObserver(&edits, kEventNotify, kNotifyEditChanged | kNotifyEditFocusLost);
    list.AddObserver(&lists, kEventNotify, kNotifyListSelChanged);

    // BM_CLICK makes the button go through press and release itself, so its real notification is
    // produced.
    SendMessageA(button.GetWindowHandle(), BM_CLICK, 0, 0);
    ASSERT_EQ(clicks.events.size(), 1u);
    EXPECT_EQ(clicks.events[0].source, &button);
    EXPECT_EQ(clicks.events[0].code, kNotifyClicked);
    // Word 2 carries the control's id.
    EXPECT_EQ(clicks.events[0].data2, static_cast<LPARAM>(kButtonId));

    edit.SetText("Abbey Road");
    ASSERT_EQ(edits.events.size(), 1u);
    EXPECT_EQ(edits.events[0].code, kNotifyEditChanged);
    EXPECT_EQ(edit.GetText(), "Abbey Road");

    list.AddString("MP3");
    list.AddString("VellAudio");
    // A list box does not send this when the program changes it, so the test sends what a user's
    // choice would cause. The handle in lParam names the control.
    SendMessageA(frame.GetWindowHandle(), WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.GetWindowHandle()));
    ASSERT_EQ(lists.events.size(), 1u);
    EXPECT_EQ(lists.events[0].code, kNotifyListSelChanged);
    EXPECT_EQ(list.GetItemText(1), "VellAudio");
}

// An owner-drawn control's WM_DRAWITEM goes to its parent. The toolkit offers it to the control's
// observers first, and their result must come back from the message sent to the frame.
TEST_F(WindowEvents, ParentMessagesOfAControlReachItsObservers)
{
    Recorder drawing;
    panel.AddObserver(&drawing, kEventRawMessage, WM_DRAWITEM);
    drawing.onEvent = [](CVLEvent& event) {
        event.SetResult(TRUE);
        return true;
    };
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = kPanelId;
    // The structure names the control by handle and by id, and both fit the panel.
    item.hwndItem = panel.GetWindowHandle();
    EXPECT_EQ(SendMessageA(frame.GetWindowHandle(), WM_DRAWITEM, kPanelId,
                           reinterpret_cast<LPARAM>(&item)),
              TRUE);
    ASSERT_EQ(drawing.events.size(), 1u);
    EXPECT_EQ(drawing.events[0].source, &panel);
    // Handled by the control's side, so the frame never saw it.
    for (const Seen& seen : frame.own)
        EXPECT_FALSE(seen.kind == kEventRawMessage && seen.code == WM_DRAWITEM);
}

// A pop-up posts WM_COMMAND with code 256 to the window that owns it; that
// arrives as the pop-up's notification, and its observer may destroy it.
TEST_F(WindowEvents, PopupNotificationMayDestroyThePopup)
{
    auto popup = std::make_unique<CVLFrame>();
    ASSERT_TRUE(popup->Create(&frame, nullptr, 50, 50, 28, 128, kStylePopup, nullptr));
    Recorder owner;
    // Ends the pop-up while its own notification is still being routed.
    owner.onEvent = [&](CVLEvent& event) {
        if (event.GetKind() == kEventNotify && event.GetCode() == 256)
            popup.reset();
        return true;
    };
    popup->AddObserver(&owner, kEventNotify, 256);
    constexpr UINT kPopupId = 1401;
    // Posted to the panel although the pop-up was created on the frame: the handle in lParam, not
    // the receiver, tells whose notification it is.
    PostMessageA(panel.GetWindowHandle(), WM_COMMAND, MAKEWPARAM(kPopupId, 256),
                 reinterpret_cast<LPARAM>(popup->GetWindowHandle()));
    // A posted message waits in the queue until it is pumped, unlike the sent ones elsewhere.
    Pump();
    EXPECT_EQ(popup, nullptr);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].code, 256u);
}

TEST_F(WindowEvents, WindowDeletedByItsOwnHandlerOrAnObserver)
{
    struct SelfDeleting : CVLControl
    {
        // The window's own handler runs before its observers, so deleting the object here must
        // also keep the event from them.
        bool OnEvent(CVLEvent& event) override
        {
            if (event.GetKind() == kEventMouse && event.GetCode() == kMouseButtonDown) {
                delete this;
                // False would normally let handling go on. With the object gone, the caller has to
                // notice that and stop.
                return false;
            }
            return CVLControl::OnEvent(event);
        }
    };
    auto* doomed = new SelfDeleting;
    ASSERT_TRUE(doomed->Create(1300, &frame, 0, 0, 30, 30, WS_VISIBLE));
    // Copied now, because the object cannot be asked for it after the delete.
    HWND window = doomed->GetWindowHandle();
    Recorder watcher;
    doomed->AddObserver(&watcher, kEventAllKinds, 0);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, Packed(1, 1));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(watcher.events.empty());

    // An observer that deletes the button it was told about.
    auto button = std::make_unique<CVLButton>();
    ASSERT_TRUE(button->Create(kButtonId, &frame, 0, 40, 60, 24, WS_VISIBLE, "Close"));
    Recorder killer;
    killer.onEvent = [&](CVLEvent&) {
        // The click is reported from inside the button's own message handling, so its window
        // disappears while that call is still running.
        button.reset();
        return true;
    };
    button->AddObserver(&killer, kEventNotify, kNotifyClicked);
    HWND buttonWindow = button->GetWindowHandle();
    SendMessageA(buttonWindow, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(button, nullptr);
    EXPECT_FALSE(IsWindow(buttonWindow));
}

// Windows destroys child windows along with their parent. The child's object is not owned by the
// parent object, so it remains, and must learn that its window has gone.
TEST_F(WindowEvents, ChildObjectsOutliveTheirWindows)
{
    auto parent = std::make_unique<CVLControl>();
    CVLControl child;
    ASSERT_TRUE(parent->Create(1301, &frame, 0, 0, 50, 50, WS_VISIBLE));
    ASSERT_TRUE(child.Create(1302, parent.get(), 0, 0, 10, 10, WS_VISIBLE));
    parent.reset();
    EXPECT_EQ(child.GetWindowHandle(), nullptr);
    EXPECT_FALSE(child.IsValid());
}

TEST_F(WindowEvents, ToolkitWindowsKeepTheirFont)
{
    // A new control starts with the toolkit's shared font, before any SetFont.
    EXPECT_EQ(panel.GetFont(), VLGuiGetControlsFont());
    CVLFont font;
    ASSERT_TRUE(font.Create("Arial", 10));
    panel.SetFont(font);
    EXPECT_EQ(panel.GetFont(), font.GetHandle());
}

TEST_F(WindowEvents, DescriptionLeadsBackToTheObject)
{
    // The conversion gives a plain description with handle and id, from which GetVLWindow must
    // find the very same object, not a copy.
    const VLxWindow description = panel;
    EXPECT_EQ(description.handle, panel.GetWindowHandle());
    EXPECT_EQ(description.id, kPanelId);
    EXPECT_EQ(CVLWindow::GetVLWindow(description), &panel);
}

TEST_F(WindowEvents, ShowStates)
{
    EXPECT_EQ(frame.GetShowState(), kShowStateNormal);
    frame.SetShowState(kShowStateMinimized);
    EXPECT_EQ(frame.GetShowState(), kShowStateMinimized);
    // Restore is a request, not a state: the frame reports normal afterwards.
    frame.SetShowState(kShowStateRestore);
    EXPECT_EQ(frame.GetShowState(), kShowStateNormal);
    frame.SetShowState(kShowStateHidden);
    EXPECT_EQ(frame.GetShowState(), kShowStateHidden);
}

TEST(Menu, ItemsByCommandId)
{
    // Items are addressed by command id, not by place, so the separator in between does not shift
    // anything.
    CVLMenu menu;
    ASSERT_TRUE(menu.CreatePopup());
    ASSERT_TRUE(menu.Append(40039, "&Record\tCtrl+R"));
    ASSERT_TRUE(menu.AppendSeparator());
    ASSERT_TRUE(menu.Append(9002, "[D:] Drive"));
    ASSERT_TRUE(menu.Append(9003, "[E:] Drive"));
    // The separator counts as an item.
    EXPECT_EQ(menu.GetCount(), 4);
    EXPECT_TRUE(menu.SetText(40039, "Stop &Record\tCtrl+R"));
    char text[64];
    menu.GetText(40039, text, sizeof(text));
    // The & mark and the tab before the shortcut come back unchanged, as they are part of the
    // text.
    EXPECT_STREQ(text, "Stop &Record\tCtrl+R");
    EXPECT_TRUE(menu.Check(40039, true));
    EXPECT_TRUE(menu.IsChecked(40039));
    // The first two ids give the range of the group and the third the item to mark. The others in
    // the range lose their mark.
    EXPECT_TRUE(menu.RadioCheck(9002, 9003, 9003));
    EXPECT_TRUE(menu.IsChecked(9003));
    EXPECT_FALSE(menu.IsChecked(9002));
    EXPECT_TRUE(menu.Enable(9002, false));
    // Read through the Win32 call, so the real menu is checked and not a state kept by the class.
    EXPECT_NE(GetMenuState(menu.GetHandle(), 9002, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

} // namespace
