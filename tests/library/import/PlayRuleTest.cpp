/*
 * Checks what ImportFile does with the player and the library window once a file is in, depending
 * on its play flag. The fake host's playerState links successive imports: a recorded play call
 * sets the playing bit, and the next import reads it back. Each test compares the whole list of
 * calls, so their order counts too.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"

namespace importtest {
namespace {

using PlayRule = ImportTest;

TEST_F(PlayRule, TracksOpenedTogetherPlayOneAfterTheOther)
{
    const std::string first = Music("one.wav");
    const std::string second = Music("two.wav");
    CImportContext context;
    const int a = context.ImportFile(first.c_str(), nullptr, nullptr, true);
    const int b = context.ImportFile(second.c_str(), nullptr, nullptr, true);
    ASSERT_NE(a, -1);
    ASSERT_NE(b, -1);
    // The first starts; the second, while the first plays, is only selected.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"front", "stop", "play " + std::to_string(a),
                                                      "select " + std::to_string(b)}));
}

TEST_F(PlayRule, NothingPlayingStartsEachTrack)
{
    // The play call leaves the state unchanged, so the second file also finds nothing playing and
    // goes through front, stop and play again.
    m_host.startsPlaying = false;
    const std::string first = Music("one.wav");
    const std::string second = Music("two.wav");
    CImportContext context;
    const int a = context.ImportFile(first.c_str(), nullptr, nullptr, true);
    const int b = context.ImportFile(second.c_str(), nullptr, nullptr, true);
    EXPECT_EQ(m_host.calls,
              (std::vector<std::string>{"front", "stop", "play " + std::to_string(a), "front",
                                        "stop", "play " + std::to_string(b)}));
}

TEST_F(PlayRule, PlaylistIsShownAndPlayedWithoutPlayFlagNothingHappens)
{
    Music("one.wav");
    const std::string list = Music("mix.m3u", "one.wav\r\n");
    CImportContext context;
    int playlist = -1;
    // Without the play flag the playlist is still created and its id handed out; only the window
    // and player calls are absent.
    EXPECT_NE(context.ImportFile(list.c_str(), nullptr, &playlist, false), -1);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_library->shown.empty());

    m_host.playerState = 0;
    // Importing the same list again must give the same playlist id. The positive id in shown means
    // played, where -id-2 would mean only shown.
    EXPECT_EQ(context.ImportFile(list.c_str(), nullptr, nullptr, true), playlist);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"front", "stop"}));
    EXPECT_EQ(m_library->shown, std::vector<int>{playlist});
}

} // namespace
} // namespace importtest
