// Pictures of the main window in both modes and every colour scheme, for a
// person to look at: written as BMP files into the folder that
// CANTARO_LOOK_DIR names (skipped without it). What can be checked without
// eyes is checked on the way.
#include "tests/mainwnd/FrameFixture.h"

#include "resources/mainwnd/MainWndIds.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace frametest {
namespace {

// A part of the screen as a 24-bit BMP file.
bool SaveScreenPicture(const RECT& place, const std::string& path)
{
    // The right and bottom edges of a RECT lie outside it, so the plain differences are the pixel
    // counts.
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen and not the memory DC: a new memory DC holds a 1x1 monochrome
    // bitmap, and a match for that would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    // GetDIBits needs a bitmap that is selected into no DC, so the old one goes back before the
    // pixels are read. DeleteObject below needs the same.
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height asks for the bottom row first, which is also the order of the rows in the
    // file.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // A BMP row fills whole groups of four bytes. A width of 420 gives 1260 bytes and stays so;
    // 421 gives 1263, which becomes 1264.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<size_t>(stride) * height);
    // A 24-bit picture has no colour table, so the bare header can stand in for a BITMAPINFO.
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // With no colour table the pixels follow the two headers directly, at 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // A file that did not open leaves the stream failed and the writes without effect, so a
    // missing folder gives false here too.
    return static_cast<bool>(out);
}

// Copies the window's rectangle from the screen, not from the window: whatever covers it gets into
// the picture, so it must be in front and already painted.
bool SaveWindowPicture(HWND window, const std::string& path)
{
    RECT place = {};
    GetWindowRect(window, &place);
    return SaveScreenPicture(place, path);
}

TEST_F(FrameTest, PicturesOfBothModesAndEveryScheme)
{
    const char* folder = std::getenv("CANTARO_LOOK_DIR");
    // An empty variable counts as an unset one. The skip comes before the frame is made.
    if (!folder || !*folder)
        GTEST_SKIP() << "CANTARO_LOOK_DIR names no folder for the pictures";
    const std::string base = std::string(folder) + "\\";
    MakeFrame();
    HWND window = m_frame->GetWindowHandle();
    SetForegroundWindow(window);
    // Set ahead of SetPlayerState, which works out the play controls from the page's cursor row.
    Page(CPage::kCDPage)->hasCursorRow = true;
    m_frame->SetPlayingPage(m_frame->GetPage(CPage::kCDPage));
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerSeekable, true);
    m_frame->GetPositionSlider().SetRange(0, 240000);
    m_frame->GetPositionSlider().SetPosition(90000);
    m_frame->GetPlayStatus().SetTrack(1, "Blue in Green", "The Quartet", 240000);
    m_frame->GetPlayStatus().SetIndicator(1, "128Kbps", true);
    m_frame->GetPlayStatus().SetTime(90000);
    m_frame->SetRetailerArtist("The Quartet");
    // Gives the controls time to paint, as the picture shows only what has reached the screen.
    Pump(300);
    EXPECT_TRUE(SaveWindowPicture(window, base + "normal-playing.bmp"));

    // The word replaces the earlier one whole, so the playing and seekable bits go as the
    // recording ones come.
    m_frame->SetPlayerState(kPlayerRecording | kPlayerLookup, true);
    m_frame->GetRecStatus().SetTrack(2, "So What", "The Quartet", 300000);
    m_frame->GetRecStatus().SetJobTotal(5);
    m_frame->GetRecStatus().SetPendingCount(3);
    m_frame->GetRecStatus().EndPreparing();
    m_frame->GetRecStatus().SetJobProgress(120000);
    m_frame->SelectPage(CPage::kLibraryPage);
    Pump(400);
    EXPECT_TRUE(SaveWindowPicture(window, base + "normal-recording.bmp"));

    m_frame->SetPlayerState(kPlayerPlaying | kPlayerPaused | kPlayerSeekable, true);
    m_frame->SetCompactMode(true, true);
    for (int scheme = 0; scheme < CMainFrame::kSkinSchemes; ++scheme) {
        // The colour commands are numbered in a row, so the offset from the first is the scheme
        // and also the value expected under BkColor.
        m_frame->SendMsg(WM_COMMAND, ID_COLOR_FIRST + scheme);
        Pump(300);
        EXPECT_EQ(UserDword("BkColor"), static_cast<DWORD>(scheme));
        EXPECT_EQ(m_frame->GetScreenRect().Width(), 420);
        char name[64] = {};
        std::snprintf(name, sizeof name, "compact-scheme%d.bmp", scheme);
        EXPECT_TRUE(SaveWindowPicture(window, base + name));
    }

    // The volume pop-up opens at the volume key.
    m_frame->GetPage(CPage::kCDPage)->OpenVolumeControl();
    Pump(300);
    CVolumePopup* popup = m_frame->GetVolumeButton().GetPopup();
    // Fatal, since the pop-up is used directly below.
    ASSERT_NE(popup, nullptr);
    const CVLxRect key = m_frame->GetVolumeButton().GetScreenRect();
    const CVLxRect shown = popup->GetScreenRect();
    EXPECT_EQ(shown.Width(), 28);
    EXPECT_EQ(shown.Height(), 128);
    EXPECT_EQ(shown.left, key.left);
    // The pop-up is higher than the compact frame and reaches outside it, so the picture takes the
    // smallest rectangle that holds both.
    RECT both = {};
    const RECT frame = m_frame->GetScreenRect();
    UnionRect(&both, &frame, &shown);
    EXPECT_TRUE(SaveScreenPicture(both, base + "compact-volume.bmp"));
}

} // namespace
} // namespace frametest
