/*
 * Makes the program the player of music file extensions and audio CDs in the user's registry, and
 * gives them back. Each type in a fixed table is turned into bindings, pairs of a class key and
 * the value that names the program there. Claiming writes the program's own class or verb, saves
 * the user's former value for each binding and then overwrites it; releasing reverses this from
 * the saved record. Whether a type is held is read afresh from the registry each time, so changes
 * made by other programs are seen.
 */
#include "components/filetypescore/FileTypes.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

namespace {

constexpr char kClassesRoot[] = "Software\\Classes\\";
// What the program keeps of each type it took: HKEY_CURRENT_USER\<this>\<key>.
constexpr char kSavedTypesKey[] = "Software\\Ostrane\\Cantaro\\1.0\\FileTypes\\";
constexpr char kPreviousValue[] = "Previous";
// Tells "there was no value" (0) from "there was one" (1), since Previous is written as an empty
// text in the first case.
constexpr char kHadPreviousValue[] = "HadPrevious";
// Stored under the type's name, whereas the two values above are stored under each extension or
// the CD's shell key.
constexpr char kChosenValue[] = "Chosen";
constexpr char kAudioCdShell[] = "AudioCD\\shell";
constexpr char kMusicFileDescription[] = "Cantaro music file";
constexpr char kAudioCdVerbText[] = "Play with &Cantaro";
// In bytes. A longer text makes the query fail, and GetText then reports no value.
constexpr DWORD kValueLength = 512;

// Owns one registry handle and closes it on destruction. Use a fresh object for each key: Create
// and Open write over m_key without closing what it held.
class Key
{
public:
    Key() = default;
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Opens the key for reading and writing, adding it and any missing parents.
    bool Create(HKEY root, const std::string& path)
    {
        return RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr) == ERROR_SUCCESS;
    }
    // Read access only, and a missing key is not created; code that sets or deletes values must
    // use Create.
    bool Open(HKEY root, const std::string& path)
    {
        return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &m_key) == ERROR_SUCCESS;
    }
    // A null name reads the key's default value. Registry text may be stored without its
    // terminator, so the buffer is zeroed and one byte longer than the query may fill, and strnlen
    // stops at the first terminator or at the size returned. Types other than REG_SZ are refused.
    bool GetText(const char* name, std::string& text) const
    {
        char value[kValueLength + 1] = {};
        DWORD size = kValueLength;
        DWORD type = REG_NONE;
        if (RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ)
            return false;
        text.assign(value, strnlen(value, size));
        return true;
    }
    // A missing value, or one of another type, reads as 0, just like a stored 0.
    DWORD GetNumber(const char* name) const
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        DWORD type = REG_NONE;
        if (RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            return 0;
        return value;
    }
    // The size includes the terminating zero, as REG_SZ data requires.
    bool SetText(const char* name, const std::string& text)
    {
        return RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    }
    bool SetNumber(const char* name, DWORD value)
    {
        return RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof value) == ERROR_SUCCESS;
    }
    void Delete(const char* name) { RegDeleteValueA(m_key, name); }

private:
    HKEY m_key = nullptr;
};

// Extension lists end with nullptr, which BindingsOf relies on to stop. The name is also the
// subkey that holds Chosen, so renaming a type loses track of the user's earlier choice.
const std::vector<FileType> kFileTypes = {
    {"MP3 Audio Clip", {".mp3", nullptr}, false},
    {"Wave Sound", {".wav", nullptr}, false},
    {"VellAudio Clip", {".vq", ".vqj", ".xu", nullptr}, false},
    {"CD Audio", {nullptr}, true},
};

// The user's own classes key of an extension or of the audio CD's verbs.
std::string UserClass(const char* key)
{
    return std::string(kClassesRoot) + key;
}

std::string SavedKey(const char* key)
{
    return std::string(kSavedTypesKey) + key;
}

// The class key and value that say who plays the type.
struct Binding
{
    std::string key;   // under the classes
    std::string owner; // the value that the program sets
};

