// The event record that the toolkit hands to a window's OnEvent and to the
// HandleEvent of every observer whose registration matches it.
#pragma once

#include "kits/toolkit/Geometry.h"

#include <windows.h>

class CVLRouter;
class CVLDC;

// Event kinds: bits, so that an observer's kind mask can take several.
inline constexpr DWORD kEventMouse = 0x01;
inline constexpr DWORD kEventWindow = 0x02;
inline constexpr DWORD kEventKeyboard = 0x04;
inline constexpr DWORD kEventRouter = 0x08;
inline constexpr DWORD kEventRawMessage = 0x10;
inline constexpr DWORD kEventNotify = 0x80000000;
inline constexpr DWORD kEventAllKinds = 0x8000001F;

// Mouse codes. Data word 2: the button in its high word (kMouseButton...), the
// modifier keys in its low word (kModifier...); data word 3: the client point.
inline constexpr DWORD kMouseMove = 100;
inline constexpr DWORD kMouseButtonDown = 101;
inline constexpr DWORD kMouseButtonUp = 102;
inline constexpr DWORD kMouseDoubleClick = 103;
inline constexpr DWORD kMouseEnter = 104;
inline constexpr DWORD kMouseLeave = 105;
inline constexpr int kMouseButtonLeft = 0;
inline constexpr int kMouseButtonRight = 1;
inline constexpr int kModifierCtrl = 0x01;
inline constexpr int kModifierShift = 0x02;

// Window codes.
inline constexpr DWORD kWindowCreated = 170; // the window and its object are joined
inline constexpr DWORD kWindowShown = 171; // shown, or sized while shown; data 2: 1 shown, 0 hidden
inline constexpr DWORD kWindowMoved = 172; // WM_MOVE
inline constexpr DWORD kWindowActivated =
    174; // data 2: 1 activated, 0 deactivated; data 3: the other window
inline constexpr DWORD kWindowPaint =
    176; // data 2: the paint DC (CVLDC*); data 3: the update RECT*
inline constexpr DWORD kWindowClose = 177;         // handled means the window stays
inline constexpr DWORD kWindowColorsChanged = 181; // the system colours changed
inline constexpr DWORD kWindowScrolled = 182;      // WM_HSCROLL or WM_VSCROLL of the window itself
inline constexpr DWORD kWindowWheel = 183;         // WM_MOUSEWHEEL
inline constexpr DWORD kWindowFocusGained = 184;   // data 2: the window that lost the focus
inline constexpr DWORD kWindowFocusLost = 185;     // data 2: the window that gains the focus
inline constexpr DWORD kWindowSized = 187; // WM_SIZE; data 2: its wParam, data 3: its lParam
inline constexpr DWORD kWindowSizeMoveEnded = 189; // the user finished moving or sizing

// Keyboard codes; data 2: the virtual key (kKeyDown, kKeyEnter) or the character (kKeyTabOrEnter).
inline constexpr DWORD kKeyDown = 130;  // any key but Enter went down
inline constexpr DWORD kKeyEnter = 131; // Enter went down
inline constexpr DWORD kKeyTabOrEnter =
    132; // the character of Tab or Enter (a single-line edit beeps unless handled)

// Router codes.
inline constexpr DWORD kRouterCommand = 200;  // menu or accelerator; data 3: the command id
inline constexpr DWORD kRouterMenuOpen = 201; // a menu is about to open; data 2: the HMENU

// Control notification codes (kind kEventNotify; data 2: the control id). They
// are bits, so that one observer's code filter can take several.
inline constexpr DWORD kNotifyClicked = 0x01;         // buttons, check buttons, image buttons
inline constexpr DWORD kNotifyEditChanged = 0x01;     // an edit's text changed
inline constexpr DWORD kNotifyEditFocusLost = 0x02;   // an edit lost the focus
inline constexpr DWORD kNotifyListActivated = 0x01;   // list box or drop-down: double click
inline constexpr DWORD kNotifyListSelChanged = 0x02;  // list box or drop-down: another selection
inline constexpr DWORD kNotifySliderDragStart = 0x01; // the thumb was taken
inline constexpr DWORD kNotifySliderMoved = 0x02;     // the position changed by the mouse
inline constexpr DWORD kNotifySliderReleased = 0x04;  // the thumb was let go
inline constexpr DWORD kNotifyMenuChoice = 0x08; // a menu button's menu; data 3: the command id

class CVLEvent
{
public:
    CVLEvent() = default;
    CVLEvent(DWORD kind, DWORD code, CVLRouter* source)
        : m_kind(kind), m_code(code), m_source(source)
    {}

    DWORD GetKind() const { return m_kind; }
    DWORD GetCode() const { return m_code; }
    CVLRouter* GetSource() const { return m_source; }
    void SetKind(DWORD kind) { m_kind = kind; }
    void SetCode(DWORD code) { m_code = code; }
    void SetSource(CVLRouter* source) { m_source = source; }

    // Data words are numbered 1 to 4.
    LPARAM GetData(int word) const { return m_data[Index(word)]; }
    void SetData(int word, LPARAM value) { m_data[Index(word)] = value; }

    WPARAM GetWParam() const { return static_cast<WPARAM>(m_data[1]); }
    LPARAM GetLParam() const { return m_data[2]; }
    UINT GetRawMessage() const { return static_cast<UINT>(m_data[3]); }
    UINT GetCommandId() const { return static_cast<UINT>(m_data[2]); }
    UINT GetControlId() const { return static_cast<UINT>(m_data[1]); }
    UINT GetKey() const { return static_cast<UINT>(m_data[1]); }
    int GetButton() const { return HIWORD(static_cast<DWORD>(m_data[1])); }
    int GetModifiers() const { return LOWORD(static_cast<DWORD>(m_data[1])); }
    bool GetFlag() const { return m_data[1] != 0; }
    HWND GetOtherWindow() const;
    CVLDC* GetPaintDC() const;

    // The point packed in data word 3: x in the low 16 bits, y in the high 16
    // bits, both signed (left of or above the window is negative).
    CVLxPoint GetPoint() const
    {
        const auto packed = static_cast<DWORD>(m_data[2]);
        return CVLxPoint(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)));
    }

    LRESULT GetResult() const { return m_result; }
    void SetResult(LRESULT value) { m_result = value; }

private:
    static int Index(int word) { return (word >= 1 && word <= 4) ? word - 1 : 0; }

    DWORD m_kind = 0;
    DWORD m_code = 0;
    CVLRouter* m_source = nullptr;
    LPARAM m_data[4] = {};
    LRESULT m_result = 0;
};

// Focus events carry the other window in data word 2, activation in word 3.
inline HWND CVLEvent::GetOtherWindow() const
{
    return reinterpret_cast<HWND>(m_code == kWindowActivated ? m_data[2] : m_data[1]);
}

inline CVLDC* CVLEvent::GetPaintDC() const
{
    return m_code == kWindowPaint ? reinterpret_cast<CVLDC*>(m_data[1]) : nullptr;
}
