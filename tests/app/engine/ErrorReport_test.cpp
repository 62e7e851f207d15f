/*
 * Runs the error reporter against a local HTTPS server and reads back what it posts. A text goes
 * through QueueErrorReport into the global g_ErrorQueue, the started reporter posts it, and
 * DecodeReport turns the recorded body back into JSON for comparison. The queue and the service
 * configuration are shared by the whole process, so the fixture empties or resets them around each
 * test. StartService has to precede StartErrorReporter here, because it puts the server's address,
 * key and authority into the configuration.
 */
#include "ErrorReport.h"

#include "Des.h"
#include "EngineGlobals.h"
#include "HttpRequest.h"
#include "HttpTestServer.h"
#include "ServiceConfig.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// Eight characters, the size of a DES key; StartService configures the reporter with the same
// value, or DecodeReport could not read its posts.
const char kErrorReportKey[] = "Er4$key8";

// Drops the five characters of "code=", decrypts the rest and parses it. A body without that
// prefix gives a null value, whose fields read as 0 or empty text, so the checks in AllMemos then
// fail.
Json::Value DecodeReport(const CTestHttpRequest& request)
{
    Json::Value value;
    if (request.m_strBody.rfind("code=", 0) != 0)
        return value;
    std::istringstream in(DesDecryptFromHex(kErrorReportKey, request.m_strBody.substr(5)));
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &value, &errors);
    return value;
}

class ErrorReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(HttpGlobalInit()); }

    void SetUp() override
    {
        g_ErrorQueue.RemoveAll();
        ASSERT_TRUE(MakeTestCertificates(m_dir.Path(), "service", m_certs));
    }
    // The reporter stops first, while its server and configuration are still in place; clearing
    // the queue afterwards keeps unsent texts from reaching the next test.
    void TearDown() override
    {
        StopErrorReporter();
        m_server.Stop();
        g_ErrorQueue.RemoveAll();
        SetServiceConfig(DefaultServiceConfig());
    }

    void StartService(int delayMs = 0)
    {
        // The handler copies delayMs because it runs after this function has returned.
        ASSERT_TRUE(m_server.Start(
            [delayMs](const CTestHttpRequest&) {
                CTestHttpReply reply;
                reply.m_strBody = "ok";
                reply.m_nDelayMs = delayMs;
                return reply;
            },
            m_certs.m_strServerCertFile, m_certs.m_strServerKeyFile));
        CServiceConfig config = DefaultServiceConfig();
        config.m_strRequestKey = kErrorReportKey;
        config.m_strServiceHost = m_server.HostAndPort();
        config.m_strServiceBasePath = "/svc";
        config.m_strCaFile = m_certs.m_strCaFile;
        SetServiceConfig(config);
    }

    // The memos of every report received, joined in arrival order.
    std::string AllMemos(std::size_t* emptyReports = nullptr)
    {
        // The expectations run again on each call, so a polling loop repeats them for every report
        // received so far. The counter behind emptyReports is added to, not reset.
        std::string memos;
        for (const auto& request : m_server.Requests()) {
            const Json::Value report = DecodeReport(request);
            EXPECT_EQ(request.m_strTarget, "/svc/logmail/errorlog");
            EXPECT_EQ(report["appid"].asInt(), 105);
            EXPECT_EQ(report["version"].asString(), "6.0.2.1");
            EXPECT_EQ(report["time"].asString().size(), 32u);
            if (emptyReports && report["memo"].asString().empty())
                ++*emptyReports;
            memos += report["memo"].asString();
        }
        return memos;
    }

    // Waits until the queue is empty and no post is in flight.
    bool WaitUntilDrained(std::size_t requests, int timeoutMs)
    {
        return m_server.WaitForRequests(requests, timeoutMs) && g_ErrorQueue.GetCount() == 0;
    }

    CTestTempDir m_dir;
    CTestCertificates m_certs;
    CHttpTestServer m_server;
};

} // namespace

