#pragma once

#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace xbasetest {

// A small table with every kind of field the library uses, and orders of
// each kind: numeric, text, upper-cased and joined keys.
inline xbase::FieldList SongFields()
{
    return {
        {"ID", 'N', 6, 0},     {"TITLE", 'C', 40, 0}, {"ARTIST", 'C', 30, 0}, {"NUM", 'N', 2, 0},
        {"LENGTH", 'N', 7, 0}, {"PATH", 'C', 240, 0}, {"NOTES", 'M', 10, 0},
    };
}

inline xbase::TagList SongTags()
{
    return {
        {"ID_TAG", "ID"},
        {"TITLE_TAG", "UPPER(TITLE + ARTIST)"},
        {"ARTIST_NUM_TAG", "UPPER(ARTIST) + STR(NUM,2,0)"},
        {"PATH_TAG", "PATH"},
        {"LENGTH_TAG", "LENGTH"},
    };
}

// A fresh folder per test, named after it.
inline std::string TestFolder()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    std::string folder = testsupport::MakeScratchSubdir(name);
    // Left over from an earlier run outside the harness: start empty.
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return folder;
}

inline std::unique_ptr<xbase::Table> CreateSongs(const std::string& path)
{
    std::unique_ptr<xbase::Table> table;
    EXPECT_EQ(xbase::Table::Create(path, SongFields(), SongTags(), table), xbase::kOk);
    return table;
}

inline std::unique_ptr<xbase::Table> OpenSongs(const std::string& path)
{
    std::unique_ptr<xbase::Table> table;
    EXPECT_EQ(xbase::Table::Open(path, SongTags(), table), xbase::kOk);
    return table;
}

inline int AddSong(xbase::Table& table, int id, const std::string& title, const std::string& artist,
                   int num = 0)
{
    table.AppendStart();
    table.GetField("ID")->AssignLong(id);
    table.GetField("TITLE")->Assign(title);
    table.GetField("ARTIST")->Assign(artist);
    table.GetField("NUM")->AssignLong(num);
    return table.Append();
}

// The ids of every record in the selected order.
inline std::vector<int> IdsInOrder(xbase::Table& table)
{
    std::vector<int> ids;
    xbase::Field* id = table.GetField("ID");
    for (int at = table.Top(); at == xbase::kOk; at = table.Skip(1))
        ids.push_back(static_cast<int>(id->Long()));
    return ids;
}

} // namespace xbasetest
