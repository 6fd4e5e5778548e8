#include "common/ComResult.h"
#include "common/FileObject.h"
#include "common/RedirectPage.h"
#include "common/RuntimeFile.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileObject : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::MakeScratchSubdir(
            testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string Path(const char* name) const { return folder + name; }

    std::string folder;
    CRuntimeFile file;
};

TEST(FileObjectFactory, OnlyKindZeroMakesAnObject)
{
    EXPECT_NE(CreateFileObject(kFileObjectRuntime), nullptr);
    EXPECT_EQ(CreateFileObject(1), nullptr);
    EXPECT_EQ(CreateFileObject(-1), nullptr);
}

TEST_F(FileObject, AClosedFileRefusesEverything)
{
    EXPECT_EQ(file.Close(), kErrFileFailed);
    EXPECT_EQ(file.GetLastError(), kErrFileFailed);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), -1);
    EXPECT_EQ(file.Write("x", 1), -1);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Seek(0, SEEK_SET), kErrFileFailed);
    EXPECT_LT(file.GetHandle(), 0);
    IBuffer* read = reinterpret_cast<IBuffer*>(1);
    EXPECT_EQ(file.ReadBuffer(10, &read), S_OK);
    EXPECT_EQ(read, nullptr);
}

TEST_F(FileObject, WritesSeeksAndReadsBack)
{
    const std::string path = Path("data.bin");
    ASSERT_EQ(file.Open(path.c_str(), kFileOpenReadWriteCreate, false), S_OK);
    EXPECT_EQ(file.GetLastError(), S_OK);
    EXPECT_GE(file.GetHandle(), 0);
    EXPECT_EQ(file.Write("0123456789", 10), 10);
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.Tell(), 10);
    EXPECT_EQ(file.Seek(4, SEEK_SET), S_OK);
    char middle[3] = {};
    EXPECT_EQ(file.Read(middle, 2), 2);
    EXPECT_STREQ(middle, "45");
    EXPECT_EQ(file.Rewind(), S_OK);
    IBuffer* buffer = nullptr;
    ASSERT_EQ(file.ReadBuffer(6, &buffer), S_OK);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->GetBuffer()), buffer->GetSize()),
              "012345");
    buffer->Release();
    EXPECT_EQ(file.Close(), S_OK);
}

TEST_F(FileObject, TextModeStoresLineFeedsAsPairs)
{
    const std::string path = Path("text.txt");
    ASSERT_EQ(file.Open(path.c_str(), kFileOpenWriteCreate, true), S_OK);
    EXPECT_GE(file.Write("a\nb", 3), 3);
    ASSERT_EQ(file.Close(), S_OK);
    EXPECT_EQ(ReadBytes(path), "a\r\nb");
}

TEST_F(FileObject, CreateAndDelete)
{
    const std::string path = Path("made.bin");
    ASSERT_EQ(file.Create(path.c_str(), kFilePermissionReadWrite), S_OK);
    ASSERT_EQ(file.Close(), S_OK);
    EXPECT_EQ(file.Delete(path.c_str()), S_OK);
    EXPECT_EQ(file.Delete(path.c_str()), kErrFileCannotOpen);
    EXPECT_EQ(file.Open(path.c_str(), kFileOpenReadOnly, false), kErrFileCannotOpen);
}

TEST_F(FileObject, TruncatingAFileSomeoneHoldsFailsBeforeTruncating)
{
    const std::string path = Path("held.bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << "keep me";
    }
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(file.Open(path.c_str(), kFileOpenReadWriteCreate, false), kErrFileCannotOpen);
    EXPECT_EQ(file.GetLastError(), kErrFileCannotOpen);
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(path), "keep me");
}

TEST_F(FileObject, TempFileNameIsANewFileInTheTempFolder)
{
    CDynString name;
    ASSERT_TRUE(file.MakeTempFileName("vqp", name));
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    EXPECT_EQ(std::string(name.GetText()).rfind(folder, 0), 0u) << name.GetText();
    EXPECT_NE(GetFileAttributesA(name.GetText()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(name.GetText());
}

TEST(RedirectPage, HoldsExactlyTheRefreshTag)
{
    CDynString path;
    ASSERT_EQ(WriteRedirectPage("http://a.b", path), S_OK);
    EXPECT_NE(std::string(path.GetText()).find("Q5Play.htm"), std::string::npos);
    const std::string page = ReadBytes(path.GetText());
    EXPECT_EQ(page.size(), 54u);
    EXPECT_EQ(page, "<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=http://a.b\">");
}

TEST(RedirectPage, EncodesWhatWouldLeaveTheAttribute)
{
    CDynString path;
    ASSERT_EQ(WriteRedirectPage("http://x/?q=\"><script>\n\x7f&a=%41", path), S_OK);
    EXPECT_EQ(ReadBytes(path.GetText()), "<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL="
                                         "http://x/?q=%22%3E%3Cscript%3E%0A%7F&a=%41\">");
}

} // namespace
