#include "UdpSocket.h"

#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/ip_icmp.h>
#include <pthread.h>

CYUdpSocket::~CYUdpSocket()
{
    Close();
}

bool CYUdpSocket::Start(ReceiveCallback callback, UnreachableCallback unreachable, BatchCallback batch)
{
    bool expected = false;
    if (!m_bStarted.compare_exchange_strong(expected, true))
        return false;
    m_pCallback = callback;
    m_pUnreachable = unreachable;
    m_pBatch = batch;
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
    // An unconnected socket hears of ICMP errors only through its error
    // queue (ip(7), IP_RECVERR): that is how a resolver with nothing on its
    // port is told from a silent one.
    int on = 1;
    setsockopt(m_hSocket, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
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

int CYUdpSocket::SendBatch(const OUTGOING* datagrams, int count, USHORT port)
{
    if (m_hSocket == INVALID_SOCKET)
        return 0;
    constexpr int kMax = 64;
    int sent = 0;
    char lastText[INET_ADDRSTRLEN] = {};
    in_addr lastAddress{};
    for (int first = 0; first < count; first += kMax) {
        SOCKADDR_IN to[kMax];
        iovec io[kMax];
        mmsghdr msgs[kMax];
        int n = 0;
        for (int i = first; i < count && i < first + kMax; ++i) {
            const OUTGOING& d = datagrams[i];
            SOCKADDR_IN& addr = to[n];
            addr = SOCKADDR_IN{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(port);
            if (d.length <= 0)
                continue;
            // Most datagrams go to the resolver the one before went to.
            if (lastText[0] != '\0' && std::strcmp(d.address, lastText) == 0) {
                addr.sin_addr = lastAddress;
            } else {
                if (inet_pton(AF_INET, d.address, &addr.sin_addr) != 1)
                    continue;
                std::strncpy(lastText, d.address, sizeof lastText - 1);
                lastText[sizeof lastText - 1] = '\0';
                lastAddress = addr.sin_addr;
            }
            io[n] = iovec{const_cast<BYTE*>(d.data), static_cast<std::size_t>(d.length)};
            msgs[n] = mmsghdr{};
            msgs[n].msg_hdr.msg_name = &addr;
            msgs[n].msg_hdr.msg_namelen = sizeof addr;
            msgs[n].msg_hdr.msg_iov = &io[n];
            msgs[n].msg_hdr.msg_iovlen = 1;
            ++n;
        }
        // A datagram the system refuses (a full buffer) is dropped like a
        // lost one: the re-send rule covers both.
        for (int done = 0; done < n;) {
            const int r = sendmmsg(m_hSocket, msgs + done, static_cast<unsigned>(n - done), 0);
            if (r <= 0) {
                ++done;
                continue;
            }
            sent += r;
            done += r;
        }
    }
    return sent;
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
    pthread_setname_np(pthread_self(), "udp-receive");
    // Everything waiting is read with one call, and handled as one batch.
    constexpr int kBatch = 32;
    constexpr int kSize = 1024;
    BYTE buffers[kBatch][kSize];
    SOCKADDR_IN from[kBatch];
    iovec io[kBatch];
    mmsghdr msgs[kBatch];
    in_addr lastFrom{};
    char lastText[INET_ADDRSTRLEN] = {};
    bool haveLast = false;
    while (!self->m_bClosing) {
        for (int i = 0; i < kBatch; ++i) {
            from[i] = SOCKADDR_IN{};
            io[i] = iovec{buffers[i], kSize};
            msgs[i] = mmsghdr{};
            msgs[i].msg_hdr.msg_name = &from[i];
            msgs[i].msg_hdr.msg_namelen = sizeof from[i];
            msgs[i].msg_hdr.msg_iov = &io[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        const int n = recvmmsg(self->m_hSocket, msgs, kBatch, MSG_WAITFORONE, nullptr);
        if (n < 0 && !self->m_bClosing)
            self->DrainErrors();
        if (n <= 0)
            continue;
        ReceiveCallback callback = self->m_pCallback.load();
        BatchCallback batch = self->m_pBatch.load();
        if (batch)
            batch(true);
        for (int i = 0; i < n && callback; ++i) {
            const int length = static_cast<int>(msgs[i].msg_len);
            if (length <= 0)
                continue;
            // Answers come from one or two resolvers: the text of the last
            // sender is kept (formatting an address costs a formatted print).
            if (!haveLast || from[i].sin_addr.s_addr != lastFrom.s_addr) {
                inet_ntop(AF_INET, &from[i].sin_addr, lastText, sizeof lastText);
                lastFrom = from[i].sin_addr;
                haveLast = true;
            }
            callback(lastText, ntohs(from[i].sin_port), buffers[i], length);
        }
        if (batch)
            batch(false);
    }
    return 0;
}

void CYUdpSocket::DrainErrors()
{
    // Bounded: the queue holds at most what the socket's buffer allows, and
    // each read removes one entry.
    for (int i = 0; i < 1024; ++i) {
        sockaddr_in to{};
        char control[512];
        BYTE data[64];
        iovec io{data, sizeof data};
        msghdr msg{};
        msg.msg_name = &to;
        msg.msg_namelen = sizeof to;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t kept = recvmsg(m_hSocket, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (kept < 0)
            return;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error;
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            if (error.ee_origin != SO_EE_ORIGIN_ICMP || error.ee_type != ICMP_DEST_UNREACH ||
                error.ee_code != ICMP_PORT_UNREACH || msg.msg_namelen < sizeof to)
                continue;
            char address[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &to.sin_addr, address, sizeof address);
            if (UnreachableCallback callback = m_pUnreachable.load())
                callback(address, ntohs(to.sin_port), data, static_cast<int>(kept));
        }
    }
}
