#include "components/cddacore/CueSheet.h"

#include "components/cddacore/Msf.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace cdda {
namespace {

// Bigger sheets are not cue sheets; nothing is read past this.
constexpr size_t kMaxSheetBytes = size_t{256} * 1024;
constexpr int kWaveHeaderSearch = 4096;

struct SheetIndex
{
    int number;
    LONG position; // sectors from the start of its file
};

struct SheetTrack
{
    int number = 0;
    int file = -1;
    bool audio = true;
    int sectorBytes = kCddaFrameBytes;
    bool preEmphasis = false;
    bool copyPermitted = false;
    LONG pregap = 0;  // PREGAP: silence before index 1, in no file
    LONG postgap = 0; // POSTGAP: silence after the track, in no file
    std::vector<SheetIndex> indexes;
};

struct SheetFile
{
    std::string path;
    bool bigEndian = false;
    int64_t dataOffset = 0; // where the sectors begin (after a WAVE header)
    int64_t size = 0;
};

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The next word of a line; a quoted word may hold blanks.
bool NextWord(const std::string& line, size_t& pos, std::string& word)
{
    while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos])))
        ++pos;
    if (pos >= line.size())
        return false;
    word.clear();
    if (line[pos] == '"') {
        const size_t end = line.find('"', pos + 1);
        if (end == std::string::npos)
            return false;
        word = line.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos])))
        word += line[pos++];
    return true;
}

// "mm:ss:ff" as sectors, -1 when it is not such a time.
LONG ParseTime(const std::string& text)
{
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &minutes, &seconds, &frames, &tail) != 3)
        return -1;
    if (minutes < 0 || minutes > 99 || seconds < 0 || seconds > 59 || frames < 0 ||
        frames >= kCddaFramesPerSecond)
        return -1;
    return minutes * kFramesPerMinute + seconds * kCddaFramesPerSecond + frames;
}

bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

bool ParseTrackMode(const std::string& mode, SheetTrack& track)
{
    struct Mode
    {
        const char* name;
        bool audio;
        int sectorBytes;
    };
    static constexpr Mode kModes[] = {
        {"AUDIO", true, 2352},       {"CDG", true, 2448},         {"MODE1/2048", false, 2048},
        {"MODE1/2352", false, 2352}, {"MODE2/2336", false, 2336}, {"MODE2/2352", false, 2352},
        {"CDI/2336", false, 2336},   {"CDI/2352", false, 2352},
    };
    for (const Mode& m : kModes) {
        if (mode == m.name) {
            track.audio = m.audio;
            track.sectorBytes = m.sectorBytes;
            return true;
        }
    }
    return false;
}

