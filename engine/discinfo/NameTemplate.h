// Naming templates ("[Artist] - [TrackName]"): tokens in square brackets, a
// bare name or a name, "+" and the length to cut the value to. Names compare
// ignoring case; an unknown token gives "".
#pragma once

#include <string>

struct NameTokens
{
    std::string artist;    // ARTIST: the track's artist
    std::string album;     // ALBUM: the disc's title
    std::string trackName; // TRACKNAME
    int trackIndex = 0;    // TRACKNUM: the index plus 1, two digits
    std::string discId;    // CDID: the disc identifier
    std::string date;      // DATE: MM/DD/YY
};

// The expanded template, with the characters a file name cannot hold
// replaced: '"' by '\'', '+' by '&', and ? < > * \ / : | # by '-'.
std::string ExpandNameTemplate(const std::string& nameTemplate, const NameTokens& tokens);

// Today's date as the templates show it: MM/DD/YY.
std::string TemplateDate();
