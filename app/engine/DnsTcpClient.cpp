/*
 * Carries DNS questions over TCP, with one worker thread for each resolver address that has been
 * asked. Ask queues a question on that resolver's lane and starts the lane's thread if needed; Run
 * takes questions off in order and Exchange opens a fresh connection for each one. The reply is
 * collected by CDnsTcpReader and passed to the delivery callback on the lane's thread. One mutex
 * guards the lanes, their queues and the stop flag, and it is not held during network calls or
 * delivery.
 */
#include "DnsTcpClient.h"

#include "DnsMessage.h"
#include "EngineRecords.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the socket until the deadline, in slices short enough for a
// stop to be noticed.
bool WaitFor(int fd, short events, Clock::time_point deadline, const bool& stop, std::mutex& lock)
{
    while (true) {
        {
            // The flag is shared with Ask and Stop, so it is read under their lock, which is
            // released again before poll can block.
            std::lock_guard<std::mutex> g(lock);
            if (stop)
                return false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        // With 250 ms left the waits are 100, 100 and about 50 ms; a slice that ends without an
        // event goes round again.
        int rc = poll(&p, 1, static_cast<int>(left < 100 ? left : 100));
        if (rc > 0)
            return (p.revents & events) != 0;
        if (rc < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

std::uint8_t* CDnsTcpReader::Room(std::size_t& size)
{
    size = m_buffer.size() - m_nGot;
    return m_buffer.data() + m_nGot;
}

bool CDnsTcpReader::Received(std::size_t size)
{
    // The count is capped at the room left, so m_nGot cannot pass the buffer's end.
    m_nGot += std::min(size, m_buffer.size() - m_nGot);
    if (m_bHaveLength || m_nGot < m_buffer.size())
        return true;
    // High byte first: the bytes 1 and 44 announce a message of 300 bytes.
    const std::size_t length = static_cast<std::size_t>(m_buffer[0]) * 256 + m_buffer[1];
    if (length == 0)
        return false;
    // The two-byte prefix buffer becomes the message buffer. Counting restarts at zero, so
    // Complete stays false until the whole message is in.
    m_buffer.assign(length, 0);
    m_nGot = 0;
    m_bHaveLength = true;
    return true;
}

CDnsTcpClient::~CDnsTcpClient()
{
    Stop();
}

void CDnsTcpClient::Ask(const std::string& resolver, USHORT port, std::uint16_t id, const std::string& domain)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_bStop = false;
    std::unique_ptr<LANE>& lane = m_Lanes[resolver];
    if (!lane)
        lane = std::make_unique<LANE>();
    if (lane->busy && lane->current == id)
        return;
    for (const REQUEST& queued : lane->queue)
        if (queued.id == id)
            return;
    lane->queue.push_back({port, id, domain});
    // The thread keeps a plain pointer to its lane, which stays valid because the map holds lanes
    // by pointer and Stop joins the thread before freeing them.
    if (!lane->thread.joinable()) {
        LANE* raw = lane.get();
        lane->thread = std::thread([this, resolver, raw] { Run(resolver, raw); });
    }
    m_wake.notify_all();
}

void CDnsTcpClient::Stop()
{
    std::map<std::string, std::unique_ptr<LANE>> lanes;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_bStop = true;
        // Lanes are moved out under the lock but joined without it, since their threads need the
        // lock to see the flag.
        lanes.swap(m_Lanes);
        m_wake.notify_all();
    }
    // The lanes' threads end within one poll slice.
    for (auto& entry : lanes)
        if (entry.second->thread.joinable())
            entry.second->thread.join();
}

void CDnsTcpClient::Run(const std::string& resolver, LANE* lane)
{
    while (true) {
        REQUEST request;
        {
            std::unique_lock<std::mutex> g(m_lock);
            m_wake.wait(g, [&] { return m_bStop || !lane->queue.empty(); });
            if (m_bStop)
                return;
            request = lane->queue.front();
            lane->queue.pop_front();
            // Set in the same locked step as the removal, so Ask finds the id either in the queue
            // or as current.
            lane->busy = true;
            lane->current = request.id;
        }
        Exchange(resolver, request);
        std::lock_guard<std::mutex> g(m_lock);
        lane->busy = false;
    }
}

bool CDnsTcpClient::Exchange(const std::string& resolver, const REQUEST& request)
{
    STRUCT_SEND_DNS query;
    if (!BuildMxQuery(request.id, query.packet, query.length, request.domain.c_str()) || query.length <= 0 ||
        query.length > static_cast<std::int32_t>(STRUCT_SEND_DNS::packetSize))
        return false;
    const std::size_t queryLength = static_cast<std::size_t>(query.length);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(request.port);
    if (inet_pton(AF_INET, resolver.c_str(), &to.sin_addr) != 1)
        return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // One deadline covers connecting, sending and reading together.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_nTimeoutMs.load());
    bool ok = false;
    do {
        if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            if (errno != EINPROGRESS || !WaitFor(fd, POLLOUT, deadline, m_bStop, m_lock))
                break;
            // A writable socket only means the connect attempt has ended; SO_ERROR tells whether
            // it succeeded.
            int error = 0;
            socklen_t len = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
                break;
        }
        // RFC 7766 §8: the message behind its length, in one write.
        std::vector<std::uint8_t> out(2 + queryLength);
        out[0] = static_cast<std::uint8_t>(queryLength >> 8);
        out[1] = static_cast<std::uint8_t>(queryLength & 0xFF);
        std::memcpy(out.data() + 2, query.packet, queryLength);
        std::size_t sent = 0;
        while (sent < out.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that could end the process.
            ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, deadline, m_bStop, m_lock))
                continue;
            break;
        }
        if (sent < out.size())
            break;
        m_nSent += 1;
        CDnsTcpReader reader;
        while (!reader.Complete()) {
            std::size_t room = 0;
            std::uint8_t* at = reader.Room(room);
            ssize_t n = recv(fd, at, room, 0);
            if (n > 0) {
                if (!reader.Received(static_cast<std::size_t>(n)))
                    break;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLIN, deadline, m_bStop, m_lock))
                continue;
            break; // closed early, error or time-out
        }
        if (!reader.Complete())
            break;
        // Loaded once, so the pointer tested is the one called.
        if (Delivery delivery = m_pDelivery.load())
            delivery(resolver.c_str(), request.port, reader.Message(), reader.Length());
        ok = true;
    } while (false);
    close(fd);
    return ok;
}
