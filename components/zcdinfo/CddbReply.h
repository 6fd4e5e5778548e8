// Reading what a CDDB server answers: the status line, the lines that follow
// it, the matches of a query and the fields of a disc entry. Replies are
// outside input: every part is bounded and checked here.
#pragma once

#include "components/zcdinfo/DiscToc.h"

#include <array>
#include <string>
#include <vector>

struct CddbReply
{
    int code = 0;                   // the three-digit status
    std::string statusText;         // the rest of the status line
    std::vector<std::string> lines; // what follows, up to the closing "."
};

// False when the text does not start with a status line.
bool ParseCddbReply(const std::string& text, CddbReply& reply);

struct CddbMatch
{
    std::string category; // a word of letters and digits
    std::string discId;   // up to 8 hex digits
    std::string title;    // "Artist / Title"
};

// "<category> <disc id> <title>"; false unless the category and the id are
// plain words that can go into a request as they are.
bool ParseCddbMatch(const std::string& text, CddbMatch& match);

struct CddbEntry
{
    std::string title; // DTITLE
    std::string genre; // DGENRE
    std::array<std::string, kMaxTracks> trackTitles;
};

// The fields of an entry; a field may be continued on further lines with
// the same key, and escapes (\n, \t, \\) are resolved.
void ParseCddbEntry(const std::vector<std::string>& lines, CddbEntry& entry);
