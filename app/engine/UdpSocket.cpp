#include "UdpSocket.h"

#include <cerrno>
#include <cstring>

CYUdpSocket::~CYUdpSocket()
{
    Close();
}

bool CYUdpSocket::Start(ReceiveCallback callback)
{
    bool expected = false;
    if (!m_bStarted.compare_exchange_strong(expected, true))
        return false;
    m_pCallback = callback;
    m_bClosing = false;
    m_hSocket = socket(AF_INET, SOCK_DGRAM, 0);
    if (m_hSocket == INVALID_SOCKET) {
        m_strError = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    SOCKADDR_IN local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (bind(m_hSocket, reinterpret_cast<SOCKADDR*>(&local), sizeof local) == SOCKET_ERROR) {
        m_strError = std::string("bind: ") + std::strerror(errno);
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        return false;
    }
    m_hThread = CreateThread(nullptr, 0, ReceiveThread, this, 0, nullptr);
    if (!m_hThread) {
        m_strError = "the receive thread could not be created";
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        return false;
    }
    int size = 1048576;
    setsockopt(m_hSocket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size);
    setsockopt(m_hSocket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
    return true;
}

bool CYUdpSocket::SendTo(const char* address, USHORT port, const BYTE* data, int length)
{
    if (m_hSocket == INVALID_SOCKET || length <= 0)
        return false;
    SOCKADDR_IN to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (inet_pton(AF_INET, address, &to.sin_addr) != 1)
        return false;
    return sendto(m_hSocket, reinterpret_cast<const char*>(data), length, 0, reinterpret_cast<SOCKADDR*>(&to),
                  m_nAddrLen) == length;
}

void CYUdpSocket::Close()
{
    if (!m_bStarted)
        return;
    m_bClosing = true;
    if (m_hSocket != INVALID_SOCKET)
        shutdown(m_hSocket, SHUT_RDWR); // wakes the blocked receive
    if (m_hThread) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hSocket != INVALID_SOCKET)
        closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
    m_bStarted = false;
}

USHORT CYUdpSocket::GetLocalPort() const
{
    SOCKADDR_IN local{};
    socklen_t len = sizeof local;
    if (m_hSocket == INVALID_SOCKET || getsockname(m_hSocket, reinterpret_cast<SOCKADDR*>(&local), &len) != 0)
        return 0;
    return ntohs(local.sin_port);
}

DWORD CYUdpSocket::ReceiveThread(LPVOID param)
{
    auto* self = static_cast<CYUdpSocket*>(param);
    BYTE buffer[1024];
    while (!self->m_bClosing) {
        std::memset(buffer, 0, sizeof buffer);
        SOCKADDR_IN from{};
        int fromLength = sizeof from;
        int n = recvfrom(self->m_hSocket, reinterpret_cast<char*>(buffer), sizeof buffer, 0,
                         reinterpret_cast<SOCKADDR*>(&from), &fromLength);
        if (n <= 0)
            continue;
        char address[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, address, sizeof address);
        if (ReceiveCallback callback = self->m_pCallback.load())
            callback(address, ntohs(from.sin_port), buffer, n);
    }
    return 0;
}
