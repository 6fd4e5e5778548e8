// The player object (PAGetPlayer): the services that the program reaches
// through a player: the hyperlink navigator that opens pages in the web
// browser, the error service with the player's texts, the registry of the
// installed components and the player itself by address. It knows its
// player by handle only, so it may outlive it. Any thread.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>
#include <unknwn.h>

// The new object (one reference) as its IUnknown.
HRESULT CreatePlayerObject(PlayerHandle player, IUnknown** object);
