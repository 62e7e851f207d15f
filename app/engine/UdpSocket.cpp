/*
 * Sends and receives UDP datagrams in batches, through a bound socket and a small table of
 * connected ones. Start opens the bound socket and its receive thread; SendTo and SendBatch ask
 * PeerSocket for a connected socket and fall back on the bound one when it gives none.
 * ReceiveThread serves both kinds of socket, hands datagrams to the callbacks, and turns to
 * DrainErrors when a read fails. Close raises m_bClosing, wakes the threads by shutting their
 * sockets down, waits for them, and then releases the sockets.
 */
#include "UdpSocket.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/ip_icmp.h>
#include <pthread.h>
#include <unistd.h>

CYUdpSocket::~CYUdpSocket()
{
    // The receive threads hold pointers into this object, so they must have ended before its
    // members go.
    Close();
}

namespace {

// ICMP errors reach a socket's error queue (ip(7), IP_RECVERR): that is how
// a resolver with nothing on its port is told from a silent one.
void SetSocketOptions(SOCKET s)
{
    int on = 1;
    // Without this option an unconnected UDP socket is not told of ICMP errors, and DrainErrors
    // would find an empty queue.
    setsockopt(s, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
    // Asks for 1 MiB in each direction. The kernel caps the request at its own limit without
    // failing, so the real buffers may be smaller.
    int size = 1048576;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&size), sizeof size);
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
}

} // namespace

bool CYUdpSocket::Start(ReceiveCallback callback, UnreachableCallback unreachable, BatchCallback batch)
{
    bool expected = false;
    // The exchange lets one of several concurrent callers through. The flag stays set on the
    // failure returns below too, so Close has to run before Start can be tried again.
    if (!m_bStarted.compare_exchange_strong(expected, true))
        return false;
    // Stored before the receiver starts, because its thread loads them at its first batch.
    // m_bClosing is cleared here since Close leaves it set, and the thread would otherwise leave
    // its loop at once.
    m_pCallback = callback;
    m_pUnreachable = unreachable;
    m_pBatch = batch;
    m_bClosing = false;
    m_hSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_hSocket == INVALID_SOCKET) {
        m_strError = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    SOCKADDR_IN local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 lets the system pick; GetLocalPort reads the choice back.
    local.sin_port = 0;
    if (bind(m_hSocket, reinterpret_cast<SOCKADDR*>(&local), sizeof local) == SOCKET_ERROR) {
        m_strError = std::string("bind: ") + std::strerror(errno);
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        return false;
    }
    SetSocketOptions(m_hSocket);
    if (!StartReceiver(m_bound, m_hSocket)) {
        m_strError = "the receive thread could not be created";
        closesocket(m_hSocket);
        m_hSocket = INVALID_SOCKET;
        return false;
    }
    return true;
}

bool CYUdpSocket::StartReceiver(RECEIVER& receiver, SOCKET socket)
{
    // Filled before the thread exists, as it reads them straight away. The thread gets the
    // receiver's address, so the receiver must stay in place until the thread has ended; m_bound
    // and the fixed m_peers array ensure that.
    receiver.owner = this;
    receiver.socket = socket;
    receiver.thread = CreateThread(nullptr, 0, ReceiveThread, &receiver, 0, nullptr);
    return receiver.thread != nullptr;
}

