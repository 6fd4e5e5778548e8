// The connection-detection DLL (znetdtct.dll): its "CreateObject" export
// gives an object that answers INetDetect.
#pragma once

#include <windows.h>
#include <unknwn.h>

// What IsConnected is asked about.
inline constexpr LONG kNetScopeInternet = 1;

// IsConnected's answers.
inline constexpr LONG kNetOffline = 0;
inline constexpr LONG kNetConnected = 1;

// {3B0F6A23-7C44-4E1D-9A52-61C3D8E0B701}
inline constexpr GUID IID_INetDetect = {
    0x3b0f6a23, 0x7c44, 0x4e1d, {0x9a, 0x52, 0x61, 0xc3, 0xd8, 0xe0, 0xb7, 0x01}};
struct INetDetect : public IUnknown
{
    // kNetConnected when a connection of that scope exists, else kNetOffline.
    // flags is 0. Any thread; it may take a moment but never blocks long.
    virtual LONG STDMETHODCALLTYPE IsConnected(LONG scope, LONG flags) = 0;
};
