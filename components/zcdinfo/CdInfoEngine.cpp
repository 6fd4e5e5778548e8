/*
 * Runs a CD look-up against a CDDB server and reports the result through the program's callback.
 * StartLookup pins the callback and calls Lookup, which asks the program for the disc's table of
 * contents, queries the server, settles on one match, reads its entry and reports it. The setters
 * fill the state that a look-up copies under m_lock. The lock is never held during a callback, a
 * server call or a dialog, because the program calls the setters from inside OnSendTOC and may
 * call them from another thread.
 */
#include "components/zcdinfo/CdInfoEngine.h"

#include "components/inicore/ComponentsIni.h"
#include "components/zcdinfo/MatchChooser.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr DWORD kDefaultTimeoutSeconds = 20;
constexpr DWORD kMaxTimeoutSeconds = 120;
constexpr DWORD kMillisecondsPerSecond = 1000;
constexpr char kSettingsTitle[] = "CD Info";

bool WantsAbort(ICDInfoCallback& callback)
{
    return callback.QueryAbort() == E_ABORT;
}

DWORD TimeoutFromSettings()
{
    const long seconds = std::atol(ReadComponentsIni("cdinfo", "timeout", "").c_str());
    // The sign is tested before the cast, as a negative number would turn into a huge DWORD. A
    // missing or unreadable value gives 20000 ms, "45" gives 45000, and "500" is held to 120000.
    const DWORD bounded = seconds <= 0 ? kDefaultTimeoutSeconds
                                       : std::min(static_cast<DWORD>(seconds), kMaxTimeoutSeconds);
    return bounded * kMillisecondsPerSecond;
}

// The match to read: the only one; the user's choice when the program gave
// a window to show it by; else the first, which the server ranks best.
HRESULT ChooseMatch(const std::vector<CddbMatch>& matches, HWND parent,
                    const std::function<bool()>& shouldAbort, size_t& chosen)
{
    // Set first, so that the first match stands when there is nothing to ask or no window to ask
    // with.
    chosen = 0;
    if (matches.size() < 2 || !parent)
        return S_OK;
    const int choice = ChooseMatchWithUser(parent, matches, shouldAbort);
    if (choice == kChoiceCancelled)
        return kCdInfoCancelled;
    if (choice == kChoiceAborted)
        return E_ABORT;
    // Any other negative answer leaves the first match chosen, and the look-up goes on.
    if (choice >= 0)
        chosen = static_cast<size_t>(choice);
    return S_OK;
}

// What the entry lacks is filled from the match. An empty title or track name is not reported, but
// the genre is passed on even if empty. Tracks count from 0 in the entry and from 1 in the
// callback.
void Report(ICDInfoCallback& callback, const CddbEntry& entry, const CddbMatch& match,
            int trackCount)
{
    const std::string& title = entry.title.empty() ? match.title : entry.title;
    if (!title.empty())
        callback.OnArtistAndTitle(title.c_str());
    // Entries before the genre field had only their category.
    const std::string& genre = entry.genre.empty() ? match.category : entry.genre;
    callback.OnGenre(genre.c_str());
    for (int i = 0; i < trackCount; ++i) {
        if (!entry.trackTitles[i].empty())
            callback.OnTrackName(i + 1, entry.trackTitles[i].c_str());
    }
}

} // namespace

HRESULT CCDInfoEngine::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_ICDInfoEngine))
        return HandOut(static_cast<ICDInfoEngine*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CCDInfoEngine::SetCallback(ICDInfoCallback* callback)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // No reference is taken here, so the program must keep the callback alive while it is set, and
    // can set null to detach it.
    m_callback = callback;
    return S_OK;
}

HRESULT CCDInfoEngine::StartLookup()
{
    ICDInfoCallback* callback = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        callback = m_callback;
        // Taken under the lock, so that SetCallback cannot swap the pointer between reading it and
        // holding it. The reference lasts for the whole look-up and is released on the failure
        // paths too.
        if (callback)
            callback->AddRef();
    }
    if (!callback)
        return E_UNEXPECTED;
    HRESULT result = E_FAIL;
    // Exceptions become result codes here, as they must not cross the COM interface.
    try {
        result = Lookup(*callback);
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY;
    } catch (...) {
        result = E_FAIL;
    }
    callback->Release();
    return result;
}

