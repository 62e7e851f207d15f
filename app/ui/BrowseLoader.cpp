#include "BrowseLoader.h"

#include "EmailDatabase.h"
#include "EngineGlobals.h"

#include "WinUser.h"

#include <chrono>

namespace {

// A message number nobody posts: peeking for it only serves sent messages.
constexpr UINT kNoPostedMessage = WM_APP + 0x3FF7;

// Below this many rows any page is found in a moment without help.
constexpr int kLearnFromRows = 20000;

} // namespace

CBrowseLoader::CBrowseLoader(std::function<void(unsigned generation)> notify) : m_notify(std::move(notify)) {}

CBrowseLoader::~CBrowseLoader()
{
    Stop();
}

void CBrowseLoader::SetNotify(std::function<void(unsigned generation)> notify)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_notify = std::move(notify);
}

unsigned CBrowseLoader::Start(BROWSE_REQUEST request)
{
    std::unique_lock<std::mutex> guard(m_lock);
    request.generation = ++m_nGeneration;
    const unsigned generation = request.generation;
    if (m_bRunning || m_done) {
        m_pending = std::move(request);
        return generation;
    }
    guard.unlock();
    Launch(std::move(request));
    return generation;
}

void CBrowseLoader::Launch(BROWSE_REQUEST request)
{
    // The previous load has ended (Finish took its result) or never ran.
    Join();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bRunning = true;
    }
    m_bStopLearning = false;
    m_thread = std::thread([this, request = std::move(request)]() mutable { Run(std::move(request)); });
}

void CBrowseLoader::Run(BROWSE_REQUEST request)
{
    BROWSE_COMPLETION completion;
    completion.generation = request.generation;
    const bool wasRecount = request.recount;
    completion.requestedPage = request.page;
    completion.succeeded = BrowseEmails(request.rowsPerPage, request.page, request.total, request.pageCount,
                                        request.recount, request.tag, request.search, request.type, request.start,
                                        request.end);
    completion.recounted = wasRecount && !request.recount;
    completion.page = request.page;
    completion.total = request.total;
    completion.pageCount = request.pageCount;
    const bool wholeList = request.tag.empty() && request.search.empty() && request.type.empty() &&
                           request.start.empty() && request.end.empty();
    const bool learn = wholeList && completion.succeeded && completion.total >= kLearnFromRows;
    std::function<void(unsigned)> notify;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_done = std::move(completion);
        m_bRunning = false;
        m_bLearning = learn;
        notify = m_notify;
    }
    if (notify)
        notify(request.generation);
    if (!learn)
        return;
    LearnBrowsePages(m_bStopLearning);
    std::lock_guard<std::mutex> guard(m_lock);
    m_bLearning = false;
}

void CBrowseLoader::Join()
{
    m_bStopLearning = true;
    // A failing load may be waiting for this thread to show its message box
    // (sent, not posted): serve sent messages until the thread is done, so
    // that the join cannot deadlock.
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_bRunning && !m_bLearning)
                break;
        }
        MSG unused;
        ::PeekMessageW(&unused, nullptr, kNoPostedMessage, kNoPostedMessage, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_thread.joinable())
        m_thread.join();
}

bool CBrowseLoader::Finish(unsigned generation, BROWSE_COMPLETION& completion)
{
    std::optional<BROWSE_REQUEST> next;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_done || m_done->generation != generation)
            return false; // already handled, or a notice from a thread long gone
        completion = std::move(*m_done);
        m_done.reset();
        next = std::move(m_pending);
        m_pending.reset();
    }
    // Only this load's rows are in the list: the next one starts below.
    STRUCT_EMAIL row;
    while (g_BrowserRows.PopFront(row))
        completion.rows.push_back(std::move(row));
    const bool current = !next && completion.generation == GetGeneration();
    if (next) {
        completion.rows.clear();
        Launch(std::move(*next));
    }
    return current;
}

bool CBrowseLoader::IsLoading() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bRunning || m_done.has_value() || m_pending.has_value();
}

unsigned CBrowseLoader::GetGeneration() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nGeneration;
}

void CBrowseLoader::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pending.reset();
    }
    Join();
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_done) {
        m_done.reset();
        g_BrowserRows.RemoveAll();
    }
}
