/*
 * Draws a picture with a line of text below it and opens a music page on a left click. Paint
 * records where the text landed in m_textRect, and OnEvent tests mouse moves against that
 * rectangle to set the hot state. The hot state in turn selects the text colour, the tip and,
 * through NamesArtist, whether the address searches for the artist or leads to the general page.
 * The setters only store values and invalidate, so the rectangle follows at the next paint.
 */
#include "mainwnd/RetailerLink.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrameFonts.h"
#include "mainwnd/ServicePages.h"

#include "app/App.h"
#include "app/ServiceAddresses.h"
#include "kits/toolkit/ScopedDC.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"

#include <cstdio>

namespace {

constexpr int kPictureTop = 2;
constexpr int kTextGap = 2;
constexpr COLORREF kLinkColor = RGB(0xFF, 0xFF, 0);
constexpr COLORREF kLinkHotColor = RGB(0xDC, 0xDC, 0xFF);
constexpr COLORREF kLinkBack = RGB(0, 0, 0);
constexpr size_t kMaxKeyword = 260;
constexpr char kPrefDirectRetail[] = "DirectRetailHurl";

constexpr char kRetailerSearchPath[] = "/exec/obidos/external-search?mode=music&tag=0&keyword=";
constexpr char kRetailerMusicPath[] = "/exec/obidos/subst/home/music.html";
constexpr char kReferralSearchPath[] = "/zundorefer.html?client=Cantaro&retailer=Amazon&keyword=";
constexpr char kReferralMusicPath[] = "/zundorefer.html?client=Cantaro&retailer=Amazon";

constexpr char kTipArtist[] = "Search the music store for music by %s";
constexpr char kTipGeneral[] = "Search the music store for music and more";

// Compares plain ASCII ranges, so the result does not depend on the locale and bytes from 0x80 up
// are encoded.
bool IsUnreserved(unsigned char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '_' || ch == '.' || ch == '~';
}

} // namespace

std::string EncodeRetailerKeyword(const std::string& artist)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // The limit applies before encoding, so the result can be three times as long. The unsigned
    // type keeps ch >> 4 within 0 to 15 for high bytes: 0xE9 becomes "%E9".
    for (unsigned char ch : artist.substr(0, kMaxKeyword)) {
        if (IsUnreserved(ch)) {
            encoded += static_cast<char>(ch);
        } else {
            encoded += '%';
            encoded += kHex[ch >> 4];
            encoded += kHex[ch & 0x0F];
        }
    }
    // "A & B" is first encoded as "A%20%26%20B" and ends as "A%20B"; the blank after the ampersand
    // still separates the words. Later pairs stay.
    const size_t pair = encoded.find("%20%26");
    if (pair != std::string::npos)
        encoded.erase(pair, 6);
    return encoded;
}

bool CRetailerLink::Create(UINT id, CVLWindow* parent)
{
    MakeLabelsFont(m_font, true);
    m_hand.Load(VLGuiGetInstance(), IDCUR_HAND);
    m_picture.reset(
        static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDB_RETAILER),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info = {};
    // The size is taken only from a picture that loaded; Paint places the text below it by this
    // height.
    if (m_picture && GetObjectA(m_picture.get(), sizeof info, &info))
        m_pictureSize = CVLxSize(info.bmWidth, info.bmHeight);
    if (!CVLControl::Create(id, parent, 0, 0, 1, 1, kStyleClientEdge))
        return false;
    SetFont(m_font, false);
    // The control starts generic and not hot, so this is the general tip unless SetGeneric(false)
    // and a hot state come first.
    SetToolTip(GetTipText().c_str());
    return true;
}

void CRetailerLink::SetLinkText(const char* text)
{
    m_linkText = text ? text : "";
    Invalidate();
}

void CRetailerLink::SetArtist(const char* artist)
{
    m_artist = artist ? artist : "";
    Invalidate();
}

void CRetailerLink::SetGeneric(bool generic)
{
    m_generic = generic;
    Invalidate();
}

std::string CRetailerLink::GetTipText() const
{
    if (!NamesArtist())
        return kTipGeneral;
    char artist[MAX_PATH * 2] = {};
    std::snprintf(artist, sizeof artist, "%s", m_artist.c_str());
    CApp::EscapeAmpersands(artist, sizeof artist);
    // Both sizes are array sizes, and the format's own size covers its text and the terminator, so
    // the longest escaped artist fits without being cut.
    char tip[sizeof artist + sizeof kTipArtist] = {};
    std::snprintf(tip, sizeof tip, kTipArtist, artist);
    return tip;
}

