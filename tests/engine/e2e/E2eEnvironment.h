// The drives and the CDDB server of the end-to-end tests: a disc the server
// knows, a disc recorded before its names are asked for, and a drive that
// reads in real time. One process, one set: every test prepares the same.
#pragma once

#include "tests/engine/DiscEnvironment.h"
#include "tests/kits/http/LoopbackHttpServer.h"

#include <atomic>
#include <string>

namespace e2etest {

using testsupport::LoopbackHttpServer;

constexpr LONG kNamedDrive = 0;
constexpr LONG kLateDrive = 1;
constexpr LONG kSlowDrive = 2;
constexpr int kTracks = 3;
constexpr int kTrackFrames = 150; // two seconds each
constexpr int kSlowTrackFrames = 75 * 6;

inline const char* const kTrackNames[kTracks] = {"Low Tide", "Gulls", "CON"};

// While set, the server answers every request with an error of its own.
inline std::atomic<bool> g_serverFails{false};

// Every disc is the same to this server: The Pier's Harbour Songs.
inline std::string CddbReply(const testsupport::ReceivedRequest& request)
{
    if (g_serverFails)
        return LoopbackHttpServer::Reply(503, "Service Unavailable\r\n");
    if (request.target.find("cddb+query") != std::string::npos)
        return LoopbackHttpServer::Reply(200, "200 folk 1a2b3c03 The Pier / Harbour Songs\r\n");
    std::string entry = "210 folk 1a2b3c03 CD database entry follows (until terminating `.')\r\n"
                        "DTITLE=The Pier / Harbour Songs\r\nDGENRE=folk\r\n";
    for (int i = 0; i < kTracks; ++i)
        entry += "TTITLE" + std::to_string(i) + "=" + kTrackNames[i] + "\r\n";
    return LoopbackHttpServer::Reply(200, entry + ".\r\n");
}

inline LoopbackHttpServer& Server()
{
    static LoopbackHttpServer server(&CddbReply);
    return server;
}

inline void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::string dir = disctest::Folder();
    testimage::WriteImage(dir, "named", {{kTrackFrames}, {kTrackFrames}, {kTrackFrames}}, 31);
    testimage::WriteImage(dir, "late", {{kTrackFrames}, {kTrackFrames + 75}, {kTrackFrames}}, 32);
    testimage::WriteImage(dir, "slow", {{kSlowTrackFrames}, {kSlowTrackFrames}}, 51);
    disctest::Prepare({{"named.cue"}, {"late.cue"}, {"slow.cue", 0, 1}},
                      "[cdinfo]\r\nserver=" + Server().BaseUrl() +
                          "/~cddb/cddb.cgi\r\n[network]\r\nstate=online\r\n");
}

} // namespace e2etest
