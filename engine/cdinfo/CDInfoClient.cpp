/*
 * Looks up a disc's artist, title, genre and track names through an engine loaded from a plug-in
 * DLL. The caller sets the table of contents and calls Lookup, which clears the old results and
 * starts the engine; the engine asks for the contents and reports names through the callbacks,
 * which cut and store them for the getters. The object is itself the callback the engine holds, so
 * it is taken back before the engine goes. Without an engine the object still exists, but the
 * settings are dropped and no look-up starts.
 */
#include "engine/cdinfo/CDInfoClient.h"

#include "common/PluginDll.h"
#include "engine/EngineHost.h"
#include "engine/cdinfo/ComponentFolder.h"
#include "engine/cdinfo/EnginePath.h"
#include "engine/cdinfo/NetDetectLoader.h"
#include "engine/cdinfo/TitleCase.h"
#include "engine/cdinfo/TocHandOver.h"

#include <cstring>
#include <new>

namespace {

constexpr char kEngineDll[] = "zcdinfo.dll";
// The library keeps names of 80 characters with their terminator.
constexpr size_t kMaxNameBytes = 79;
constexpr size_t kMaxTocChars = 2000;
constexpr char kOfflineQuestion[] = "You do not appear to have a valid Internet Connection.\n\n"
                                    "Would you like to proceed with CD Info update?";
constexpr char kCaption[] = "Cantaro";

// At most maxBytes of the text, never half a double-byte character.
std::string Cut(const char* text, size_t length, size_t maxBytes)
{
    if (!text)
        return std::string();
    size_t end = 0;
    while (end < length && text[end]) {
        // A lead byte right before the terminator counts as one byte, so that the loop does not
        // step over the zero.
        const size_t width = IsDBCSLeadByte(static_cast<BYTE>(text[end])) && text[end + 1] ? 2 : 1;
        // With a limit of 79 and a two-byte character starting after 78 bytes, the text ends at
        // 78.
        if (end + width > maxBytes || end + width > length)
            break;
        end += width;
    }
    return std::string(text, end);
}

std::string Cut(const char* text, size_t maxBytes)
{
    // The largest size_t stands for no length, leaving the terminator and maxBytes as the limits.
    return Cut(text, static_cast<size_t>(-1), maxBytes);
}

} // namespace

// Hands the caller a reference to give back with Release, or null when memory runs out. An engine
// that failed to load does not show here.
CCDInfoClient* CCDInfoClient::Create(const char* searchEngine)
{
    CCDInfoClient* client = new (std::nothrow) CCDInfoClient(searchEngine);
    if (client)
        client->AddRef();
    return client;
}

CCDInfoClient::CCDInfoClient(const char* searchEngine)
{
    LoadEngine(searchEngine);
    m_netDetect = LoadNetDetect(m_netDetectModule);
    ClearResults();
}

CCDInfoClient::~CCDInfoClient()
{
    // The order matters: first the engine loses its pointer to this object, then the interfaces
    // are released, and the modules go last, because releasing an interface runs code inside its
    // DLL.
    if (m_engine)
        m_engine->SetCallback(nullptr);
    m_engine.reset();
    m_netDetect.reset();
    m_engineModule.reset();
    m_netDetectModule.reset();
}

void CCDInfoClient::LoadEngine(const char* searchEngine)
{
    std::string path = EnginePathFromRegistry(searchEngine);
    if (path.empty())
        path = GetComponentFolder() + kEngineDll;
    HMODULE module = nullptr;
    if (FAILED(LoadPluginDll(&module, path.c_str())))
        return;
    // Kept before the object is created, so that the destructor lets the module go even if the
    // steps below fail.
    m_engineModule.reset(module);
    ComPtr<IUnknown> object(PluginCreateObject(module));
    ICDInfoEngine* engine = nullptr;
    if (!object ||
        FAILED(object->QueryInterface(IID_ICDInfoEngine, reinterpret_cast<void**>(&engine))))
        return;
    m_engine.reset(engine);
    m_engine->SetCallback(this);
}

