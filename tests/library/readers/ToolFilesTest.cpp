// Files made by other programs (make-tool-files.sh) imported with the real
// playback component, as the application reads media information.
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"
#include "sdk/Playback.h"

#include <cstdlib>

namespace importtest {
namespace {

// How long Read waits for the player's first media information or error event; running out counts
// as E_FAIL.
constexpr DWORD kMediaInfoWaitMs = 10000;

// The media information of a file from zpasdk.dll: it comes as the first
// event once the file plays.
class CPlayerMediaInfo
{
public:
    // If the DLL does not load, the function pointers stay null, and Ok() tells the caller so.
    // Read calls them unchecked, so Ok() must be true before it is used.
    explicit CPlayerMediaInfo(const std::string& dll) : m_module(LoadLibraryA(dll.c_str()))
    {
        if (!m_module)
            return;
        Bind(m_create, "PACreatePlayAudio");
        Bind(m_delete, "PADeletePlayAudio");
        Bind(m_init, "PAInit");
        Bind(m_open, "PAOpenFile");
        Bind(m_begin, "PABegin");
        Bind(m_stop, "PAStop");
        Bind(m_sink, "PASetEventSink");
    }
    ~CPlayerMediaInfo()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    bool Ok() const
    {
        return m_create && m_delete && m_init && m_open && m_begin && m_stop && m_sink;
    }

    // Plays the file just long enough for Callback to deliver its information. On failure it
    // returns E_FAIL and puts the closer reason into detail: the failing call's result, or the
    // code from the player's error event.
    HRESULT Read(const char* path, MediaInfo* info, HRESULT* detail)
    {
        // Lives on this stack frame while the player holds its address, so the sink has to be
        // detached before the function returns.
        Wait wait;
        PlayerHandle player = nullptr;
        if (m_create(&player) != S_OK) {
            *detail = E_FAIL;
            return E_FAIL;
        }
        m_init(player, 0);
        m_sink(player, &Callback, &wait);
        const std::string url = std::string(kLocalFileScheme) + "://" + path;
        HRESULT result = m_open(player, url.c_str());
        if (result == S_OK)
            result = m_begin(player);
        if (result == S_OK && WaitForSingleObject(wait.arrived, kMediaInfoWaitMs) != WAIT_OBJECT_0)
            result = E_FAIL;
        // The order matters: playback stops, the sink is detached and the player deleted before
        // the event handle is closed, since Callback signals that handle.
        m_stop(player);
        m_sink(player, nullptr, nullptr);
        m_delete(player);
        CloseHandle(wait.arrived);
        // The event is set for an error as well, so received tells whether information really
        // came.
        if (result == S_OK && wait.received) {
            *info = wait.info;
            return S_OK;
        }
        *detail = result != S_OK ? result : wait.error;
        return E_FAIL;
    }

private:
    struct Wait
    {
        // Manual-reset and created unsignalled: a signal that comes before the wait begins is
        // kept.
        HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        MediaInfo info = {};
        bool received = false;
        HRESULT error = E_FAIL;
    };
    static HRESULT CALLBACK Callback(DWORD event, ULONG_PTR a, ULONG_PTR, void* context)
    {
        auto* wait = static_cast<Wait*>(context);
        // Only the first information is taken, and an error after it is ignored. The structure
        // behind the pointer is copied, so Read does not depend on the player's memory.
        if (event == kPlayEventMediaInfo && a && !wait->received) {
            std::memcpy(&wait->info, reinterpret_cast<const void*>(a), sizeof(MediaInfo));
            wait->received = true;
            SetEvent(wait->arrived);
        } else if (event == kPlayEventError && !wait->received) {
            wait->error = static_cast<HRESULT>(a);
            SetEvent(wait->arrived);
        }
        return S_OK;
    }
    // GetProcAddress gives null for a name the DLL does not export, which leaves the pointer null
    // for Ok() to find.
    template <class Function> void Bind(Function& function, const char* name)
    {
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

    HMODULE m_module;
    PACreatePlayAudioFn m_create = nullptr;
    PADeletePlayAudioFn m_delete = nullptr;
    PAInitFn m_init = nullptr;
    PAOpenFileFn m_open = nullptr;
    PABeginFn m_begin = nullptr;
    PAStopFn m_stop = nullptr;
    PASetEventSinkFn m_sink = nullptr;
};

class ToolFiles : public ImportTest
{
protected:
    // GTEST_SKIP returns at once, so without the variable neither the library nor the player is
    // set up and the test body does not run.
    void SetUp() override
    {
        const char* files = std::getenv("IMPORT_TOOL_FILES");
        if (!files)
            GTEST_SKIP() << "run by make-tool-files.sh";
        m_files = std::string(files) + "\\";
        ImportTest::SetUp();
        m_player = std::make_unique<CPlayerMediaInfo>(testsupport::DistDir() + "zpasdk.dll");
        ASSERT_TRUE(m_player->Ok());
        // Sends the host's media reads to the real player. The lambda uses m_player through this,
        // so both must outlive the imports.
        m_host.mediaReader = [this](const char* path, MediaInfo* info, HRESULT* detail) {
            return m_player->Read(path, info, detail);
        };
    }
    // Stricter than a plain import: the file must give a track and the library must have recorded
    // no error.
    int Import(const std::string& name)
    {
        CImportContext context;
        const int id = context.ImportFile((m_files + name).c_str(), nullptr, nullptr, false);
        EXPECT_NE(id, -1) << name;
        EXPECT_TRUE(m_library->errors.empty()) << name;
        return id;
    }
    long Number(int field, int id) { return std::strtol(Field(field, id).c_str(), nullptr, 10); }

