// IEditTarget: what the Edit commands and dragging work on. The track lists
// and the library tree implement it; the frame keeps the current one and
// enables the Edit commands from its command mask.
#pragma once

#include <windows.h>

inline constexpr DWORD kEditCut = 0x01;
inline constexpr DWORD kEditCopy = 0x02;
inline constexpr DWORD kEditPaste = 0x04;
inline constexpr DWORD kEditDelete = 0x08;

class IEditTarget
{
public:
    virtual int Paste(HWND window, IEditTarget* source) = 0;
    virtual int Copy(HWND window) = 0;
    virtual int Cut(HWND window) = 0;
    virtual int Delete() = 0;
    virtual DWORD GetCommandMask() = 0;
    virtual HRESULT RenderFormat(HGLOBAL* data, UINT format) = 0;
    // False when the target offers no format.
    virtual bool GetPreferredFormat(UINT* format) = 0;
    virtual ~IEditTarget() = default;
};