SOCKET CYUdpSocket::PeerSocket(in_addr address, USHORT port)
{
    // Lock-free path for known destinations. The acquire pairs with the release store at the end,
    // so entries below the count are seen complete.
    const int known = m_nPeers.load(std::memory_order_acquire);
    for (int i = 0; i < known; ++i)
        if (m_peers[i].address.s_addr == address.s_addr && m_peers[i].port == port)
            return m_peers[i].receiver.socket;
    std::lock_guard<std::mutex> g(m_peerLock);
    const int n = m_nPeers.load(std::memory_order_relaxed);
    // Another sender may have added this destination between the first look and the lock. Entries
    // below known were already compared, so the scan starts there.
    for (int i = known; i < n; ++i)
        if (m_peers[i].address.s_addr == address.s_addr && m_peers[i].port == port)
            return m_peers[i].receiver.socket;
    // m_bClosing is set under this same lock, so once Close has set it no new peer can slip in
    // behind ClosePeers.
    if (n >= kMaxPeers || m_bClosing || m_hSocket == INVALID_SOCKET)
        return INVALID_SOCKET;
    const SOCKET s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s == INVALID_SOCKET)
        return INVALID_SOCKET;
    SetSocketOptions(s);
    SOCKADDR_IN to{};
    to.sin_family = AF_INET;
    to.sin_addr = address;
    to.sin_port = port;
    PEER& peer = m_peers[n];
    // The slot is not counted yet, so a failure here can clear it and the next new destination
    // uses it again.
    if (connect(s, reinterpret_cast<SOCKADDR*>(&to), sizeof to) != 0 || !StartReceiver(peer.receiver, s)) {
        closesocket(s);
        peer = PEER{};
        return INVALID_SOCKET;
    }
    peer.address = address;
    peer.port = port;
    // Published last: lock-free readers must not see the count before the address, port and socket
    // are in place.
    m_nPeers.store(n + 1, std::memory_order_release);
    return s;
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
    // The port is already in network order here, the form in which PeerSocket compares and stores
    // it.
    const SOCKET peer = PeerSocket(to.sin_addr, to.sin_port);
    if (peer != INVALID_SOCKET)
        return send(peer, reinterpret_cast<const char*>(data), static_cast<std::size_t>(length), 0) == length;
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
    SOCKET lastPeer = INVALID_SOCKET;
    SOCKADDR_IN to[kMax];
    iovec io[kMax];
    mmsghdr msgs[kMax];
    SOCKET via[kMax];
    // A datagram the system refuses (a full buffer) is dropped like a lost
    // one: the re-send rule covers both.
    auto flush = [&](int first, int end) {
        // sendmmsg may stop early and return how many it sent; it returns an error only when the
        // first datagram handed to it fails. Skipping one on error therefore drops just the
        // refused one. With 5 datagrams, a call that sends 3, then an error, then a call that
        // sends 1 gives sent = 4.
        for (int done = first; done < end;) {
            const SOCKET s = via[first] == INVALID_SOCKET ? m_hSocket : via[first];
            const int r = sendmmsg(s, msgs + done, static_cast<unsigned>(end - done), 0);
            if (r <= 0) {
                ++done;
                continue;
            }
            sent += r;
            done += r;
        }
    };
    for (int first = 0; first < count; first += kMax) {
        int n = 0;
        for (int i = first; i < count && i < first + kMax; ++i) {
            const OUTGOING& d = datagrams[i];
            SOCKADDR_IN& addr = to[n];
            // A skipped datagram does not advance n, so the next one takes over this slot; it is
            // cleared for that.
            addr = SOCKADDR_IN{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(port);
            if (d.length <= 0)
                continue;
            // Most datagrams go to the resolver the one before went to.
            if (lastText[0] != '\0' && std::strcmp(d.address, lastText) == 0) {
                addr.sin_addr = lastAddress;
            } else {
                // An unparsable address is skipped and leaves the remembered one untouched.
                if (inet_pton(AF_INET, d.address, &addr.sin_addr) != 1)
                    continue;
                std::strncpy(lastText, d.address, sizeof lastText - 1);
                lastText[sizeof lastText - 1] = '\0';
                lastAddress = addr.sin_addr;
                lastPeer = PeerSocket(addr.sin_addr, addr.sin_port);
            }
            // May be INVALID_SOCKET, which flush takes as the bound socket.
            via[n] = lastPeer;
            io[n] = iovec{const_cast<BYTE*>(d.data), static_cast<std::size_t>(d.length)};
            msgs[n] = mmsghdr{};
            if (lastPeer == INVALID_SOCKET) { // a connected socket takes no address
                msgs[n].msg_hdr.msg_name = &addr;
                msgs[n].msg_hdr.msg_namelen = sizeof addr;
            }
            msgs[n].msg_hdr.msg_iov = &io[n];
            msgs[n].msg_hdr.msg_iovlen = 1;
            ++n;
        }
        // One call for each run of datagrams that leave by the same socket.
        for (int run = 0, i = 1; i <= n; ++i)
            if (i == n || via[i] != via[run]) {
                flush(run, i);
                run = i;
            }
    }
    return sent;
}

