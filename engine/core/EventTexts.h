// CEventTexts: the paths that events name. An event carries the id of a
// text, never a pointer to it, and the observer copies the text out when it
// handles the event. A text stays available for the next kCapacity texts, far
// more than observers ever fall behind.
#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <string>

class CEventTexts
{
public:
    static constexpr size_t kCapacity = 1024;

    // Stores a copy; answers its id (never 0).
    UINT_PTR Add(const char* text);
    // Copies the text of id into buffer (cut to size - 1, terminated); false
    // when the id is unknown or the text has gone, buffer then holds "".
    bool Get(UINT_PTR id, char* buffer, size_t size) const;
    std::string Get(UINT_PTR id) const;

private:
    mutable std::mutex m_lock;
    std::deque<std::string> m_texts; // the text of id m_firstId + i
    UINT_PTR m_firstId = 1;
};
