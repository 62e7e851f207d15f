// The plainest fast way to ask MX for a list of domains: one thread, one
// non-blocking UDP socket, poll, a fixed number of queries in flight, a
// re-send to the other server on time-out. The benchmarks run it beside the
// engine over the same domains and the same server.
#pragma once

#include <string>
#include <vector>

struct MX_REFERENCE_RESULT {
    int answered = 0; // replies with at least one MX record
    int noMx = 0;     // replies without one (name error, no data)
    int failed = 0;   // no reply after every send
    int sent = 0;     // datagrams sent
    double wallSeconds = 0;
    double cpuSeconds = 0; // user + system of the calling thread
};

// Asks MX for every domain of servers (IPv4, port 53) from the calling
// thread's network namespace. inFlight queries at once; a query unanswered
// for resendMs goes to the next server, at most maxSends times.
MX_REFERENCE_RESULT RunMxReference(const std::vector<std::string>& domains, const std::vector<std::string>& servers,
                                   int inFlight = 40, int resendMs = 5000, int maxSends = 10);
