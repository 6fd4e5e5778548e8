// Texts from tags into the fixed fields of a MediaInfo.
#pragma once

#include <cstddef>

// Converts UTF-8 (Vorbis comments, ID3v2 texts as the MP3 decoder hands them
// over) to the ANSI code page, cut on a character boundary to fit the field.
// Characters the code page lacks become '?'.
void CopyUtf8AsAnsi(char* field, size_t fieldSize, const char* utf8, size_t length);

// Copies a fixed-width ANSI text (an ID3v1 field): it ends at its first zero
// byte or its width, and trailing blanks are dropped.
void CopyFixedAnsi(char* field, size_t fieldSize, const char* text, size_t width);
