#include "common/FileObject.h"
#include "common/Md5.h"
#include "common/Packer.h"
#include "common/PersistentImage.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kEndOfFileByte = 0x1A;
constexpr uint8_t kLineFeedByte = 0x0A;

std::vector<uint8_t> Block(long width, long height, WORD bits, uint32_t colors, uint8_t seed)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    header.biClrUsed = colors;
    const uint32_t stride = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
    header.biSizeImage = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> block(sizeof(header) + size_t{colors} * 4 + header.biSizeImage);
    memcpy(block.data(), &header, sizeof(header));
    for (size_t i = sizeof(header); i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 31 + seed);
    return block;
}

// The digest that Save puts in front of the image's text.
std::vector<uint8_t> DigestOf(CPersistentImageBase& image)
{
    ComPtr<CPacker> packer = MakePacker();
    EXPECT_TRUE(packer->PackObject(image.GetPackable()));
    std::vector<uint8_t> digest(kMd5DigestSize);
    MD5Digest(packer->GetText(), packer->GetTextLength(), digest.data());
    return digest;
}

bool Holds(const std::vector<uint8_t>& bytes, uint8_t value)
{
    return std::find(bytes.begin(), bytes.end(), value) != bytes.end();
}

std::string ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file in the saved layout around any text, written the way Save writes.
void WritePersisted(const std::string& path, const std::string& text, uint32_t lengthField)
{
    uint8_t digest[kMd5DigestSize];
    MD5Digest(text.data(), text.size(), digest);
    std::unique_ptr<IFileObject> file = CreateFileObject(kFileObjectRuntime);
    ASSERT_EQ(file->Open(path.c_str(), kFileOpenReadWriteCreate, true), S_OK);
    file->Write(digest, sizeof(digest));
    file->Write(&lengthField, sizeof(lengthField));
    file->Write(text.data(), static_cast<unsigned>(text.size()));
    file->Close();
}

// The base-41 text of a packed stream put together by hand.
std::string TextOfStream(const std::vector<uint8_t>& stream)
{
    ComPtr<CPacker> packer = MakePacker();
    packer->PutRaw(stream.data(), stream.size());
    EXPECT_TRUE(packer->MakeText());
    return std::string(packer->GetText(), packer->GetTextLength());
}

class PersistentImage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Parameterised names hold a slash, which no folder name may.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = testsupport::MakeScratchSubdir(name);
    }
    std::string Path(const char* name) const { return folder + name; }

    std::string folder;
};

TEST_F(PersistentImage, SavedImageLoadsBackAsItWas)
{
    for (const auto& block :
         {Block(7, 5, 24, 0, 1), Block(9, 4, 8, 256, 2), Block(3, 3, 4, 16, 3)}) {
        CPersistentImage saved;
        ASSERT_TRUE(saved.SetBlock(block));
        const std::string path = Path("picture.dat");
        ASSERT_TRUE(saved.Save(path.c_str()));
        CPersistentImage loaded;
        ASSERT_TRUE(loaded.Load(path.c_str()));
        EXPECT_EQ(loaded.GetBlock(), block);
        EXPECT_EQ(loaded.GetWidth(), saved.GetWidth());
        EXPECT_EQ(loaded.GetHeight(), saved.GetHeight());
        EXPECT_NE(loaded.GetBitmap(), nullptr);
    }
}

// About one digest in sixteen holds 0x1A, which text-mode reading takes for
// the end of the file; line feeds in it are stored as CR LF.
TEST_F(PersistentImage, DigestWithAnEndOfFileOrLineFeedByteStillLoads)
{
    for (uint8_t wanted : {kEndOfFileByte, kLineFeedByte}) {
        CPersistentImage image;
        bool found = false;
        for (int seed = 0; seed < 256 && !found; ++seed) {
            ASSERT_TRUE(image.SetBlock(Block(4, 4, 24, 0, static_cast<uint8_t>(seed))));
            found = Holds(DigestOf(image), wanted);
        }
        ASSERT_TRUE(found);
        const std::string path = Path("digest.dat");
        ASSERT_TRUE(image.Save(path.c_str()));
        CPersistentImage loaded;
        EXPECT_TRUE(loaded.Load(path.c_str())) << "digest byte " << int{wanted};
        EXPECT_EQ(loaded.GetBlock(), image.GetBlock());
    }
}

TEST_F(PersistentImage, OneChangedCharacterFailsOnTheDigest)
{
    CPersistentImage image;
    ASSERT_TRUE(image.SetBlock(Block(5, 5, 24, 0, 9)));
    const std::string path = Path("changed.dat");
    ASSERT_TRUE(image.Save(path.c_str()));
    std::string raw = ReadRaw(path);
    char& last = raw[raw.size() - 1];
    last = last == '0' ? '1' : '0';
    WriteRaw(path, raw);
    CPersistentImage loaded;
    ASSERT_TRUE(loaded.SetBlock(Block(2, 2, 24, 0, 1)));
    EXPECT_FALSE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetWidth(), 2);
}

