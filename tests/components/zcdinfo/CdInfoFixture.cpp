#include "tests/components/zcdinfo/CdInfoFixture.h"

#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <fstream>

namespace cdinfotest {
namespace {

constexpr LONG kFramesPerSecond = 75;
constexpr LONG kFramesPerMinute = 60 * kFramesPerSecond;
constexpr LONG kFirstFrame = 150;

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::string FormDecode(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            plain += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            plain += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

} // namespace

std::string ArgumentOf(const std::string& target, const std::string& name)
{
    const size_t query = target.find('?');
    if (query == std::string::npos)
        return std::string();
    size_t start = query + 1;
    while (start <= target.size()) {
        size_t end = target.find('&', start);
        if (end == std::string::npos)
            end = target.size();
        const std::string pair = target.substr(start, end - start);
        if (pair.compare(0, name.size() + 1, name + "=") == 0)
            return pair.substr(name.size() + 1);
        start = end + 1;
    }
    return std::string();
}

std::string CommandOf(const std::string& target)
{
    return FormDecode(ArgumentOf(target, "cmd"));
}

HRESULT RecordingCallback::QueryInterface(REFIID iid, void** out)
{
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_ICDInfoCallback)) {
        AddRef();
        *out = static_cast<ICDInfoCallback*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT RecordingCallback::OnTrackName(LONG number, const char* text)
{
    tracks[number] = text ? text : "(null)";
    return S_OK;
}

HRESULT RecordingCallback::OnGenre(const char* text)
{
    genre = text ? text : "(null)";
    genreReported = true;
    return S_OK;
}

HRESULT RecordingCallback::OnArtistAndTitle(const char* text)
{
    artistAndTitle = text ? text : "(null)";
    return S_OK;
}

// Hands the disc over the way the program does, lead-out one frame late.
HRESULT RecordingCallback::OnSendTOC()
{
    ++tocRequests;
    if (disc.starts.empty())
        return S_OK;
    engine->SetTrackCount(static_cast<LONG>(disc.starts.size()));
    for (size_t i = 0; i < disc.starts.size(); ++i) {
        const LONG frames = disc.starts[i];
        engine->SetTrackStart(static_cast<LONG>(i + 1), frames / kFramesPerMinute,
                              frames / kFramesPerSecond % 60, frames % kFramesPerSecond);
    }
    const LONG late = disc.leadOut + 1;
    engine->SetLeadOut(late / kFramesPerMinute, late / kFramesPerSecond % 60,
                       late % kFramesPerSecond);
    return S_OK;
}

HRESULT RecordingCallback::QueryAbort()
{
    ++abortQueries;
    return abortWhen && abortWhen() ? E_ABORT : S_OK;
}

TestDisc DiscOfTracks(int count)
{
    TestDisc disc;
    for (int i = 0; i < count; ++i)
        disc.starts.push_back(kFirstFrame + i * kFramesPerMinute);
    disc.leadOut = kFirstFrame + count * kFramesPerMinute;
    return disc;
}

void CdInfoTest::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = testsupport::MakeScratchSubdir(info->name());
    const std::string dll = m_folder + "zcdinfo.dll";
    ASSERT_TRUE(CopyFileA((testsupport::DistDir() + "zcdinfo.dll").c_str(), dll.c_str(), FALSE))
        << testsupport::DistDir();
    m_module = LoadLibraryA(dll.c_str());
    ASSERT_NE(nullptr, m_module);
    using Create = int(__cdecl*)(IUnknown**);
    auto create =
        reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(m_module, "CreateObject")));
    ASSERT_NE(nullptr, create);
    IUnknown* object = nullptr;
    ASSERT_EQ(0, create(&object));
    ASSERT_EQ(S_OK, object->QueryInterface(IID_ICDInfoEngine, reinterpret_cast<void**>(&m_engine)));
    object->Release();
    m_callback.engine = m_engine;
    m_engine->SetCallback(&m_callback);
    m_engine->SetEmailAddress("listener@example.invalid");
}

void CdInfoTest::TearDown()
{
    if (m_engine) {
        m_engine->Release();
        // The engine holds the callback only while a look-up runs.
        EXPECT_EQ(0u, m_callback.References());
    }
    m_server.reset();
    if (m_module)
        FreeLibrary(m_module);
}

void CdInfoTest::WriteIni(const std::string& text)
{
    std::ofstream(m_folder + "components.ini") << text;
}

void CdInfoTest::StartServer(CddbHandler handler, const std::string& iniExtra,
                             const std::string& serverUrl)
{
    m_server = std::make_unique<testsupport::LoopbackHttpServer>(
        [handler](const testsupport::ReceivedRequest& request) {
            const std::string answer = handler(CommandOf(request.target));
            if (answer.empty())
                return std::string(testsupport::LoopbackHttpServer::kHoldConnection);
            if (answer.compare(0, 5, "HTTP/") == 0)
                return answer;
            return testsupport::LoopbackHttpServer::Reply(200, answer);
        });
    const std::string url = serverUrl.empty() ? m_server->BaseUrl() + "/~cddb/cddb.cgi" : serverUrl;
    WriteIni("[cdinfo]\nserver=" + url + "   ; our loopback server\n" + iniExtra);
}

HRESULT CdInfoTest::Lookup(const TestDisc& disc)
{
    m_callback.disc = disc;
    return m_engine->StartLookup();
}

std::vector<std::string> CdInfoTest::Commands()
{
    std::vector<std::string> commands;
    for (const testsupport::ReceivedRequest& request : m_server->Requests())
        commands.push_back(CommandOf(request.target));
    return commands;
}

} // namespace cdinfotest