// Two choices give four addresses: a non-zero preference selects the retailer's service, zero the
// referral page of the home service, and NamesArtist selects search or music page. As NamesArtist
// needs the hot state, the artist is used only while the pointer is over the text.
std::string CRetailerLink::GetTargetUrl() const
{
    DWORD direct = 0;
    CApp::GetUserPrefDWORD(kPrefDirectRetail, 0, &direct);
    if (NamesArtist()) {
        const std::string keyword = EncodeRetailerKeyword(m_artist);
        if (direct)
            return ServicePageUrl(kServiceRetailer, (kRetailerSearchPath + keyword).c_str());
        return ServicePageUrl(kServiceHome, (kReferralSearchPath + keyword).c_str());
    }
    return direct ? ServicePageUrl(kServiceRetailer, kRetailerMusicPath)
                  : ServicePageUrl(kServiceHome, kReferralMusicPath);
}

void CRetailerLink::SetHotState(bool hot)
{
    // Mouse moves arrive in numbers; only a real change renews the tip and repaints.
    if (hot == m_hot)
        return;
    m_hot = hot;
    // The tip depends on m_hot, so it must be built after the new value is stored.
    SetToolTip(GetTipText().c_str());
    Invalidate();
}

bool CRetailerLink::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventWindow:
        if (event.GetCode() == kWindowPaint) {
            if (CVLDC* dc = event.GetPaintDC())
                Paint(*dc);
            // The paint event counts as handled even without a DC, so the base class does not
            // paint as well.
            return true;
        }
        break;
    case kEventMouse:
        if (event.GetCode() == kMouseMove) {
            SetHotState(m_textRect.Contains(event.GetPoint()));
        } else if (event.GetCode() == kMouseLeave) {
            SetHotState(false);
        } else if (event.GetCode() == kMouseButtonUp && event.GetButton() == kMouseButtonLeft) {
            // A click beside the text is accepted too, but the state is not hot there, so it opens
            // the general page.
            const std::string url = GetTargetUrl();
            if (g_app) {
                if (url.empty())
                    OpenServicePage(kServiceRetailer, nullptr); // tells that it is not set up
                else
                    g_app->OpenURL(url.c_str());
            }
        }
        break;
    case kEventRawMessage:
        if (event.GetCode() == WM_SETCURSOR && m_hand) {
            SetCursor(m_hand);
            // TRUE tells Windows that the cursor is set; otherwise default handling could put the
            // class cursor back. If the hand did not load, the base class handles the message.
            event.SetResult(TRUE);
            return true;
        }
        break;
    default:
        break;
    }
    return CVLControl::OnEvent(event);
}

// Everything is drawn into a memory DC and copied at the end, so the cleared background does not
// flicker on screen.
void CRetailerLink::Paint(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    picture.FillSolid(area, kLinkBack);
    if (m_picture)
        picture.DrawBitmap(m_picture.get(), (area.Width() - m_pictureSize.cx) / 2, kPictureTop);
    CVLxRect text(area.left, kPictureTop + m_pictureSize.cy + kTextGap, area.right,
                  area.bottom - kTextGap);
    // The artist is shown whether hot or not; unlike the address and the tip, the text does not
    // depend on NamesArtist.
    const std::string& shown = (m_generic || m_artist.empty()) ? m_linkText : m_artist;
    {
        CScopedFont font(&picture, m_font);
        CScopedTextColor color(&picture, m_hot ? kLinkHotColor : kLinkColor);
        picture.SetTextBgColor(kLinkBack);
        const int width = DrawCellText(picture, text, shown.c_str(), kCellCenter | kCellVCenter);
        // Only the text itself is the link.
        const long middle = (text.left + text.right) / 2;
        // Narrows the rectangle to the drawn width: in an area from 0 to 200, a text 80 wide gives
        // 60 to 140. Top and bottom keep the whole text band.
        text.left = middle - width / 2;
        text.right = text.left + width;
    }
    m_textRect = text;
    picture.CopyTo(dc);
}
