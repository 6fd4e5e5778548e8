// The application folder and the typed settings with fixed defaults.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/BoundedCopy.h"
#include "common/PlayerPrefTable.h"
#include "common/PlayerPreferences.h"
#include "common/Scramble.h"
#include "engine/cd/CDAudio.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/encode/Encoder.h"
#include "engine/mixer/Mixer.h"
#include "sdk/DownloadManager.h"

#include <cstring>
#include <string>

namespace {

// Used while the user has given no address of his own; the domain can
// never receive mail.
constexpr char kPlaceholderEmail[] = "listener@cantaro.invalid";
constexpr char kZeasdkDll[] = "zeasdk.dll";
constexpr char kDefaultTrackNameTemplate[] = "[Artist] - [TrackName]";
constexpr char kDefaultUnknownTrackNameTemplate[] = "[CDID]_[TrackNum]";
constexpr char kDefaultCDNameTemplate[] = "Untitled - [Date]";
constexpr DWORD kDefaultAnalogRecVol = 70;
constexpr DWORD kDefaultUIPrefs = 2;
constexpr DWORD kDefaultRecordPrefs = 3;
constexpr DWORD kDefaultNumBlocks = 10;
constexpr DWORD kClientIdLength = 255;

} // namespace

void CApp::InitFolder(HINSTANCE instance)
{
    // Init relies on this call to keep the instance, so it is stored before anything here can
    // fail.
    m_instance = instance;
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
    // Cleared first, so that a failed lookup leaves an empty folder. The fallback paths built from
    // it are then relative, such as "temp\".
    m_appFolder[0] = '\0';
    // GetModuleFileNameA returns 0 on failure and the buffer size when the path was cut. A cut
    // path could name a wrong folder, so neither case goes further.
    if (length == 0 || length >= MAX_PATH)
        return;
    char* slash = std::strrchr(path, '\\');
    // Ends the text just behind the last backslash, which stays: "C:\Cantaro\app.exe" becomes
    // "C:\Cantaro\". The other methods append names to the folder without adding a separator.
    if (slash)
        slash[1] = '\0';
    CopyTextCut(m_appFolder, sizeof m_appFolder, path);
}

void CApp::SetAppFolder(const char* folder)
{
    CopyTextCut(m_appFolder, sizeof m_appFolder, folder);
    const size_t length = std::strlen(m_appFolder);
    if (length > 0 && m_appFolder[length - 1] != '\\' && length + 1 < sizeof m_appFolder)
        m_appFolder[length] = '\\';
}

int CApp::GetAppFolder(char* buffer, size_t size) const
{
    CopyTextCut(buffer, size, m_appFolder);
    return 0;
}

void CApp::GetDestAudioPath(char* buffer, DWORD size) const
{
    GetPrefString(kPrefDestAudioPath, kDefaultMusicFolder, buffer, size);
}

bool CApp::SetDestAudioPath(const char* text)
{
    return SetPrefString(kPrefDestAudioPath, text);
}

int CApp::GetTempAudioPath(char* buffer, DWORD size) const
{
    // The default follows the program's folder: "C:\Cantaro\" gives "C:\Cantaro\temp\". It is
    // built at each call because the folder is only known at run time.
    const std::string fallback = std::string(m_appFolder) + "temp\\";
    GetPrefString(kPrefTempAudioPath, fallback.c_str(), buffer, size);
    return 0;
}

// Stores the folder and also hands it to the encoder. PrepareFolders calls this at start-up with
// the path it has just read, so that the encoder learns a folder stored in an earlier run.
int CApp::SetTempAudioPath(const char* text)
{
    SetPrefString(kPrefTempAudioPath, text);
    CEncoder encoder;
    encoder.SetTempPath(text);
    return 0;
}

int CApp::GetDownloadDir(char* buffer, DWORD size) const
{
    const std::string fallback = std::string(m_appFolder) + "Downloads\\";
    GetPrefString(kPrefDownloadDir, fallback.c_str(), buffer, size);
    return 0;
}

