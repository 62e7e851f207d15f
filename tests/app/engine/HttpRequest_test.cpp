/*
 * Exercises HttpRequest against in-process HTTP and HTTPS servers. Each server test gives a
 * handler to a CHttpTestServer, sends through Fetch, and compares both what the caller got back
 * and, where it matters, what the server recorded. The trusted authority file is a process-wide
 * setting, so the fixture clears it after every test. Whether libcurl is loaded is also
 * process-wide, which is why the last test does its work in a separate process.
 */
#include "HttpRequest.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// libcurl's result codes that the tests expect.
constexpr int kWriteError = 23;
constexpr int kTimedOut = 28;
constexpr int kCouldNotConnect = 7;

// Both numbers start at -2, which is neither a libcurl result nor the -1 that a failed request
// reports as status, so a field HttpRequest never wrote stands out.
struct CResponse {
    int m_nResult = -2;
    int m_nStatus = -2;
    std::string m_strHeaders;
    std::string m_strBody;
};

// An empty `post` makes the request a GET. The form content type is passed either way, so the
// first test can check that a GET does not send it.
CResponse Fetch(const std::string& url, const std::string& post = {}, const std::string& referer = {},
                const std::string& cookieFile = {}, const std::string& cookieLines = {})
{
    CResponse r;
    r.m_nResult = HttpRequest(r.m_nStatus, r.m_strHeaders, r.m_strBody, url, referer, post, cookieFile, cookieLines,
                              "application/x-www-form-urlencoded");
    return r;
}

class HttpRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(HttpGlobalInit()); }
    // Without this, an authority trusted by one test would still be in force in the next.
    void TearDown() override { HttpSetTrustedCaFile({}); }
};

CTestHttpReply Ok(const std::string& body)
{
    CTestHttpReply reply;
    reply.m_strBody = body;
    reply.m_headers.push_back({"X-Test", "final"});
    return reply;
}

} // namespace