HRESULT CCDInfoClient::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_ICDInfoCallback)) {
        AddRef();
        *out = static_cast<ICDInfoCallback*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CCDInfoClient::AddRef()
{
    return static_cast<ULONG>(++m_count);
}

ULONG CCDInfoClient::Release()
{
    // The count is copied first, as m_count is gone after the delete.
    const LONG count = --m_count;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// Numbers start at 1, and one outside the table is ignored without an error.
HRESULT CCDInfoClient::OnTrackName(LONG number, const char* text)
{
    if (number < 1 || number > static_cast<LONG>(m_trackNames.size()))
        return S_OK;
    m_trackNames[number - 1] = Cut(text, kMaxNameBytes);
    // The count is the highest number reported, not the number of calls: names for tracks 1 and 5
    // alone give 5.
    if (number > m_trackCount)
        m_trackCount = static_cast<int>(number);
    return S_OK;
}

HRESULT CCDInfoClient::OnGenre(const char* text)
{
    if (text)
        m_genre = TitleCaseWords(Cut(text, kMaxNameBytes));
    return S_OK;
}

HRESULT CCDInfoClient::OnArtistAndTitle(const char* text)
{
    if (!text)
        return S_OK;
    // The first slash divides the text: "Trio / Dawn / Dusk" gives the artist "Trio " and the
    // title "Dawn / Dusk". Without a slash the whole text is the title.
    const char* slash = std::strchr(text, '/');
    if (!slash) {
        m_artist.clear();
        m_title = Cut(text, kMaxNameBytes);
        return S_OK;
    }
    // The blanks before the slash stay with the artist, as stored names
    // have always had them.
    m_artist = Cut(text, static_cast<size_t>(slash - text), kMaxNameBytes);
    const char* title = slash + 1;
    while (*title == ' ')
        ++title;
    m_title = Cut(title, kMaxNameBytes);
    return S_OK;
}

HRESULT CCDInfoClient::OnSendTOC()
{
    if (m_engine && !m_toc.empty())
        HandOverToc(m_toc, *m_engine);
    return S_OK;
}

HRESULT CCDInfoClient::QueryAbort()
{
    // With no check set the look-up goes on.
    return m_shouldAbort && m_shouldAbort() ? E_ABORT : S_OK;
}

void CCDInfoClient::SetEmailAddress(const char* address)
{
    if (m_engine)
        m_engine->SetEmailAddress(address);
}

void CCDInfoClient::SetProxyHost(const char* host)
{
    if (m_engine)
        m_engine->SetProxyHost(host);
}

void CCDInfoClient::SetProxyPort(USHORT port)
{
    if (m_engine)
        m_engine->SetProxyPort(port);
}

void CCDInfoClient::SetUseProxy(bool use)
{
    if (m_engine)
        m_engine->UseProxy(use ? 1 : 0);
}

void CCDInfoClient::SetParentWindow(HWND window)
{
    if (m_engine)
        m_engine->SetParentWindow(window);
}

void CCDInfoClient::SetAbortCheck(std::function<bool()> shouldAbort)
{
    m_shouldAbort = std::move(shouldAbort);
}

void CCDInfoClient::SetTOC(const char* toc)
{
    m_toc = Cut(toc, kMaxTocChars);
}

void CCDInfoClient::ClearResults()
{
    m_title.clear();
    m_artist.clear();
    m_genre.clear();
    // The names are emptied but their slots stay, since OnTrackName and GetTrackName take their
    // range from the table's size.
    for (std::string& name : m_trackNames)
        name.clear();
    m_trackCount = 0;
}

HRESULT CCDInfoClient::Lookup(bool connectionRequired)
{
    // The connection is looked at before the engine, so an offline answer wins over a missing
    // engine. Results are cleared after both checks, so a refused look-up leaves the earlier ones
    // in place.
    RefreshConnectionState();
    if (!m_connected && connectionRequired)
        return kCdInfoOffline;
    if (!m_engine)
        return OLE_E_BLANK;
    ClearResults();
    return m_engine->StartLookup();
}

CDynString CCDInfoClient::GetDiscTitle()
{
    return m_title.c_str();
}

CDynString CCDInfoClient::GetDiscArtist()
{
    return m_artist.c_str();
}

CDynString CCDInfoClient::GetDiscGenre()
{
    return m_genre.c_str();
}

int CCDInfoClient::GetTrackCount()
{
    return m_trackCount;
}

CDynString CCDInfoClient::GetTrackName(int number)
{
    if (number < 1 || number > static_cast<int>(m_trackNames.size()))
        return CDynString();
    return m_trackNames[number - 1].c_str();
}

bool CCDInfoClient::RunEngineAction()
{
    // Other success codes, such as S_FALSE, count as false here.
    return m_engine && m_engine->RunCommand() == S_OK;
}

void CCDInfoClient::RefreshConnectionState()
{
    m_connected = AsksConnected(m_netDetect.get());
}

bool CCDInfoClient::IsConnected()
{
    RefreshConnectionState();
    return m_connected;
}

HRESULT CCDInfoClient::ConfirmOffline(bool connectionRequired)
{
    RefreshConnectionState();
    // The question is put when offline and no connection is required; with one required, Lookup
    // itself answers kCdInfoOffline without asking. After a Yes, Lookup runs although no
    // connection was found.
    if (!m_connected && !connectionRequired &&
        GetEngineHost().ShowMessage(kOfflineQuestion, kCaption, MB_YESNO | MB_ICONEXCLAMATION) ==
            IDNO)
        return kCdInfoOffline;
    return Lookup(connectionRequired);
}
