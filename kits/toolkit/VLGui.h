// Start and end of the toolkit, and the few process-wide things it keeps.
#pragma once

#include <windows.h>

// Every window of the toolkit is of this class.
inline constexpr char kVLWindowClassName[] = "VLGUIClass";

// Resource ids may carry the program's module tag in their high word
// (menu 101 is 0x06410065); the toolkit loads them by the low word.
inline constexpr UINT kVLModuleTag = 1601;
constexpr UINT VLTagResource(UINT id)
{
    return (kVLModuleTag << 16) | (id & 0xFFFF);
}
constexpr UINT VLResourceNumber(UINT id)
{
    return id & 0xFFFF;
}

// Registers the window class and the common controls. Calls nest: each
// VLGuiInitialize is ended by one VLGuiTerminate, and surplus ends do nothing.
bool VLGuiInitialize(HINSTANCE instance);
void VLGuiTerminate();
bool VLGuiIsInitialized();

// The module whose resources the toolkit loads.
HINSTANCE VLGuiGetInstance();

// The program's list of DLL folders (';'-separated). The toolkit loads no
// DLL of its own, so it only keeps the list for whoever asks.
void VLGuiImplicitSetDLLAccessPath(const char* folders);
const char* VLGuiGetDLLAccessPath();

// The font that controls use unless given another: the system's message font.
HFONT VLGuiGetControlsFont();

// Draws a caption button (DFC_CAPTION with DFCS_CAPTION...), or any other
// frame control, as the system does.
BOOL VLDrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
