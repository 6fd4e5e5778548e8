/*
 * Appends lines to command.log in the database folder and later replays them as changes to tracks.
 * A command takes three lines: a keyword, then either the old and new path for "rename", or a
 * track id and the new value for a field. ReplayCommandLog reads until the end of the file, an
 * empty keyword line or an incomplete command, and then deletes the log so that its commands are
 * not applied again.
 */
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "kits/xbase/Text.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kLogName = "command.log";
constexpr int kMaxLine = 260;
constexpr std::size_t kMaxIdDigits = 15;

struct Keyword
{
    const char* name;
    int field;
};

constexpr Keyword kFieldKeywords[] = {
    {"title", TRACKS_TITLE}, {"artist", TRACKS_ARTIST},       {"album", TRACKS_ALBUMTITLE},
    {"genre", TRACKS_GENRE}, {"cdinfopend", TRACKS_CDDBPNDG},
};

// One line without its break; a longer line is cut and its rest dropped.
bool ReadLine(FILE* file, std::string& line)
{
    // Room for 260 characters, the line break and the terminating zero. A longer line fills the
    // buffer with 261 characters and no break, and is cut to 260 below.
    char buffer[kMaxLine + 2];
    if (!std::fgets(buffer, sizeof buffer, file))
        return false;
    line = buffer;
    if (line.empty() || line.back() != '\n') {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() > kMaxLine)
        line.resize(kMaxLine);
    return true;
}

bool ParseId(const std::string& text, int& id)
{
    // At most 15 digits keep the number within long long, so the range check below sees the true
    // value: "2147483648" is refused there, "-1" and an empty text already here.
    if (text.empty() || text.size() > kMaxIdDigits ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    long long value = std::atoll(text.c_str());
    if (value > std::numeric_limits<int>::max())
        return false;
    id = static_cast<int>(value);
    return true;
}

} // namespace

void CMusicDatabase::AppendCommandLog(const char* text)
{
    CDatabaseGuard guard;
    if (!m_host || !text)
        return;
    FILE* file = std::fopen((Folder() + kLogName).c_str(), "a");
    if (!file)
        return;
    std::fputs(text, file);
    std::fputs("\n", file);
    std::fclose(file);
}

void CMusicDatabase::ReplayCommandLog()
{
    CDatabaseGuard guard;
    if (!m_host)
        return;
    std::string path = Folder() + kLogName;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    std::string keyword;
    while (ReadLine(file, keyword) && !keyword.empty()) {
        if (xbase::EqualsIgnoreCase(keyword, "rename")) {
            std::string from, to;
            if (!ReadLine(file, from) || !ReadLine(file, to))
                break;
            int id = -1;
            // The conditions run in this order so that a file is moved only when the library knows
            // it and renaming is enabled, and the track gets its new path only after the move
            // succeeded.
            if (FindTrackByFile(from.c_str(), &id) && FileRenamingEnabled() &&
                MoveFileA(from.c_str(), to.c_str()))
                SetTrackField(TRACKS_FILE, id, to.c_str());
            continue;
        }
        const Keyword* field = nullptr;
        for (const Keyword& known : kFieldKeywords) {
            if (xbase::EqualsIgnoreCase(keyword, known.name))
                field = &known;
        }
        if (!field)
            continue; // an unknown keyword line is skipped
        std::string idText, value;
        if (!ReadLine(file, idText) || !ReadLine(file, value))
            break;
        int id = -1;
        if (ParseId(idText, id))
            SetTrackField(field->field, id, value.c_str());
    }
    // Closed first, as Windows does not delete a file that this stream still holds open.
    std::fclose(file);
    DeleteFileA(path.c_str());
}
