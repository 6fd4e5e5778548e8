// IResourceManager: the contract of the resource-string DLL (vlrs3260.dll),
// which serves the texts of a registered module's string table.
#pragma once

#include <windows.h>
#include <unknwn.h>

// {2E7B0205-EE03-4972-8A91-2262B55274BB}
inline constexpr GUID IID_IResourceManager = {
    0x2e7b0205, 0xee03, 0x4972, {0x8a, 0x91, 0x22, 0x62, 0xb5, 0x52, 0x74, 0xbb}};

// The tag under which the program registers its own module.
inline constexpr WORD kProgramModuleTag = 1601;

struct IResourceManager : public IUnknown
{
    // Makes the module's string table the one that ids tagged moduleId name.
    virtual HRESULT STDMETHODCALLTYPE RegisterModule(HINSTANCE module, WORD moduleId) = 0;
    // The text of a string id into the buffer of length characters (always
    // terminated; cut to fit). The high word of the id is the module tag;
    // tag 0 names the module that was registered first. Returns the number of
    // characters copied, 0 when there is no such text.
    virtual int STDMETHODCALLTYPE LoadText(UINT id, char* buffer, int length) = 0;
};

// The DLL's export: fills in a new manager (one reference); 0 on success.
using VLCreateInstanceFunction = HRESULT(__cdecl*)(IResourceManager** manager);
inline constexpr char kVLCreateInstanceExport[] = "VLCreateInstance";