int CApp::SetDownloadDir(const char* text)
{
    SetPrefString(kPrefDownloadDir, text);
    // The preference is stored even when there is no manager. One that exists gets the same folder
    // both for downloading and as the target, so the two stay equal.
    if (IDownloadManager* manager = GetDownloadManager()) {
        manager->SetDownloadFolder(text);
        manager->SetTargetFolder(text);
    }
    return 0;
}

int CApp::GetMSearchPath(char* buffer, DWORD size) const
{
    const std::string fallback = std::string(m_appFolder) + "MSearch\\";
    GetPrefString(kPrefMSearchPath, fallback.c_str(), buffer, size);
    return 0;
}

int CApp::SetMSearchPath(const char* text)
{
    SetPrefString(kPrefMSearchPath, text);
    return 0;
}

// Reads through the legacy preference functions, as PrepareFolders does for the same name. Both
// have to use the same kind of access, or the folder created at start-up and the one the library
// opens could differ.
int CApp::GetDatabasePath(char* buffer, DWORD size) const
{
    const std::string fallback = std::string(m_appFolder) + "db\\";
    GetLegacyPrefString(kPrefDatabasePath, fallback.c_str(), buffer, size);
    return 0;
}

// Init takes false to mean that nothing is stored and writes the buffer back with
// SetDefaultEncoderDll. The buffer therefore has to hold the default when the result is false.
bool CApp::GetDefaultEncoderDll(char* buffer, DWORD size) const
{
    return GetPrefString(kPrefDefEADll, kZeasdkDll, buffer, size);
}

bool CApp::SetDefaultEncoderDll(const char* text)
{
    return SetPrefString(kPrefDefEADll, text);
}

// The three template getters share one contract with WriteMissingNameTemplates: on false, the
// buffer holds the default text, which is then stored through the matching setter.
bool CApp::GetTrackNameTemplate(char* buffer, DWORD size) const
{
    return GetPrefString(kPrefTrackNameTemplate, kDefaultTrackNameTemplate, buffer, size);
}

bool CApp::GetUnknownTrackNameTemplate(char* buffer, DWORD size) const
{
    return GetPrefString(kPrefUnknownTrackNameTemplate, kDefaultUnknownTrackNameTemplate, buffer,
                         size);
}

bool CApp::GetCDNameTemplate(char* buffer, DWORD size) const
{
    return GetPrefString(kPrefCDNameTemplate, kDefaultCDNameTemplate, buffer, size);
}

bool CApp::SetTrackNameTemplate(const char* text)
{
    return SetPrefString(kPrefTrackNameTemplate, text);
}

bool CApp::SetUnknownTrackNameTemplate(const char* text)
{
    return SetPrefString(kPrefUnknownTrackNameTemplate, text);
}

bool CApp::SetCDNameTemplate(const char* text)
{
    return SetPrefString(kPrefCDNameTemplate, text);
}

bool CApp::GetAnalogRecVol(DWORD* value) const
{
    return GetPrefDWORD(kPrefAnalogRecVol, kDefaultAnalogRecVol, value);
}

bool CApp::SetAnalogRecVol(DWORD value)
{
    return SetPrefDWORD(kPrefAnalogRecVol, value);
}

// Changes the copy in memory and the stored user preference together, so the two agree without
// another LoadUIPrefs.
void CApp::SetUIPrefs(DWORD word)
{
    m_uiPrefs = word;
    SetUserPrefDWORD(kPrefUIPrefs, word);
}

void CApp::LoadUIPrefs()
{
    // Preset with the default, so m_uiPrefs gets a defined value even if the read leaves the
    // variable alone.
    DWORD word = kDefaultUIPrefs;
    GetUserPrefDWORD(kPrefUIPrefs, kDefaultUIPrefs, &word);
    m_uiPrefs = word;
}