TEST_F(HttpRequestTest, GetCarriesTheFixedIdentityAndNoContentType)
{
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([](const CTestHttpRequest&) { return Ok("hello"); }));
    CResponse r = Fetch(server.BaseUrl() + "/page");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_nStatus, 200);
    EXPECT_EQ(r.m_strBody, "hello");
    // The final block without its closing blank line.
    EXPECT_EQ(r.m_strHeaders.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << r.m_strHeaders;
    EXPECT_NE(r.m_strHeaders.find("X-Test: final"), std::string::npos);
    // The header text ends with the last header's value; even that line's own line break is gone.
    EXPECT_NE(r.m_strHeaders.substr(r.m_strHeaders.size() - 2), "\r\n");

    ASSERT_EQ(server.Requests().size(), 1u);
    const CTestHttpRequest request = server.Requests()[0];
    EXPECT_EQ(request.m_strMethod, "GET");
    EXPECT_EQ(request.m_strTarget, "/page");
    EXPECT_FALSE(request.HasHeader("content-type"));
    EXPECT_FALSE(request.HasHeader("referer"));
    EXPECT_EQ(request.Header("user-agent"),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:69.0) Gecko/20100101 Firefox/69.0");
    EXPECT_EQ(request.Header("accept-language"), "en-US,en;q=0.5");
    EXPECT_EQ(request.Header("accept-charset"), "utf-8;q=0.7,*;q=0.3");
    EXPECT_NE(request.Header("accept-encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpRequestTest, PostSendsBodyContentTypeAndReferer)
{
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([](const CTestHttpRequest& request) { return Ok("echo:" + request.m_strBody); }));
    CResponse r = Fetch(server.BaseUrl() + "/form", "code=ABC123", "https://example.invalid/from");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_strBody, "echo:code=ABC123");
    const CTestHttpRequest request = server.Requests().at(0);
    EXPECT_EQ(request.m_strMethod, "POST");
    EXPECT_EQ(request.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("referer"), "https://example.invalid/from");
}

TEST_F(HttpRequestTest, RedirectsLeaveOnlyTheFinalHeaderBlock)
{
    CTestTempDir dir;
    CTestCertificates certs;
    ASSERT_TRUE(MakeTestCertificates(dir.Path(), "trusted", certs));
    // The server uses HTTPS because redirects are followed only to https URLs, so its authority
    // has to be trusted before the fetch.
    HttpSetTrustedCaFile(certs.m_strCaFile);
    CHttpTestServer server;
    ASSERT_TRUE(server.Start(
        [](const CTestHttpRequest& request) {
            CTestHttpReply reply;
            if (request.m_strTarget == "/one" || request.m_strTarget == "/two") {
                reply.m_nStatus = 302;
                // The chain is /one to /two to /three, and the last gives 404; this is where the
                // three recorded requests come from.
                reply.m_headers.push_back({"Location", request.m_strTarget == "/one" ? "/two" : "/three"});
                return reply;
            }
            reply.m_nStatus = 404;
            reply.m_strBody = "gone";
            reply.m_headers.push_back({"X-Third", "yes"});
            return reply;
        },
        certs.m_strServerCertFile, certs.m_strServerKeyFile));
    CResponse r = Fetch(server.BaseUrl() + "/one");
    EXPECT_EQ(r.m_nResult, 0);
    // An HTTP error status is not a transfer failure.
    EXPECT_EQ(r.m_nStatus, 404);
    EXPECT_EQ(r.m_strBody, "gone");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the 404 block; the next check rules out a leftover 302 block.
    EXPECT_EQ(r.m_strHeaders.rfind("HTTP/1.1 404", 0), 0u) << r.m_strHeaders;
    EXPECT_EQ(r.m_strHeaders.find("302"), std::string::npos);
    EXPECT_NE(r.m_strHeaders.find("X-Third: yes"), std::string::npos);
    EXPECT_EQ(server.Requests().size(), 3u);
}

// Redirects are followed only to https URLs, and at most five of them.
TEST_F(HttpRequestTest, RedirectsStayOnHttpsAndChainsAreShort)
{
    // These are libcurl's codes for passing the redirect limit and for a URL scheme that is not
    // allowed.
    constexpr int kTooManyRedirects = 47;
    constexpr int kUnsupportedProtocol = 1;
    CTestTempDir dir;
    CTestCertificates certs;
    ASSERT_TRUE(MakeTestCertificates(dir.Path(), "trusted", certs));
    HttpSetTrustedCaFile(certs.m_strCaFile);

    CHttpTestServer plain;
    ASSERT_TRUE(plain.Start([](const CTestHttpRequest&) { return Ok("plain"); }));
    // "/hops/N" redirects N more times, then answers; "/down" sends to the
    // plain server, "/up" from it back to this one.
    CHttpTestServer secure;
    // The plain server is already started, so its port is known; the handler keeps its own copy of
    // the URL.
    const std::string plainUrl = plain.BaseUrl();
    ASSERT_TRUE(secure.Start(
        [plainUrl](const CTestHttpRequest& request) {
            CTestHttpReply reply;
            const std::string& t = request.m_strTarget;
            // "/hops/5" is redirected to 4, 3, 2, 1 and 0, five times in all, and "/hops/0" falls
            // through to the "secure" reply. "/hops/6" needs a sixth redirect and so passes the
            // limit.
            if (t.rfind("/hops/", 0) == 0 && std::stoi(t.substr(6)) > 0) {
                reply.m_nStatus = 302;
                reply.m_headers.push_back({"Location", "/hops/" + std::to_string(std::stoi(t.substr(6)) - 1)});
            } else if (t == "/down") {
                reply.m_nStatus = 301;
                reply.m_headers.push_back({"Location", plainUrl + "/taken"});
            } else {
                return Ok("secure");
            }
            return reply;
        },
        certs.m_strServerCertFile, certs.m_strServerKeyFile));

    struct Case {
        const char* name;
        std::string url;
        int result;
        const char* body;
    };
    const Case cases[] = {
        {"five redirects", secure.BaseUrl() + "/hops/5", 0, "secure"},
        {"six redirects", secure.BaseUrl() + "/hops/6", kTooManyRedirects, ""},
        {"https to http", secure.BaseUrl() + "/down", kUnsupportedProtocol, ""},
    };
    for (const auto& c : cases) {
        const CResponse r = Fetch(c.url);
        EXPECT_EQ(r.m_nResult, c.result) << c.name;
        EXPECT_EQ(r.m_strBody, c.body) << c.name;
    }
    // The downgrade was refused before anything reached the plain server.
    EXPECT_TRUE(plain.Requests().empty());
}

TEST_F(HttpRequestTest, GzipBodyArrivesDecompressed)
{
    const std::string text(5000, 'z');
    CHttpTestServer server;
    // The handler refers to `text` in place; being declared before the server, it is destroyed
    // after it. The same holds for `huge` in the next test.
    ASSERT_TRUE(server.Start([&](const CTestHttpRequest&) {
        CTestHttpReply reply = Ok(text);
        reply.m_bGzip = true;
        return reply;
    }));
    CResponse r = Fetch(server.BaseUrl() + "/");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_strBody, text);
}

