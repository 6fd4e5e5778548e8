// CNavBar: the vertical bar at the main window's left, one 84-pixel item per
// page. Choosing an item activates its page through the host (the frame) and
// remembers it in "NavPage", except in Compact mode.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/UniqueHandle.h"

#include <string>
#include <vector>

// What the bar asks of the window that holds the pages.
class INavBarHost
{
public:
    // Activates the page and deactivates every other.
    virtual void ActivatePage(int index) = 0;
    virtual void SetPageActive(int index, bool active) = 0;

protected:
    ~INavBarHost() = default;
};

inline constexpr int kNavItemHeight = 84;
inline constexpr int kNavMaxDecorations = 3;
// Marks of an item: the playing page and the recording CD page.
inline constexpr DWORD kNavMarkPlaying = 2;
inline constexpr DWORD kNavMarkPlayingMask = 0x12;
inline constexpr DWORD kNavMarkRecording = 8;

class CNavBar : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    void SetHost(INavBarHost* host) { m_host = host; }

    // The three bitmaps go into the item image list (copies), masked by the
    // transparent colour.
    void AddItem(int pageIndex, HBITMAP normal, HBITMAP hot, HBITMAP selected, const char* label,
                 DWORD mark);
    // Returns the selected item's page before, or -1 when no item has that
    // page (nothing is selected then).
    int SelectPage(int pageIndex);
    // Ignored beyond three decorations.
    void AddBackground(HBITMAP bitmap, DWORD markMask);
    void SetItemMark(int pageIndex, DWORD mark);
    DWORD GetItemMark(int pageIndex) const;
    void SetCompact(bool compact) { m_compact = compact; }
    bool IsCompact() const { return m_compact; }
    // The selected item's page, -1 for none.
    int GetSelectedIndex() const;
    int GetHotIndex() const { return m_hot; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void SetColors(COLORREF text, COLORREF selectedBack, COLORREF back, COLORREF transparent);

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    struct Item
    {
        int pageIndex;
        std::string label;
        DWORD mark;
    };
    struct Decoration
    {
        int image;
        DWORD markMask;
    };

    int FindItem(int pageIndex) const;
    int ItemAt(long y) const;
    void SaveSelection() const;
    void Paint(CVLDC& dc);
    void OnPress(long y);

    INavBarHost* m_host = nullptr;
    bool m_compact = false;
    int m_selected = -1; // item index
    int m_hot = -1;      // item index
    std::vector<Item> m_items;
    std::vector<Decoration> m_decorations;
    COLORREF m_text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_selectedBack = GetSysColor(COLOR_BTNSHADOW);
    COLORREF m_back = GetSysColor(COLOR_WINDOW);
    COLORREF m_transparent = RGB(255, 0, 255);
    UniqueImageList m_itemImages;
    UniqueImageList m_decorationImages;
};
