// A small HTTP/1.1 server on a loopback ephemeral port, plain or TLS, for the
// web-request tests; plus a throw-away certificate authority made at test time.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct CTestHttpRequest {
    std::string m_strMethod;
    std::string m_strTarget;
    std::map<std::string, std::string> m_headers; // names in lower case
    std::string m_strBody;

    bool HasHeader(const std::string& lowerName) const { return m_headers.count(lowerName) != 0; }
    std::string Header(const std::string& lowerName) const;
};

struct CTestHttpReply {
    int m_nStatus = 200;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::string m_strBody;
    bool m_bGzip = false;        // send the body gzip-compressed
    int m_nDelayMs = 0;          // wait before answering (ends early on Stop)
    bool m_bHangUp = false;      // close the connection without an answer
};

using TestHttpHandler = std::function<CTestHttpReply(const CTestHttpRequest&)>;

class CHttpTestServer {
public:
    CHttpTestServer() = default;
    ~CHttpTestServer() { Stop(); }
    CHttpTestServer(const CHttpTestServer&) = delete;
    CHttpTestServer& operator=(const CHttpTestServer&) = delete;

    // Plain HTTP when certFile is empty, else TLS with that chain and key.
    bool Start(TestHttpHandler handler, const std::string& certFile = {}, const std::string& keyFile = {});
    void Stop();

    int Port() const { return m_nPort; }
    // "http://127.0.0.1:port" or "https://127.0.0.1:port".
    std::string BaseUrl() const;
    // "127.0.0.1:port", the form of a configured service host.
    std::string HostAndPort() const;
    std::vector<CTestHttpRequest> Requests() const;
    // Waits until at least `count` requests arrived; false after `timeoutMs`.
    bool WaitForRequests(std::size_t count, int timeoutMs) const;

private:
    void AcceptLoop();
    void Serve(int fd);

    TestHttpHandler m_handler;
    void* m_pSslContext = nullptr;
    int m_nListenFd = -1;
    int m_nWakePipe[2] = {-1, -1};
    int m_nPort = 0;
    bool m_bStopping = false;
    std::thread m_acceptThread;
    std::vector<std::thread> m_connectionThreads;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<CTestHttpRequest> m_requests;
    std::vector<int> m_openFds;
};

// A temporary folder removed with its contents by the destructor.
class CTestTempDir {
public:
    CTestTempDir();
    ~CTestTempDir();
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost that it signed, made with the openssl tool in `folder`.
struct CTestCertificates {
    std::string m_strCaFile;
    std::string m_strServerCertFile;
    std::string m_strServerKeyFile;
};
bool MakeTestCertificates(const std::string& folder, const std::string& name, CTestCertificates& out);

// Runs a program with its arguments, without a shell; true on exit code 0.
bool RunProgram(const std::vector<std::string>& argv);
