/*
 * Implements the notice window, the scratch folder helpers and the fixture that opens a library
 * for each test. Notices are posted messages, so they wait in the thread's queue until Pump
 * dispatches them to Proc, which stores them for Take. SetUp connects the host, opens the database
 * and only then attaches the window.
 */
#include "tests/library/LibraryFixture.h"

namespace librarytest {
namespace {
constexpr char kNoticeClass[] = "LibraryTestNotices";
} // namespace

// Makes a message-only window, which is never shown. Registering the class fails from the second
// instance on, but the class from the first call remains usable, so the result is not needed.
NoticeWindow::NoticeWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kNoticeClass;
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, kNoticeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NoticeWindow::~NoticeWindow()
{
    DestroyWindow(m_window);
}

// Messages sent during creation arrive before the object's address is stored; self is null then
// and they take the default path.
LRESULT CALLBACK NoticeWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<NoticeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Relies on the notice numbers forming one run from the first to the last constant named here.
    if (self && message >= WM_LIBRARY_TRACK_ADDED && message <= WM_LIBRARY_TRACKS_DELETED) {
        self->m_notices.push_back(Notice{message, wParam, lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void NoticeWindow::Pump(int milliseconds)
{
    // The loop body runs before the time is tested, so Pump(0) still empties the queue once and
    // does not sleep. The signed difference stays right when the tick count wraps: until = 5 and
    // now = 0xFFFFFFFB give 10 milliseconds left.
    DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (milliseconds > 0)
            Sleep(5);
    } while (static_cast<int>(until - GetTickCount()) > 0);
}

// Pumps first, because posted notices are not in the list until dispatched. The swap empties the
// list, so each notice is returned once.
std::vector<Notice> NoticeWindow::Take()
{
    Pump();
    std::vector<Notice> taken;
    taken.swap(m_notices);
    return taken;
}

// Works only inside a running test, since the names come from the current one. Callers append file
// names directly to the result.
std::string FolderFor(const std::string& name)
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(info->test_suite_name()) + "_" + info->name() + name;
    return testsupport::MakeScratchSubdir(folder);
}

// Also true for a folder, as only the presence of attributes is tested.
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void LibraryTest::SetUp()
{
    m_folder = FolderFor("");
    m_host = std::make_unique<FakeHost>(m_folder);
    m_host->musicFolder = m_folder;
    m_db = std::make_unique<CMusicDatabase>();
    m_db->SetHost(m_host.get());
    ASSERT_TRUE(m_db->Open());
    m_db->SetNotifyWindow(m_window.Handle());
    // Discards whatever is already waiting, so a test's first call to Notices sees its own changes
    // only.
    Notices();
}

void LibraryTest::TearDown()
{
    if (m_db)
        m_db->Close();
}

// Replaces the database object but keeps the host, the folder and the window, so preferences set
// earlier still hold. Notices already collected are not thrown away.
void LibraryTest::Reopen()
{
    m_db->Close();
    m_db = std::make_unique<CMusicDatabase>();
    m_db->SetHost(m_host.get());
    ASSERT_TRUE(m_db->Open());
    m_db->SetNotifyWindow(m_window.Handle());
}

std::vector<Notice> LibraryTest::Notices()
{
    return m_window.Take();
}

// Sets the five fields between one begin and end, so another thread cannot get in between them.
int AddTrack(CMusicDatabase& db, const char* title, const char* artist, const char* album,
             const char* genre, const char* file)
{
    int id = db.AddTrack();
    db.BeginTrackUpdate();
    db.SetTrackField(TRACKS_TITLE, id, title);
    db.SetTrackField(TRACKS_ARTIST, id, artist);
    db.SetTrackField(TRACKS_ALBUMTITLE, id, album);
    db.SetTrackField(TRACKS_GENRE, id, genre);
    db.SetTrackField(TRACKS_FILE, id, file);
    db.EndTrackUpdate();
    return id;
}

} // namespace librarytest
