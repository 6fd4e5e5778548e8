// Walking and searching ANSI texts that may hold double-byte characters.
// When the system runs without a double-byte code page every function behaves
// like its plain single-byte C counterpart.
#pragma once

#include <cstddef>
#include <string>

// Whether the system has a double-byte code page active. Asked once and kept.
bool IsDbcsEnabled();

// Whether the byte starts a double-byte character (false without DBCS).
bool DbcsIsLeadByte(unsigned char byte);

// The next character of a text. At the terminator it still moves one byte on,
// so a loop that steps over a counted run of bytes always ends. Null stays null.
const char* DbcsCharNext(const char* p);
char* DbcsCharNext(char* p);

// The character before p within a text that starts at start; at start it
// moves one byte back, like the single-byte form. Null stays null.
const char* DbcsCharPrev(const char* start, const char* p);
char* DbcsCharPrev(char* start, char* p);

// The first / last single-byte character equal to the byte; the second byte
// of a double-byte character never matches. Null when there is none.
const char* DbcsStrChr(const char* text, char byte);
const char* DbcsStrRChr(const char* text, char byte);

// The first occurrence of the pattern that starts and ends on character
// boundaries. Null when there is none.
const char* DbcsStrStr(const char* text, const char* pattern);

// The first length bytes of text, not cutting a double-byte character.
std::string DbcsCutTo(const std::string& text, std::size_t length);
