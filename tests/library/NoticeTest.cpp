/*
 * Checks that notices of track changes arrive complete and in order, even while posting fails for
 * a time. The first test swaps the database's post function for one that can refuse, makes many
 * changes, and then collects what is delivered once posting works again.
 */
#include "tests/library/LibraryFixture.h"

using namespace librarytest;

namespace {

// A message queue that is full for a while, as a long run of changes makes
// it: posts fail until the test lets them through.
volatile bool g_queueFull = false;

// Refuses library notices only, so other messages still pass. FALSE is also what PostMessageA
// returns on failure, so the database sees an ordinary failed post.
BOOL WINAPI PostUnlessFull(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_queueFull && message >= WM_LIBRARY_TRACK_ADDED && message <= WM_LIBRARY_TRACKS_DELETED)
        return FALSE;
    return PostMessageA(window, message, wParam, lParam);
}

class NoticeDelivery : public LibraryTest
{};

TEST_F(NoticeDelivery, NoneIsLostWhenTheQueueIsFull)
{
    m_db->SetPostFunction(PostUnlessFull);
    int id = m_db->AddTrack();
    // Removes the notice of the added track, which would otherwise spoil the count.
    Notices();
    const int changes = 20000;
    g_queueFull = true;
    // The title alternates, so no call writes the value that is already there.
    for (int i = 0; i < changes; ++i)
        m_db->SetTrackField(TRACKS_TITLE, id, (i % 2) ? "odd" : "even");
    // Leaves time for further attempts while the queue still refuses; none of them may deliver
    // anything.
    m_window.Pump(200);
    EXPECT_TRUE(Notices().empty());
    g_queueFull = false;
    std::vector<Notice> received;
    // Ends as soon as all notices are in, and gives up after 400 rounds of at least 10
    // milliseconds.
    for (int wait = 0; wait < 400 && static_cast<int>(received.size()) < changes; ++wait) {
        m_window.Pump(10);
        for (const Notice& notice : Notices())
            received.push_back(notice);
    }
    ASSERT_EQ(received.size(), static_cast<size_t>(changes));
    for (const Notice& notice : received)
        EXPECT_EQ(notice, (Notice{WM_LIBRARY_TRACK_CHANGED, WPARAM(id), TRACKS_TITLE}));
    m_db->SetPostFunction(PostMessageA);
}

TEST_F(NoticeDelivery, ComeInOrderAndOnlyWithATarget)
{
    int id = m_db->AddTrack();
    m_db->SetTrackField(TRACKS_TITLE, id, "x");
    m_db->DeleteTrack(id);
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_LIBRARY_TRACK_ADDED, WPARAM(id), 0},
                                              {WM_LIBRARY_TRACK_CHANGED, WPARAM(id), TRACKS_TITLE},
                                              {WM_LIBRARY_TRACK_DELETED, WPARAM(id), 0}}));
    m_db->SetNotifyWindow(nullptr);
    m_db->AddTrack();
    EXPECT_TRUE(Notices().empty());
}

} // namespace