HRESULT CCDInfoEngine::Lookup(ICDInfoCallback& callback)
{
    if (WantsAbort(callback))
        return E_ABORT;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Clears what an earlier disc left, so that a callback that sends nothing is caught by the
        // completeness check below.
        m_toc = DiscToc();
    }
    // The program answers from inside this call with SetTrackCount, SetTrackStart and SetLeadOut.
    // These take m_lock, which is not recursive, so it must be free here.
    callback.OnSendTOC();
    DiscToc toc;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The rest works on this copy, so later setter calls cannot change the disc halfway
        // through.
        toc = m_toc;
    }
    if (!IsCompleteToc(toc))
        return kCdInfoProtocolError;

    // Holds the callback by reference, which is sound because StartLookup keeps it alive until
    // Lookup returns.
    const std::function<bool()> shouldAbort = [&callback] { return WantsAbort(callback); };
    CCddbServer server(CurrentSettings(), shouldAbort);
    std::vector<CddbMatch> matches;
    HRESULT result = server.Query(toc, matches);
    if (result != S_OK)
        return result;
    HWND parent = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        parent = m_parent;
    }
    size_t chosen = 0;
    result = ChooseMatch(matches, parent, shouldAbort, chosen);
    if (result != S_OK)
        return result;
    // A lone match leaves chosen at 0, so this relies on Query returning S_OK only with at least
    // one match.
    const CddbMatch match = matches[chosen];
    CddbEntry entry;
    result = server.Read(match, entry);
    if (result != S_OK)
        return result;
    // A last chance to stop, so that a cancelled look-up reports no names.
    if (WantsAbort(callback))
        return E_ABORT;
    Report(callback, entry, match, toc.trackCount);
    return S_OK;
}

CddbSettings CCDInfoEngine::CurrentSettings()
{
    CddbSettings settings;
    // Read at every look-up, so a changed file counts without a restart.
    settings.serverUrl = ReadComponentsIni("cdinfo", "server", "");
    settings.timeoutMs = TimeoutFromSettings();
    // Taken only after the file has been read, so the setters do not wait on the disk.
    std::lock_guard<std::mutex> hold(m_lock);
    settings.email = m_email;
    settings.proxy = m_proxy;
    return settings;
}

HRESULT CCDInfoEngine::SetEmailAddress(const char* address)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_email = address ? address : "";
    return S_OK;
}

HRESULT CCDInfoEngine::SetProxyHost(const char* host)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_proxy.host = host ? host : "";
    return S_OK;
}

HRESULT CCDInfoEngine::SetProxyPort(USHORT port)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_proxy.port = port;
    return S_OK;
}

HRESULT CCDInfoEngine::UseProxy(BYTE use)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_proxy.use = use != 0;
    return S_OK;
}

HRESULT CCDInfoEngine::SetParentWindow(HWND window)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_parent = window;
    return S_OK;
}

HRESULT CCDInfoEngine::SetTrackCount(LONG count)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Starts a new disc even if the count is then refused. It wipes the track starts and the
    // lead-out, so this call must come before SetTrackStart and SetLeadOut.
    m_toc = DiscToc();
    if (count < 1 || count > kMaxTracks)
        return E_INVALIDARG;
    m_toc.trackCount = static_cast<int>(count);
    return S_OK;
}

HRESULT CCDInfoEngine::SetTrackStart(LONG number, LONG minutes, LONG seconds, LONG frames)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Tracks count from 1 and must lie within the count already set; until SetTrackCount has
    // succeeded, no number is accepted.
    if (number < 1 || number > m_toc.trackCount || minutes < 0 || seconds < 0 || frames < 0)
        return E_INVALIDARG;
    m_toc.startFrames[number - 1] = FramesFromMsf(minutes, seconds, frames);
    return S_OK;
}

HRESULT CCDInfoEngine::SetLeadOut(LONG minutes, LONG seconds, LONG frames)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (minutes < 0 || seconds < 0 || frames < 0)
        return E_INVALIDARG;
    // The program hands the lead-out over one frame late (see sdk/CdInfo.h).
    m_toc.leadOutFrame = FramesFromMsf(minutes, seconds, frames) - 1;
    return S_OK;
}

HRESULT CCDInfoEngine::RunCommand()
{
    std::string server = ReadComponentsIni("cdinfo", "server", "");
    HWND parent = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Copied out so that the lock is not held while the box is open, which would block the
        // setters and a running look-up.
        parent = m_parent;
    }
    const std::string text =
        server.empty() ? "No CD information server is set up.\n\nThe address is the value "
                         "\"server\" in the section [cdinfo] of components.ini."
                       : "CD information comes from:\n" + server +
                             "\n\nThe address is the value \"server\" in the section [cdinfo] of "
                             "components.ini.";
    if (!MessageBoxA(parent, text.c_str(), kSettingsTitle, MB_OK | MB_ICONINFORMATION))
        return E_FAIL; // no desktop to show it on
    return S_OK;
}