// "VellAudio Clip" gives three bindings, .vq, .vqj and .xu, all owned by kMusicFileClass. The
// audio CD gives one, whose value under AudioCD\shell names the default verb.
std::vector<Binding> BindingsOf(const FileType& type)
{
    std::vector<Binding> bindings;
    if (type.audioCd) {
        bindings.push_back({kAudioCdShell, kAudioCdVerb});
        return bindings;
    }
    for (const char* const* ext = type.extensions; *ext; ++ext)
        bindings.push_back({*ext, kMusicFileClass});
    return bindings;
}

// The classes as Windows merges them: the user's own key wins over the
// machine's. (Wine shows only the machine's through HKEY_CLASSES_ROOT.)
bool ReadMergedClassText(const std::string& key, std::string& value)
{
    // A user key that exists but has no default text does not end the search; the machine's value
    // is then read.
    Key user;
    if (user.Open(HKEY_CURRENT_USER, UserClass(key.c_str())) && user.GetText(nullptr, value))
        return true;
    Key machine;
    return machine.Open(HKEY_CLASSES_ROOT, key) && machine.GetText(nullptr, value);
}

bool IsBoundToProgram(const Binding& binding)
{
    std::string value;
    return ReadMergedClassText(binding.key, value) &&
           _stricmp(value.c_str(), binding.owner.c_str()) == 0;
}

// Writes the one class that all the music extensions share. The quotes keep a program path or file
// name with spaces in one piece: C:\My Apps\p.exe becomes "C:\My Apps\p.exe" "%1". The chain stops
// at the first step that fails.
bool WriteMusicFileClass(const std::string& programPath)
{
    Key base;
    Key icon;
    Key command;
    const std::string root = UserClass(kMusicFileClass);
    return base.Create(HKEY_CURRENT_USER, root) && base.SetText(nullptr, kMusicFileDescription) &&
           icon.Create(HKEY_CURRENT_USER, root + "\\DefaultIcon") &&
           icon.SetText(nullptr, "\"" + programPath + "\",0") &&
           command.Create(HKEY_CURRENT_USER, root + "\\shell\\open\\command") &&
           command.SetText(nullptr, "\"" + programPath + "\" \"%1\"");
}

// Adds the verb as a subkey of AudioCD\shell; making it the default is left to ClaimBinding. In
// the menu text, & marks the access key.
bool WriteAudioCdVerb(const std::string& programPath)
{
    Key verb;
    Key command;
    const std::string root = UserClass(kAudioCdShell) + "\\" + kAudioCdVerb;
    return verb.Create(HKEY_CURRENT_USER, root) && verb.SetText(nullptr, kAudioCdVerbText) &&
           command.Create(HKEY_CURRENT_USER, root + "\\command") &&
           command.SetText(nullptr, "\"" + programPath + "\" /play %1");
}

// Saves the former value before overwriting it. If .mp3 held "Other.File", HadPrevious becomes 1
// and Previous "Other.File"; with no value they become 0 and an empty text. Only the user's own
// key is read, so a machine-wide owner is not recorded as the user's.
bool ClaimBinding(const Binding& binding)
{
    Key userClass;
    if (!userClass.Create(HKEY_CURRENT_USER, UserClass(binding.key.c_str())))
        return false;
    std::string current;
    const bool hadValue = userClass.GetText(nullptr, current);
    Key saved;
    if (!saved.Create(HKEY_CURRENT_USER, SavedKey(binding.key.c_str())))
        return false;
    // A second claim keeps what the type had before the first.
    if (!(hadValue && _stricmp(current.c_str(), binding.owner.c_str()) == 0)) {
        saved.SetNumber(kHadPreviousValue, hadValue ? 1 : 0);
        saved.SetText(kPreviousValue, hadValue ? current : std::string());
    }
    return userClass.SetText(nullptr, binding.owner);
}

