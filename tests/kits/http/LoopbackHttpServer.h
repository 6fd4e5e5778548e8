// A small HTTP server on 127.0.0.1 for tests: it answers each request with
// what the test's handler returns and records what it was asked; each
// connection has a thread of its own. Header-only, so that other test folders
// can include it.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct ReceivedRequest
{
    std::string method;
    std::string target; // as sent: a path, or a whole URL when sent to a proxy
    std::vector<std::string> headers;
};

class LoopbackHttpServer
{
public:
    // A handler result that makes the server keep the connection open and
    // silent until the client hangs up or the server stops.
    static constexpr const char* kHoldConnection = "\x01hold";

    using Handler = std::function<std::string(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_listener, 8), 0);
        int length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    ~LoopbackHttpServer()
    {
        m_stop = true;
        m_thread.join();
        for (std::thread& worker : m_workers)
            worker.join();
        closesocket(m_listener);
        WSACleanup();
    }

    uint16_t Port() const { return m_port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    std::vector<ReceivedRequest> Requests()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_requests;
    }
    size_t RequestCount()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_requests.size();
    }
    // True once count requests have arrived; false after timeoutMs.
    bool WaitForRequests(size_t count, DWORD timeoutMs)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_arrived.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_requests.size() >= count; });
    }

    // A plain HTTP/1.0 answer with the given status and body.
    static std::string Reply(int status, const std::string& body,
                             const std::string& extraHeaders = std::string())
    {
        return "HTTP/1.0 " + std::to_string(status) + " Status\r\nContent-Type: text/plain\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               extraHeaders + "\r\n" + body;
    }

private:
    static constexpr DWORD kPollMs = 20;
    static constexpr size_t kMaxRequestBytes = size_t{64} * 1024;
    // A held connection is let go after this, so no test can hang on it.
    static constexpr DWORD kMaxHoldMs = 60000;

    bool Readable(SOCKET s)
    {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval wait = {0, static_cast<long>(kPollMs * 1000)};
        return select(0, &set, nullptr, nullptr, &wait) > 0;
    }

    void Serve()
    {
        while (!m_stop) {
            if (!Readable(m_listener))
                continue;
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                continue;
            // Each connection on its own thread, so a held one blocks no other.
            m_workers.emplace_back([this, client] {
                Handle(client);
                closesocket(client);
            });
        }
    }

    bool ReadRequest(SOCKET client, std::string& raw)
    {
        const ULONGLONG start = GetTickCount64();
        while (raw.find("\r\n\r\n") == std::string::npos) {
            if (m_stop || raw.size() > kMaxRequestBytes || GetTickCount64() - start > kMaxHoldMs)
                return false;
            if (!Readable(client))
                continue;
            char chunk[4096];
            const int got = recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            raw.append(chunk, got);
        }
        return true;
    }

    static ReceivedRequest Parse(const std::string& raw)
    {
        ReceivedRequest request;
        size_t start = 0;
        bool first = true;
        while (start < raw.size()) {
            const size_t end = raw.find("\r\n", start);
            if (end == std::string::npos || end == start)
                break;
            const std::string line = raw.substr(start, end - start);
            if (first) {
                const size_t a = line.find(' ');
                const size_t b = line.find(' ', a + 1);
                request.method = line.substr(0, a);
                request.target = line.substr(a + 1, b - a - 1);
                first = false;
            } else {
                request.headers.push_back(line);
            }
            start = end + 2;
        }
        return request;
    }

    void Hold(SOCKET client)
    {
        const ULONGLONG start = GetTickCount64();
        while (!m_stop && GetTickCount64() - start < kMaxHoldMs) {
            if (!Readable(client))
                continue;
            char chunk[256];
            if (recv(client, chunk, sizeof chunk, 0) <= 0)
                return;
        }
    }

    void Handle(SOCKET client)
    {
        std::string raw;
        if (!ReadRequest(client, raw))
            return;
        ReceivedRequest request = Parse(raw);
        const std::string answer = m_handler(request);
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_requests.push_back(request);
        }
        m_arrived.notify_all();
        if (answer == kHoldConnection) {
            Hold(client);
            return;
        }
        size_t sent = 0;
        while (sent < answer.size()) {
            const int n =
                send(client, answer.data() + sent, static_cast<int>(answer.size() - sent), 0);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        // Nothing of the client's is left unread, so closing after this is graceful.
        shutdown(client, SD_SEND);
    }

    Handler m_handler;
    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_workers; // only the serving thread adds to it
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<ReceivedRequest> m_requests;
};

} // namespace testsupport
