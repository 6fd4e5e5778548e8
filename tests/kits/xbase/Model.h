#pragma once

#include "tests/kits/xbase/Fixture.h"

#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace xbasetest {

// What a song record holds, as the tests model it.
struct SongValue
{
    std::string title;
    std::string artist;
    long long num = 0;
    std::string notes;
    bool operator==(const SongValue&) const = default;
};

inline void PrintTo(const SongValue& song, std::ostream* out)
{
    *out << "{" << song.title << "|" << song.artist << "|" << song.num << "|" << song.notes.size()
         << " memo bytes}";
}

using SongModel = std::map<int, SongValue>; // by id

// Every version each record takes, in turn, as a batch runs; an empty one
// stands for the record deleted. Versions a batch passes through count too:
// a record changed twice in a batch is written between the two changes.
using SongHistory = std::map<int, std::vector<std::optional<SongValue>>>; // by id

inline SongValue ReadSong(xbase::Table& table)
{
    return SongValue{table.GetField("TITLE")->Str(), table.GetField("ARTIST")->Str(),
                     table.GetField("NUM")->Long(), table.GetField("NOTES")->MemoStr()};
}

inline void WriteSong(xbase::Table& table, const SongValue& song)
{
    table.GetField("TITLE")->Assign(song.title);
    table.GetField("ARTIST")->Assign(song.artist);
    table.GetField("NUM")->AssignLong(song.num);
    table.GetField("NOTES")->MemoAssign(song.notes);
}

// Every record by id, read through the ID order.
inline SongModel ReadAllSongs(xbase::Table& table)
{
    SongModel songs;
    table.SelectTag(table.GetTag("ID_TAG"));
    for (int at = table.Top(); at == xbase::kOk; at = table.Skip(1))
        songs[static_cast<int>(table.GetField("ID")->Long())] = ReadSong(table);
    return songs;
}

// One batch of changes inside a lock: appends, changes and a delete, the
// same for every run with the same batch number. Changes go to the model
// only when the table took them, so a failed write leaves the two alike.
// Returns false when some call reported an error. With a history, each
// change the model takes is noted there as well.
inline bool RunBatch(xbase::Table* table, SongModel& model, int batch, int appends = 8,
                     SongHistory* history = nullptr)
{
    std::mt19937 random(static_cast<unsigned>(batch) * 7919u + 1u);
    bool clean = true;
    auto check = [&](int status) {
        if (status < 0)
            clean = false;
        return status >= 0;
    };
    if (table) {
        table->SelectTag(table->GetTag("ID_TAG"));
        check(table->LockAll());
    }
    for (int i = 0; i < appends; ++i) {
        int id = batch * 100 + i + 1;
        SongValue song{"title " + std::to_string(random() % 1000),
                       "artist " + std::to_string(random() % 20),
                       static_cast<long long>(random() % 100),
                       random() % 3 ? std::string()
                                    : std::string(random() % 200 + 1, static_cast<char>('a' + i))};
        if (table) {
            table->AppendStart();
            table->GetField("ID")->AssignLong(id);
            WriteSong(*table, song);
            if (!check(table->Append()))
                continue;
        }
        model[id] = song;
        if (history)
            (*history)[id].push_back(song);
    }
    if (!model.empty()) {
        for (int change = 0; change < 3; ++change) {
            auto it = model.begin();
            std::advance(it, static_cast<long>(random() % model.size()));
            SongValue song = it->second;
            song.title = "changed " + std::to_string(batch);
            if (change == 1)
                song.notes = "memo of batch " + std::to_string(batch);
            if (table) {
                if (!check(table->SeekDouble(it->first)))
                    continue;
                WriteSong(*table, song);
            }
            it->second = song;
            if (history)
                (*history)[it->first].push_back(song);
        }
        if (batch % 3 == 2) {
            auto it = model.begin();
            std::advance(it, static_cast<long>(random() % model.size()));
            bool gone = true;
            if (table)
                gone = check(table->SeekDouble(it->first)) && check(table->Delete()) &&
                       check(table->Pack());
            if (gone) {
                if (history)
                    (*history)[it->first].push_back(std::nullopt);
                model.erase(it);
            }
        }
    }
    if (table)
        check(table->Unlock());
    return clean;
}

} // namespace xbasetest