TEST(ErrorReportText, CompactJsonInKeyOrder)
{
    EXPECT_EQ(BuildErrorReport("[insert into t values(?)][busy]", "0123456789ABCDEF0123456789ABCDEF"),
              "{\"appid\":105,\"memo\":\"[insert into t values(?)][busy]\","
              "\"time\":\"0123456789ABCDEF0123456789ABCDEF\",\"version\":\"6.0.2.1\"}\n");
}

TEST_F(ErrorReportTest, QueuedTextsReachTheServiceOnceInOrder)
{
    StartService();
    ASSERT_TRUE(StartErrorReporter());
    ASSERT_TRUE(StartErrorReporter()); // a second start changes nothing
    QueueErrorReport("first;");
    QueueErrorReport("second;");
    QueueErrorReport("third;");
    // The three texts join to 6 + 7 + 6 = 19 characters, so the loop below runs its full 25
    // rounds, about half a second, unless a repeated text brings the length to 20 or more.
    ASSERT_TRUE(m_server.WaitForRequests(1, 10000));
    // Give any further report time to arrive, then compare the whole.
    for (int i = 0; i < 25 && AllMemos().size() < 20; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::size_t empty = 0;
    EXPECT_EQ(AllMemos(&empty), "first;second;third;");
    EXPECT_EQ(empty, 0u);
    EXPECT_EQ(m_server.Requests().at(0).Header("content-type"), "application/x-www-form-urlencoded");
}

// One uploader drains the queue: a burst of failures while a post is in
// flight becomes one further report, not one post (or thread) per failure.
TEST_F(ErrorReportTest, BurstWhileAPostIsInFlightIsBatched)
{
    StartService(300);
    ASSERT_TRUE(StartErrorReporter());
    QueueErrorReport("a;");
    // Once the first request is in, "a;" has left the queue alone, and the 300 ms reply delay
    // keeps its post open while the burst is queued.
    ASSERT_TRUE(m_server.WaitForRequests(1, 10000));
    std::string expected = "a;";
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        std::string text = "s" + std::to_string(i) + ";";
        QueueErrorReport(text);
        expected += text;
    }
    // Queueing never waits for the network.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    for (int i = 0; i < 250 && AllMemos() != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(AllMemos(), expected);
    // One report for "a;" and one for the burst, with room for the burst to be split once.
    EXPECT_LE(m_server.Requests().size(), 3u);
}

TEST_F(ErrorReportTest, NoServiceHostSendsNothing)
{
    StartService();
    CServiceConfig config = GetServiceConfig();
    // Only the host is cleared; the server keeps running so that a stray post would be recorded.
    config.m_strServiceHost.clear();
    SetServiceConfig(config);
    ASSERT_TRUE(StartErrorReporter());
    QueueErrorReport("select 1");
    for (int i = 0; i < 100 && g_ErrorQueue.GetCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The text is taken off the queue even though there is nowhere to send it.
    EXPECT_EQ(g_ErrorQueue.GetCount(), 0u);
    EXPECT_FALSE(m_server.WaitForRequests(1, 300));
}

TEST_F(ErrorReportTest, StoppedReporterKeepsTextsUntilStartedAgain)
{
    StartService();
    QueueErrorReport("early;"); // before any start
    ASSERT_TRUE(StartErrorReporter());
    ASSERT_TRUE(WaitUntilDrained(1, 10000));
    StopErrorReporter();

    QueueErrorReport("while stopped;");
    EXPECT_FALSE(m_server.WaitForRequests(2, 300));
    EXPECT_EQ(g_ErrorQueue.GetCount(), 1u);

    ASSERT_TRUE(StartErrorReporter());
    // Requests are counted from the server's start, so the second report is awaited as number 2.
    ASSERT_TRUE(WaitUntilDrained(2, 10000));
    EXPECT_EQ(AllMemos(), "early;while stopped;");
}

TEST_F(ErrorReportTest, UnreachableServiceLosesTheTextsQuietly)
{
    StartService();
    m_server.Stop(); // the configured host now refuses connections
    ASSERT_TRUE(StartErrorReporter());
    QueueErrorReport("lost");
    for (int i = 0; i < 200 && g_ErrorQueue.GetCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(g_ErrorQueue.GetCount(), 0u);
    // TearDown stops the reporter again, so stopping has to tolerate a repeated call.
    StopErrorReporter();
}