TEST_F(HttpRequestTest, HugeBodyEndsTheTransferInsteadOfGrowing)
{
    // 4096 bytes over the limit, so the transfer has to be cut off before its end.
    const std::string huge(kHttpMaxBodyBytes + 4096, 'h');
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([&](const CTestHttpRequest&) { return Ok(huge); }));
    CResponse r = Fetch(server.BaseUrl() + "/");
    // libcurl reports this code when the receiving callback does not accept the data it is given.
    // The status is then -1 even though the server replied with 200, and part of the body may
    // remain, up to the limit.
    EXPECT_EQ(r.m_nResult, kWriteError);
    EXPECT_EQ(r.m_nStatus, -1);
    EXPECT_LE(r.m_strBody.size(), kHttpMaxBodyBytes);
}

TEST_F(HttpRequestTest, RefusedConnectionIsAFailureWithStatusMinusOne)
{
    std::string url;
    {
        // The inner scope destroys the server before the fetch, leaving a URL whose port was in
        // use a moment ago and now has no listener.
        CHttpTestServer server;
        ASSERT_TRUE(server.Start([](const CTestHttpRequest&) { return Ok(""); }));
        url = server.BaseUrl() + "/";
    }
    CResponse r = Fetch(url);
    EXPECT_EQ(r.m_nResult, kCouldNotConnect);
    EXPECT_EQ(r.m_nStatus, -1);
}

TEST_F(HttpRequestTest, SilentServerTimesOutAfterTheWholeTransferLimit)
{
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([](const CTestHttpRequest&) {
        CTestHttpReply reply = Ok("late");
        // The delay is far above the 40 s upper bound, so only the client's own time limit can end
        // the request in time.
        reply.m_nDelayMs = 60000;
        return reply;
    }));
    auto start = std::chrono::steady_clock::now();
    CResponse r = Fetch(server.BaseUrl() + "/");
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.m_nResult, kTimedOut);
    EXPECT_EQ(r.m_nStatus, -1);
    // duration_cast drops the fraction, so 24.9 s counts as 24; the wide upper bound leaves room
    // for a busy machine.
    EXPECT_GE(seconds, 24);
    EXPECT_LE(seconds, 40);
}

TEST_F(HttpRequestTest, RequestsRunOneAtATime)
{
    std::atomic<int> inFlight{0}, most{0};
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([&](const CTestHttpRequest&) {
        // Counts the handlers running at this moment and keeps the highest count. The 100 ms sleep
        // holds each request open long enough for the other threads' requests to overlap it if
        // HttpRequest let them through.
        int now = ++inFlight;
        most = std::max(most.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        --inFlight;
        return Ok("x");
    }));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] { EXPECT_EQ(Fetch(server.BaseUrl() + "/").m_nResult, 0); });
    // The threads use `server` and the counters by reference, so they must finish before the
    // results are read and the server goes away.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(most.load(), 1);
}

TEST_F(HttpRequestTest, CookieLinesAreSentAndTheJarIsWritten)
{
    CTestTempDir dir;
    const std::string jar = dir.Path() + "/cookies.txt";
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([](const CTestHttpRequest&) {
        CTestHttpReply reply = Ok("");
        reply.m_headers.push_back({"Set-Cookie", "fresh=2; Path=/"});
        return reply;
    }));
    // The cookie comes as a Set-Cookie line with blank lines around it, which must not get in the
    // way. Its domain has to match the host in the URL, or the cookie would not be sent.
    CResponse r = Fetch(server.BaseUrl() + "/", {}, {}, jar, "\nSet-Cookie: kept=1; domain=127.0.0.1; path=/\n\n");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_NE(server.Requests().at(0).Header("cookie").find("kept=1"), std::string::npos);
    // The jar is read straight after the call, so the cookie must be on disk by the time
    // HttpRequest returns.
    std::ifstream in(jar);
    std::stringstream contents;
    contents << in.rdbuf();
    EXPECT_NE(contents.str().find("fresh"), std::string::npos);
}

