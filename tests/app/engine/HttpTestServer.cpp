/*
 * Serves HTTP/1.1 on loopback from a handler that the test supplies, and adds helpers for
 * temporary folders, child programs and test certificates. One thread accepts connections and
 * gives each its own thread, which loops over parsing a request, calling the handler, recording
 * the request and writing the reply. The mutex guards the recorded requests, the open descriptors
 * and the stopping flag, and one condition variable serves both waiting tests and delayed replies.
 * Stop raises the flag, wakes whatever blocks, joins the threads and only then frees what they
 * used.
 */
#include "HttpTestServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

std::string Lower(std::string text)
{
    // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
    // first.
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string Gzip(const std::string& data)
{
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of
    // the zlib ones.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A single Z_FINISH call is enough because the output was sized from deflateBound; total_out
    // then gives the real length to trim to.
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// One connection's byte stream, plain or TLS.
class CStream {
public:
    CStream(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}
    long Read(char* buffer, int size)
    {
        if (m_ssl)
            return SSL_read(m_ssl, buffer, size);
        return ::recv(m_fd, buffer, size, 0);
    }
    bool WriteAll(const std::string& data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            // The cap keeps the length within the int that SSL_write takes. For example, 150000
            // bytes go out as chunks of at most 65536, 65536 and 18928; a short send just advances
            // done by less.
            int chunk = static_cast<int>(std::min<std::size_t>(data.size() - done, 1 << 16));
            long n = m_ssl ? SSL_write(m_ssl, data.data() + done, chunk)
                           : ::send(m_fd, data.data() + done, chunk, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_fd;
    SSL* m_ssl;
};

} // namespace

std::string CTestHttpRequest::Header(const std::string& lowerName) const
{
    auto it = m_headers.find(lowerName);
    return it == m_headers.end() ? std::string() : it->second;
}

bool CHttpTestServer::Start(TestHttpHandler handler, const std::string& certFile, const std::string& keyFile)
{
    // A client that drops the connection must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // The handler is stored before any thread exists, and connection threads later call it without
    // a lock.
    m_handler = std::move(handler);
    if (!certFile.empty()) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        // Both files must load before the context is stored, so m_pSslContext is non-null only for
        // a usable TLS setup, and Serve and BaseUrl can use it as the TLS switch.
        if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(ctx);
            return false;
        }
        m_pSslContext = ctx;
    }

    m_nListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // ephemeral
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel choose a free port, and getsockname writes that choice
    // back into address.
    if (m_nListenFd < 0 || ::bind(m_nListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_nListenFd, 16) != 0 ||
        ::getsockname(m_nListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_nWakePipe, O_CLOEXEC) != 0)
        return false;
    m_nPort = ntohs(address.sin_port);
    // The thread starts last, since it reads the listening socket and the wake pipe without a
    // lock.
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CHttpTestServer::Stop()
{
    {
        // Setting the flag and shutting the sockets down under one lock leaves no gap: a
        // connection is either already in m_openFds and gets shut down here, or AcceptLoop sees
        // the flag and closes it. The shutdown makes blocked reads return, so the connection
        // threads can end.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStopping || m_nListenFd < 0)
            return;
        m_bStopping = true;
        for (int fd : m_openFds)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_changed.notify_all();
    if (m_nWakePipe[1] >= 0)
        (void)!::write(m_nWakePipe[1], "x", 1);
    // The accept thread is joined first, so m_connectionThreads can no longer grow while it is
    // walked. The mutex must not be held during the joins, because Serve takes it on its way out.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (auto& thread : m_connectionThreads)
        thread.join();
    m_connectionThreads.clear();
    ::close(m_nListenFd);
    ::close(m_nWakePipe[0]);
    ::close(m_nWakePipe[1]);
    m_nListenFd = -1;
    // The connection threads use this context, so it is freed only after they have been joined.
    SSL_CTX_free(static_cast<SSL_CTX*>(m_pSslContext));
    m_pSslContext = nullptr;
}

std::string CHttpTestServer::BaseUrl() const
{
    // The scheme depends on the TLS context, which exists only between a successful Start with a
    // certificate and Stop.
    return std::string(m_pSslContext ? "https://" : "http://") + HostAndPort();
}

std::string CHttpTestServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(m_nPort);
}

std::vector<CTestHttpRequest> CHttpTestServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool CHttpTestServer::WaitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count covers all requests since Start, not since this call, so it returns at once if
    // enough have already arrived.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= count; });
}

void CHttpTestServer::AcceptLoop()
{
    for (;;) {
        // The wake pipe is polled beside the listening socket so that Stop can end a wait that has
        // no timeout.
        pollfd fds[2] = {{m_nListenFd, POLLIN, 0}, {m_nWakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        int fd = ::accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStopping) {
            ::close(fd);
            return;
        }
        // The descriptor is listed before its thread starts, under the same lock, so Stop can
        // always reach a running connection. Finished threads stay in the vector until Stop joins
        // them.
        m_openFds.push_back(fd);
        m_connectionThreads.emplace_back([this, fd] { Serve(fd); });
    }
}

void CHttpTestServer::Serve(int fd)
{
    SSL* ssl = nullptr;
    if (m_pSslContext) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_pSslContext));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            // OpenSSL keeps errors in a per-thread queue. The null pointer below makes the cleanup
            // at done skip the session just freed.
            ERR_clear_error();
            SSL_free(ssl);
            ssl = nullptr;
            goto done;
        }
    }
    {
        // This block closes before done because a goto may not jump forward past the
        // initialization of these locals into their scope.
        CStream stream(fd, ssl);
        std::string pending;
        char buffer[16384];
        for (;;) {
            // 1. The request head.
            std::size_t headEnd;
            // pending may already hold the next request, read together with the previous one, so
            // it is searched before reading more.
            while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
                long n = stream.Read(buffer, sizeof buffer);
                if (n <= 0 || pending.size() > (1u << 20))
                    goto done;
                pending.append(buffer, static_cast<std::size_t>(n));
            }
            CTestHttpRequest request;
            std::string head = pending.substr(0, headEnd);
            pending.erase(0, headEnd + 4);
            std::size_t lineEnd = head.find("\r\n");
            std::string requestLine = head.substr(0, lineEnd);
            std::size_t space1 = requestLine.find(' ');
            std::size_t space2 = requestLine.find(' ', space1 + 1);
            request.m_strMethod = requestLine.substr(0, space1);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters
            // from position 4, "/a".
            request.m_strTarget = requestLine.substr(space1 + 1, space2 - space1 - 1);
            while (lineEnd != std::string::npos) {
                std::size_t start = lineEnd + 2;
                lineEnd = head.find("\r\n", start);
                std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
                std::size_t colon = line.find(':');
                // lineEnd has already moved on, so skipping a line without a colon still makes
                // progress.
                if (colon == std::string::npos)
                    continue;
                std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
                // A repeated header name overwrites the earlier value.
                request.m_headers[Lower(line.substr(0, colon))] =
                    valueStart == std::string::npos ? std::string() : line.substr(valueStart);
            }
            // 2. The body, by its length.
            std::size_t bodyLength = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
            while (pending.size() < bodyLength) {
                long n = stream.Read(buffer, sizeof buffer);
                if (n <= 0)
                    goto done;
                pending.append(buffer, static_cast<std::size_t>(n));
            }
            request.m_strBody = pending.substr(0, bodyLength);
            pending.erase(0, bodyLength);

            // The handler runs without the mutex, so it may call Requests(), and connections may
            // run it concurrently.
            CTestHttpReply reply = m_handler(request);
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // Recording comes before the delay and the hang-up, so WaitForRequests also sees
                // requests whose answer is late or never sent.
                m_requests.push_back(request);
                m_changed.notify_all();
                // The wait releases the mutex. Notifications for other requests wake it too, but
                // the predicate lets only Stop cut the delay short.
                if (reply.m_nDelayMs > 0 &&
                    m_changed.wait_for(lock, std::chrono::milliseconds(reply.m_nDelayMs), [&] { return m_bStopping; }))
                    goto done;
            }
            if (reply.m_bHangUp)
                goto done;

            // 3. The answer.
            std::string body = reply.m_bGzip ? Gzip(reply.m_strBody) : reply.m_strBody;
            std::string out = "HTTP/1.1 " + std::to_string(reply.m_nStatus) + " " + Reason(reply.m_nStatus) + "\r\n";
            for (const auto& [name, value] : reply.m_headers)
                out += name + ": " + value + "\r\n";
            if (reply.m_bGzip)
                out += "Content-Encoding: gzip\r\n";
            // The length tells the client where the body ends, so the connection can stay open for
            // the next request.
            out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
            if (!stream.WriteAll(out) || !stream.WriteAll(body))
                goto done;
        }
    }
