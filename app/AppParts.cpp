// What start-up makes and the application keeps, and the accessors of it.
#include "app/App.h"

#include "app/StartupParts.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/drivetest/DriveTest.h"

CStartupParts::CStartupParts() = default;

CStartupParts::~CStartupParts()
{
    if (bouncerAcquired)
        bouncer.Release();
    // The rest ends in the reverse order of the members: the look-up client,
    // the beacon window, the main frame, the drive settings, the hosts.
}

void CApp::StartupPartsDeleter::operator()(CStartupParts* parts) const
{
    delete parts;
}

bool CApp::IsInitialized() const
{
    return m_startup && m_startup->initDone;
}

CMainFrame* CApp::GetMainFrame() const
{
    return m_startup ? m_startup->mainFrame.get() : nullptr;
}

CDriveTest* CApp::GetDriveTest() const
{
    return m_startup ? m_startup->driveTest.get() : nullptr;
}

CCDInfoClient* CApp::GetCdInfoClient()
{
    if (!m_startup || !m_startup->cdInfoClient)
        return nullptr;
    m_startup->cdInfoClient->SetParentWindow(GetMainWindowHandle());
    return m_startup->cdInfoClient.get();
}

HWND CApp::GetBeaconWindow() const
{
    return m_startup ? m_startup->beacon.get() : nullptr;
}
