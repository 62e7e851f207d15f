#include "HttpRequest.h"

#include "Kernel.h"
#include "OnDemandLibrary.h"

#include <curl/curl.h>

#include <cstdio>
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

// The library is loaded and set up at the first request: linked at start-up
// it brought the SSL, Kerberos and LDAP libraries with it and their start-up
// work, megabytes that a run without a request never uses. It stays loaded
// to the end (the SSL library cleans up at exit).
struct CCurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
};

// Changed under the request lock only. A failed set-up is not tried again
// until the application's clean-up.
enum class HttpSetUp { NotAsked, Done, Failed };
HttpSetUp g_eSetUp = HttpSetUp::NotAsked;
CCurlApi g_curl;
bool g_bCurlLoaded = false;

bool LoadLibraryApi()
{
    if (g_bCurlLoaded)
        return true;
    void* lib = PlatformLoadOnDemand("libcurl.so.4", "HTTP library");
    if (!lib)
        return false;
    CCurlApi api;
    const auto bind = [lib](const char* name, auto& fn) { return PlatformBindFunction(lib, name, fn); };
    const bool bAll = bind("curl_global_init", api.globalInit) && bind("curl_global_cleanup", api.globalCleanup) &&
                      bind("curl_easy_init", api.easyInit) && bind("curl_easy_setopt", api.easySetopt) &&
                      bind("curl_easy_perform", api.easyPerform) && bind("curl_easy_getinfo", api.easyGetinfo) &&
                      bind("curl_easy_cleanup", api.easyCleanup) && bind("curl_slist_append", api.slistAppend) &&
                      bind("curl_slist_free_all", api.slistFreeAll);
    if (!bAll) {
        std::fprintf(stderr, "The HTTP library lacks a function this program uses.\n");
        return false;
    }
    g_curl = api;
    g_bCurlLoaded = true;
    return true;
}

bool EnsureLibrarySetUp()
{
    if (g_eSetUp == HttpSetUp::NotAsked)
        g_eSetUp = LoadLibraryApi() && g_curl.globalInit(CURL_GLOBAL_ALL) == CURLE_OK ? HttpSetUp::Done : HttpSetUp::Failed;
    return g_eSetUp == HttpSetUp::Done;
}

} // namespace

bool HttpGlobalInit()
{
    // Nothing to do yet: the first request sets the library up.
    return true;
}

void HttpGlobalCleanup()
{
    CHttpLockHold hold;
    if (g_eSetUp == HttpSetUp::Done)
        g_curl.globalCleanup();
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
    CURL* curl = g_curl.easyInit();
    if (!curl)
        return -1;

    g_curl.easySetopt(curl, CURLOPT_USERAGENT,
                     "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:69.0) Gecko/20100101 Firefox/69.0");
    g_curl.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    // A redirect never leaves HTTPS (no downgrade to plain text on a
    // server's word), and a short chain is enough for any real service.
    g_curl.easySetopt(curl, CURLOPT_MAXREDIRS, kHttpMaxRedirects);
    g_curl.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    g_curl.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
#else
    g_curl.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#endif
    g_curl.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    g_curl.easySetopt(curl, CURLOPT_TIMEOUT, 25L);
    g_curl.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    g_curl.easySetopt(curl, CURLOPT_URL, url.c_str());
    // The replies steer the updater, so the peer must prove who it is.
    g_curl.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    g_curl.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        g_curl.easySetopt(curl, CURLOPT_CAINFO, caFile.c_str());

    if (!cookieFile.empty()) {
        g_curl.easySetopt(curl, CURLOPT_COOKIEFILE, cookieFile.c_str());
        std::size_t start = 0;
        while (start <= cookieLines.size()) {
            std::size_t end = cookieLines.find('\n', start);
            if (end == std::string::npos)
                end = cookieLines.size();
            std::string line = cookieLines.substr(start, end - start);
            if (!line.empty())
                g_curl.easySetopt(curl, CURLOPT_COOKIELIST, line.c_str());
            start = end + 1;
        }
        g_curl.easySetopt(curl, CURLOPT_COOKIEJAR, cookieFile.c_str());
    }

    curl_slist* headerList = nullptr;
    if (!postBody.empty())
        headerList = g_curl.slistAppend(headerList, ("Content-Type: " + contentType).c_str());
    // "Referer:" without a value makes the library send no Referer at all.
    headerList = g_curl.slistAppend(headerList, ("Referer: " + referer).c_str());
    headerList = g_curl.slistAppend(headerList, "Accept-Language: en-US,en;q=0.5");
    headerList = g_curl.slistAppend(headerList, "Accept-Charset: utf-8;q=0.7,*;q=0.3");
    g_curl.easySetopt(curl, CURLOPT_HTTPHEADER, headerList);

    if (!postBody.empty()) {
        g_curl.easySetopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
        g_curl.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
    }

    g_curl.easySetopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    g_curl.easySetopt(curl, CURLOPT_WRITEDATA, &body);
    g_curl.easySetopt(curl, CURLOPT_HEADERFUNCTION, AppendHeader);
    g_curl.easySetopt(curl, CURLOPT_HEADERDATA, &headers);

    CURLcode result = g_curl.easyPerform(curl);
    if (result == CURLE_OK) {
        KeepFinalHeaderBlock(headers);
        long code = -1;
        g_curl.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        status = static_cast<int>(code);
    }

    g_curl.easyCleanup(curl);
    g_curl.slistFreeAll(headerList);
    return static_cast<int>(result);
}
