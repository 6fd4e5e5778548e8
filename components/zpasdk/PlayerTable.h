// The live players by handle. A handle that is not in the table (never
// made, or deleted) is refused, never followed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "components/zpasdk/Player.h"
#include "sdk/Playback.h"

class CPlayerTable
{
public:
    static CPlayerTable& Instance();

    PlayerHandle Add(std::shared_ptr<CPlayer> player);
    std::shared_ptr<CPlayer> Find(PlayerHandle handle);
    std::shared_ptr<CPlayer> Remove(PlayerHandle handle);

    // At process exit nothing is torn down any more: the program's objects
    // that the players hold may be gone, and other threads have been ended
    // wherever they were. The players are left as they are.
    void AbandonAtExit();

private:
    CPlayerTable() = default;

    std::mutex m_lock; // guards the members below
    std::map<uintptr_t, std::shared_ptr<CPlayer>> m_players;
    // Handles are never used twice, so a stale one cannot reach a new player.
    uintptr_t m_next = 0x5A0001;
};
