// Registry keys and preference names that the application object keeps.
#pragma once

// Machine-wide under HKEY_CLASSES_ROOT, per user under HKEY_CURRENT_USER.
inline constexpr char kPreferencesKey[] = "Software\\Ostrane\\Cantaro\\1.0\\Preferences";
// The older machine-wide key, under HKEY_CLASSES_ROOT.
inline constexpr char kLegacyPreferencesKey[] = "Software\\Ostrane\\Cantaro\\Preferences";

// The proxy settings shared with the maker's other programs: each is the
// default text of its own key. They live in the machine's classes, which
// HKEY_CLASSES_ROOT shows; writing there through HKEY_CLASSES_ROOT lets a
// user who may not write the machine's part keep them in his own part.
inline constexpr char kProxySupportKey[] =
    "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxySupport";
inline constexpr char kProxyHostKey[] =
    "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxyHost";
inline constexpr char kProxyPortKey[] =
    "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxyPort";
inline constexpr char kProxyFromBrowserKey[] =
    "Software\\Ostrane\\VellPlayer\\6.0\\Preferences\\GetHTTPProxyFromBrowser";

// The user's Run key, which starts the tray program.
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kTrayRunValue[] = "CantaroSystray";
inline constexpr char kTrayWindowClass[] = "CantaroSystray";
inline constexpr char kTrayProgramName[] = "zsystray.exe";

inline constexpr char kDefaultAppPath[] = "c:\\Program Files\\Vell\\Cantaro\\Cantbox.exe";
inline constexpr char kDefaultMusicFolder[] = "C:\\My Music\\";
inline constexpr char kProgramFileName[] = "Cantbox.exe";
inline constexpr char kProductName[] = "Cantaro";

// Preference names.
inline constexpr char kPrefAppPath[] = "AppPath";
inline constexpr char kPrefDestAudioPath[] = "DestAudioPath";
inline constexpr char kPrefTempAudioPath[] = "TempAudioPath";
inline constexpr char kPrefDownloadDir[] = "DownloadDir";
inline constexpr char kPrefMSearchPath[] = "MSearchPath";
inline constexpr char kPrefDatabasePath[] = "DatabasePath";
inline constexpr char kPrefDefEADll[] = "DefEADll";
inline constexpr char kPrefTrackNameTemplate[] = "TrackNameTemplate";
inline constexpr char kPrefUnknownTrackNameTemplate[] = "UnknownTrackNameTemplate";
inline constexpr char kPrefCDNameTemplate[] = "CDNameTemplate";
inline constexpr char kPrefEmailAddress[] = "EmailAddress";
inline constexpr char kPrefClientId[] = "Kelsan";
inline constexpr char kPrefAnalogRecVol[] = "AnalogRecVol";
inline constexpr char kPrefUIPrefs[] = "UIPrefs";
inline constexpr char kPrefRecordPrefs[] = "RecordPrefs";
inline constexpr char kPrefNumBlocks[] = "NumBlocks";
inline constexpr char kPrefSendInfoOnHurl[] = "SendInfoOnHurl";
