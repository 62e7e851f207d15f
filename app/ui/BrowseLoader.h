// The email browser's load thread, kept apart from its window so that it can
// be driven without one. The user-interface thread hands over everything a
// load needs in a request; the thread reads no control and ends every load
// with one completion that carries the request's generation and its status.
// One load runs at a time: a trigger during a load replaces the waiting
// request, so rows of two loads never mix in g_BrowserRows.
#pragma once

#include "EngineRecords.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct BROWSE_REQUEST {
    unsigned generation = 0; // given by Start
    int rowsPerPage = 1000;
    int page = 1;
    int total = 0;
    int pageCount = 0;
    bool recount = false;
    std::string tag;    // empty: any tag
    std::string search; // keywords separated by ','
    std::string type;   // provider group name; empty: any
    std::string start;  // "%Y-%m-%d 00:00:00"; empty: no lower bound
    std::string end;    // "%Y-%m-%d 23:59:59"; empty: no upper bound
};

struct BROWSE_COMPLETION {
    unsigned generation = 0;
    bool succeeded = false;
    bool recounted = false; // total, page count and page are new
    int requestedPage = 0; // the page asked for, before the query clamped it
    int page = 0;
    int total = 0;
    int pageCount = 0;
    std::vector<STRUCT_EMAIL> rows;
};

class CBrowseLoader {
public:
    // notify runs on the load thread once a load has ended; it only tells the
    // window (by posting) that Finish has something for that generation.
    explicit CBrowseLoader(std::function<void(unsigned generation)> notify);
    ~CBrowseLoader();
    CBrowseLoader(const CBrowseLoader&) = delete;
    CBrowseLoader& operator=(const CBrowseLoader&) = delete;

    // Before the first Start (the window's handle is known only then).
    void SetNotify(std::function<void(unsigned generation)> notify);
    // Numbers the request and starts it, or keeps it until the running load
    // ends. Answers its generation.
    unsigned Start(BROWSE_REQUEST request);
    // Called for the notified generation on the user-interface thread. True
    // with the latest load's result; false for a load that a newer request
    // made stale (its rows are dropped and the waiting request starts).
    bool Finish(unsigned generation, BROWSE_COMPLETION& completion);
    bool IsLoading() const;
    unsigned GetGeneration() const;
    // Waits for the running load; the waiting one is dropped.
    void Stop();

private:
    void Launch(BROWSE_REQUEST request);
    void Run(BROWSE_REQUEST request);
    // Ends the thread's learning, waits for the thread and joins it.
    void Join();

    std::function<void(unsigned)> m_notify;
    mutable std::mutex m_lock;
    std::thread m_thread;
    std::optional<BROWSE_REQUEST> m_pending;
    std::optional<BROWSE_COMPLETION> m_done; // the finished load's counts, rows still in g_BrowserRows
    unsigned m_nGeneration = 0;
    bool m_bRunning = false;
    // After a load of the whole list the thread learns where its pages
    // start, until the next load wants the thread.
    bool m_bLearning = false;
    std::atomic<bool> m_bStopLearning{false};
};
