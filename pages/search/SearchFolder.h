// The files of the Music Search folder: the package description that names
// the presentation, the presentation's background colour, and unpacking an
// update over the folder with a backup in "hold\" that is put back when
// unpacking fails. No window is needed for any of it.
#pragma once

#include <windows.h>

#include <string>

#include "sdk/Unzip.h"

inline constexpr char kSearchPackageFile[] = "msearch.vqp";
inline constexpr char kSearchFallbackFile[] = "msearch.smi";
inline constexpr char kSearchUpdateFile[] = "msearch.zip";
inline constexpr char kSearchHoldFolder[] = "hold\\";

// The presentation's file name from the first line of the package
// description that holds both "<TITLE>" and "</TITLE>" (upper-cased, as the
// lines are read). Empty when there is none or it is no plain file name of
// the folder. False when the description does not open.
bool ReadPresentationTitle(const std::string& packagePath, std::string& title);

// The presentation file to play in folder (ending in a backslash): the
// package's title when that file exists, else "msearch.smi"; empty when
// neither exists. E_FAIL when the package description does not open.
HRESULT ChoosePresentationFile(const std::string& folder, std::string& path);

// The colour after the first "background-color" and the first "#" after it.
bool FindBackgroundColor(const std::string& text, COLORREF& color);
bool ReadBackgroundColor(const std::string& path, COLORREF& color);

enum class UnpackOutcome {
    kNothing,  // no update lay in the folder
    kUnpacked, // the folder holds the update's files
    kRestored, // unpacking failed; the folder holds its previous files again
    kKeptHold, // unpacking failed and a previous file could not be put back: it stays in "hold\"
};

// Unpacks folder's "msearch.zip" over the folder through unzip (which may
// be null: no unzip DLL fails the unpacking) and deletes the zip.
UnpackOutcome UnpackSearchUpdate(const std::string& folder, UnzipFunction unzip);

// The unzip DLL's entry point, loaded on first use and kept; null without it.
UnzipFunction LoadUnzipFunction();
