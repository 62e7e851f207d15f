// A small in-process resolver for the engine's fault cases: listens on
// 127.0.0.1 and 127.0.0.2 at one port (the engine's primary and secondary),
// over UDP and TCP, records every query and lets the test decide what, if
// anything, comes back and from where.
#pragma once

#include "DnsMessage.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <utility>
#include <unistd.h>
#include <vector>

// Start binds all sockets and launches one thread, which receives, records and answers the
// queries. The responder runs on that thread, so a slow one delays every later query. Tests read
// the results from their own thread, which is why m_queries is guarded by m_lock and the counter
// and stop flag are atomic.
class CFakeResolver {
public:
    using Bytes = std::vector<std::uint8_t>;
    // For UDP, `client` is where the reply goes and `socketIndex` picks the socket it leaves from.
    // For TCP, `connection` is valid only until the responder returns, because ServeTcp then
    // closes it; a UDP query can still be answered later from a stored copy.
    struct Query {
        std::string server;     // the resolver address it was sent to
        std::uint16_t id = 0;
        std::string name;
        Bytes raw;
        sockaddr_in client{};
        int socketIndex = 0;
        bool tcp = false;   // asked over TCP; Reply writes to the connection
        int connection = -1;
    };
    enum From { fromServer, fromOtherPort, fromOtherAddress };
    using Responder = std::function<void(CFakeResolver&, const Query&)>;

    ~CFakeResolver() { Stop(); }

    // Binds both addresses at one port; a silent resolver has no responder.
    bool Start(Responder responder = {})
    {
        m_responder = std::move(responder);
        // The kernel picks a free UDP port for the first socket, and the same number must then be
        // free on the other addresses and over TCP. If any bind fails, everything is closed and a
        // new port is tried, up to 20 times.
        for (int attempt = 0; attempt < 20; ++attempt) {
            CloseAll();
            m_port = Bind(m_sockets[0], "127.0.0.1", 0);
            if (m_port && Bind(m_sockets[1], "127.0.0.2", m_port) && Bind(m_otherPort, "127.0.0.1", 0) &&
                Bind(m_otherAddress, "127.0.0.3", m_port) && Bind(m_listeners[0], "127.0.0.1", m_port, SOCK_STREAM) &&
                Bind(m_listeners[1], "127.0.0.2", m_port, SOCK_STREAM))
                break;
        }
        // This listener is bound last in the && chain and CloseAll resets it to -1 before each
        // attempt, so it is open only if all the others are.
        if (m_listeners[1] < 0)
            return false;
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    void Stop()
    {
        // The thread sees the flag after at most one 20 ms poll and the work in hand. Joining
        // before CloseAll keeps it from using closed descriptors. A second call finds nothing to
        // join or close.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        CloseAll();
    }

    std::uint16_t Port() const { return m_port; }

    std::vector<Query> Queries()
    {
        std::lock_guard<std::mutex> g(m_lock);
        return m_queries;
    }

    void Reply(const Query& q, const Bytes& data, From from = fromServer)
    {
        if (q.tcp) {
            // DNS over TCP puts a two-byte length, high byte first, before each message: 300 bytes
            // become 0x01 0x2C.
            Bytes framed = {static_cast<std::uint8_t>(data.size() >> 8), static_cast<std::uint8_t>(data.size() & 0xFF)};
            framed.insert(framed.end(), data.begin(), data.end());
            // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and end
            // the test process.
            send(q.connection, framed.data(), framed.size(), MSG_NOSIGNAL);
            return;
        }
        int s = from == fromOtherPort ? m_otherPort : from == fromOtherAddress ? m_otherAddress : m_sockets[q.socketIndex];
        sendto(s, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&q.client), sizeof q.client);
    }

