// Every HTTP exchange of the program, one at a time in the process, on the
// libcurl easy interface. Peers of HTTPS requests are verified.
#pragma once

#include <cstddef>
#include <string>

// Largest response body kept; a bigger one ends the transfer with an error
// instead of growing without bound.
constexpr std::size_t kHttpMaxBodyBytes = 16u * 1024u * 1024u;

// Redirects followed at most; each must lead to an https URL.
constexpr long kHttpMaxRedirects = 5;

// The library's process-wide set-up (SSL and sockets) and its release; the
// application calls them once, at start-up and when it ends. The set-up
// itself waits for the first request, so a run that sends none never loads
// the SSL library's tables; HttpLibrarySetUp tells whether it has run.
bool HttpGlobalInit();
void HttpGlobalCleanup();
bool HttpLibrarySetUp();

// Certificate authorities that HTTPS peers must chain to: a PEM file, or
// empty for the system's store. Applies to requests that start afterwards.
void HttpSetTrustedCaFile(const std::string& path);

// GET, or POST when `postBody` is not empty. Returns the library's result
// code (0 on success) or -1 when no handle could be made. `status` is the
// final response's code, -1 unless the transfer succeeded; `headers` holds
// the final response's status line and headers (after redirects), `body`
// the decompressed body. HTTP error statuses are not failures here.
int HttpRequest(int& status, std::string& headers, std::string& body, const std::string& url,
                const std::string& referer, const std::string& postBody, const std::string& cookieFile,
                const std::string& cookieLines, const std::string& contentType);