    std::string m_files;
    std::unique_ptr<CPlayerMediaInfo> m_player;
};

TEST_F(ToolFiles, SoxWave)
{
    const int id = Import("tone.wav");
    EXPECT_EQ(Field(TRACKS_TITLE, id), "tone");
    EXPECT_EQ(Field(TRACKS_EXTENSION, id), ".wav");
    EXPECT_EQ(Field(TRACKS_CHANNELS, id), "2");
    EXPECT_EQ(Field(TRACKS_BITRATE, id), "1411200");
    EXPECT_NEAR(Number(TRACKS_LENGTH, id), 2000, 20);
    EXPECT_EQ(Number(TRACKS_FILESIZE, id), SizeOf(m_files + "tone.wav"));
}

TEST_F(ToolFiles, Id3v2TaggedMp3)
{
    const int id = Import("tagged.mp3");
    EXPECT_EQ(Field(TRACKS_TITLE, id), "Tag Title");
    EXPECT_EQ(Field(TRACKS_ARTIST, id), "Tag Artist");
    EXPECT_EQ(Field(TRACKS_ALBUMTITLE, id), "Tag Album");
    EXPECT_EQ(Field(TRACKS_GENRE, id), "Rock");
    EXPECT_EQ(Field(TRACKS_NOTES, id), "Tag Comment");
    EXPECT_EQ(Field(TRACKS_CHANNELS, id), "2");
    // 77 frames of 1152 samples at 44100 Hz last about 2011 ms; 60 ms either way is allowed.
    EXPECT_NEAR(Number(TRACKS_LENGTH, id), 77 * 1152 * 1000 / 44100.0, 60);

    // No tag here, so the title falls back to the file name and the album stays empty.
    const int plain = Import("plain.mp3");
    EXPECT_EQ(Field(TRACKS_TITLE, plain), "plain");
    EXPECT_EQ(Field(TRACKS_ALBUMTITLE, plain), "");
}

TEST_F(ToolFiles, OggencVellAudio)
{
    const int id = Import("song.xu");
    EXPECT_EQ(Field(TRACKS_TITLE, id), "Ogg Title");
    EXPECT_EQ(Field(TRACKS_ARTIST, id), "Ogg Artist");
    EXPECT_EQ(Field(TRACKS_EXTENSION, id), ".xu");
    EXPECT_EQ(Field(TRACKS_CHANNELS, id), "2");
    EXPECT_NEAR(Number(TRACKS_LENGTH, id), 2000, 30);

    const int odd = Import("odd.vq");
    // The accented letters are single bytes, not UTF-8. The literal is split because the c of
    // "code" is a hex digit and would be read as part of \xEF.
    EXPECT_EQ(Field(TRACKS_TITLE, odd), "Caf\xE9 \xDCn\xEF"
                                        "code");
    EXPECT_EQ(Field(TRACKS_ARTIST, odd), "\xC4rtist \xD8");
}

TEST_F(ToolFiles, PlaylistOfThemAll)
{
    const std::string list = m_music + "all.m3u";
    // The playlist lies in the music folder and the files elsewhere, so full paths are written.
    // The fourth one does not exist, which leaves 3 entries.
    WriteBytes(list, m_files + "tone.wav\r\n" + m_files + "tagged.mp3\r\n" + m_files +
                         "song.xu\r\n" + m_files + "missing.mp3\r\n");
    CImportContext context;
    int playlist = -1;
    context.ImportFile(list.c_str(), nullptr, &playlist, false);
    ASSERT_NE(playlist, -1);
    EXPECT_EQ(Entries(playlist).size(), 3u);
}

} // namespace
} // namespace importtest