// HTTPS peers are verified: a server whose certificate chains to the trusted
// authority is reached, one signed by another authority is refused before
// any request is sent.
TEST_F(HttpRequestTest, HttpsPeersAreVerified)
{
    CTestTempDir dir;
    CTestCertificates trusted, foreign;
    // Two separate authorities, each with its own server certificate; only the first is made
    // trusted below, so the two servers differ in who signed them.
    ASSERT_TRUE(MakeTestCertificates(dir.Path(), "trusted", trusted));
    ASSERT_TRUE(MakeTestCertificates(dir.Path(), "foreign", foreign));

    CHttpTestServer good, bad;
    ASSERT_TRUE(good.Start([](const CTestHttpRequest&) { return Ok("secure"); }, trusted.m_strServerCertFile,
                           trusted.m_strServerKeyFile));
    ASSERT_TRUE(bad.Start([](const CTestHttpRequest&) { return Ok("spoofed"); }, foreign.m_strServerCertFile,
                          foreign.m_strServerKeyFile));
    HttpSetTrustedCaFile(trusted.m_strCaFile);

    CResponse r = Fetch(good.BaseUrl() + "/", "code=1");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_strBody, "secure");

    // Also by name: the certificate covers localhost.
    r = Fetch("https://localhost:" + std::to_string(good.Port()) + "/");
    EXPECT_EQ(r.m_nResult, 0);

    r = Fetch(bad.BaseUrl() + "/", "code=1");
    // Any failure code will do; what matters is that no status or body comes back and that the
    // server has recorded no request, so the posted "code=1" never reached it.
    EXPECT_NE(r.m_nResult, 0);
    EXPECT_EQ(r.m_nStatus, -1);
    EXPECT_EQ(r.m_strBody, "");
    EXPECT_TRUE(bad.Requests().empty());
}

TEST_F(HttpRequestTest, LibrarySetUpWaitsForTheFirstRequest)
{
    // Earlier tests in this process may already have made requests, so the library is taken down
    // first; otherwise HttpLibrarySetUp could be true from the start.
    HttpGlobalCleanup();
    ASSERT_TRUE(HttpGlobalInit());
    EXPECT_FALSE(HttpLibrarySetUp());
    CHttpTestServer server;
    ASSERT_TRUE(server.Start([](const CTestHttpRequest&) { return Ok("late"); }));
    CResponse r = Fetch(server.BaseUrl() + "/");
    EXPECT_EQ(r.m_nResult, 0);
    EXPECT_EQ(r.m_strBody, "late");
    EXPECT_TRUE(HttpLibrarySetUp());
    // A second start-up call keeps the set-up that has run.
    ASSERT_TRUE(HttpGlobalInit());
    EXPECT_TRUE(HttpLibrarySetUp());
}

namespace {

bool CurlLoaded()
{
    // RTLD_NOLOAD returns a handle only if the library is already in the process and never loads
    // it, so the check does not cause what it looks for.
    return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// Exits 0 when the library came with the first request and not before.
void LoadOnFirstRequest()
{
    const bool bBefore = CurlLoaded();
    HttpGlobalInit();
    const bool bAfterInit = CurlLoaded();
    int status = 0;
    std::string headers, body;
    // Nothing is expected to listen on port 1, so the request should end as a refused connection.
    // That needs no server, yet getting this libcurl code back shows the library was loaded and
    // used.
    const int result = HttpRequest(status, headers, body, "http://127.0.0.1:1/", {}, {}, {}, {}, {});
    const bool bOk = !bBefore && !bAfterInit && CurlLoaded() && result == kCouldNotConnect && HttpLibrarySetUp();
    // EXPECT_EXIT needs the statement to end its process, so all the conditions are folded into
    // one exit code; a library present too early gives 1 just as a failed load does.
    std::exit(bOk ? 0 : 1);
}

} // namespace

// The program does not link the library: it is loaded by the first request.
// Checked in a fresh process, before any other test has made a request.
TEST(HttpLibraryLoad, LoadedByTheFirstRequestOnly)
{
    // The "threadsafe" style starts the test program anew for the child process. A plain fork
    // would inherit a libcurl loaded by earlier tests, and the check for its absence would fail.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadOnFirstRequest(), ::testing::ExitedWithCode(0), "");
}
