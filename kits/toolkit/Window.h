// The toolkit window: a C++ object joined to one system window. All its
// messages pass through one window procedure, which turns them into events
// for the object's OnEvent and for its observers.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/Geometry.h"
#include "kits/toolkit/LifeToken.h"
#include "kits/toolkit/Router.h"

#include <windows.h>

#include <optional>

class CVLCustomFrame;
class CVLMemoryDC;

// A toolkit style word: Win32 window styles (WS_...) in the high word, the
// toolkit's own flags in the low word.
inline constexpr DWORD kStyleClipChildren = 0x0200;
inline constexpr DWORD kStyleClientEdge = 0x0400;
inline constexpr DWORD kStyleTabStop = 0x0800;
inline constexpr DWORD kStyleChild = 0x1000;
inline constexpr DWORD kStylePopup = 0x2000;
inline constexpr DWORD kStyleWin32Mask = 0xFFFF0000;

// The window's show state (GetShowState, SetShowState).
inline constexpr int kShowStateHidden = 0;
inline constexpr int kShowStateNormal = 1;
inline constexpr int kShowStateMinimized = 2;
inline constexpr int kShowStateRestore = 3; // asked for only: restores a minimised window
inline constexpr int kShowStateMaximized = 4;

// SetZOrderPosition.
inline constexpr int kZOrderTop = 0;
inline constexpr int kZOrderBottom = 1;
inline constexpr int kZOrderTopmost = 2;
inline constexpr int kZOrderForeground = 3; // on top of its siblings, and active

// A plain description of a window that can be copied and handed on; the
// toolkit object behind it is found again with CVLWindow::GetVLWindow.
struct VLxWindow
{
    HWND handle;
    HWND owner;
    RECT rect;
    DWORD style;
    DWORD exStyle;
    UINT id;
};

class CVLWindow : public CVLRouter, public CVLObserver
{
public:
    CVLWindow() = default;
    // Destroys the window when the object made it; a window it was only
    // joined to (a dialog's item) stays.
    ~CVLWindow() override;

