// A small HTTP server on 127.0.0.1 for the tests of the web services: each
// request gets the answer that the test's handler makes, and is kept for
// the test to look at. Header-only, so that component tests can use it too.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpReply
{
    // The whole answer as it goes on the wire; empty closes the line at once.
    std::string raw;
    // Keep the line open without answering until the server stops.
    bool hang = false;

    static HttpReply Ok(const std::string& body, const std::string& extraHeaders = "")
    {
        return {"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + extraHeaders +
                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
                false};
    }
    static HttpReply Hang() { return {"", true}; }
};

class LoopbackServer
{
public:
    using Handler = std::function<HttpReply(const std::string& request)>;

    explicit LoopbackServer(Handler handler) : m_handler(std::move(handler))
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_listener == INVALID_SOCKET ||
            bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 8) != 0)
            ADD_FAILURE() << "the loopback server cannot listen";
        int length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer()
    {
        m_stop = true;
        closesocket(m_listener);
        m_thread.join();
        for (SOCKET held : m_held)
            closesocket(held);
        WSACleanup();
    }

    unsigned short Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    // Waits until count requests have come, or the time is up.
    bool WaitForRequests(size_t count, DWORD timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_requests.size() >= count; });
    }

private:
    void Serve()
    {
        while (!m_stop) {
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            std::string request = ReadRequest(client);
            HttpReply reply = m_handler(request);
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_requests.push_back(request);
            }
            m_arrived.notify_all();
            if (reply.hang) {
                m_held.push_back(client);
                continue;
            }
            if (!reply.raw.empty())
                send(client, reply.raw.data(), static_cast<int>(reply.raw.size()), 0);
            shutdown(client, SD_SEND);
            closesocket(client);
        }
    }

    static std::string ReadRequest(SOCKET client)
    {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        return request;
    }

    Handler m_handler;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<std::string> m_requests;
    std::vector<SOCKET> m_held;
};

// The path and query of a request's first line ("GET /x?y HTTP/1.0").
inline std::string RequestTarget(const std::string& request)
{
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return request.substr(start + 1, end - start - 1);
}

} // namespace testsupport