DWORD CApp::GetRecordPrefs() const
{
    DWORD value = kDefaultRecordPrefs;
    GetUserPrefDWORD(kPrefRecordPrefs, kDefaultRecordPrefs, &value);
    return value;
}

bool CApp::SetRecordPrefs(DWORD value)
{
    return SetUserPrefDWORD(kPrefRecordPrefs, value);
}

// Not const, since each call reads the preference again and refreshes m_numBlocks with the result.
DWORD CApp::GetNumBlocks()
{
    // Starts from the value in memory, which stays in force if the read does not write to the
    // variable. The default of 10 is handed to the read for a preference that is not stored.
    DWORD value = m_numBlocks;
    GetUserPrefDWORD(kPrefNumBlocks, kDefaultNumBlocks, &value);
    m_numBlocks = value;
    return value;
}

// Three places take the number: the member, the user preference and the CD reader, which is
// reached through an object that lives only for this call.
void CApp::SetNumBlocks(DWORD value)
{
    m_numBlocks = value;
    SetUserPrefDWORD(kPrefNumBlocks, value);
    CCDAudio device;
    device.SetNumBlocks(static_cast<LONG>(value));
}

// Asks the mixer and not the stored preference, so a change made outside the program can show up
// here. The result is -1 when there is no mixer or it cannot be read; 0 is a real volume.
int CApp::GetMasterVolume()
{
    DWORD percent = 0;
    CMixer* mixer = GetMixer();
    return mixer && mixer->GetSpeakerVolumePercent(&percent) ? static_cast<int>(percent) : -1;
}

void CApp::SetMasterVolume(DWORD percent)
{
    if (CMixer* mixer = GetMixer())
        mixer->SetSpeakerVolumePercent(percent);
    // Stored even when there is no mixer to set.
    SetUserPrefDWORD("MasterVolume", percent);
}

// Tries the program's own preference first. Only when that yields the placeholder does it look for
// an address in the shared player preferences. An address found there goes into the buffer but is
// not stored as this program's own.
int CApp::GetEmailAddress(char* buffer, DWORD size)
{
    GetPrefString(kPrefEmailAddress, kPlaceholderEmail, buffer, size);
    // An address other than the placeholder is the user's own and is final. The test for a missing
    // or empty buffer comes first because the comparison reads the buffer, and shared[0] below
    // needs a size above 0.
    if (!buffer || size == 0 || _stricmp(buffer, kPlaceholderEmail) != 0)
        return 0;
    // The user's address of the maker's other programs, when he gave one there.
    IPlayerPreferences* preferences = nullptr;
    if (FAILED(QueryInterface(IID_IPlayerPreferences, reinterpret_cast<void**>(&preferences))))
        return 0;
    // A separate buffer, so that a failed or empty read leaves the placeholder in the caller's
    // buffer.
    std::string shared(size, '\0');
    if (SUCCEEDED(preferences->GetString(kPrefUserAddress, shared.data(), size, 0)) && shared[0])
        CopyTextCut(buffer, size, shared.c_str());
    // Balances the reference that QueryInterface added, whether or not the read succeeded.
    preferences->Release();
    return 0;
}

int CApp::SetEmailAddress(const char* text)
{
    SetPrefString(kPrefEmailAddress, text);
    if (CCDInfoClient* client = GetCdInfoClient())
        client->SetEmailAddress(text);
    return 0;
}

// The id is stored scrambled and returned in plain form in an array the caller owns. The result is
// null when nothing is stored. EnsureClientId checks the length of the result and makes a new id
// if it does not fit.
std::unique_ptr<char[]> CApp::GetClientId() const
{
    // Room for 255 characters and the terminator, 256 bytes in all.
    char stored[kClientIdLength + 1] = {};
    GetPrefString(kPrefClientId, "", stored, sizeof stored);
    if (!stored[0])
        return nullptr;
    return UnscrambleString(stored);
}
