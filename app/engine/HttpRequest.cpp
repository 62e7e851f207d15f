#include "HttpRequest.h"

#include "Kernel.h"

#include <curl/curl.h>

#include <mutex>


namespace {

// One request at a time in the process.
struct CHttpLock {
    CHttpLock() { InitializeCriticalSection(&m_cs); }
    ~CHttpLock() { DeleteCriticalSection(&m_cs); }
    CRITICAL_SECTION m_cs;
};

CHttpLock g_HttpLock;
// Its own lock, so that changing it never waits for a request in flight.
std::mutex g_CaFileMutex;
std::string g_strTrustedCaFile;

struct CHttpLockHold {
    CHttpLockHold() { EnterCriticalSection(&g_HttpLock.m_cs); }
    ~CHttpLockHold() { LeaveCriticalSection(&g_HttpLock.m_cs); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<std::string*>(target);
    size_t bytes = size * count;
    // Returning less than given makes the library end the transfer.
    if (body->size() + bytes > kHttpMaxBodyBytes)
        return 0;
    body->append(data, bytes);
    return bytes;
}

size_t AppendHeader(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Keeps the final response's status line and headers only.
void KeepFinalHeaderBlock(std::string& headers)
{
    // The blank line that ends the last block.
    headers.erase(headers.size() >= 4 ? headers.size() - 4 : 0);
    std::size_t last = headers.rfind("\r\n\r\n");
    if (last != std::string::npos)
        headers.erase(0, last + 4);
}

// The library's own set-up runs at the first request: it brings up the
// SSL library, megabytes of pages that a run without a request never needs.
// Changed under the request lock only.
enum class HttpSetUp { NotAsked, Wanted, Done, Failed };
HttpSetUp g_eSetUp = HttpSetUp::NotAsked;

bool EnsureLibrarySetUp()
{
    if (g_eSetUp != HttpSetUp::Done && g_eSetUp != HttpSetUp::Failed)
        g_eSetUp = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK ? HttpSetUp::Done : HttpSetUp::Failed;
    return g_eSetUp == HttpSetUp::Done;
}

} // namespace

bool HttpGlobalInit()
{
    CHttpLockHold hold;
    if (g_eSetUp == HttpSetUp::NotAsked)
        g_eSetUp = HttpSetUp::Wanted;
    return true;
}

void HttpGlobalCleanup()
{
    CHttpLockHold hold;
    if (g_eSetUp == HttpSetUp::Done)
        curl_global_cleanup();
    g_eSetUp = HttpSetUp::NotAsked;
}

bool HttpLibrarySetUp()
{
    CHttpLockHold hold;
    return g_eSetUp == HttpSetUp::Done;
}

void HttpSetTrustedCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_CaFileMutex);
    g_strTrustedCaFile = path;
}

int HttpRequest(int& status, std::string& headers, std::string& body, const std::string& url,
                const std::string& referer, const std::string& postBody, const std::string& cookieFile,
                const std::string& cookieLines, const std::string& contentType)
{
    CHttpLockHold hold;
    std::string caFile;
    {
        std::lock_guard<std::mutex> lock(g_CaFileMutex);
        caFile = g_strTrustedCaFile;
    }
    status = -1;
    headers.clear();
    body.clear();

    if (!EnsureLibrarySetUp())
        return CURLE_FAILED_INIT;
    CURL* curl = curl_easy_init();
    if (!curl)
        return -1;

    curl_easy_setopt(curl, CURLOPT_USERAGENT,
                     "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:69.0) Gecko/20100101 Firefox/69.0");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // A redirect never leaves HTTPS (no downgrade to plain text on a
    // server's word), and a short chain is enough for any real service.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kHttpMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
#else
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 25L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The replies steer the updater, so the peer must prove who it is.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());

    if (!cookieFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, cookieFile.c_str());
        std::size_t start = 0;
        while (start <= cookieLines.size()) {
            std::size_t end = cookieLines.find('\n', start);
            if (end == std::string::npos)
                end = cookieLines.size();
            std::string line = cookieLines.substr(start, end - start);
            if (!line.empty())
                curl_easy_setopt(curl, CURLOPT_COOKIELIST, line.c_str());
            start = end + 1;
        }
        curl_easy_setopt(curl, CURLOPT_COOKIEJAR, cookieFile.c_str());
    }

    curl_slist* headerList = nullptr;
    if (!postBody.empty())
        headerList = curl_slist_append(headerList, ("Content-Type: " + contentType).c_str());
    // "Referer:" without a value makes the library send no Referer at all.
    headerList = curl_slist_append(headerList, ("Referer: " + referer).c_str());
    headerList = curl_slist_append(headerList, "Accept-Language: en-US,en;q=0.5");
    headerList = curl_slist_append(headerList, "Accept-Charset: utf-8;q=0.7,*;q=0.3");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    if (!postBody.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
    }

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);

    CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        KeepFinalHeaderBlock(headers);
        long code = -1;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        status = static_cast<int>(code);
    }

    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);
    return static_cast<int>(result);
}
