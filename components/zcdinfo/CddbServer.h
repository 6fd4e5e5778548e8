// The CDDB protocol over HTTP: one GET per command, each answered by a reply
// of the protocol. Runs on the look-up thread.
#pragma once

#include "components/zcdinfo/CddbReply.h"
#include "kits/http/HttpGet.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct CddbSettings
{
    std::string serverUrl; // the address of the server's CGI
    std::string email;     // "user@host", for the protocol's greeting
    http::HttpProxy proxy;
    DWORD timeoutMs = 20000; // each step of a request; the whole one gets three times that
};

class CCddbServer
{
public:
    CCddbServer(CddbSettings settings, std::function<bool()> shouldAbort);

    // 0 with at least one match, kCdInfoNoMatch, or the failure.
    HRESULT Query(const DiscToc& toc, std::vector<CddbMatch>& matches);
    // 0 with the entry, kCdInfoNoMatch when the server has none, or the failure.
    HRESULT Read(const CddbMatch& match, CddbEntry& entry);

    // The URL of a command, as it is sent.
    std::string CommandUrl(const std::string& command) const;

private:
    HRESULT Send(const std::string& command, CddbReply& reply);

    CddbSettings m_settings;
    std::function<bool()> m_shouldAbort;
};

// The outcome of a request that did not complete.
HRESULT OutcomeOfHttpError(http::HttpError error);
