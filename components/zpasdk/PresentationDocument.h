// The presentation that a player shows in its window: the small part of
// SMIL that a start page needs. A root layout with its size and background
// colour; regions; pictures (uncompressed BMP), texts from a file, inline
// (smilText) or a "data:," address, and solid colour brushes; links
// (<a href>) around them; and timing: par, seq, begin, dur and fill.
//
// Every file a presentation names lies in its own folder or below: a
// reference that could reach anywhere else (a drive, a server, "..", an
// address of any scheme but "data:") is left out, as is a picture that is
// not a sound BMP. Nothing a presentation names is ever run.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/zpasdk/PresentationPicture.h"

// A time that never comes.
inline constexpr DWORD kPresentationIndefinite = 0xFFFFFFFF;

// How a picture fills its region.
enum class PresentationFit { Hidden, Fill, Meet, Slice };

struct PresentationRegion
{
    std::string id;
    RECT rect = {}; // in the root's coordinates
    bool hasBackground = false;
    COLORREF background = 0;
    int zIndex = 0;
    PresentationFit fit = PresentationFit::Hidden;
};

struct PresentationTextStyle
{
    std::string face = "Arial";
    int size = 14; // pixels
    COLORREF color = RGB(255, 255, 255);
    bool bold = false;
    bool italic = false;
    UINT align = DT_LEFT; // DT_LEFT, DT_CENTER or DT_RIGHT
};

enum class PresentationMedia { Picture, Text, Brush };

struct PresentationItem
{
    PresentationMedia kind = PresentationMedia::Picture;
    size_t region = 0; // index into the regions; 0 is the root's own
    DWORD beginMs = 0;
    DWORD endMs = kPresentationIndefinite;
    bool freeze = true; // stays shown after its end
    std::string href;   // the link around it, or empty
    std::shared_ptr<const CPresentationPicture> picture;
    std::string text;
    COLORREF brush = 0;
    PresentationTextStyle style;

    bool IsShownAt(DWORD ms) const { return ms >= beginMs && (ms < endMs || freeze); }
};

struct PresentationDocument
{
    int width = 0;
    int height = 0;
    COLORREF background = 0;
    std::string title;
    // Region 0 is the whole root; the others follow in the document's order.
    std::vector<PresentationRegion> regions;
    // In the document's order, which is also the order of painting within a region.
    std::vector<PresentationItem> items;
    DWORD durationMs = kPresentationIndefinite;
    // References that were left out, for tests and diagnosis.
    size_t refused = 0;
};

// Limits: a document file, the text files it names, the size of its root.
inline constexpr size_t kPresentationMaxFile = size_t{256} * 1024;
inline constexpr size_t kPresentationMaxTextFile = size_t{16} * 1024;
inline constexpr int kPresentationMaxSide = 2048;
inline constexpr size_t kPresentationMaxItems = 256;
inline constexpr size_t kPresentationMaxRegions = 64;

// Whether a file that starts with these bytes is a presentation.
bool LooksLikePresentation(const uint8_t* bytes, size_t size);

// Reads the presentation of the file. kPlayErrDamaged when it is no
// well-formed SMIL document; kPlayErrFileAccess when it cannot be read.
HRESULT LoadPresentation(const std::string& path, PresentationDocument& document);

// The file that the reference names inside folder (ending in a backslash),
// or false when it could reach outside it.
bool ResolvePresentationReference(const std::string& folder, const std::string& reference,
                                  std::string& path);
