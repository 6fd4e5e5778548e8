// The file types that the program can play, and making the program the
// current user's player of them. Everything is written under the user's own
// part of the classes (HKEY_CURRENT_USER\Software\Classes), and what a type
// had before is kept so that it can be given back.
#pragma once

#include <string>
#include <vector>

struct FileType
{
    const char* name;          // as the update engine's list gives it
    const char* extensions[4]; // null-terminated; none for the audio CD
    bool audioCd;
};

const std::vector<FileType>& GetFileTypes();

// The type with that name, or null.
const FileType* FindFileType(const char* name);

// Whether the program is the user's player of the type now (every one of
// its extensions), as the merged classes show it.
bool IsFileTypeHeld(const FileType& type);

// Makes the program (its full path) the player of the type; records what
// the type had before and that the user chose it. False when a key could
// not be written.
bool ClaimFileType(const FileType& type, const std::string& programPath);

// Gives the type back to what it had before the claim; a type that another
// program has taken since is left to it. True when nothing of the program's
// is left on it.
bool ReleaseFileType(const FileType& type);

// Whether the user once gave the program this type (and has not taken it back).
bool WasFileTypeChosen(const FileType& type);

// The names of the types the program holds now.
std::vector<std::string> HeldFileTypeNames();

// Tells the shell that associations changed.
void NotifyAssociationsChanged();

// The class name under which the program opens music files, and its verb
// for audio CDs.
inline constexpr char kMusicFileClass[] = "Cantaro.MusicFile";
inline constexpr char kAudioCdVerb[] = "CantaroPlay";
