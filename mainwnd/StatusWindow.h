// What the two status windows of the main frame share: a plain child window
// of a class of their own, the colours, fonts and image lists the frame gives
// them, the one off-screen bitmap both paint through, and the clicks they
// hand on to the frame (so that Compact-mode dragging and the context menu
// work over them). Everything runs on the UI thread.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <string>

// Sent to a status window: switch what its time area shows.
inline constexpr UINT WM_STATUS_TOGGLE_TIME = WM_USER + 16;

// A status window is never taller than this.
inline constexpr int kStatusMaxHeight = 22;

struct StatusColors
{
    COLORREF label = RGB(0, 0xFF, 0);
    COLORREF text = RGB(0xFF, 0xFF, 0);
    COLORREF dim = RGB(0x99, 0x99, 0x66);
    COLORREF back = RGB(0, 0, 0);
};

class CStatusWindow
{
public:
    CStatusWindow(const CStatusWindow&) = delete;
    CStatusWindow& operator=(const CStatusWindow&) = delete;
    virtual ~CStatusWindow();

    HWND GetWindowHandle() const { return m_window.get(); }
    void SetFonts(HFONT windowFont, HFONT labelsFont);
    // The 16 x 16 lists of both modes and the 30 x 12 format list (not owned).
    void SetImageLists(HIMAGELIST normal, HIMAGELIST compact, HIMAGELIST status);
    void SetCompact(bool compact);
    bool IsCompact() const { return m_compact; }
    const StatusColors& GetColors() const { return m_colors; }
    // The client-edge border of Normal mode.
    void SetClientEdge(bool edge);
    void Repaint();
    // The message shown instead of the track while ShowMessage is on.
    void SetMessage(const char* text);
    void ShowMessage(bool show);
    const std::string& GetMessage() const { return m_message; }
    bool IsShowingMessage() const { return m_showMessage; }

protected:
    // No real player state equals it, so the first state set counts as a change.
    static constexpr DWORD kNoStateYet = 0x1000;

    CStatusWindow(const char* className);
    bool CreateWindowOf(UINT id, HWND parent, int x, int y, int width, int height,
                        const StatusColors& colors);
    HFONT PaintFont() const { return m_compact ? m_labelsFont : m_windowFont; }
    HIMAGELIST TrackImages() const { return m_compact ? m_compactImages : m_normalImages; }
    HIMAGELIST StatusImages() const { return m_statusImages; }
    HIMAGELIST NormalImages() const { return m_normalImages; }
    HBRUSH BackBrush() const;
    static CVLxSize BitmapSize(HBITMAP bitmap);
    // The text (null as empty) cut to fit a buffer of size characters.
    static std::string CutText(const char* text, size_t size);
    static constexpr UINT kMsPerSecond = 1000;
    static constexpr UINT kSecondsPerMinute = 60;
    static UINT MillisecondsToMinutes(UINT ms) { return ms / (kMsPerSecond * kSecondsPerMinute); }
    static UINT MillisecondsToSeconds(UINT ms) { return (ms / kMsPerSecond) % kSecondsPerMinute; }

    // Paints the client area into dc (the shared off-screen bitmap).
    virtual void Paint(CVLDC& dc, const RECT& client) = 0;
    // A message the derived window handles itself; true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    std::string m_message;
    bool m_showMessage = false;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void ForwardToOwner(UINT message, WPARAM wParam, LPARAM lParam);

    const char* m_className;
    UniqueWindow m_window;
    HWND m_owner = nullptr;
    StatusColors m_colors;
    HFONT m_windowFont = nullptr;
    HFONT m_labelsFont = nullptr;
    HIMAGELIST m_normalImages = nullptr;
    HIMAGELIST m_compactImages = nullptr;
    HIMAGELIST m_statusImages = nullptr;
    UniqueBrush m_ownBrush;
    bool m_compact = false;
};

// The off-screen bitmap of the status windows: as wide as the desktop and
// kStatusMaxHeight high, made with the first status window and freed with the last.
class CStatusCanvas
{
public:
    static void AddUser();
    static void RemoveUser();
    static HBITMAP GetBitmap();
};
