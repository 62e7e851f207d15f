#include "ClipboardHtml.h"

#include "LargeBlock.h"

#include <cstring>

namespace {

// The decimal number after "key" in the header part; -1 when absent or bad.
long long HeaderNumber(std::string_view data, size_t nHeaderEnd, const char* key)
{
    const size_t at = data.find(key);
    if (at == std::string::npos || at >= nHeaderEnd)
        return -1;
    size_t i = at + std::strlen(key);
    long long n = 0;
    int digits = 0;
    // At most 12 digits: no clipboard block is larger.
    while (i < data.size() && data[i] >= '0' && data[i] <= '9' && digits < 12) {
        n = n * 10 + (data[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0 ? n : -1;
}

size_t Digits(size_t n)
{
    size_t d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

std::string PlatformHtmlFormatToHtml(std::string_view data)
{
    // The header is text lines before the document; offsets count bytes of
    // the whole data.
    const size_t nEnd = data.find('<');
    if (nEnd == std::string::npos)
        return {};
    const long long nStart = HeaderNumber(data, nEnd, "StartHTML:");
    long long nStop = HeaderNumber(data, nEnd, "EndHTML:");
    const size_t nZero = data.find('\0');
    const size_t nSize = nZero == std::string_view::npos ? data.size() : nZero;
    if (nStart < 0 || nStop < nStart || static_cast<size_t>(nStart) > nSize)
        return {};
    if (static_cast<size_t>(nStop) > nSize)
        nStop = static_cast<long long>(nSize);
    const std::string_view html = data.substr(static_cast<size_t>(nStart), static_cast<size_t>(nStop - nStart));
    std::string out;
    out.reserve(html.size());
    PlatformAdviseLargeBlock(out.data(), html.size());
    out.assign(html);
    return out;
}

std::string PlatformHtmlFormatHeader(size_t P, size_t F, size_t S)
{
    // The header's length depends on the digits of the offsets in it:
    // grow it until it holds still (a few passes at most).
    constexpr size_t kFixed = 65; // the header without its four numbers
    size_t h = kFixed + 8;
    for (int i = 0; i < 16; ++i) {
        const size_t next = kFixed + Digits(h) + Digits(h + P + F + S) + Digits(h + P) + Digits(h + P + F);
        if (next == h)
            break;
        h = next;
    }
    return "Version:0.9\r\nStartHTML:" + std::to_string(h) + "\r\nEndHTML:" + std::to_string(h + P + F + S) +
           "\r\nStartFragment:" + std::to_string(h + P) + "\r\nEndFragment:" + std::to_string(h + P + F) + "\r\n";
}

std::string PlatformMakeHtmlFormat(const std::string& prefix, const std::string& fragment, const std::string& suffix)
{
    const std::string header = PlatformHtmlFormatHeader(prefix.size(), fragment.size(), suffix.size());
    std::string out;
    out.reserve(header.size() + prefix.size() + fragment.size() + suffix.size() + 1);
    PlatformAdviseLargeBlock(out.data(), out.capacity());
    out.append(header).append(prefix).append(fragment).append(suffix);
    return out;
}

std::string PlatformHtmlToHtmlFormat(const std::string& html)
{
    return PlatformMakeHtmlFormat(std::string(), html, std::string());
}