void CYUdpSocket::ClosePeers()
{
    std::lock_guard<std::mutex> g(m_peerLock);
    const int n = m_nPeers.exchange(0);
    // All sockets are shut down before the first wait, so the threads wind down together rather
    // than one after another.
    for (int i = 0; i < n; ++i)
        shutdown(m_peers[i].receiver.socket, SHUT_RDWR); // wakes the blocked read
    for (int i = 0; i < n; ++i) {
        RECEIVER& receiver = m_peers[i].receiver;
        // The socket is closed after its thread has ended; a descriptor closed earlier could be
        // given out again while the thread still reads from it.
        WaitForSingleObject(receiver.thread, INFINITE);
        CloseHandle(receiver.thread);
        closesocket(receiver.socket);
        m_peers[i] = PEER{};
    }
}

// Waits for the receive threads without a time limit, so it must not be called from a callback,
// which runs on one of them. Without a preceding Start it does nothing.
void CYUdpSocket::Close()
{
    if (!m_bStarted)
        return;
    {
        // No peer is added from here on.
        std::lock_guard<std::mutex> g(m_peerLock);
        m_bClosing = true;
    }
    ClosePeers();
    if (m_hSocket != INVALID_SOCKET)
        shutdown(m_hSocket, SHUT_RDWR); // wakes the blocked receive
    if (m_bound.thread) {
        WaitForSingleObject(m_bound.thread, INFINITE);
        CloseHandle(m_bound.thread);
    }
    m_bound = RECEIVER{};
    if (m_hSocket != INVALID_SOCKET)
        closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
    m_bStarted = false;
}

// The bound socket's port in host order, or 0 when there is none. Connected sockets are not bound
// to it and send from ports of their own.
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
    const RECEIVER& receiver = *static_cast<const RECEIVER*>(param);
    CYUdpSocket* const self = receiver.owner;
    const SOCKET s = receiver.socket;
    pthread_setname_np(pthread_self(), "udp-receive");
    // Everything waiting is read with one call, and handled as one batch.
    constexpr int kBatch = 32;
    // The longest datagram delivered whole; the system cuts longer ones to 1024 bytes.
    constexpr int kSize = 1024;
    BYTE buffers[kBatch][kSize];
    SOCKADDR_IN from[kBatch];
    iovec io[kBatch];
    mmsghdr msgs[kBatch];
    in_addr lastFrom{};
    char lastText[INET_ADDRSTRLEN] = {};
    bool haveLast = false;
    while (!self->m_bClosing) {
        // The kernel writes lengths and flags back into these headers, so they are set up afresh
        // for each read.
        for (int i = 0; i < kBatch; ++i) {
            from[i] = SOCKADDR_IN{};
            io[i] = iovec{buffers[i], kSize};
            msgs[i] = mmsghdr{};
            msgs[i].msg_hdr.msg_name = &from[i];
            msgs[i].msg_hdr.msg_namelen = sizeof from[i];
            msgs[i].msg_hdr.msg_iov = &io[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        // MSG_WAITFORONE blocks until one datagram is there, then takes what else is waiting, up
        // to 32, without blocking again.
        const int n = recvmmsg(s, msgs, kBatch, MSG_WAITFORONE, nullptr);
        // A queued ICMP error makes the read fail; emptying the queue lets the loop go back to
        // blocking.
        if (n < 0 && !self->m_bClosing)
            self->DrainErrors(s);
        if (n <= 0)
            continue;
        // Loaded once per batch, so batch(true) and batch(false) reach the same function.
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
            // Address and data point into this thread's stack and are overwritten later; a
            // callback that needs them longer must copy them.
            callback(lastText, ntohs(from[i].sin_port), buffers[i], length);
        }
        if (batch)
            batch(false);
    }
    return 0;
}

void CYUdpSocket::DrainErrors(SOCKET socket)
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
        // On the error queue, the name is the destination of the datagram that failed and the data
        // its returned payload, cut here to 64 bytes. MSG_DONTWAIT makes an empty queue end the
        // loop.
        const ssize_t kept = recvmsg(socket, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (kept < 0)
            return;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error;
            // Copied out, as the control buffer is a plain char array with no alignment promised
            // for the structure.
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            // Other errors, such as an unreachable host, are taken off the queue but not reported.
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
