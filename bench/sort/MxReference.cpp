/*
 * Looks up MX for a list of domains by keeping a fixed set of slots busy, each holding one domain
 * and its ready-made query. Every round first drains the replies that have arrived, then resends
 * or gives up on slots that waited too long. A slot that comes free takes the next domain at once,
 * and the run ends when no slot is busy. Each domain leaves its slot through exactly one of three
 * counters, so answered, noMx and failed add up to the number of domains.
 */
#include "MxReference.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Covers the calling thread only, so other threads do not distort the figure. The value is useful
// as a difference between two calls.
double ThreadCpu()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The query for name, type MX, class IN, recursion desired; its length.
int BuildQuery(std::uint8_t* out, std::uint16_t id, const std::string& name)
{
    // The 1 in the third byte is the recursion-desired flag and the last one is the low byte of
    // the question count. The six bytes not listed are zero.
    const std::uint8_t header[12] = {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 1, 0, 0, 1};
    std::memcpy(out, header, sizeof header);
    int at = 12;
    std::size_t start = 0;
    // Each label is written as a length byte and its characters: gshop0.com becomes 6 gshop0 3
    // com, and the whole query takes 28 bytes.
    while (start < name.size()) {
        std::size_t dot = name.find('.', start);
        if (dot == std::string::npos)
            dot = name.size();
        out[at++] = static_cast<std::uint8_t>(dot - start);
        std::memcpy(out + at, name.data() + start, dot - start);
        at += static_cast<int>(dot - start);
        start = dot + 1;
    }
    // The first zero ends the name; then come type 15 (MX) and class 1 (IN), high byte first.
    const std::uint8_t tail[5] = {0, 0, 15, 0, 1};
    std::memcpy(out + at, tail, sizeof tail);
    return at + 5;
}

struct SLOT {
    int domain = -1; // index into the list; -1: free
    int sends = 0;
    int queryLength = 0;
    std::uint16_t id = 0;
    Clock::time_point sentAt;
    // A name without a final dot needs its length plus 18 bytes, so the DNS limit of 253
    // characters takes 271. Callers must keep to that limit.
    std::uint8_t query[300];
};

} // namespace

MX_REFERENCE_RESULT RunMxReference(const std::vector<std::string>& domains, const std::vector<std::string>& servers,
                                   int inFlight, int resendMs, int maxSends)
{
    MX_REFERENCE_RESULT result;
    if (inFlight < 1 || inFlight > 64) // the slot is the id's low six bits
        return result;
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (s < 0 || servers.empty())
        return result;
    int size = 1 << 20;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    std::vector<sockaddr_in> to(servers.size());
    for (std::size_t i = 0; i < servers.size(); ++i) {
        to[i].sin_family = AF_INET;
        to[i].sin_port = htons(53);
        inet_pton(AF_INET, servers[i].c_str(), &to[i].sin_addr);
    }
    std::vector<SLOT> slots(static_cast<std::size_t>(inFlight));
    // The slot of each id in flight; ids are the slot's index plus a
    // generation in the high bits, so a late reply to a slot reused since
    // does not match.
    std::uint16_t generation = 0;
    const double cpu0 = ThreadCpu();
    const Clock::time_point started = Clock::now();
    std::size_t next = 0;
    int busy = 0;
    auto send = [&](SLOT& slot) {
        // The count before this send picks the server, so every domain starts at the first one and
        // each resend moves on, wrapping round.
        const sockaddr_in& server = to[static_cast<std::size_t>(slot.sends) % to.size()];
        slot.sends += 1;
        slot.sentAt = Clock::now();
        sendto(s, slot.query, static_cast<std::size_t>(slot.queryLength), 0, reinterpret_cast<const sockaddr*>(&server),
               sizeof server);
        result.sent += 1;
    };
    auto fill = [&](SLOT& slot, std::size_t index) {
        slot.domain = static_cast<int>(index);
        slot.sends = 0;
        generation = static_cast<std::uint16_t>(generation + 1);
        // The sixth fill, going to slot 5, gets 6 * 64 + 5 = 389, and 389 & 63 gives back 5.
        // Resends keep the id, so a late reply to an earlier send still counts.
        slot.id = static_cast<std::uint16_t>((generation << 6) | static_cast<std::uint16_t>(&slot - slots.data()));
        slot.queryLength = BuildQuery(slot.query, slot.id, domains[index]);
        send(slot);
        ++busy;
    };
    for (SLOT& slot : slots)
        if (next < domains.size())
            fill(slot, next++);
    std::uint8_t reply[1500];
    while (busy > 0) {
        pollfd p{s, POLLIN, 0};
        // The 100 ms limit lets the time-out pass below run even when no reply comes in.
        poll(&p, 1, 100);
        while (true) {
            const ssize_t n = recv(s, reply, sizeof reply, 0);
            if (n < 0)
                break;
            if (n < 12 || !(reply[2] & 0x80))
                continue;
            const std::uint16_t id = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
            // With fewer than 64 slots the low six bits can point past the end.
            if ((id & 63u) >= slots.size())
                continue;
            SLOT& slot = slots[id & 63u];
            if (slot.domain < 0 || slot.id != id)
                continue;
            // Same question back (the bytes after the header are the query's).
            if (n < slot.queryLength || std::memcmp(reply + 12, slot.query + 12, static_cast<std::size_t>(slot.queryLength - 12)) != 0)
                continue;
            // Any answer record counts, whatever its type. Every other reply, including a server
            // error, lands in noMx and is not retried.
            const int answers = reply[6] << 8 | reply[7];
            const int rcode = reply[3] & 15;
            if (rcode == 0 && answers > 0)
                result.answered += 1;
            else
                result.noMx += 1;
            // The slot must be released before the refill, which sets domain and raises busy
            // again.
            slot.domain = -1;
            --busy;
            if (next < domains.size())
                fill(slot, next++);
        }
        const Clock::time_point now = Clock::now();
        for (SLOT& slot : slots) {
            if (slot.domain < 0 || now - slot.sentAt < std::chrono::milliseconds(resendMs))
                continue;
            // The last send also gets its full wait, so with the defaults a silent domain holds
            // its slot for about 50 seconds.
            if (slot.sends >= maxSends) {
                result.failed += 1;
                slot.domain = -1;
                --busy;
                if (next < domains.size())
                    fill(slot, next++);
            } else {
                send(slot);
            }
        }
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.cpuSeconds = ThreadCpu() - cpu0;
    close(s);
    return result;
}