bool IsFullPath(const std::string& name)
{
    return (name.size() > 1 && name[1] == ':') ||
           (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

// The offset of the samples in a RIFF WAVE file: just after its "data" header.
int64_t WaveDataOffset(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[kWaveHeaderSearch] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    if (got < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return -1;
    std::streamsize pos = 12;
    while (pos + 8 <= got) {
        uint32_t size = 0;
        std::memcpy(&size, head + pos + 4, 4);
        if (std::memcmp(head + pos, "data", 4) == 0)
            return pos + 8;
        pos += 8 + static_cast<std::streamsize>(size) + (size & 1);
    }
    return -1;
}

class CSheetParser
{
public:
    CSheetParser(const std::string& folder, FileSizeFn fileSize, std::string& error)
        : m_folder(folder), m_fileSize(fileSize), m_error(error)
    {}

    bool ParseLine(const std::string& line);
    bool Build(DiscImage& image);

private:
    bool Fail(const std::string& reason)
    {
        m_error = "line " + std::to_string(m_line) + ": " + reason;
        return false;
    }
    bool OnFile(const std::string& line, size_t pos);
    bool OnTrack(const std::string& line, size_t pos);
    bool OnIndex(const std::string& line, size_t pos);
    bool OnGap(const std::string& line, size_t pos, bool before);
    bool OnFlags(const std::string& line, size_t pos);
    // Build's parts: the tracks from firstTrack to last, which share one
    // file, and the sectors of one of them (up to the next track, or the
    // file's end).
    bool BuildFile(size_t firstTrack, size_t last, DiscImage& image, LONG& discPos);
    bool TrackSectors(size_t i, size_t last, int64_t byteBase, LONG& sectors);

    std::string m_folder;
    FileSizeFn m_fileSize;
    std::string& m_error;
    int m_line = 0;
    std::vector<SheetFile> m_files;
    std::vector<SheetTrack> m_tracks;
};

bool CSheetParser::ParseLine(const std::string& line)
{
    ++m_line;
    size_t pos = 0;
    std::string command;
    if (!NextWord(line, pos, command))
        return true;
    command = Upper(command);
    if (command == "FILE")
        return OnFile(line, pos);
    if (command == "TRACK")
        return OnTrack(line, pos);
    if (command == "INDEX")
        return OnIndex(line, pos);
    if (command == "PREGAP")
        return OnGap(line, pos, true);
    if (command == "POSTGAP")
        return OnGap(line, pos, false);
    if (command == "FLAGS")
        return OnFlags(line, pos);
    // Texts and catalogue numbers say nothing about the sectors.
    static const char* const kIgnored[] = {"REM",      "TITLE",     "PERFORMER",  "SONGWRITER",
                                           "CATALOG",  "ISRC",      "CDTEXTFILE", "COMPOSER",
                                           "ARRANGER", "MESSAGE",   "DISC_ID",    "GENRE",
                                           "UPC_EAN",  "SIZE_INFO", "TOC_INFO1",  "TOC_INFO2"};
    for (const char* word : kIgnored)
        if (command == word)
            return true;
    return Fail("unknown command " + command);
}

bool CSheetParser::OnFile(const std::string& line, size_t pos)
{
    std::string name;
    std::string kind;
    if (!NextWord(line, pos, name) || name.empty())
        return Fail("FILE without a name");
    if (!NextWord(line, pos, kind))
        kind = "BINARY";
    kind = Upper(kind);
    SheetFile file;
    file.path = IsFullPath(name) ? name : m_folder + name;
    if (kind == "MOTOROLA") {
        file.bigEndian = true;
    } else if (kind == "WAVE") {
        file.dataOffset = WaveDataOffset(file.path);
        if (file.dataOffset < 0)
            return Fail("not a WAVE file: " + name);
    } else if (kind != "BINARY") {
        return Fail("unsupported file type " + kind);
    }
    file.size = m_fileSize(file.path);
    if (file.size < 0)
        return Fail("cannot open " + name);
    m_files.push_back(file);
    return true;
}

bool CSheetParser::OnTrack(const std::string& line, size_t pos)
{
    std::string number;
    std::string mode;
    SheetTrack track;
    if (m_files.empty())
        return Fail("TRACK before FILE");
    if (!NextWord(line, pos, number) || !ParseNumber(number, 1, kCddaMaxTracks, track.number))
        return Fail("bad track number");
    if (!m_tracks.empty() && track.number != m_tracks.back().number + 1)
        return Fail("track numbers must follow each other");
    if (!NextWord(line, pos, mode) || !ParseTrackMode(Upper(mode), track))
        return Fail("bad track mode");
    track.file = static_cast<int>(m_files.size()) - 1;
    m_tracks.push_back(track);
    return true;
}

bool CSheetParser::OnIndex(const std::string& line, size_t pos)
{
    std::string number;
    std::string time;
    SheetIndex index{};
    if (m_tracks.empty())
        return Fail("INDEX before TRACK");
    SheetTrack& track = m_tracks.back();
    if (track.file != static_cast<int>(m_files.size()) - 1 && track.indexes.empty())
        track.file = static_cast<int>(m_files.size()) - 1;
    if (!NextWord(line, pos, number) || !ParseNumber(number, 0, 99, index.number))
        return Fail("bad index number");
    if (!NextWord(line, pos, time) || (index.position = ParseTime(time)) < 0)
        return Fail("bad index time");
    if (!track.indexes.empty() && index.number != track.indexes.back().number + 1)
        return Fail("index numbers must follow each other");
    if (track.indexes.empty() && index.number > 1)
        return Fail("a track starts with index 0 or 1");
    m_tracks.back().indexes.push_back(index);
    return true;
}

bool CSheetParser::OnGap(const std::string& line, size_t pos, bool before)
{
    std::string time;
    if (m_tracks.empty())
        return Fail("gap before TRACK");
    LONG length = -1;
    if (!NextWord(line, pos, time) || (length = ParseTime(time)) < 0)
        return Fail("bad gap length");
    (before ? m_tracks.back().pregap : m_tracks.back().postgap) = length;
    return true;
}

bool CSheetParser::OnFlags(const std::string& line, size_t pos)
{
    if (m_tracks.empty())
        return Fail("FLAGS before TRACK");
    std::string flag;
    while (NextWord(line, pos, flag)) {
        flag = Upper(flag);
        if (flag == "PRE")
            m_tracks.back().preEmphasis = true;
        else if (flag == "DCP")
            m_tracks.back().copyPermitted = true;
    }
    return true;
}

bool CSheetParser::TrackSectors(size_t i, size_t last, int64_t byteBase, LONG& sectors)
{
    const SheetTrack& track = m_tracks[i];
    const LONG first = track.indexes.front().position;
    if (i < last) {
        sectors =
            m_tracks[i + 1].indexes.empty() ? -1 : m_tracks[i + 1].indexes.front().position - first;
        if (sectors <= 0)
            return Fail("track " + std::to_string(track.number + 1) +
                        " does not start after its predecessor");
        return true;
    }
    const int64_t bytes = m_files[track.file].size - byteBase;
    if (bytes < 0)
        return Fail("file too short for track " + std::to_string(track.number));
    sectors = static_cast<LONG>(bytes / track.sectorBytes);
    return true;
}

bool CSheetParser::BuildFile(size_t firstTrack, size_t last, DiscImage& image, LONG& discPos)
{
    const int fileIndex = m_tracks[firstTrack].file;
    const SheetFile& file = m_files[fileIndex];
    if (m_tracks[firstTrack].indexes.empty())
        return Fail("track " + std::to_string(m_tracks[firstTrack].number) + " has no index 1");
    // Sectors before the first index of the file's first track are not
    // part of the disc (a sheet may skip a file's head).
    int64_t byteBase =
        file.dataOffset + static_cast<int64_t>(m_tracks[firstTrack].indexes.front().position) *
                              m_tracks[firstTrack].sectorBytes;
    for (size_t i = firstTrack; i <= last; ++i) {
        const SheetTrack& track = m_tracks[i];
        if (track.indexes.empty() || track.indexes.back().number < 1)
            return Fail("track " + std::to_string(track.number) + " has no index 1");
        const LONG first = track.indexes.front().position;
        LONG index1 = first;
        for (const SheetIndex& index : track.indexes)
            if (index.number == 1)
                index1 = index.position;
        for (size_t k = 1; k < track.indexes.size(); ++k)
            if (track.indexes[k].position < track.indexes[k - 1].position)
                return Fail("indexes go backwards");
        LONG sectors = 0;
        if (!TrackSectors(i, last, byteBase, sectors))
            return false;
        if (index1 - first >= sectors)
            return Fail("track " + std::to_string(track.number) + " ends before its index 1");
        if (track.pregap > 0) {
            image.extents.push_back({discPos, track.pregap, -1, 0, kCddaFrameBytes, false});
            discPos += track.pregap;
        }
        ImageExtent extent;
        extent.start = discPos;
        extent.count = sectors;
        extent.file = fileIndex;
        extent.offset = byteBase;
        extent.sectorBytes = track.sectorBytes;
        extent.bigEndian = file.bigEndian;
        image.extents.push_back(extent);
        DiscTrack disc;
        disc.number = track.number;
        disc.start = discPos + (index1 - first);
        disc.audio = track.audio;
        disc.preEmphasis = track.preEmphasis;
        disc.copyPermitted = track.copyPermitted;
        image.layout.tracks.push_back(disc);
        discPos += sectors;
        byteBase += static_cast<int64_t>(sectors) * track.sectorBytes;
        if (track.postgap > 0) {
            image.extents.push_back({discPos, track.postgap, -1, 0, kCddaFrameBytes, false});
            discPos += track.postgap;
        }
    }
    return true;
}

// Lays the tracks out on the disc: each file's sectors follow the previous
// file's, and PREGAP/POSTGAP silence is put between them.
bool CSheetParser::Build(DiscImage& image)
{
    if (m_tracks.empty())
        return Fail("no tracks");
    image = DiscImage{};
    for (const SheetFile& file : m_files)
        image.files.push_back(file.path);
    LONG discPos = 0;
    size_t t = 0;
    while (t < m_tracks.size()) {
        const int fileIndex = m_tracks[t].file;
        size_t last = t;
        while (last + 1 < m_tracks.size() && m_tracks[last + 1].file == fileIndex)
            ++last;
        if (!BuildFile(t, last, image, discPos))
            return false;
        t = last + 1;
    }
    image.layout.leadOut = discPos;
    if (!ComputeTrackLengths(image.layout))
        return Fail("tracks overlap");
    return true;
}

} // namespace

int64_t FileSizeOnDisk(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool ParseCueSheet(const std::string& text, const std::string& folder, FileSizeFn fileSize,
                   DiscImage& image, std::string& error)
{
    if (text.size() > kMaxSheetBytes) {
        error = "too large for a cue sheet";
        return false;
    }
    CSheetParser parser(folder, fileSize ? fileSize : &FileSizeOnDisk, error);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!parser.ParseLine(line))
            return false;
    }
    return parser.Build(image);
}

bool LoadCueSheet(const std::string& path, DiscImage& image, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string text(kMaxSheetBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    std::string folder = path;
    const size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return ParseCueSheet(text, folder, nullptr, image, error);
}

} // namespace cdda