    bool HandleEvent(CVLEvent& event) override;
    // A ShowWindow command (SW_...).
    virtual void Show(int command);
    virtual bool IsShown() const;
    // Centres the window on its parent or owner (the screen without one),
    // inside the work area.
    virtual void Center();
    virtual void Enable(bool enable);
    // The window's own events. True when handled: no default handling follows.
    virtual bool OnEvent(CVLEvent& event);
    // parent may be null (a top-level window). style: a toolkit style word.
    virtual bool Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                        const char* title);
    // A child asks its parent to paint what lies under the child: dc draws in
    // the parent's client coordinates, rect is the part wanted. True when painted.
    virtual bool ParentPaintBackground(CVLDC& dc, const RECT& rect);
    virtual HWND GetWindowHandle() const { return m_window; }
    // Every message of the window comes here first; true when it is dealt
    // with (result set). The default turns it into events.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    static CVLWindow* FromHandle(HWND window);
    static CVLWindow* GetVLWindow(const VLxWindow& description)
    {
        return FromHandle(description.handle);
    }
    operator VLxWindow() const;

    // Joins an existing window (a dialog item, a system control) to this
    // object, which then sees its messages but does not destroy it.
    bool Attach(HWND window);
    bool AttachItem(HWND dialog, int id) { return Attach(GetDlgItem(dialog, id)); }
    void Detach();
    void Destroy();
    bool IsValid() const { return m_window != nullptr && IsWindow(m_window); }

    HWND GetParentHandle() const;
    CVLWindow* GetParent() const { return FromHandle(GetParentHandle()); }
    UINT GetControlId() const;

    void Move(int x, int y, int width, int height, bool repaint = true);
    void Move(const RECT& rect, bool repaint = true);
    CVLxRect GetClientArea() const;
    CVLxRect GetScreenRect() const;
    // The window's rectangle in its parent's client coordinates.
    CVLxRect GetRectInParent() const;
    void Invalidate(bool erase = false);
    void Repaint();

    void SetFont(HFONT font, bool redraw = true);
    HFONT GetFont() const;
    void SetTitle(const char* title);
    int GetTitle(char* buffer, int size) const;

    bool IsEnabled() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    void ModifyStyle(DWORD remove, DWORD add);
    void ModifyExStyle(DWORD remove, DWORD add);

    int GetShowState() const;
    void SetShowState(int state);
    void SetZOrderPosition(int position);
    bool SetForegroundWindow(bool activate);
    void SetFocus();
    bool HasFocus() const;

    bool StartTimer(UINT_PTR id, UINT milliseconds);
    void StopTimer(UINT_PTR id);
    LRESULT SendMsg(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMsg(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // The tip shown while the mouse rests on the window; null or "" removes it.
    void SetToolTip(const char* text);

    // Lets this window's children show it through their backgrounds.
    void EnableParentPaintBackground(bool enable) { m_childrenShowBackground = enable; }
    bool IsParentPaintBackgroundEnabled() const { return m_childrenShowBackground; }
    // Has the parent paint under this window into dc (client coordinates of
    // this window). False when the parent does not do so.
    bool PaintParentBackground(CVLDC& dc);
    // Fills the client area in dc with back; with CLR_NONE the parent shows
    // through where it lets its children do so, else the button face does.
    void PaintBackground(CVLDC& dc, COLORREF back = CLR_NONE);
    // Shows an off-screen picture of the client area. Where the parent shows
    // through, pixels of backgroundColor show the parent's background instead.
    void PaintToScreen(CVLDC& target, const CVLMemoryDC& picture, COLORREF backgroundColor);

    // Raises a control notification (kEventNotify) from this window to its
    // observers; data word 2 is the control id.
    bool Notify(DWORD code, LPARAM data3 = 0, LPARAM data4 = 0);

    std::weak_ptr<char> WatchWindow() const { return m_life.Watch(); }

protected:
    // Makes a window of any class joined to this object from its first message on.
    bool CreateOfClass(const char* className, HWND parent, DWORD win32Style, DWORD exStyle, int x,
                       int y, int width, int height, const char* title, HMENU menuOrId);
    // OnEvent first, then the observers; true when any of them handled it.
    bool DispatchEvent(CVLEvent& event);
    // A WM_COMMAND from this control to its parent: turns the system's
    // notification code into the toolkit's and raises it. Codes the control
    // does not know pass as they are.
    virtual bool OnControlCommand(UINT notifyCode);
    // Windows of the toolkit's class get WM_PAINT as a paint event with a
    // ready DC and keep their font themselves; a system control's own
    // procedure does both.
    void SetPaintEvents(bool enable) { m_paintEvents = enable; }
    bool HasPaintEvents() const { return m_paintEvents; }

private:
    friend class CVLCustomFrame;
    friend LRESULT CALLBACK VLClassWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK VLDialogProc(HWND, UINT, WPARAM, LPARAM);

    static LRESULT CALLBACK JoinedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Join(HWND window, bool owns);
    void Unjoin();
    bool TranslateToEvents(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // TranslateToEvents by kind of message: the mouse and the keys, the
    // window's own state, and what controls send their parent. Empty for a
    // message of another kind, or one that goes on as a raw message.
    std::optional<bool> TranslateInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    std::optional<bool> TranslateWindowState(UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT& result);
    std::optional<bool> TranslateControlMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                LRESULT& result);
    bool RaiseMouse(DWORD code, WPARAM wParam, LPARAM lParam, int button);
    bool RaisePaint(LRESULT& result);
    bool Reflect(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool RaiseRaw(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool Raise(DWORD kind, DWORD code, LPARAM data2, LPARAM data3, LRESULT& result);

    HWND m_window = nullptr;
    bool m_ownsWindow = false;
    bool m_trackingLeave = false;
    bool m_paintEvents = false;
    bool m_childrenShowBackground = false;
    bool m_hasToolTip = false;
    CVLCustomFrame* m_customFrame = nullptr;
    HFONT m_font = nullptr; // the font of a window of the toolkit's class
    VLLifeToken m_life;
};

// Toolkit style word to the system's.
DWORD VLWin32Style(DWORD toolkitStyle, bool hasParent);
DWORD VLWin32ExStyle(DWORD toolkitStyle);
