#include "app/NameServer.h"

#include <winsock2.h>

#include "common/RegistryKey.h"

namespace {

constexpr const char* kTcpipKeys[] = {
    "System\\CurrentControlSet\\Services\\VxD\\MSTCP\\Parameters",
    "System\\CurrentControlSet\\Services\\VxD\\MSTCP",
    "System\\CurrentControlSet\\Services\\Tcpip\\Parameters",
    "System\\CurrentControlSet\\Services\\Tcpip",
};
constexpr DWORD kValueLength = 259;
constexpr DWORD kPollIntervalMs = 100;
constexpr int kMaxWouldBlockPolls = 50;
constexpr int kMaxPolls = 100;

std::string ReadValue(const char* path, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char text[kValueLength + 1] = {};
    DWORD size = kValueLength;
    DWORD type = REG_NONE;
    const LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    return std::string(text);
}

class WinsockScope
{
public:
    WinsockScope() { m_ok = WSAStartup(MAKEWORD(2, 2), &m_data) == 0; }
    ~WinsockScope()
    {
        if (m_ok)
            WSACleanup();
    }
    WinsockScope(const WinsockScope&) = delete;
    WinsockScope& operator=(const WinsockScope&) = delete;
    bool IsReady() const { return m_ok; }

private:
    WSADATA m_data{};
    bool m_ok = false;
};

class SocketOwner
{
public:
    explicit SocketOwner(SOCKET socket) : m_socket(socket) {}
    ~SocketOwner()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }
    SocketOwner(const SocketOwner&) = delete;
    SocketOwner& operator=(const SocketOwner&) = delete;
    SOCKET Get() const { return m_socket; }

private:
    SOCKET m_socket;
};

bool ResolveAddress(const char* server, in_addr& address)
{
    address.s_addr = inet_addr(server);
    if (address.s_addr != INADDR_NONE)
        return true;
    const hostent* host = gethostbyname(server);
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list || !host->h_addr_list[0])
        return false;
    address = *reinterpret_cast<const in_addr*>(host->h_addr_list[0]);
    return true;
}

enum class PollResult { kConnected, kFailed, kWouldBlock, kPending };

PollResult PollOnce(SOCKET socket)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval noWait = {0, 0};
    const int ready = select(0, nullptr, &writable, &failed, &noWait);
    if (ready == SOCKET_ERROR)
        return WSAGetLastError() == WSAEWOULDBLOCK ? PollResult::kWouldBlock : PollResult::kFailed;
    if (FD_ISSET(socket, &writable))
        return PollResult::kConnected;
    if (FD_ISSET(socket, &failed))
        return PollResult::kFailed;
    return PollResult::kPending;
}

} // namespace

std::string GetNameServer()
{
    for (const char* path : kTcpipKeys) {
        std::string servers = ReadValue(path, "NameServer");
        if (servers.empty())
            servers = ReadValue(path, "DhcpNameServer");
        const size_t begin = servers.find_first_not_of(", \t");
        if (begin == std::string::npos)
            continue;
        const size_t end = servers.find_first_of(", \t", begin);
        return servers.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    return std::string();
}

bool CheckNameServer(const char* server, WORD port)
{
    if (!server || !*server)
        return false;
    WinsockScope winsock;
    if (!winsock.IsReady())
        return false;
    SocketOwner socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (socket.Get() == INVALID_SOCKET)
        return false;
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return false;

    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    if (!ResolveAddress(server, remote.sin_addr))
        return false;
    u_long nonBlocking = 1;
    ioctlsocket(socket.Get(), FIONBIO, &nonBlocking);
    // A connection that cannot even be started fails at once, not after the polls.
    if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        return false;

    int wouldBlock = 0;
    for (int poll = 0; poll < kMaxPolls; ++poll) {
        switch (PollOnce(socket.Get())) {
        case PollResult::kConnected:
            return true;
        case PollResult::kFailed:
            return false;
        case PollResult::kWouldBlock:
            if (++wouldBlock >= kMaxWouldBlockPolls)
                return false;
            break;
        case PollResult::kPending:
            break;
        }
        Sleep(kPollIntervalMs);
    }
    return false;
}

bool IsNameServerReachable()
{
    const std::string server = GetNameServer();
    return server.empty() || CheckNameServer(server.c_str(), kNameServerPort);
}
