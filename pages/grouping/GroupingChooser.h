// CGroupingChooser: the check list on the Master Library preferences page
// with which the user picks the groupings ("Artist", "Album", "Genre") that
// the library tree lists. It reads and writes the "TrackGrouping" mask
// (bit i = grouping i); the page that holds it stores the mask.
//
// UI thread only.
#pragma once

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/Window.h"

#include <windows.h>

#include <memory>

class CTrackList;

class CGroupingChooser : public CVLWindow
{
public:
    CGroupingChooser();
    ~CGroupingChooser() override;

    bool Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* title) override;
    DWORD GetGroupingMask() const;
    // Bits above the three groupings are ignored.
    void SetGroupingMask(DWORD mask);
    void LayoutControls();

    CTrackList* GetList() const { return m_list.get(); }

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    bool BuildColumns(int width);

    UniqueImageList m_rowImages;
    UniqueImageList m_smallImages;
    std::unique_ptr<CTrackList> m_list;
};
