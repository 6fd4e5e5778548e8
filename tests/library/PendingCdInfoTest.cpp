/*
 * Follows a CD from its pending state, with placeholder track names, to looked-up names and
 * renamed files. SetCDInfo stores the lookup result for the CD, and ResolvePendingCDInfo then
 * carries it over to the recorded tracks and their files. The calls must come in that order, as
 * tracks of a CD still pending are left alone. The last test replays changes from a command log.
 */
#include "tests/library/LibraryFixture.h"

#include <cstdio>

using namespace librarytest;

namespace {

// Answers with fixed disc names and as many tracks as the test asks for, which may differ from the
// number the CD already has.
class FakeLookup : public ICDInfoSource
{
public:
    explicit FakeLookup(int tracks) : m_tracks(tracks) {}
    CDynString GetDiscTitle() override { return "Album"; }
    CDynString GetDiscArtist() override { return "Band"; }
    CDynString GetDiscGenre() override { return "Rock"; }
    int GetTrackCount() override { return m_tracks; }
    // Numbers start at 1 while stored track indexes start at 0, so index 11 receives "Song 12".
    CDynString GetTrackName(int number) override
    {
        return ("Song " + std::to_string(number)).c_str();
    }

private:
    int m_tracks;
};

// Makes an empty file, or empties an existing one, so that a rename has something real to move or
// to collide with.
void Touch(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file)
        std::fclose(file);
}

class Pending : public LibraryTest
{
protected:
    // The buffer starts empty, so a read that writes nothing gives an empty string.
    std::string Text(int field, int id)
    {
        char text[300] = "";
        m_db->GetTrackField(field, id, text, sizeof text);
        return text;
    }
    // A recorded track of a CD, pending, with a file of its own.
    int Recorded(int cd, const char* toc, int index, const std::string& file)
    {
        // The file is made before the track that names it, so resolving finds it on the disk.
        Touch(file);
        int id = m_db->AddTrack();
        m_db->SetTrackField(TRACKS_CDID, id, toc);
        m_db->SetTrackNumber(TRACKS_TRACKNUM, id, index);
        // A placeholder title that resolving is expected to replace; index 0 gives "Track 1".
        m_db->SetTrackField(TRACKS_TITLE, id, ("Track " + std::to_string(index + 1)).c_str());
        m_db->SetTrackField(TRACKS_FILE, id, file.c_str());
        (void)cd;
        return id;
    }
};

TEST_F(Pending, LookUpResultAddsMissingTrackNames)
{
    int cd = m_db->AddCD("03aaaa");
    for (int i = 0; i < 10; ++i)
        m_db->AddCDTrack(cd, i, "old");
    // Two more tracks than the ten stored above: the old names must be overwritten and two added,
    // giving 12 and not 22.
    FakeLookup lookup(12);
    m_db->SetCDInfo(cd, lookup);
    char text[100];
    m_db->GetCDField(CD_TITLE, cd, text, sizeof text);
    EXPECT_STREQ(text, "Album");
    m_db->GetCDField(CD_CDDBPNDG, cd, text, sizeof text);
    EXPECT_STREQ(text, "0");
    int names = 0;
    for (bool at = m_db->FirstCDTrack(nullptr); at; at = m_db->NextCDTrack(nullptr))
        ++names;
    EXPECT_EQ(names, 12);
    int name = -1;
    ASSERT_TRUE(m_db->FindCDTrack(cd, 11, &name));
    m_db->GetCDTrackField(CDTRAX_TITLE, name, text, sizeof text);
    EXPECT_STREQ(text, "Song 12");
    int pending = -1;
    EXPECT_FALSE(m_db->FindPendingCD(&pending));
}

