// One IPv4 UDP endpoint: a socket bound to a port the system picks, and
// beside it one socket connected to each of the first few destinations sent
// to (the resolvers), which the system routes once rather than at every
// datagram and which hears only its peer. Each socket has a receive thread
// blocked in its read: one read per wake-up, where a wait over all of them
// would take two; the callbacks may thus come from several threads.
#pragma once

#include "Kernel.h"
#include "WinSock.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>

class CYUdpSocket {
public:
    // Called on a receive thread for every datagram.
    using ReceiveCallback = void (*)(const char* address, USHORT port, const BYTE* data, int length);
    // Called on the receive thread when a datagram sent to address:port came
    // back as "port unreachable"; data is what the system kept of it.
    using UnreachableCallback = void (*)(const char* address, USHORT port, const BYTE* data, int length);
    // Called on the receive thread before (true) and after (false) each batch
    // of datagrams read at once.
    using BatchCallback = void (*)(bool begin);
    // One datagram of a batch send.
    struct OUTGOING {
        const char* address; // IPv4, dotted text
        const BYTE* data;
        int length;
    };

    CYUdpSocket() = default;
    virtual ~CYUdpSocket();
    CYUdpSocket(const CYUdpSocket&) = delete;
    CYUdpSocket& operator=(const CYUdpSocket&) = delete;

    // Opens the socket on any local address and a port the system picks and
    // starts the receive thread. A started socket is never started again;
    // on failure the reason is in GetLastErrorText.
    bool Start(ReceiveCallback callback, UnreachableCallback unreachable = nullptr, BatchCallback batch = nullptr);
    // Sends to an IPv4 address in dotted text; false when it did not go out.
    bool SendTo(const char* address, USHORT port, const BYTE* data, int length);
    // Sends several datagrams with as few system calls as the system allows;
    // returns how many went out.
    int SendBatch(const OUTGOING* datagrams, int count, USHORT port);
    // Closes the sockets and ends their receive threads; a later Start opens
    // new ones.
    void Close();

    bool IsStarted() const { return m_bStarted.load(); }
    USHORT GetLocalPort() const;
    std::string GetLastErrorText() const { return m_strError; }

private:
    // What one receive thread reads.
    struct RECEIVER {
        CYUdpSocket* owner = nullptr;
        SOCKET socket = INVALID_SOCKET;
        HANDLE thread = nullptr;
    };
    static DWORD ReceiveThread(LPVOID param);
    bool StartReceiver(RECEIVER& receiver, SOCKET socket);
    // Reads a socket's queued errors and reports each unreachable port.
    void DrainErrors(SOCKET socket);
    // The socket connected to address:port (network order), made at its
    // first use; INVALID_SOCKET when there is none (too many peers, or it
    // could not be made): the bound socket sends with the address then.
    SOCKET PeerSocket(in_addr address, USHORT port);
    void ClosePeers();

    struct PEER {
        in_addr address{};
        USHORT port = 0; // network order
        RECEIVER receiver;
    };
    enum : int { kMaxPeers = 4 };
    // Written under m_peerLock before m_nPeers counts them; read without it.
    std::array<PEER, kMaxPeers> m_peers{};
    std::atomic<int> m_nPeers{0};
    std::mutex m_peerLock;
    RECEIVER m_bound; // the bound socket's

    SOCKET m_hSocket = INVALID_SOCKET;
    std::atomic<bool> m_bStarted{false};
    int m_nAddrLen = sizeof(SOCKADDR_IN);
    std::atomic<ReceiveCallback> m_pCallback{nullptr};
    std::atomic<UnreachableCallback> m_pUnreachable{nullptr};
    std::atomic<BatchCallback> m_pBatch{nullptr};
    std::atomic<bool> m_bClosing{false};
    std::string m_strError;
};
