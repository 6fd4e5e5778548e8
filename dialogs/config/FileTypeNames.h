// The file types that the program holds at the moment, from the update
// engine's file-type list.
#pragma once

struct IUpdateEngine;

struct HeldFileTypes
{
    bool cdAudio = false;
    bool mp3 = false;
};

// Walks the list from its last entry down until both names are seen.
// Without an engine or its list, neither is held.
HeldFileTypes FindHeldFileTypes(IUpdateEngine* engine);
