// File names in a double-byte code page (932), whose second bytes may have
// the values of a backslash or a vertical bar.
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"
#include "library/import/ImportPaths.h"

namespace importtest {
namespace {

// "表示" and "ソ": both end in the byte of a backslash; "ポ|" ends in a real bar.
constexpr char kShow[] = "\x95\x5C\x8E\xA6";
constexpr char kSo[] = "\x83\x5C";

using DoubleByteNames = ImportTest;

TEST_F(DoubleByteNames, PathPartsKeepTheirCharactersWhole)
{
    ASSERT_EQ(GetACP(), 932u);
    const std::string path = std::string("C:\\") + kSo + "\\" + kShow + ".mp3";
    EXPECT_EQ(FileNameOf(path), std::string(kShow) + ".mp3");
    EXPECT_EQ(FileTitleOf(path), kShow);
    EXPECT_EQ(FolderOf(path), std::string("C:\\") + kSo + "\\");
    EXPECT_EQ(FileNameOf(std::string("C:\\x\\") + kSo), kSo);
    EXPECT_FALSE(ContainsAnyOf(kShow, "\\|"));
    EXPECT_TRUE(ContainsAnyOf(std::string(kShow) + "|", "\\|"));
    EXPECT_EQ(CutText(std::string(kShow) + kShow, 3), std::string(kShow).substr(0, 2));
}

TEST_F(DoubleByteNames, SuchFilesAreImported)
{
    const std::string path = Music(std::string(kShow) + ".mp3");
    const std::string list = Music(std::string(kSo) + ".m3u", std::string(kShow) + ".mp3\r\n");
    CImportContext context;
    int playlist = -1;
    ASSERT_NE(context.ImportFile(list.c_str(), nullptr, &playlist, false), -1);
    EXPECT_EQ(Playlist(kSo), playlist);
    ASSERT_EQ(Entries(playlist).size(), 1u);
    const int track = Entries(playlist)[0];
    EXPECT_EQ(Field(TRACKS_TITLE, track), kShow);
    EXPECT_EQ(Field(TRACKS_FILE, track), path);
    EXPECT_TRUE(m_library->messages.empty());
}

} // namespace
} // namespace importtest
