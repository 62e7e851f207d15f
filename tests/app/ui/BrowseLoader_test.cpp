/*
 * Drives a CBrowseLoader against a seeded email database and checks which loads hand over rows.
 * The loader reports a load's generation through the callback given to its constructor. The test
 * thread takes that number from a locked queue while it pumps messages, then passes it to Finish
 * to collect the completion, so the order is Start, Next, Finish. The cases are an overtaken
 * request, a page change that reuses known counts, and a file that cannot be read.
 */
#include "BrowseLoader.h"

#include "BrowserTestSupport.h"

#include <condition_variable>
#include <deque>

namespace BrowseLoader_test {

// Collects the generations the load thread reports.
class CNotices {
public:
    std::function<void(unsigned)> Sink()
    {
        return [this](unsigned generation) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_generations.push_back(generation);
            m_wake.notify_all();
        };
    }
    // Pumps while waiting: a message box the load asks for is shown by this
    // thread.
    unsigned Next(const std::function<void()>& pump)
    {
        // The lock is released around the pump so that the sink can queue a notice meanwhile. The
        // wait is cut off after 5 ms because messages must be pumped again even when no notice has
        // come.
        std::unique_lock<std::mutex> guard(m_lock);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_generations.empty() && std::chrono::steady_clock::now() < deadline) {
            guard.unlock();
            pump();
            guard.lock();
            m_wake.wait_for(guard, std::chrono::milliseconds(5), [this] { return !m_generations.empty(); });
        }
        // A timeout is recorded as a failure here and 0 is returned, so the caller never reads the
        // front of an empty queue.
        EXPECT_FALSE(m_generations.empty());
        if (m_generations.empty())
            return 0;
        const unsigned generation = m_generations.front();
        m_generations.pop_front();
        return generation;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<unsigned> m_generations;
};

BROWSE_REQUEST Request(int page, bool recount, const std::string& search = "")
{
    BROWSE_REQUEST request;
    request.rowsPerPage = 10;
    request.page = page;
    request.recount = recount;
    request.search = search;
    return request;
}

} // namespace BrowseLoader_test

using namespace BrowseLoader_test;

class BrowseLoaderTest : public BrowserUiTest {};

TEST_F(BrowseLoaderTest, OnlyTheLatestRequestCompletes)
{
    Seed(25);
    Seed(3, "other", "gmail.com");
    // Declared before the loader and so destroyed after it: the sink holds a plain pointer to this
    // object.
    CNotices notices;
    CBrowseLoader loader(notices.Sink());

    // Three triggers in a row: the first runs, the second is replaced by the
    // third while waiting.
    const unsigned first = loader.Start(Request(1, true));
    loader.Start(Request(2, false));
    const unsigned last = loader.Start(Request(1, true, "gmail"));
    EXPECT_TRUE(loader.IsLoading());

    BROWSE_COMPLETION completion;
    EXPECT_EQ(notices.Next(&Pump), first);
    EXPECT_FALSE(loader.Finish(first, completion)); // stale: its rows are dropped
    EXPECT_FALSE(loader.Finish(first, completion)); // a repeated notice is ignored
    EXPECT_EQ(notices.Next(&Pump), last);
    ASSERT_TRUE(loader.Finish(last, completion));
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(completion.generation, last);
    EXPECT_TRUE(completion.succeeded);
    EXPECT_TRUE(completion.recounted);
    // The search leaves only the three gmail.com rows of the 28 saved, which fit on one page of
    // ten.
    EXPECT_EQ(completion.total, 3);
    EXPECT_EQ(completion.pageCount, 1);
    ASSERT_EQ(completion.rows.size(), 3u);
    for (const STRUCT_EMAIL& row : completion.rows)
        EXPECT_NE(row.email.find("@gmail.com"), std::string::npos) << row.email;
    EXPECT_EQ(g_BrowserRows.GetCount(), 0u);
}

TEST_F(BrowseLoaderTest, PagingKeepsCountsAndFailureStillCompletes)
{
    Seed(25);
    CNotices notices;
    CBrowseLoader loader(notices.Sink());
    BROWSE_COMPLETION completion;

    BROWSE_REQUEST next = Request(3, false);
    // Without a recount the request carries the counts itself: 25 rows at 10 a page make 3 pages,
    // and the third holds the last 5.
    next.total = 25;
    next.pageCount = 3;
    const unsigned paging = loader.Start(next);
    ASSERT_EQ(notices.Next(&Pump), paging);
    ASSERT_TRUE(loader.Finish(paging, completion));
    EXPECT_TRUE(completion.succeeded);
    EXPECT_FALSE(completion.recounted);
    EXPECT_EQ(completion.rows.size(), 5u);
    EXPECT_EQ(completion.page, 3);

    // A file that no longer reads as a database: one completion, failed.
    g_EmailDatabase.CloseConnection();
    WriteFileBytes(m_dbPath, std::string(4096, 'z'));
    // In place before Start, since the box appears while Next is pumping.
    CMessageBoxRecorder boxes;
    const unsigned broken = loader.Start(Request(1, true));
    ASSERT_EQ(notices.Next(&Pump), broken);
    ASSERT_TRUE(loader.Finish(broken, completion));
    EXPECT_FALSE(completion.succeeded);
    EXPECT_TRUE(completion.rows.empty());
    EXPECT_FALSE(boxes.Texts().empty());
}
