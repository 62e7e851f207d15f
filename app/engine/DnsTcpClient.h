// Asks again over TCP what a resolver answered truncated over UDP (RFC 7766:
// each message behind a two-byte length). One connection at a time per
// resolver, each bounded by a time-out; answers go to the same delivery as
// datagrams.
#pragma once

#include "Kernel.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One message read from a TCP stream: its two-byte length, then exactly that
// many bytes (at most 65535). The bytes are read straight into Room, never
// past the message's end.
class CDnsTcpReader {
public:
    // Where the next bytes go, and at most how many.
    std::uint8_t* Room(std::size_t& size);
    // size bytes were written at Room; false when no message can follow (a
    // zero length).
    bool Received(std::size_t size);
    bool Complete() const { return m_bHaveLength && m_nGot == m_buffer.size(); }
    const std::uint8_t* Message() const { return m_buffer.data(); }
    int Length() const { return m_bHaveLength ? static_cast<int>(m_buffer.size()) : 0; }

private:
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(2);
    std::size_t m_nGot = 0;
    bool m_bHaveLength = false;
};

class CDnsTcpClient {
public:
    using Delivery = void (*)(const char* address, USHORT port, const BYTE* data, int length);
    enum : int { DEFAULT_TIMEOUT_MS = 3000 };

    CDnsTcpClient() = default;
    ~CDnsTcpClient();
    CDnsTcpClient(const CDnsTcpClient&) = delete;
    CDnsTcpClient& operator=(const CDnsTcpClient&) = delete;

    void SetDelivery(Delivery delivery) { m_pDelivery = delivery; }
    // Whole exchange (connect, send, read) per question.
    void SetTimeout(int milliseconds) { m_nTimeoutMs = milliseconds > 0 ? milliseconds : DEFAULT_TIMEOUT_MS; }

    // Queues the question for the resolver; a question already queued or
    // being asked under the same id is not asked twice.
    void Ask(const std::string& resolver, USHORT port, std::uint16_t id, const std::string& domain);
    // Ends every connection and thread; later questions start them again.
    void Stop();

    std::uint64_t GetQueriesSent() const { return m_nSent.load(); }

private:
    struct REQUEST {
        USHORT port;
        std::uint16_t id;
        std::string domain;
    };
    struct LANE {
        std::deque<REQUEST> queue;
        std::uint16_t current = 0;
        bool busy = false;
        std::thread thread;
    };
    void Run(const std::string& resolver, LANE* lane);
    // One question over one connection; false when no answer came in time.
    bool Exchange(const std::string& resolver, const REQUEST& request);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::map<std::string, std::unique_ptr<LANE>> m_Lanes;
    bool m_bStop = false;
    std::atomic<Delivery> m_pDelivery{nullptr};
    std::atomic<int> m_nTimeoutMs{DEFAULT_TIMEOUT_MS};
    std::atomic<std::uint64_t> m_nSent{0};
};
