// CStartupParts: what CApp::Init makes and the application object keeps
// until it ends. Torn down in the reverse order of making: the hosts last,
// since the frame's end may still reach the library and the engine.
#pragma once

#include "common/MsgBouncer.h"
#include "common/Unknown.h"
#include "kits/toolkit/UniqueHandle.h"

#include <memory>

class CAppHosts;
class CAppEngineServices;
class CAppImportHost;
class CMainFrame;
class CDriveTest;
class CCDInfoClient;

// Owners whose deleter is fixed where the object is made: code that only
// ends the parts (the application's destructor) needs none of the windows.
template <class T> using OwnedPart = std::unique_ptr<T, void (*)(T*)>;

struct CStartupParts
{
    CStartupParts();
    CStartupParts(const CStartupParts&) = delete;
    CStartupParts& operator=(const CStartupParts&) = delete;
    ~CStartupParts();

    OwnedPart<CAppHosts> hosts{nullptr, nullptr};
    OwnedPart<CAppEngineServices> services{nullptr, nullptr};
    OwnedPart<CAppImportHost> importHost{nullptr, nullptr};
    std::unique_ptr<CDriveTest> driveTest;
    OwnedPart<CMainFrame> mainFrame{nullptr, nullptr};
    UniqueWindow beacon;
    CMsgBouncer bouncer;
    bool bouncerAcquired = false;
    ComPtr<CCDInfoClient> cdInfoClient;
    bool initDone = false;
};
