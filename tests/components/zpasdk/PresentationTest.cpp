// Presentations: a SMIL start page opens as a player window of its root's
// size, raises the events the page waits for, paints what it names, and
// shows nothing that lies outside its own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"
#include "tests/support/TestEnv.h"

using namespace zpasdk_test;

namespace {

constexpr DWORD kWaitMs = 5000;
// Must stay equal to the background-color in Document; checks for "nothing painted here" compare
// against it.
constexpr COLORREF kRoot = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// An uncompressed BMP of one colour: 24-bit, or 8-bit with a palette.
std::vector<uint8_t> SolidBmp(int width, int height, COLORREF color, int bits)
{
    // BMP rows are padded to a multiple of 4 bytes: 8 pixels of 24 bits take 24 bytes, 4 pixels
    // take 12, and 8 pixels of 8 bits take 8.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int colors = bits == 8 ? 256 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette of 4
    // bytes a colour: at 1078 with 8 bits, at 54 with 24.
    const uint32_t offset = 14 + 40 + colors * 4;
    const uint32_t size = offset + stride * height;
    std::vector<uint8_t> b(size, 0);
    // Writes byte by byte, lowest first, as the format wants it, since fields such as the size at
    // offset 2 are not aligned.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    b[26] = 1;
    b[28] = uint8_t(bits);
    // Only palette entry 7 gets the colour, in blue, green, red order; the rest stay black. A
    // reader that ignored the palette or took the wrong entry would show another colour.
    if (bits == 8) {
        put32(46, 256);
        b[54 + 7 * 4 + 0] = GetBValue(color);
        b[54 + 7 * 4 + 1] = GetGValue(color);
        b[54 + 7 * 4 + 2] = GetRValue(color);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &b[offset + y * stride + x * (bits / 8)];
            if (bits == 8) {
                p[0] = 7;
            } else {
                p[0] = GetBValue(color);
                p[1] = GetGValue(color);
                p[2] = GetRValue(color);
            }
        }
    return b;
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Region a keeps the default fit while b asks for fill, so one page can show both. Further regions
// go into the layout after these two. The texts are inserted as they are, so callers must escape
// them.
std::string Document(const std::string& body, const std::string& regions = "")
{
    return "<?xml version=\"1.0\"?>\n<!-- a test page -->\n<smil><head><meta name=\"title\" "
           "content=\"Start\"/><layout>"
           "<root-layout width=\"200\" height=\"100\" background-color=\"#102030\"/>"
           "<region id=\"a\" left=\"10\" top=\"10\" width=\"40\" height=\"40\"/>"
           "<region id=\"b\" left=\"100\" top=\"10\" width=\"40\" height=\"40\" fit=\"fill\"/>" +
           regions + "</layout></head><body>" + body + "</body></smil>";
}

// Dispatches this thread's window messages until done holds or the time is up. It does not tell
// which happened, so the caller checks the condition itself. An already true condition returns
// without touching the queue.
void Pump(DWORD ms, const std::function<bool()>& done)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < ms) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

// Owns one player and records its events. The player is given this object's address as context, so
// a Shown must stay where it is while the player exists. The members have no lock: events have to
// arrive on the thread that pumps.
struct Shown
{
    PlayerHandle player = nullptr;
    std::vector<DWORD> events;
    HWND window = nullptr;
    bool positioned = false;

    static HRESULT CALLBACK Sink(DWORD event, ULONG_PTR a, ULONG_PTR, void* context)
    {
        auto* self = static_cast<Shown*>(context);
        self->events.push_back(event);
        if (event == kPlayEventPlayerWindow)
            self->window = reinterpret_cast<HWND>(a);
        if (event == kPlayEventPosition)
            self->positioned = true;
        return S_OK;
    }

    HRESULT Open(const std::string& path)
    {
        // The sink is set before the file is opened, so events raised from then on are recorded.
        // The result of openFile is handed back unchecked, because some tests expect it to fail.
        EXPECT_EQ(Dll().create(&player), S_OK);
        Dll().init(player, 0);
        Dll().setEventSink(player, &Sink, this);
        return Dll().openFile(player, ("zfile://" + path).c_str());
    }

