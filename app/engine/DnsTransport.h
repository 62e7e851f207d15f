// All DNS traffic of the engine: one UDP endpoint (a socket per resolver
// and a bound one, one receive thread), a send queue drained by one
// sender thread, sends deferred to the end of a lock or a batch of answers,
// and the answer callback that hands each answer to its worker on the
// receiving thread.
#pragma once

#include "DnsTcpClient.h"
#include "EngineRecords.h"
#include "Kernel.h"
#include "SyncList.h"
#include "UdpSocket.h"
#include "WakeSignal.h"

#include <atomic>

// The process running flag: every engine loop tests it; the main frame's
// close clears it.
extern std::atomic<bool> g_bRunning;

class CDnsTransport {
public:
    CDnsTransport() = default;
    ~CDnsTransport();
    CDnsTransport(const CDnsTransport&) = delete;
    CDnsTransport& operator=(const CDnsTransport&) = delete;

    // Opens the socket and starts the sender. False, with the reason in
    // GetLastErrorText, when the socket cannot be opened.
    bool Start();
    // Ends the sender and closes the socket, waiting for both threads.
    void Stop();
    void QueueDatagram(const STRUCT_SEND_DNS& record);
    // Sends on the calling thread, bypassing the queue, in as few system
    // calls as the system allows.
    void SendNow(const STRUCT_SEND_DNS* records, std::size_t count);

    // Resolvers listen on port 53; tests point the transport at a resolver of
    // their own on another port.
    void SetServerPort(USHORT port) { m_nServerPort = port; }
    USHORT GetServerPort() const { return m_nServerPort.load(); }

    CYUdpSocket& GetSocket() { return m_Socket; }
    CDnsTcpClient& GetTcpClient() { return m_Tcp; }
    // Datagrams that left the socket, for the benchmark's queries per domain.
    std::uint64_t GetDatagramsSent() const { return m_nDatagramsSent.load(); }
    // Replies that came back with TC set and were asked again over TCP.
    std::uint64_t GetTruncatedReplies() const { return m_nTruncated.load(); }
    void NoteTruncatedReply() { m_nTruncated += 1; }
    // When a resolver last answered anything (GetTickCount64 milliseconds).
    std::uint64_t GetLastAnswerTick() const { return m_nLastAnswerTick.load(); }
    void NoteAnswer(std::uint64_t tick) { m_nLastAnswerTick.store(tick, std::memory_order_relaxed); }
    std::string GetLastErrorText() const { return m_Socket.GetLastErrorText(); }

private:
    static DWORD SenderThread(LPVOID param);
    void Send(const STRUCT_SEND_DNS& record);

    CYUdpSocket m_Socket;
    CSyncList<STRUCT_SEND_DNS> m_SendQueue;
    CDnsTcpClient m_Tcp;
    std::atomic<std::uint64_t> m_nDatagramsSent{0};
    std::atomic<std::uint64_t> m_nTruncated{0};
    std::atomic<std::uint64_t> m_nLastAnswerTick{0};
    CWakeSignal m_SendSignal;
    HANDLE m_hSender = nullptr;
    std::atomic<bool> m_bStopSender{false};
    std::atomic<USHORT> m_nServerPort{53};
};

extern CDnsTransport g_DnsTransport;

// Starts the transport once the application is up. A failure is shown in the
// application's message box and reported by the result.
bool StartDnsTransport();
// Ends the transport's threads and closes its socket (shut-down, tests).
void StopDnsTransport();
void QueueDatagram(const STRUCT_SEND_DNS& record);

// While one of these lives on a thread, the datagrams that thread sends with
// SendDatagram are held, and go out together, on that thread, when the
// outermost one ends. Queries built under the engine's lock thus leave after
// it is released, and a batch of answers is followed by one batch of sends,
// with no wake-up of the sender thread.
class CDeferredSends {
public:
    CDeferredSends();
    ~CDeferredSends();
    CDeferredSends(const CDeferredSends&) = delete;
    CDeferredSends& operator=(const CDeferredSends&) = delete;

private:
    bool m_bOutermost = false;
};
// Held by the thread's deferred sends, or queued for the sender thread.
void SendDatagram(const STRUCT_SEND_DNS& record);
// Asks again over TCP for an answer the resolver cut short (the transport's
// TCP client in the product).
using DnsTcpAsk = void (*)(const char* resolver, USHORT port, std::uint16_t id, const std::string& domain);
// Checks an answer from address:port against the pending queries and hands
// it to the worker that asked; a truncated UDP answer goes to ask instead,
// its query staying registered.
void DeliverDnsAnswer(const char* address, USHORT port, const BYTE* data, int length, bool viaTcp, DnsTcpAsk ask);
// The socket's receive callbacks: around each batch, and for each datagram.
void OnDnsBatch(bool begin);
void OnDnsDatagram(const char* address, USHORT port, const BYTE* data, int length);
// An answer read over TCP; the same checks as a datagram.
void OnDnsTcpAnswer(const char* address, USHORT port, const BYTE* data, int length);
// The socket's report of a resolver port that nothing listens on.
void OnDnsPortUnreachable(const char* address, USHORT port, const BYTE* data, int length);
