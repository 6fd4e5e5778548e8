/*
 * Numbers texts with consecutive ids and keeps the newest 1024 in a deque. The mutex covers the
 * deque and m_firstId together, since an id is found by its distance from m_firstId.
 */
#include "engine/core/EventTexts.h"

#include <cstring>

UINT_PTR CEventTexts::Add(const char* text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_texts.emplace_back(text ? text : "");
    if (m_texts.size() > kCapacity) {
        m_texts.pop_front();
        // After 1025 additions id 1 is gone, m_firstId is 2 and the newest id is 2 + 1024 - 1 =
        // 1025.
        ++m_firstId;
    }
    return m_firstId + m_texts.size() - 1;
}

bool CEventTexts::Get(UINT_PTR id, char* buffer, size_t size) const
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = '\0';
    std::lock_guard<std::mutex> hold(m_lock);
    if (id < m_firstId || id - m_firstId >= m_texts.size())
        return false;
    const std::string& text = m_texts[id - m_firstId];
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return true;
}

std::string CEventTexts::Get(UINT_PTR id) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (id < m_firstId || id - m_firstId >= m_texts.size())
        return std::string();
    return m_texts[id - m_firstId];
}