    void Begin()
    {
        ASSERT_EQ(Dll().begin(player), S_OK);
        // The position event is the last of the opening sequence, so once it is there the window
        // handle has arrived too.
        Pump(kWaitMs, [&] { return positioned; });
        ASSERT_TRUE(positioned);
        ASSERT_TRUE(IsWindow(window));
        // The program would make it a child; here it is shown where it is.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        // Paints at once instead of waiting for a message, so Pixel can read the result directly
        // afterwards.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    COLORREF Pixel(int x, int y) const
    {
        HDC dc = GetDC(window);
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return color;
    }

    ~Shown()
    {
        if (player) {
            // The sink is removed first, so that destroying the player cannot call back into an
            // object that is going away.
            Dll().setEventSink(player, nullptr, nullptr);
            Dll().destroy(player);
        }
    }
};

} // namespace

TEST(ZpasdkPresentation, ShowsItsPicturesAndBrushesAndRaisesTheOpeningEvents)
{
    const std::string folder = testsupport::MakeScratchSubdir("shows");
    WriteBytes(folder + "red.bmp", SolidBmp(8, 8, kRed, 8));
    // The page names this picture with a forward slash, so the path also has to be understood in
    // that form.
    CreateDirectoryA((folder + "art").c_str(), nullptr);
    WriteBytes(folder + "art\\blue.bmp", SolidBmp(4, 4, kBlue, 24));
    WriteText(folder + "start.smi",
              Document("<par><img src=\"red.bmp\" region=\"a\"/>"
                       "<img src=\"art/blue.bmp\" region=\"b\"/>"
                       "<brush color=\"#00FF00\" region=\"c\"/>"
                       "<smilText region=\"a\" textColor=\"white\">Hi &amp; welcome</smilText>"
                       "</par>",
                       "<region id=\"c\" left=\"10\" top=\"60\" width=\"20\" height=\"20\"/>"));
    Shown shown;
    ASSERT_EQ(shown.Open(folder + "start.smi"), S_OK);
    shown.Begin();

    const std::vector<DWORD> opening = {kPlayEventMediaInfo, kPlayEventPlayerWindow,
                                        kPlayEventClipStarted, kPlayEventStateChanged,
                                        kPlayEventPosition};
    // The copy below takes five events, which must exist before the iterators are formed.
    ASSERT_GE(shown.events.size(), opening.size());
    EXPECT_EQ(std::vector<DWORD>(shown.events.begin(), shown.events.begin() + 5), opening);
    char name[64] = {};
    GetClassNameA(shown.window, name, sizeof name);
    EXPECT_STREQ(name, kPresentationWindowClass);
    RECT client;
    GetClientRect(shown.window, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);

    // This point lies outside every region, so only the root's background can be there.
    EXPECT_EQ(shown.Pixel(190, 90), kRoot);
    // Region a begins at 10,10 and the picture is 8 by 8, so it covers 10 to 17: 15 is inside it,
    // while 30 is still in the region but past the picture.
    EXPECT_EQ(shown.Pixel(15, 15), kRed) << "a hidden-fit picture at its own size";
    EXPECT_EQ(shown.Pixel(30, 30), kRoot) << "and no larger";
    // Region b spans 100 to 139 across and 10 to 49 down. At its own size the 4 by 4 picture would
    // end at 103, so blue here means it was stretched.
    EXPECT_EQ(shown.Pixel(135, 45), kBlue) << "a filled region, from a subfolder";
    EXPECT_EQ(shown.Pixel(20, 70), RGB(0, 255, 0));
    EXPECT_EQ(Dll().isPlaying(shown.player), TRUE);

    EXPECT_EQ(Dll().stop(shown.player), S_OK);
    // The window must be gone when stop returns; no messages are pumped in between.
    EXPECT_FALSE(IsWindow(shown.window)) << "stopping ends the window";
    EXPECT_EQ(Dll().isDone(shown.player), TRUE);
}

TEST(ZpasdkPresentation, NothingOutsideItsFolderOrDamagedIsShown)
{
    const std::string outer = testsupport::MakeScratchSubdir("outer");
    const std::string folder = outer + "page\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The picture really exists and is valid, so following a path out of the folder would paint
    // red rather than simply fail to find a file.
    WriteBytes(outer + "secret.bmp", SolidBmp(8, 8, kRed, 24));
    std::vector<uint8_t> damaged = SolidBmp(8, 8, kRed, 24);
    // The height is stored lowest byte first from offset 22, so 8 becomes 0x7FFF, or 32767 rows,
    // while the file holds 8 rows of 24 bytes.
    damaged[22] = 0xFF; // a height far beyond the file
    damaged[23] = 0x7F;
    WriteBytes(folder + "damaged.bmp", damaged);
    const std::string absolute = outer + "secret.bmp";
    const char* references[] = {"../secret.bmp",
                                "..\\secret.bmp",
                                absolute.c_str(),
                                "file:///C:/secret.bmp",
                                "http://127.0.0.1/secret.bmp",
                                "damaged.bmp",
                                "\\\\server\\share\\secret.bmp"};
    std::string body = "<par>";
    // All references share region a, so a single one being painted would be enough to change the
    // pixel checked below.
    for (const char* reference : references)
        body += std::string("<img region=\"a\" src=\"") + reference + "\"/>";
    body += "</par>";
    WriteText(folder + "start.smi", Document(body));
    Shown shown;
    // A picture that is refused does not make the page fail: it still opens and plays, with the
    // background in its place.
    ASSERT_EQ(shown.Open(folder + "start.smi"), S_OK);
    shown.Begin();
    EXPECT_EQ(shown.Pixel(15, 15), kRoot);
}

TEST(ZpasdkPresentation, ItsClockShowsEachPartOfASequenceInTurn)
{
    const std::string folder = testsupport::MakeScratchSubdir("clock");
    WriteText(folder + "start.smi",
              Document("<seq><brush region=\"a\" color=\"red\" dur=\"1s\"/>"
                       "<brush region=\"a\" color=\"blue\" dur=\"500ms\" fill=\"freeze\"/>"
                       "</seq>"));
    Shown shown;
    ASSERT_EQ(shown.Open(folder + "start.smi"), S_OK);
    shown.Begin();
    // Red lasts only for the first second, so this has to be read soon after the start.
    EXPECT_EQ(shown.Pixel(15, 15), kRed);
    DWORD duration = 0;
    EXPECT_EQ(Dll().getDuration(shown.player, &duration), S_OK);
    // The parts of a sequence add up: 1000 ms of red and 500 ms of blue.
    EXPECT_EQ(duration, 1500u);
    // 1200 ms is 200 ms into the blue part, and 300 ms before the end that the pump below waits
    // for.
    ASSERT_EQ(Dll().seek(shown.player, 1200), S_OK);
    RedrawWindow(shown.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(shown.Pixel(15, 15), kBlue);
    Pump(kWaitMs, [&] {
        return std::find(shown.events.begin(), shown.events.end(), DWORD(kPlayEventEnd)) !=
               shown.events.end();
    });
    RedrawWindow(shown.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(shown.Pixel(15, 15), kBlue) << "a frozen part stays after the end";
}

TEST(ZpasdkPresentation, BrokenDocumentsAreRefusedAtOpening)
{
    const std::string folder = testsupport::MakeScratchSubdir("broken");
    const char* documents[] = {
        "<smil><body><par></body></smil>", // not closed in order
        "<smil><head></head>",             // not closed at all
        "<smil a=b></smil>",               // an unquoted attribute
        "<smil></smil><smil></smil>",      // two roots
    };
    int index = 0;
    for (const char* text : documents) {
        const std::string path = folder + "d" + std::to_string(index++) + ".smi";
        WriteText(path, text);
        // Each document gets a fresh player, which the destructor releases even though opening
        // failed.
        Shown shown;
        EXPECT_EQ(shown.Open(path), kPlayErrDamaged) << text;
    }
    // Nesting 200 levels deep must come back as an ordinary error, like the other broken
    // documents.
    std::string deep = "<smil>";
    for (int i = 0; i < 200; ++i)
        deep += "<par>";
    WriteText(folder + "deep.smi", deep);
    Shown shown;
    EXPECT_EQ(shown.Open(folder + "deep.smi"), kPlayErrDamaged);
}
