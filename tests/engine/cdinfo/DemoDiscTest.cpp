// Run by demo_discid.sh, which gives the id that libcddb computes for the
// demo disc's image; without it the test has nothing to compare with.
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/cdinfo/ComponentFolder.h"
#include "engine/cdinfo/NetworkCheck.h"
#include "sdk/CdAudio.h"

#include "tests/kits/http/LoopbackHttpServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using testsupport::LoopbackHttpServer;

namespace {

// Looks up an exported function and gives it the type asked for, by way of void* because the types
// of the two function pointers differ. A missing export gives null, which the caller checks for.
template <class Function> Function Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The table-of-contents text as the CD device makes it from the drive's table.
std::string TocText(const CddaToc& toc)
{
    // Start and length come from the drive's table already packed, so they are printed as they
    // are. Each track takes 18 characters after the two digits of the count.
    char part[32];
    std::snprintf(part, sizeof part, "%02lu", static_cast<unsigned long>(toc.count));
    std::string text = part;
    for (DWORD i = 0; i < toc.count; ++i) {
        const CddaTocEntry& entry = toc.entries[i];
        // Three bits make up the flags: 1 for copying permitted, 2 for pre-emphasis, 4 for a data
        // track. A data track that may be copied gives 5, written "05".
        const int flags = (entry.copyPermitted ? 1 : 0) | (entry.preEmphasis ? 2 : 0) |
                          (entry.type == kCddaTrackData ? 4 : 0);
        std::snprintf(part, sizeof part, "%08lx%08lx%02x", static_cast<unsigned long>(entry.start),
                      static_cast<unsigned long>(entry.length), flags);
        text += part;
    }
    return text;
}

} // namespace

// Reads the table of contents through the drive DLL, turns it into text, and lets the client look
// it up on a loopback server. The id is then taken from the request the server received, so each
// stage on the way has a part in it.
TEST(DemoDisc, ItsIdThroughTheDriveClientAndDllIsLibcddbs)
{
    const char* expected = std::getenv("CANTARO_DEMO_DISCID");
    if (!expected)
        GTEST_SKIP() << "run by demo_discid.sh";

    // The three DLLs share one folder and one components.ini, with a section each for the drives,
    // the look-up and the network.
    const std::string folder = testsupport::MakeScratchSubdir("demo-disc");
    for (const char* dll : {"mmcdda32.dll", "zcdinfo.dll", "znetdtct.dll"})
        ASSERT_TRUE(
            CopyFileA((testsupport::DistDir() + dll).c_str(), (folder + dll).c_str(), FALSE));
    // An answer of no match ends the look-up after the query, which leaves exactly one request to
    // check.
    LoopbackHttpServer server([](const testsupport::ReceivedRequest&) {
        return LoopbackHttpServer::Reply(200, "202 No match\r\n");
    });
    std::ofstream(folder + "components.ini")
        << "[drives]\nimage1=" << testsupport::DistDir() << "demo\\demo.cue\n"
        << "[cdinfo]\nserver=" << server.BaseUrl() << "/~cddb/cddb.cgi\n"
        << "[network]\nstate=online\n";

    HMODULE cdda = LoadLibraryA((folder + "mmcdda32.dll").c_str());
    ASSERT_NE(nullptr, cdda);
    // decltype takes the signatures from the header without calling or linking the functions, so
    // the DLL is needed at run time only.
    auto init = Bind<decltype(&cdda_Init)>(cdda, "cdda_Init");
    auto count = Bind<decltype(&cdda_GetNumDevices)>(cdda, "cdda_GetNumDevices");
    auto select = Bind<decltype(&cdda_SetDeviceID)>(cdda, "cdda_SetDeviceID");
    auto open = Bind<decltype(&cdda_OpenDevice)>(cdda, "cdda_OpenDevice");
    auto readToc = Bind<decltype(&cdda_ReadTOC)>(cdda, "cdda_ReadTOC");
    auto done = Bind<decltype(&cdda_Done)>(cdda, "cdda_Done");
    ASSERT_TRUE(init && count && select && open && readToc && done);
    LONG error = 0;
    CddaContext context = init(&error, 0);
    ASSERT_NE(nullptr, context) << error;
    // The image is the last drive, after any real one.
    const LONG drives = count(context);
    ASSERT_GE(drives, 1);
    // Device numbers count from 0: with two real drives the count is 3 and the image is number 2.
    ASSERT_EQ(kCddaOk, select(context, drives - 1));
    ASSERT_EQ(kCddaOk, open(context, 0));
    CddaToc toc = {};
    ASSERT_EQ(kCddaOk, readToc(context, &toc));
    // The context is closed while its DLL is still loaded. The table read into the local toc is
    // used further on.
    done(context);
    FreeLibrary(cdda);

    // Set before the client is created, so that it finds the DLLs and the ini file of this test.
    SetComponentFolder(folder);
    CCDInfoClient* client = CCDInfoClient::Create();
    ASSERT_NE(nullptr, client);
    client->SetTOC(TocText(toc).c_str());
    EXPECT_EQ(kCdInfoNoMatch, client->Lookup(true));
    client->Release();
    ReleaseNetworkCheck();
    SetComponentFolder(std::string());

    ASSERT_EQ(1u, server.RequestCount());
    const std::string target = server.Requests()[0].target;
    // The target is compared as sent, with '+' for blanks. The '+' after the id makes sure that it
    // ends there and is not the beginning of a longer one.
    EXPECT_NE(std::string::npos, target.find(std::string("cmd=cddb+query+") + expected + "+"))
        << target;
}
