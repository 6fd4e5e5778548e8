#include "common/PlayerPrefTable.h"

namespace {

struct PlayerPrefRow
{
    PrefEntry entry;
    int store;
};

// The order is the interface: callers address the entries by index. Most
// entries belong to the maker's player and are only carried here.
//
// The service pages (59 to 61) default to their paths alone, with no host:
// a base URL without a host counts as not set up, so nothing goes out to a
// host that the user did not choose (see [services] in components.ini).
constexpr PlayerPrefRow kRows[kPlayerPrefCount] = {
    {{"PlayerVersion", "1.0"}, kPlayerStore},                    // 0
    {{"InstallDir", nullptr}, kPlayerStore},                     // 1
    {{"SkinName", "Default"}, kPlayerStore},                     // 2
    {{"Bandwidth", "28800"}, kMediaSdkStore},                    // 3
    {{"BufferSeconds", "5"}, kMediaSdkStore},                    // 4
    {{"NetworkTimeout", "30"}, kMediaSdkStore},                  // 5
    {{"ConnectionType", "0"}, kMediaSdkStore},                   // 6
    {{"UseUDP", "1"}, kMediaSdkStore},                           // 7
    {{"UDPPortRange", "7070,7080"}, kMediaSdkStore},             // 8
    {{"UseTCP", "1"}, kMediaSdkStore},                           // 9
    {{"UseHTTPStreaming", "1"}, kMediaSdkStore},                 // 10
    {{"MaxBandwidth", "0"}, kMediaSdkStore},                     // 11
    {{"AudioDevice", "0"}, kMediaSdkStore},                      // 12
    {{"AudioBufferMs", "500"}, kMediaSdkStore},                  // 13
    {{"SampleRate", "44100"}, kMediaSdkStore},                   // 14
    {{"BitsPerSample", "16"}, kMediaSdkStore},                   // 15
    {{"WindowPos", "100,100,420,340"}, kPlayerStore},            // 16
    {{"Channels", "2"}, kMediaSdkStore},                         // 17
    {{"VolumeLevel", "80"}, kMediaSdkStore},                     // 18
    {{"Muted", "0"}, kMediaSdkStore},                            // 19
    {{"Balance", "0"}, kMediaSdkStore},                          // 20
    {{"EqualizerOn", "0"}, kMediaSdkStore},                      // 21
    {{"EqualizerBands", "0,0,0,0,0,0,0,0,0,0"}, kMediaSdkStore}, // 22
    {{"AlwaysOnTop", "0"}, kPlayerStore},                        // 23
    {{"CompactMode", "0"}, kPlayerStore},                        // 24
    {{"PluginDir", nullptr}, kMediaSdkStore},                    // 25
    {{"CodecDir", nullptr}, kMediaSdkStore},                     // 26
    {{"CacheDir", nullptr}, kMediaSdkStore},                     // 27
    {{"CacheSizeMB", "32"}, kMediaSdkStore},                     // 28
    {{"UseCache", "1"}, kMediaSdkStore},                         // 29
    {{"AutoUpdateCodecs", "1"}, kMediaSdkStore},                 // 30
    {{"DecoderPriority", "0"}, kMediaSdkStore},                  // 31
    {{"ShowStatusBar", "1"}, kPlayerStore},                      // 32
    {{"ShowPlaylist", "1"}, kPlayerStore},                       // 33
    {{"PlaylistPos", "100,340,420,600"}, kPlayerStore},          // 34
    {{"PlaylistColumns", "3,0"}, kPlayerStore},                  // 35
    {{"RecentFile", nullptr}, kPlayerStore},                     // 36
    {{"RecentFileCount", "8"}, kPlayerStore},                    // 37
    {{"ShuffleOn", "0"}, kPlayerStore},                          // 38
    {{"RepeatMode", "0"}, kPlayerStore},                         // 39
    {{"AutoPlay", "1"}, kPlayerStore},                           // 40
    {{"StartMinimized", "0"}, kPlayerStore},                     // 41
    {{"TrayIcon", "1"}, kPlayerStore},                           // 42
    {{"TitleScroll", "1"}, kPlayerStore},                        // 43
    {{"TimeDisplayMode", "0"}, kPlayerStore},                    // 44
    {{"VisualizationOn", "0"}, kPlayerStore},                    // 45
    {{"VisualizationName", nullptr}, kPlayerStore},              // 46
    {{"VisualizationPos", "0,0,320,240"}, kPlayerStore},         // 47
    {{"FullScreen", "0"}, kPlayerStore},                         // 48
    {{"ZoomLevel", "100"}, kPlayerStore},                        // 49
    {{"KeepAspectRatio", "1"}, kPlayerStore},                    // 50
    {{"VideoWindowPos", "120,120,440,360"}, kPlayerStore},       // 51
    {{"CaptionsOn", "0"}, kPlayerStore},                         // 52
    {{"CaptionLanguage", nullptr}, kPlayerStore},                // 53
    {{"ShowClipInfo", "1"}, kPlayerStore},                       // 54
    {{"InfoPanePos", "0,0,320,120"}, kPlayerStore},              // 55
    {{"ClipInfoLinks", "1"}, kMediaSdkStore},                    // 56
    {{"LastOpenDir", nullptr}, kPlayerStore},                    // 57
    {{"LastLocation", nullptr}, kPlayerStore},                   // 58
    {{"HurlErr", "/post/techerror.cfm"}, kPlayerStore},          // 59
    {{"HurlSites", "/sitesmenu/hurlsites.html"}, kPlayerStore},  // 60
    {{"HurlHelp", "/sitesmenu/hurlsites.html"}, kPlayerStore},   // 61
    {{"HurlOn", "1"}, kPlayerStore},                             // 62
    {{"HurlErrInf", "1"}, kPlayerStore},                         // 63
    {{"HurlTarget", nullptr}, kPlayerStore},                     // 64
    {{"BrowserPath", nullptr}, kPlayerStore},                    // 65
    {{"UseExternalBrowser", "1"}, kPlayerStore},                 // 66
    {{"HomePage", nullptr}, kPlayerStore},                       // 67
    {{"Language", "en-US, en, *"}, kPlayerStore},                // 68
    {{"LangID", "1033"}, kPlayerStore},                          // 69
    {{"Country", nullptr}, kPlayerStore},                        // 70
    {{"PostalCode", nullptr}, kPlayerStore},                     // 71
    {{"UserName", nullptr}, kPlayerStore},                       // 72
    {{"UserOrganization", nullptr}, kPlayerStore},               // 73
    {{"UserAddress", nullptr}, kCompanyStore},                   // 74
    {{"ProxyBypassList", nullptr}, kMediaSdkStore},              // 75
    {{"ProxyAutoConfigURL", nullptr}, kMediaSdkStore},           // 76
    {{"ProxyTimeout", "60"}, kMediaSdkStore},                    // 77
    {{"FirstRunDone", "0"}, kPlayerStore},                       // 78
    {{"StatisticsOn", "0"}, kMediaSdkStore},                     // 79
    {{"ToolbarVisible", "1"}, kPlayerStore},                     // 80
    {{"ToolbarPos", "0,0"}, kPlayerStore},                       // 81
    {{"MenuBarVisible", "1"}, kPlayerStore},                     // 82
    {{"ColorScheme", "0"}, kPlayerStore},                        // 83
    {{"FontName", "Tahoma"}, kPlayerStore},                      // 84
    {{"FontSize", "8"}, kPlayerStore},                           // 85
    {{"ConfirmExit", "0"}, kPlayerStore},                        // 86
    {{"SingleInstance", "1"}, kPlayerStore},                     // 87
    {{"PreferredFormat", nullptr}, kMediaSdkStore},              // 88
    {{"PlaylistFormat", "m3u"}, kPlayerStore},                   // 89
    {{"StreamRetryCount", "3"}, kMediaSdkStore},                 // 90
    {{"StreamRetryDelay", "5"}, kMediaSdkStore},                 // 91
    {{"PrerollSeconds", "2"}, kMediaSdkStore},                   // 92
    {{"MulticastOn", "0"}, kMediaSdkStore},                      // 93
    {{"MulticastTTL", "16"}, kMediaSdkStore},                    // 94
    {{"TransportOrder", "udp,tcp,http"}, kMediaSdkStore},        // 95
    {{"SyncMultimedia", "1"}, kMediaSdkStore},                   // 96
    {{"DropLateFrames", "1"}, kMediaSdkStore},                   // 97
    {{"SeekStepSeconds", "5"}, kPlayerStore},                    // 98
    {{"VolumeStep", "5"}, kPlayerStore},                         // 99
    {{"HotKeysOn", "1"}, kPlayerStore},                          // 100
    {{"MediaKeysOn", "1"}, kPlayerStore},                        // 101
    {{"CPUUsageLimit", "0"}, kMediaSdkStore},                    // 102
    {{"ScreenSaverOff", "1"}, kPlayerStore},                     // 103
    {{"CloseToTray", "0"}, kPlayerStore},                        // 104
    {{"HardwareMixing", "1"}, kMediaSdkStore},                   // 105
    {{"NowPlayingPos", "0,0,320,80"}, kPlayerStore},             // 106
    {{"CodecUpgradeSite", nullptr}, kMediaSdkStore},             // 107
    {{"CompanyDir", nullptr}, kCompanyStore},                    // 108
    {{"SharedComponentsVersion", nullptr}, kCompanyStore},       // 109
    {{"LibraryViewMode", "0"}, kPlayerStore},                    // 110
    {{"LibrarySortColumn", "0"}, kPlayerStore},                  // 111
    {{"LibraryColumnWidths", nullptr}, kPlayerStore},            // 112
    {{"CrossfadeMs", "0"}, kMediaSdkStore},                      // 113
    {{"GaplessPlayback", "1"}, kPlayerStore},                    // 114
    {{"ReplayGainMode", "0"}, kPlayerStore},                     // 115
    {{"PreampDb", "0"}, kPlayerStore},                           // 116
    {{"ShowRemainingTime", "0"}, kPlayerStore},                  // 117
    {{"ShowTooltips", "1"}, kPlayerStore},                       // 118
    {{"AutoHideControls", "0"}, kPlayerStore},                   // 119
    {{"ChannelGuideSite", nullptr}, kMediaSdkStore},             // 120
    {{"ContentRating", "0"}, kMediaSdkStore},                    // 121
    {{"ParentalControlOn", "0"}, kMediaSdkStore},                // 122
    {{"MaxStreamsOpen", "4"}, kMediaSdkStore},                   // 123
    {{"ExportFolder", nullptr}, kPlayerStore},                   // 124
    {{"SnapshotFolder", nullptr}, kPlayerStore},                 // 125
    {{"RecordFolder", nullptr}, kPlayerStore},                   // 126
    {{"MiniPlayerPos", "0,0"}, kPlayerStore},                    // 127
    {{"MiniPlayerOn", "0"}, kPlayerStore},                       // 128
    {{"DockEdge", "0"}, kPlayerStore},                           // 129
    {{"SkinColor", nullptr}, kPlayerStore},                      // 130
    {{"AnimationsOn", "1"}, kPlayerStore},                       // 131
    {{"SoundEffectsOn", "1"}, kPlayerStore},                     // 132
    {{"SpeakerSetup", "2"}, kPlayerStore},                       // 133
    {{"LastVersionSeen", nullptr}, kPlayerStore},                // 134
    {{"UpgradeCheckDays", "7"}, kPlayerStore},                   // 135
    {{"DecoderBufferMs", "250"}, kMediaSdkStore},                // 136
    {{"ClipCacheOn", "1"}, kPlayerStore},                        // 137
};

struct PlayerPrefTables
{
    PrefEntry entries[kPlayerPrefCount];
    int stores[kPlayerPrefCount];
};

constexpr PlayerPrefTables MakeTables()
{
    PlayerPrefTables tables = {};
    for (int i = 0; i < kPlayerPrefCount; ++i) {
        tables.entries[i] = kRows[i].entry;
        tables.stores[i] = kRows[i].store;
    }
    return tables;
}

constexpr PlayerPrefTables kTables = MakeTables();

} // namespace

const PrefEntry* GetPlayerPrefEntries()
{
    return kTables.entries;
}

int GetPlayerPrefStore(int index)
{
    return index >= 0 && index < kPlayerPrefCount ? kTables.stores[index] : kPlayerStore;
}
