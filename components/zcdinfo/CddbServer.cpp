/*
 * Asks a CDDB server about a disc in two steps: Query turns a table of contents into a list of
 * matches, and Read fetches the entry of one of them. Both go through Send, which builds the
 * address with CommandUrl, makes one HTTP GET and hands back a parsed reply with its text already
 * in the ANSI code page. Failures are sorted in two layers, transport errors by OutcomeOfHttpError
 * and protocol codes by OutcomeOfStatus. Nothing is kept between commands except the settings and
 * the abort callback, so the greeting travels with each request.
 */
#include "components/zcdinfo/CddbServer.h"

#include "components/zcdinfo/TextCodec.h"
#include "sdk/CdInfo.h"

#include <cctype>

namespace {

// Replies are small; anything larger is not a CDDB reply.
constexpr size_t kMaxReplyBytes = size_t{256} * 1024;
constexpr int kTimeoutSteps = 3;
// Protocol level 6 answers in UTF-8 and knows DGENRE.
constexpr char kProtocolLevel[] = "6";
constexpr char kClientName[] = "Cantaro";
constexpr char kClientVersion[] = "1.0";

enum CddbStatus {
    kFoundExact = 200,
    kNoMatch = 202,
    kFoundSeveral = 210, // also "entry follows" for a read
    kFoundInexact = 211,
    kEntryNotFound = 401,
    kServerError = 402,
    kEntryCorrupt = 403,
    kNoHandshake = 409,
    kAccessLimit = 417,
    kTooManyUsers = 433,
};

// A greeting word: the protocol splits the greeting at blanks, so only plain
// characters go in.
std::string GreetingWord(const std::string& text, const char* fallback)
{
    std::string word;
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_')
            word += static_cast<char>(ch);
    }
    // An empty word would shift the words behind it in the greeting, so the fallback takes its
    // place.
    return word.empty() ? fallback : word;
}

HRESULT OutcomeOfStatus(int code)
{
    switch (code) {
    case kNoMatch:
    case kEntryNotFound:
        return kCdInfoNoMatch;
    case kServerError:
        return kCdInfoServerError;
    case kAccessLimit:
    case kTooManyUsers:
        return kCdInfoTooManyRequests;
    // kEntryCorrupt and kNoHandshake end here too, as does a success code that does not fit the
    // command, such as 200 for a read.
    default:
        return kCdInfoProtocolError;
    }
}

} // namespace

HRESULT OutcomeOfHttpError(http::HttpError error)
{
    switch (error) {
    case http::HttpError::kNone:
        return S_OK;
    case http::HttpError::kConnect:
    case http::HttpError::kHost:
        return kCdInfoCannotConnect;
    case http::HttpError::kTimeout:
        return kCdInfoTimedOut;
    case http::HttpError::kAborted:
        return E_ABORT;
    case http::HttpError::kSystem:
        return E_FAIL;
    default:
        return kCdInfoProtocolError;
    }
}

CCddbServer::CCddbServer(CddbSettings settings, std::function<bool()> shouldAbort)
    : m_settings(std::move(settings)), m_shouldAbort(std::move(shouldAbort))
{}

std::string CCddbServer::CommandUrl(const std::string& command) const
{
    // Without an '@' the whole text becomes the user, since substr(0, npos) takes everything, and
    // the host becomes "localhost".
    const size_t at = m_settings.email.find('@');
    const std::string user = GreetingWord(m_settings.email.substr(0, at), "cantaro");
    const std::string host = GreetingWord(
        at == std::string::npos ? std::string() : m_settings.email.substr(at + 1), "localhost");
    const std::string greeting = user + " " + host + " " + kClientName + " " + kClientVersion;
    // A server address that already carries a query is extended with '&' instead of getting a
    // second '?'.
    const char joiner = m_settings.serverUrl.find('?') == std::string::npos ? '?' : '&';
    return m_settings.serverUrl + joiner + "cmd=" + FormEncode(command) +
           "&hello=" + FormEncode(greeting) + "&proto=" + kProtocolLevel;
}

HRESULT CCddbServer::Send(const std::string& command, CddbReply& reply)
{
    if (m_settings.serverUrl.empty())
        return kCdInfoCannotConnect; // nowhere to ask: a later try may have a server
    http::HttpRequest request;
    request.url = CommandUrl(command);
    request.proxy = m_settings.proxy;
    request.connectTimeoutMs = m_settings.timeoutMs;
    request.sendTimeoutMs = m_settings.timeoutMs;
    request.receiveTimeoutMs = m_settings.timeoutMs;
    request.totalTimeoutMs = m_settings.timeoutMs * kTimeoutSteps;
    request.maxBodyBytes = kMaxReplyBytes;
    request.shouldAbort = m_shouldAbort;
    request.headers = {"Accept: text/plain"};
    request.userAgent = std::string(kClientName) + "/" + kClientVersion;

    http::HttpResponse response;
    const HRESULT outcome = OutcomeOfHttpError(http::HttpGet(request, response));
    if (outcome != S_OK)
        return outcome;
    // This is the HTTP status. The CDDB code comes from the body and is left in reply.code for the
    // caller to judge.
    if (response.status != 200)
        return kCdInfoServerError;
    if (!ParseCddbReply(response.body, reply))
        return kCdInfoProtocolError;
    // Line by line: a server that mixes old Latin-1 lines into UTF-8 ones
    // spoils only those lines.
    reply.statusText = ServerTextToAnsi(reply.statusText);
    for (std::string& line : reply.lines)
        line = ServerTextToAnsi(line);
    return S_OK;
}

HRESULT CCddbServer::Query(const DiscToc& toc, std::vector<CddbMatch>& matches)
{
    // Cleared before anything can fail, so a failure never leaves matches of an earlier disc
    // behind.
    matches.clear();
    CddbReply reply;
    const HRESULT sent = Send("cddb query " + CddbQueryArguments(toc), reply);
    if (sent != S_OK)
        return sent;
    CddbMatch match;
    switch (reply.code) {
    case kFoundExact:
        // For a single exact match the match stands in the status line itself, not in the lines
        // after it.
        if (!ParseCddbMatch(reply.statusText, match))
            return kCdInfoProtocolError;
        matches.push_back(match);
        return S_OK;
    case kFoundSeveral:
    case kFoundInexact:
        // A malformed line is skipped and the rest still count; only when no line is usable does
        // the query end as kCdInfoNoMatch.
        for (const std::string& line : reply.lines) {
            if (ParseCddbMatch(line, match))
                matches.push_back(match);
        }
        return matches.empty() ? kCdInfoNoMatch : S_OK;
    default:
        return OutcomeOfStatus(reply.code);
    }
}

HRESULT CCddbServer::Read(const CddbMatch& match, CddbEntry& entry)
{
    CddbReply reply;
    // Category and id must be single words, as ParseCddbMatch ensures: a blank in either would add
    // an argument to the command.
    const HRESULT sent = Send("cddb read " + match.category + " " + match.discId, reply);
    if (sent != S_OK)
        return sent;
    // Up to here entry has not been touched, so it keeps its former contents on every failure.
    if (reply.code != kFoundSeveral)
        return OutcomeOfStatus(reply.code);
    ParseCddbEntry(reply.lines, entry);
    return S_OK;
}
