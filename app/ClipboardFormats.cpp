#include "app/ClipboardFormats.h"

namespace {

ClipboardFormats g_formats;

} // namespace

void RegisterClipboardFormats()
{
    g_formats.track = RegisterClipboardFormatA(kFormatTrack);
    g_formats.playlist = RegisterClipboardFormatA(kFormatPlaylist);
    g_formats.playlistEntry = RegisterClipboardFormatA(kFormatPlaylistEntry);
    g_formats.playlistGroup = RegisterClipboardFormatA(kFormatPlaylistGroup);
}

const ClipboardFormats& GetClipboardFormats()
{
    return g_formats;
}