// Acts only while the user's value still names the program, so a type that another program has
// since taken is left alone. The saved value is put back if there was one; otherwise the value is
// deleted and the machine's setting shows through again. The saved record is dropped in either
// case.
void ReleaseBinding(const Binding& binding)
{
    Key userClass;
    std::string current;
    if (userClass.Create(HKEY_CURRENT_USER, UserClass(binding.key.c_str())) &&
        userClass.GetText(nullptr, current) &&
        _stricmp(current.c_str(), binding.owner.c_str()) == 0) {
        Key saved;
        std::string previous;
        if (saved.Open(HKEY_CURRENT_USER, SavedKey(binding.key.c_str())) &&
            saved.GetNumber(kHadPreviousValue) && saved.GetText(kPreviousValue, previous))
            userClass.SetText(nullptr, previous);
        else
            userClass.Delete(nullptr);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, SavedKey(binding.key.c_str()).c_str());
}

bool AnyMusicTypeHeld()
{
    for (const FileType& type : kFileTypes) {
        if (!type.audioCd && IsFileTypeHeld(type))
            return true;
    }
    return false;
}

// Results are ignored, so a tree that is already gone is not an error.
void DeleteTree(const std::string& path)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

} // namespace

const std::vector<FileType>& GetFileTypes()
{
    return kFileTypes;
}

// Ignores case; a null or unknown name gives nullptr. The pointer leads into the fixed table and
// is not the caller's to free.
const FileType* FindFileType(const char* name)
{
    for (const FileType& type : kFileTypes) {
        if (name && _stricmp(type.name, name) == 0)
            return &type;
    }
    return nullptr;
}

// Every binding must name the program: if another one takes .xu, "VellAudio Clip" no longer counts
// as held, even with .vq and .vqj still bound.
bool IsFileTypeHeld(const FileType& type)
{
    for (const Binding& binding : BindingsOf(type)) {
        if (!IsBoundToProgram(binding))
            return false;
    }
    return true;
}

bool ClaimFileType(const FileType& type, const std::string& programPath)
{
    if (programPath.empty())
        return false;
    // Written before the bindings, so that no extension points at a class that does not exist yet.
    const bool written =
        type.audioCd ? WriteAudioCdVerb(programPath) : WriteMusicFileClass(programPath);
    if (!written)
        return false;
    for (const Binding& binding : BindingsOf(type)) {
        if (!ClaimBinding(binding))
            return false;
    }
    // Failing to record the choice does not fail the claim, as the bindings are already in place.
    Key chosen;
    if (chosen.Create(HKEY_CURRENT_USER, SavedKey(type.name)))
        chosen.SetNumber(kChosenValue, 1);
    return true;
}

// The bindings go first because AnyMusicTypeHeld reads the registry as they leave it. Releasing
// MP3 while .wav is still held therefore keeps the shared class. The result comes from a fresh
// look at the registry, not from the single steps.
bool ReleaseFileType(const FileType& type)
{
    for (const Binding& binding : BindingsOf(type))
        ReleaseBinding(binding);
    RegDeleteKeyA(HKEY_CURRENT_USER, SavedKey(type.name).c_str());
    if (type.audioCd)
        DeleteTree(UserClass(kAudioCdShell) + "\\" + kAudioCdVerb);
    else if (!AnyMusicTypeHeld())
        DeleteTree(UserClass(kMusicFileClass));
    return !IsFileTypeHeld(type);
}

// Differs from IsFileTypeHeld: the mark stays when another program takes the type over, and goes
// only on release. Comparing the two shows a type that was chosen but has been lost.
bool WasFileTypeChosen(const FileType& type)
{
    Key chosen;
    return chosen.Open(HKEY_CURRENT_USER, SavedKey(type.name)) &&
           chosen.GetNumber(kChosenValue) != 0;
}

std::vector<std::string> HeldFileTypeNames()
{
    std::vector<std::string> names;
    for (const FileType& type : kFileTypes) {
        if (IsFileTypeHeld(type))
            names.push_back(type.name);
    }
    return names;
}

// Tells the shell to reread its associations. Neither claiming nor releasing does this, so callers
// can change several types and then notify once.
void NotifyAssociationsChanged()
{
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