TEST_F(Pending, ResolvingRenamesOnceKeepsExtensionsAndReplacesNothing)
{
    const char* toc = "02abcdef";
    int cd = m_db->AddCD(toc);
    int still = m_db->AddCD("02999999"); // still pending
    // Two tracks of the CD, one of the pending CD, and a stranger's file in
    // the way of the first new name.
    int first = Recorded(cd, toc, 0, m_folder + "a.wav");
    int second = Recorded(cd, toc, 1, m_folder + "b.mp3");
    int waiting = Recorded(still, "02999999", 0, m_folder + "c.mp3");
    // Takes the name the first track would get, so that track must move on to the name with "(1)"
    // and this file must stay.
    Touch(m_folder + "Band - Song 1.wav");
    FakeLookup lookup(2);
    m_db->SetCDInfo(cd, lookup);
    // The walk runs in an order that the new names change.
    m_db->SetTrackOrder(TRACKS_ARTIST_TAG);
    m_db->ResolvePendingCDInfo();
    EXPECT_EQ(Text(TRACKS_FILE, first), m_folder + "Band - Song 1(1).wav");
    EXPECT_EQ(Text(TRACKS_FILE, second), m_folder + "Band - Song 2.mp3");
    EXPECT_TRUE(FileExists(m_folder + "Band - Song 1.wav"));
    EXPECT_TRUE(FileExists(m_folder + "Band - Song 1(1).wav"));
    EXPECT_EQ(Text(TRACKS_TITLE, first), "Song 1");
    EXPECT_EQ(Text(TRACKS_ARTIST, second), "Band");
    EXPECT_EQ(Text(TRACKS_CDDBPNDG, first), "0");
    EXPECT_EQ(Text(TRACKS_CDDBPNDG, waiting), "1");
    EXPECT_EQ(Text(TRACKS_FILE, waiting), m_folder + "c.mp3");
    // Visited once: a second run has nothing left to do.
    m_db->ResolvePendingCDInfo();
    EXPECT_EQ(Text(TRACKS_FILE, first), m_folder + "Band - Song 1(1).wav");
}

TEST_F(Pending, WithoutRenamingOnlyTheNamesChange)
{
    // Set before resolving, so the title is still replaced but the file keeps its name.
    m_host->prefs["EnableFileRenaming"] = 0;
    const char* toc = "01abcdef";
    int cd = m_db->AddCD(toc);
    int track = Recorded(cd, toc, 0, m_folder + "x.mp3");
    FakeLookup lookup(1);
    m_db->SetCDInfo(cd, lookup);
    m_db->ResolvePendingCDInfo();
    EXPECT_EQ(Text(TRACKS_TITLE, track), "Song 1");
    EXPECT_EQ(Text(TRACKS_FILE, track), m_folder + "x.mp3");
}

TEST_F(Pending, PendingMarksFollowTheCd)
{
    const char* toc = "01abcdef";
    int cd = m_db->AddCD(toc);
    int track = Recorded(cd, toc, 0, m_folder + "y.mp3");
    // Clearing the mark on the CD also clears it on the tracks recorded from it.
    EXPECT_TRUE(m_db->SetCDPending(cd, false));
    EXPECT_EQ(Text(TRACKS_CDDBPNDG, track), "0");
    // An id without a CD is refused, and the next check shows that it adds nothing to the pending
    // list.
    EXPECT_FALSE(m_db->SetCDPending(999, true));
    int ids[4] = {};
    EXPECT_EQ(m_db->ListPendingCDs(ids, 4), 0);
    m_db->SetCDPending(cd, true);
    EXPECT_EQ(m_db->ListPendingCDs(ids, 4), 1);
    EXPECT_EQ(ids[0], cd);
    // One CD is pending at this point, so the 0 comes from the null array and not from an empty
    // list.
    EXPECT_EQ(m_db->ListPendingCDs(nullptr, 4), 0);
}

TEST_F(Pending, CommandLogReplaysAndIsDeleted)
{
    int track = m_db->AddTrack();
    for (const char* line :
         {"title", std::to_string(track).c_str(), "Replayed", "bogus", "ARTIST",
          std::to_string(track).c_str(), "Someone", "genre", "not a number", "x"})
        m_db->AppendCommandLog(line);
    // An entry is three lines: field name, track id and value. The stray "bogus" has to be passed
    // over alone, or the ARTIST entry after it would be read out of step. Field names match in
    // either case, and an entry whose id is not a number has no effect.
    m_db->ReplayCommandLog();
    EXPECT_EQ(Text(TRACKS_TITLE, track), "Replayed");
    EXPECT_EQ(Text(TRACKS_ARTIST, track), "Someone");
    // The log is removed once replayed, so the same changes are not applied again next time.
    EXPECT_FALSE(FileExists(m_folder + "command.log"));
    m_db->ReplayCommandLog(); // a missing log does nothing
}

} // namespace
