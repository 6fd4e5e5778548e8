#include "engine/cd/CDDevice.h"

#include "common/DllLoad.h"
#include "engine/EngineHost.h"

#include <cstring>

namespace {
constexpr char kCddaDllName[] = "mmcdda32.dll";
} // namespace

std::atomic<LONG> CCDDevice::s_readState{kReadStateOk};

CCDDevice& CCDDevice::Instance()
{
    static CCDDevice device;
    return device;
}

CCDDevice::CCDDevice()
{
    InitializeCriticalSection(&m_lock);
}

CCDDevice::~CCDDevice()
{
    Shutdown();
    DeleteCriticalSection(&m_lock);
}

HRESULT CCDDevice::Shutdown()
{
    if (!m_module)
        return S_OK;
    Stop();
    if (m_context) {
        m_dll.LockMedia(m_context, 0);
        StopReading();
        EndExtraction();
        if (m_open)
            m_dll.CloseDevice(m_context);
        m_open = false;
        m_dll.Done(m_context);
        m_context = nullptr;
    }
    FreeLibrary(m_module);
    m_module = nullptr;
    m_dll = CddaLibrary{};
    m_drives.clear();
    m_initDone = false;
    return S_OK;
}

HRESULT CCDDevice::Init()
{
    const bool askGeneric = GetEngineHost().GetPrefDWORD("InitGeneric", 0) != 0;
    // A second Init answers what the first one found, also when that was a failure.
    if (m_initDone)
        return m_initResult;
    m_initDone = true;
    m_initResult = E_FAIL;
    if (!m_module) {
        m_module = LoadDllSafely(kCddaDllName);
        if (!m_module)
            return E_FAIL;
    }
    if (!m_dll.Bind(m_module))
        return E_FAIL;
    m_generic = false;
    LONG error = 0;
    m_context = m_dll.Init(&error, askGeneric ? 1 : 0);
    if (error == kCddaGenericDriver) {
        m_generic = true;
    } else if (error != kCddaOk || !m_context) {
        error = 0;
        m_context = m_dll.Init(&error, 1);
        if ((error != kCddaOk && error != kCddaGenericDriver) || !m_context) {
            m_context = nullptr;
            return E_FAIL;
        }
        m_generic = true;
    }
    const LONG count = m_dll.GetNumDevices(m_context);
    if (count < 1)
        return E_FAIL;
    m_drives.clear();
    for (LONG i = 0; i < count; ++i) {
        CDDriveEntry entry{};
        if (m_dll.GetDeviceName(m_context, i, entry.name, kCddaNameLength) == kCddaOk &&
            m_dll.GetDriveLetter(m_context, i, &entry.letter) == kCddaOk) {
            entry.name[kCddaNameLength - 1] = 0;
            m_drives.push_back(entry);
        }
    }
    SelectDevice(0);
    OpenDevice(false, true);
    m_initResult = S_OK;
    return S_OK;
}

LONG CCDDevice::GetDeviceCount()
{
    return m_context ? m_dll.GetNumDevices(m_context) : 0;
}

HRESULT CCDDevice::GetDeviceInfo(LONG index, char* name, int length, char* letter)
{
    if (!m_context || !name || length <= 0 || !letter)
        return E_FAIL;
    if (m_dll.GetDeviceName(m_context, index, name, length) != kCddaOk)
        return E_FAIL;
    name[length - 1] = 0;
    return m_dll.GetDriveLetter(m_context, index, letter) == kCddaOk ? S_OK : E_FAIL;
}

LONG CCDDevice::FindDeviceByLetter(char letter)
{
    const LONG count = GetDeviceCount();
    for (LONG i = 0; i < count; ++i) {
        char name[kCddaNameLength] = {};
        char found = 0;
        if (SUCCEEDED(GetDeviceInfo(i, name, kCddaNameLength, &found)) && found == letter)
            return i;
    }
    return -1;
}

HRESULT CCDDevice::SelectDevice(LONG index)
{
    if (!m_context)
        return E_FAIL;
    if (m_dll.SetDeviceID(m_context, index) != kCddaOk ||
        m_dll.SetDeviceType(m_context, m_deviceType, 0) != kCddaOk)
        return E_FAIL;
    m_selected = index;
    return S_OK;
}

HRESULT CCDDevice::SetDeviceType(LONG type)
{
    m_deviceType = type;
    if (m_context && m_dll.SetDeviceType)
        m_dll.SetDeviceType(m_context, type, 0);
    return S_OK;
}

HRESULT CCDDevice::OpenDevice(bool forReading, bool readToc)
{
    if (!m_context)
        return E_FAIL;
    HRESULT result = E_FAIL;
    if (m_dll.CloseDevice(m_context) == kCddaOk) {
        if (m_generic)
            forReading = false;
        if (m_dll.OpenDevice(m_context, forReading ? 1 : 0) == kCddaOk) {
            m_open = true;
            result = S_OK;
            if (readToc && !forReading)
                result = ReadTOC();
        } else {
            m_open = false;
        }
    }
    m_openedForReading = forReading;
    if (forReading)
        m_reading = false;
    return result;
}

HRESULT CCDDevice::CloseDevice()
{
    m_open = false;
    if (m_context)
        m_dll.CloseDevice(m_context);
    return S_OK;
}

bool CCDDevice::IsReady()
{
    if (!m_context)
        return false;
    if (m_openedForReading)
        OpenDevice(false, false);
    return m_dll.GetDeviceReady(m_context) == kCddaOk;
}

HRESULT CCDDevice::ReadTOC()
{
    if (!IsReady())
        return E_FAIL;
    std::memset(&m_toc, 0, sizeof m_toc);
    const LONG result = m_dll.ReadTOC(m_context, &m_toc);
    if (m_toc.count > kCddaMaxTracks)
        m_toc.count = 0; // a reply that cannot be a disc's
    FillLeadOut();
    return result == kCddaOk ? S_OK : E_FAIL;
}

void CCDDevice::FillLeadOut()
{
    const DWORD count = m_toc.count;
    if (count == 0)
        return;
    const CddaTocEntry& last = m_toc.entries[count - 1];
    m_toc.entries[count].start = FrameToMsf(MsfToFrame(last.start) + MsfToFrame(last.length) + 1);
}

HRESULT CCDDevice::LoadMedia(LONG flag)
{
    if (!m_context)
        return E_FAIL;
    return m_dll.LoadMedia(m_context, flag) == kCddaOk ? S_OK : E_FAIL;
}

LONG CCDDevice::MsfToFrame(CddaMsf msf) const
{
    return m_dll.MSFToFrame ? m_dll.MSFToFrame(msf) : 0;
}

CddaMsf CCDDevice::FrameToMsf(LONG frame) const
{
    return m_dll.FrameToMSF ? m_dll.FrameToMSF(frame) : 0;
}

void CCDDevice::RaiseEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    if (m_callback)
        m_callback(code, wParam, lParam, m_callbackUser);
}

HRESULT CCDDevice::SetEventCallback(CDEventCallback callback, void* user)
{
    m_callback = callback;
    m_callbackUser = user;
    return S_OK;
}
