/*
 * Walks the bytes once with a flag for the start of a word; only a blank sets it again, so "AC/DC
 * live" becomes "Ac/dc Live".
 */
#include "engine/cdinfo/TitleCase.h"

#include <windows.h>

std::string TitleCaseWords(const std::string& text)
{
    std::string result = text;
    bool wordStart = true;
    for (size_t i = 0; i < result.size(); ++i) {
        const char ch = result[i];
        // A trail byte can have the value of an ASCII letter, so it is stepped over with its lead
        // byte.
        if (IsDBCSLeadByte(static_cast<BYTE>(ch)) && i + 1 < result.size()) {
            ++i;
            wordStart = false;
            continue;
        }
        if (ch == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart)
            CharUpperBuffA(&result[i], 1);
        else
            CharLowerBuffA(&result[i], 1);
        wordStart = false;
    }
    return result;
}