done:
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Delisting and closing happen under one lock, so Stop never shuts down a descriptor number
    // that has since been reused.
    m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
    ::close(fd);
}

CTestTempDir::CTestTempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumbr-test-XXXXXX";
    // mkdtemp fills in the X characters in place; on failure the path stays empty.
    if (::mkdtemp(pattern.data()))
        m_strPath = pattern;
}

CTestTempDir::~CTestTempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!m_strPath.empty())
        std::filesystem::remove_all(m_strPath, error);
}

bool RunProgram(const std::vector<std::string>& argv)
{
    // The pointers borrow from argv, which must hold at least the program name; execution needs
    // the closing null.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool's chatter stays out of the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, so it is retried until the child is reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal counts as failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeTestCertificates(const std::string& folder, const std::string& name, CTestCertificates& out)
{
    const std::string base = folder + "/" + name;
    out.m_strCaFile = base + "-ca.pem";
    out.m_strServerCertFile = base + "-server.pem";
    out.m_strServerKeyFile = base + "-server.key";
    const std::string caKey = base + "-ca.key", csr = base + "-server.csr", ext = base + "-ext.cnf";
    {
        // The inner scope closes the stream, so the file is flushed before openssl reads it.
        std::ofstream extensions(ext);
        extensions << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                      "basicConstraints=critical,CA:FALSE\n"
                      "extendedKeyUsage=serverAuth\n";
    }
    // The steps run in order and stop at the first failure, since signing needs the authority's
    // key and the request made before it. With -nodes the keys carry no passphrase, so Start can
    // load the server key without a prompt.
    return RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", caKey, "-out", out.m_strCaFile, "-days", "2", "-subj",
                       "/CN=" + name + " test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                       "keyUsage=critical,keyCertSign,cRLSign"}) &&
           RunProgram({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", out.m_strServerKeyFile, "-out", csr, "-subj", "/CN=127.0.0.1"}) &&
           RunProgram({"openssl", "x509", "-req", "-in", csr, "-CA", out.m_strCaFile, "-CAkey", caKey,
                       "-CAcreateserial", "-out", out.m_strServerCertFile, "-days", "2", "-extfile", ext});
}
