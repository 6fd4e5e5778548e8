/*
 * Keeps the players in a map from number to shared pointer behind one mutex, in a single instance
 * made on first use. Find hands out a shared pointer, so a player outlives a call in progress even
 * when another thread removes it meanwhile.
 */
#include "components/zpasdk/PlayerTable.h"

#include <new>

CPlayerTable& CPlayerTable::Instance()
{
    static CPlayerTable table;
    return table;
}

PlayerHandle CPlayerTable::Add(std::shared_ptr<CPlayer> player)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const uintptr_t handle = m_next++;
    m_players.emplace(handle, std::move(player));
    return reinterpret_cast<PlayerHandle>(handle);
}

std::shared_ptr<CPlayer> CPlayerTable::Find(PlayerHandle handle)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_players.find(reinterpret_cast<uintptr_t>(handle));
    return found == m_players.end() ? nullptr : found->second;
}

std::shared_ptr<CPlayer> CPlayerTable::Remove(PlayerHandle handle)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = m_players.find(reinterpret_cast<uintptr_t>(handle));
    if (found == m_players.end())
        return nullptr;
    // Moved out so that the table's reference leaves with the caller and the player is not
    // destroyed under the lock.
    std::shared_ptr<CPlayer> player = std::move(found->second);
    m_players.erase(found);
    return player;
}

// Takes no lock: a thread that was ended while holding it would have left it locked for good.
void CPlayerTable::AbandonAtExit()
{
    // Deliberately never freed: see the declaration.
    new (std::nothrow) std::map<uintptr_t, std::shared_ptr<CPlayer>>(std::move(m_players));
}
