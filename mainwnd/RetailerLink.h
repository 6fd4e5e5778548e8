// CRetailerLink: the optional link below the navigation bar. It names the
// artist being played and opens a music retailer's search for that artist,
// or its music page while nothing plays.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/Gdi.h"

#include <string>

class CRetailerLink : public CVLControl
{
public:
    using CVLControl::Create;
    // Made at 0,0, 1 x 1; the frame lays it out.
    bool Create(UINT id, CVLWindow* parent);

    void SetLinkText(const char* text);
    void SetArtist(const char* artist);
    // Generic: the link text and the retailer's music page, not the artist.
    void SetGeneric(bool generic);
    bool IsGeneric() const { return m_generic; }
    bool IsHot() const { return m_hot; }
    const std::string& GetArtist() const { return m_artist; }
    // What a click opens now.
    std::string GetTargetUrl() const;
    // The tip for the current state.
    std::string GetTipText() const;
    const CVLxRect& GetTextRect() const { return m_textRect; }

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    bool NamesArtist() const { return m_hot && !m_generic && !m_artist.empty(); }
    void SetHotState(bool hot);
    void Paint(CVLDC& dc);

    CVLFont m_font;
    CVLCursor m_hand;
    UniqueBitmap m_picture;
    CVLxSize m_pictureSize;
    CVLxRect m_textRect;
    std::string m_linkText = "Find Music";
    std::string m_artist;
    bool m_generic = true;
    bool m_hot = false;
};

// The artist percent-encoded for a query (at most 260 characters of it),
// with its first encoded blank-and-ampersand pair "%20%26" taken out.
std::string EncodeRetailerKeyword(const std::string& artist);