    // The answer a resolver would give: the query's id and question echoed,
    // QR set, one MX record per host.
    static Bytes Answer(const Query& q, const std::vector<std::string>& hosts)
    {
        // Copying the query keeps its id and question. Records are appended after its last byte,
        // so the query must end with its question section.
        Bytes m(q.raw.begin(), q.raw.end());
        // 0x81 sets QR and RD, 0x80 sets RA with response code 0; bytes 6 and 7 hold the answer
        // count.
        m[2] = 0x81;
        m[3] = 0x80;
        m[6] = static_cast<std::uint8_t>(hosts.size() >> 8);
        m[7] = static_cast<std::uint8_t>(hosts.size() & 0xFF);
        // Writes the name as length-prefixed labels: "mx.test" becomes 2 "mx" 4 "test" 0, nine
        // bytes, which makes rdlength 11 with the two preference bytes.
        for (const std::string& host : hosts) {
            Bytes name;
            std::size_t start = 0;
            while (start < host.size()) {
                std::size_t dot = host.find('.', start);
                if (dot == std::string::npos)
                    dot = host.size();
                name.push_back(static_cast<std::uint8_t>(dot - start));
                name.insert(name.end(), host.begin() + static_cast<long>(start), host.begin() + static_cast<long>(dot));
                start = dot + 1;
            }
            name.push_back(0);
            const int rdlength = static_cast<int>(name.size()) + 2;
            // 0xC0 12 is a compression pointer to the question's name, right after the 12-byte
            // header. Then come type, class, a TTL of 0x012C = 300 seconds, the data length and
            // preference 10, the same for each host.
            const Bytes header = {0xC0, 12, 0, DNS_TYPE_MX, 0, DNS_CLASS_IN, 0, 0, 1, 0x2C,
                                  static_cast<std::uint8_t>(rdlength >> 8), static_cast<std::uint8_t>(rdlength & 0xFF),
                                  0, 10};
            m.insert(m.end(), header.begin(), header.end());
            m.insert(m.end(), name.begin(), name.end());
        }
        return m;
    }

    // The header of an answer with the given response code and TC flag and
    // no records (how servers refuse, fail or send clients to TCP).
    static Bytes Bare(const Query& q, int rcode, bool truncated = false)
    {
        // With no hosts the answer count is 0, and only the flag bytes need changing. The code
        // shares its byte with RA, so it must fit four bits: 2 gives 0x82.
        Bytes m = Answer(q, {});
        m[2] = static_cast<std::uint8_t>(0x81 | (truncated ? 0x02 : 0));
        m[3] = static_cast<std::uint8_t>(0x80 | rcode);
        return m;
    }

