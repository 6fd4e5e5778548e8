// Seeded mutations of a good components.ini beside the component: every
// call still answers connected or offline. CANTARO_FUZZ_COUNT raises the
// number of files (see tests/support/Mutator.h).
#include "sdk/NetDetect.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ComponentsIniFuzz, DamagedSettingsStillGiveAnAnswer)
{
    const std::string folder = testsupport::MakeScratchSubdir("netdetect-fuzz");
    const std::string dll = folder + "znetdtct.dll";
    // The component reads the components.ini beside itself, so it runs from a copy in a folder
    // where the test may rewrite that file.
    ASSERT_TRUE(CopyFileA((testsupport::DistDir() + "znetdtct.dll").c_str(), dll.c_str(), FALSE));
    HMODULE module = LoadLibraryA(dll.c_str());
    ASSERT_NE(nullptr, module);
    using Create = int(__cdecl*)(IUnknown**);
    auto create =
        reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(module, "CreateObject")));
    ASSERT_NE(nullptr, create);
    IUnknown* object = nullptr;
    ASSERT_EQ(0, create(&object));
    INetDetect* detect = nullptr;
    ASSERT_EQ(S_OK, object->QueryInterface(IID_INetDetect, reinterpret_cast<void**>(&detect)));
    // detect has its own reference, which keeps the component alive.
    object->Release();

    // The two differ in form: CRLF and a comment after the value in one, bare line feeds, blanks
    // around the equals sign and capitals in the other.
    const std::vector<std::string> good = {
        "[network]\r\nstate=online             ; auto, online or offline\r\n"
        "[services]\r\nupdate=http://127.0.0.1:1/version.txt\r\n",
        "; settings\n[cdinfo]\nserver=http://127.0.0.1/~cddb/cddb.cgi\ntimeout=10\n"
        "[network]\nstate = OFFLINE\n",
    };
    testsupport::RunMutations(good, 300, [&](const std::string& bytes, std::size_t) {
        // The stream is a temporary and closes here, so the next line sees the complete file.
        std::ofstream(folder + "components.ini", std::ios::binary | std::ios::trunc) << bytes;
        const LONG answer = detect->IsConnected(kNetScopeInternet, 0);
        EXPECT_TRUE(answer == kNetConnected || answer == kNetOffline) << answer;
    });
    // Must precede FreeLibrary, as the code of Release lies in the DLL.
    detect->Release();
    FreeLibrary(module);
}

} // namespace
