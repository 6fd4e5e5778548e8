/*
 * Imports MP3 files with and without an ID3v1 tag and checks which source fills each library
 * field. The host stands in for the player: title and artist come from it, while album, genre and
 * notes come from the tag. Without a tag, those three stay empty and the title is the file name
 * without its extension.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/import/HandlerTable.h"
#include "library/import/ImportContext.h"
#include "library/readers/Mp3FileHandler.h"

namespace importtest {
namespace {

using Mp3Import = ImportTest;

std::string Tag(const std::string& title, const std::string& album, const std::string& comment,
                unsigned char genre)
{
    std::string tag = "TAG";
    // Cuts or space-pads each text to its exact width; one field of another length would shift all
    // later ones and the 128-byte total.
    auto field = [&tag](const std::string& text, std::size_t width) {
        tag += text.substr(0, width) + std::string(width - std::min(text.size(), width), ' ');
    };
    field(title, 30);
    field("Tag Artist", 30);
    field(album, 30);
    field("2001", 4);
    field(comment, 30);
    tag += static_cast<char>(genre);
    return tag;
}

TEST_F(Mp3Import, TagGivesAlbumGenreAndNotesThePlayerTitleAndArtist)
{
    // The tag has to be the last 128 bytes, so it follows the 1000 bytes of sound. Its own title
    // and artist differ from the player's, which shows which one wins.
    const std::string path = Music("tagged.mp3", std::string(1000, '\x55') +
                                                     Tag("Tag Title", "Tag Album", "A note", 17));
    m_host.SetInfo(path, "Player Title", "Player Artist");
    CImportContext context;
    const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
    ASSERT_NE(id, -1);
    EXPECT_EQ(Field(TRACKS_TITLE, id), "Player Title");
    EXPECT_EQ(Field(TRACKS_ARTIST, id), "Player Artist");
    EXPECT_EQ(Field(TRACKS_ALBUMTITLE, id), "Tag Album");
    EXPECT_EQ(Field(TRACKS_GENRE, id), "Rock");
    EXPECT_EQ(Field(TRACKS_NOTES, id), "A note");
    // The handler keeps the player's information of the file.
    EXPECT_STREQ(FindFileTypeHandler(path.c_str())->GetMediaInfo().title, "Player Title");
}

TEST_F(Mp3Import, WithoutTagThePlayerAloneTells)
{
    const std::string path = Music("Plain Name.mp3", std::string(200, '\x55'));
    CImportContext context;
    const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
    ASSERT_NE(id, -1);
    EXPECT_EQ(Field(TRACKS_TITLE, id), "Plain Name");
    EXPECT_EQ(Field(TRACKS_ALBUMTITLE, id), "");
    EXPECT_EQ(Field(TRACKS_GENRE, id), "");
    EXPECT_EQ(Field(TRACKS_NOTES, id), "");
}

TEST_F(Mp3Import, ShortFileHasNoTag)
{
    // The three bytes look like the start of a tag, but a whole one needs 128.
    const std::string path = Music("tiny.mp3", "TAG");
    CImportContext context;
    const int id = context.ImportFile(path.c_str(), nullptr, nullptr, false);
    ASSERT_NE(id, -1);
    EXPECT_EQ(Field(TRACKS_TITLE, id), "tiny");
}

} // namespace
} // namespace importtest