    int TcpConnections() const { return m_tcpConnections.load(); }

private:
    // Binds to address:port (0: any port); returns the port bound, 0 on failure.
    static std::uint16_t Bind(int& s, const char* address, std::uint16_t port, int type = SOCK_DGRAM)
    {
        s = socket(AF_INET, type, 0);
        if (s >= 0 && type == SOCK_STREAM) {
            int on = 1;
            setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        }
        if (s >= 0 && type == SOCK_DGRAM) {
            int on = 1;
            // Makes the kernel attach an arrival time to each datagram, which Run sorts by.
            setsockopt(s, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        }
        if (s < 0)
            return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, address, &a.sin_addr);
        socklen_t len = sizeof a;
        // For port 0, getsockname is what reveals the number the kernel chose.
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            close(s);
            s = -1;
            return 0;
        }
        if (type == SOCK_STREAM && listen(s, 8) != 0) {
            close(s);
            s = -1;
            return 0;
        }
        return ntohs(a.sin_port);
    }

    void CloseAll()
    {
        for (int* s : {&m_sockets[0], &m_sockets[1], &m_otherPort, &m_otherAddress, &m_listeners[0], &m_listeners[1]})
            if (*s >= 0) {
                close(*s);
                *s = -1;
            }
    }

    void Run()
    {
        while (!m_stop) {
            pollfd fds[4] = {{m_sockets[0], POLLIN, 0}, {m_sockets[1], POLLIN, 0}, {m_listeners[0], POLLIN, 0},
                             {m_listeners[1], POLLIN, 0}};
            // The 20 ms timeout lets the loop notice m_stop even when nothing arrives.
            if (poll(fds, 4, 20) <= 0)
                continue;
            for (int i = 0; i < 2; ++i)
                if (fds[2 + i].revents & POLLIN)
                    ServeTcp(i);
            // Both sockets drained, then taken in the kernel's arrival order:
            // served socket by socket, a re-send to one resolver could be
            // recorded before the earlier send to the other on a busy machine.
            std::vector<std::pair<std::int64_t, Query>> arrived;
            for (int i = 0; i < 2; ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                for (;;) {
                    std::uint8_t buffer[1024];
                    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
                    Query q;
                    iovec io{buffer, sizeof buffer};
                    msghdr m{};
                    m.msg_name = &q.client;
                    m.msg_namelen = sizeof q.client;
                    m.msg_iov = &io;
                    m.msg_iovlen = 1;
                    m.msg_control = control;
                    m.msg_controllen = sizeof control;
                    // MSG_DONTWAIT ends the loop once the socket is empty; a blocking call would
                    // hold the thread here and Stop would wait on it.
                    ssize_t n = recvmsg(m_sockets[i], &m, MSG_DONTWAIT);
                    if (n < 0)
                        break;
                    // Anything shorter than a DNS header is dropped unrecorded; Answer relies on
                    // this when it writes bytes 2 to 7.
                    if (n < 12)
                        continue;
                    std::int64_t stamp = 0;
                    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c))
                        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                            timespec t;
                            std::memcpy(&t, CMSG_DATA(c), sizeof t);
                            // Nanoseconds in one number: 2 s and 5 ns give 2000000005. Without a
                            // timestamp the value stays 0 and sorts first.
                            stamp = static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
                        }
                    q.raw.assign(buffer, buffer + n);
                    q.socketIndex = i;
                    arrived.emplace_back(stamp, std::move(q));
                }
            }
            // A stable sort keeps the receive order for equal stamps.
            std::stable_sort(arrived.begin(), arrived.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& entry : arrived)
                Take(entry.second);
        }
    }

    // Records a question that arrived on socket `q.socketIndex` and lets the
    // test's responder answer it.
    void Take(Query& q)
    {
        q.server = q.socketIndex == 0 ? "127.0.0.1" : "127.0.0.2";
        DNS_ANSWER parsed = ParseDnsAnswer(q.raw.data(), static_cast<int>(q.raw.size()));
        q.id = parsed.id;
        q.name = parsed.question;
        {
            // The query is recorded before the responder runs, so it is in Queries() by the time a
            // reply goes out. The lock is released first, which lets a responder call Queries()
            // without deadlock.
            std::lock_guard<std::mutex> g(m_lock);
            m_queries.push_back(q);
        }
        if (m_responder)
            m_responder(*this, q);
    }

    // One connection, one length-prefixed question, answered before the next
    // connection is taken.
    void ServeTcp(int index)
    {
        Query q;
        socklen_t len = sizeof q.client;
        int c = accept(m_listeners[index], reinterpret_cast<sockaddr*>(&q.client), &len);
        if (c < 0)
            return;
        m_tcpConnections += 1;
        // Each read waits at most about a second, so a client that connects and sends nothing
        // cannot stall the only thread for good.
        timeval timeout{1, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::uint8_t prefix[2];
        // MSG_WAITALL gathers a prefix or question that arrives in pieces. The prefix 0x00 0x1D
        // announces 29 bytes; a short or incomplete question is neither recorded nor answered,
        // though its connection has been counted.
        if (recv(c, prefix, 2, MSG_WAITALL) == 2) {
            const std::size_t length = prefix[0] * 256u + prefix[1];
            q.raw.assign(length, 0);
            if (length >= 12 && recv(c, q.raw.data(), length, MSG_WAITALL) == static_cast<ssize_t>(length)) {
                q.socketIndex = index;
                q.tcp = true;
                q.connection = c;
                Take(q);
            }
        }
        close(c);
    }

    int m_listeners[2] = {-1, -1};
    std::atomic<int> m_tcpConnections{0};
    int m_sockets[2] = {-1, -1};
    int m_otherPort = -1;
    int m_otherAddress = -1;
    std::uint16_t m_port = 0;
    Responder m_responder;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<Query> m_queries;
};