TEST_F(PersistentImage, LengthFieldsOutsideTheLimitsAreRefused)
{
    CPersistentImage image;
    const std::string path = Path("length.dat");
    WritePersisted(path, std::string(40001, 'A'), 40001);
    EXPECT_FALSE(image.Load(path.c_str()));
    WritePersisted(path, "", 0);
    EXPECT_FALSE(image.Load(path.c_str()));
    // A length longer than the text that is there.
    WritePersisted(path, "ABCDEF", 12);
    EXPECT_FALSE(image.Load(path.c_str()));
    EXPECT_FALSE(image.Load(""));
    EXPECT_FALSE(image.Load(nullptr));
    EXPECT_FALSE(image.Load(Path("missing.dat").c_str()));
}

struct HostileCase
{
    const char* what;
    uint32_t colors;
    uint32_t sizeImage;
    long width;
    long height;
    size_t bytesThere;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.what;
}

class HostileStream : public PersistentImage, public testing::WithParamInterface<HostileCase>
{};

TEST_P(HostileStream, ChangesNothing)
{
    const HostileCase& c = GetParam();
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = c.width;
    header.biHeight = c.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biClrUsed = c.colors;
    header.biSizeImage = c.sizeImage;
    std::vector<uint8_t> stream(sizeof(file) + sizeof(header) + c.bytesThere, 0x33);
    memcpy(stream.data(), &file, sizeof(file));
    memcpy(stream.data() + sizeof(file), &header, sizeof(header));
    const std::string path = Path("hostile.dat");
    const std::string text = TextOfStream(stream);
    WritePersisted(path, text, static_cast<uint32_t>(text.size()));

    CPersistentImage image;
    const auto before = Block(3, 2, 24, 0, 5);
    ASSERT_TRUE(image.SetBlock(before));
    EXPECT_FALSE(image.Load(path.c_str())) << c.what;
    EXPECT_EQ(image.GetBlock(), before) << c.what;
    EXPECT_EQ(image.GetWidth(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HostileStream,
    testing::Values(HostileCase{"pixel bytes beyond the stream", 0, 0x7FFFFFF0, 2, 2, 16},
                    HostileCase{"colour table beyond the stream", 200, 12, 2, 2, 16},
                    HostileCase{"more colours than a table holds", 300, 12, 2, 2, 1300},
                    HostileCase{"dimensions larger than the pixels", 0, 12, 500, 500, 16},
                    HostileCase{"no width", 0, 12, 0, 2, 16}));

TEST_F(PersistentImage, AnImageTooLargeToLoadIsNotSaved)
{
    CPersistentImage image;
    ASSERT_TRUE(image.SetBlock(Block(120, 120, 24, 0, 4)));
    const std::string path = Path("large.dat");
    EXPECT_FALSE(image.Save(path.c_str()));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(image.Save(""));
    EXPECT_FALSE(image.Save(nullptr));
}

TEST_F(PersistentImage, SavingToAFolderFails)
{
    CPersistentImage image;
    ASSERT_TRUE(image.SetBlock(Block(2, 2, 24, 0, 4)));
    EXPECT_FALSE(image.Save(folder.c_str()));
}

TEST_F(PersistentImage, ABitmapIsMadeIndependentForPacking)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 6;
    info.bmiHeader.biHeight = 3;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    constexpr size_t kStride = 20; // 6 pixels of 3 bytes, rounded up to 4
    memset(pixels, 0x5A, kStride * 3);
    CPersistentImage image;
    image.Attach(bitmap);
    ASSERT_FALSE(image.HasDeviceIndependent());
    const std::string path = Path("bitmap.dat");
    ASSERT_TRUE(image.Save(path.c_str()));
    CPersistentImage loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetWidth(), 6);
    EXPECT_EQ(loaded.GetHeight(), 3);
    EXPECT_EQ(loaded.GetBlock()[sizeof(BITMAPINFOHEADER)], 0x5A);
    EXPECT_EQ(loaded.GetBlock()[sizeof(BITMAPINFOHEADER) + 17], 0x5A);
    // Loading drops the old drawing form; the next drawing makes a new one.
    EXPECT_FALSE(loaded.HasDeviceDependent());
    EXPECT_NE(loaded.GetBitmap(), nullptr);
}

TEST(PersistentImagePackable, AnswersItsInterfacesAndOutlivesCounting)
{
    CPersistentImage image;
    IPackable* packable = image.GetPackable();
    IUnknown* unknown = nullptr;
    ASSERT_EQ(packable->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    IPackable* again = nullptr;
    ASSERT_EQ(packable->QueryInterface(IID_IPackable, reinterpret_cast<void**>(&again)), S_OK);
    again->Release();
    again->Release();
    void* other = nullptr;
    EXPECT_EQ(packable->QueryInterface(IID_IPacker, &other), E_NOINTERFACE);
    EXPECT_EQ(image.GetPackable(), packable);
}

} // namespace
