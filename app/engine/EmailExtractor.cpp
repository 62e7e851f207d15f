#include "EmailExtractor.h"

#include "BigBlockAllocator.h"
#include "EngineGlobals.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Character classes of the pattern, by byte.
enum : unsigned char {
    kFirst = 1,  // [A-Za-z0-9]   first character of the local part
    kLocal = 2,  // [A-Za-z0-9._-] rest of the local part
    kHost = 4,   // [A-Za-z0-9.-]  host part
    kLetter = 8, // [A-Za-z]       last label
};

struct CharClasses {
    unsigned char bits[256] = {};
    constexpr CharClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            const bool alnum = letter || (c >= '0' && c <= '9');
            unsigned char b = 0;
            if (alnum)
                b |= kFirst | kLocal | kHost;
            if (c == '.' || c == '-')
                b |= kLocal | kHost;
            if (c == '_')
                b |= kLocal;
            if (letter)
                b |= kLetter;
            bits[c] = b;
        }
    }
};
constexpr CharClasses kClasses;

inline bool Is(char c, unsigned char cls) { return (kClasses.bits[static_cast<unsigned char>(c)] & cls) != 0; }

constexpr std::size_t kMinLastLabel = 2;
constexpr std::size_t kMaxLastLabel = 63;

// One compiled pattern per thread: a shared one would bounce its reference
// counts between the scanning threads on every match.
const boost::regex& AddressPattern()
{
    thread_local const boost::regex pattern(CEmailExtractor::s_pattern);
    return pattern;
}

} // namespace

// Why this equals the pattern's own search: no class of the pattern holds
// '@', so every match holds exactly one '@', and the '@' of a match that
// starts at s is the first '@' after s. For one '@', whether the host part
// matches does not depend on the start, so the leftmost match through it
// starts at the first [A-Za-z0-9] of the [A-Za-z0-9._-] run before the '@'
// (not before the last match's end) that leaves at least one character
// before the '@'. The host part's greedy [A-Za-z0-9.-]+ backs off from the
// end of its run to the last dot that is followed by two or more letters;
// the last label then takes up to 63 of them. '@'s are tried in order, so
// the first one that yields a match gives the leftmost match. Each byte is
// visited a bounded number of times: the pass is linear, with no backtracking
// blow-up on a pathological line.
bool CEmailExtractor::NextMatch(std::string_view& match)
{
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    while (m_from < size) {
        const void* at = std::memchr(text + m_from, '@', size - m_from);
        if (!at)
            break;
        const std::size_t p = static_cast<std::size_t>(static_cast<const char*>(at) - text);

        std::size_t start = p;
        while (start > m_from && Is(text[start - 1], kLocal))
            --start;
        while (start + 1 < p && !Is(text[start], kFirst))
            ++start;
        if (start + 1 >= p) {
            m_from = p + 1;
            continue;
        }

        std::size_t hostEnd = p + 1;
        while (hostEnd < size && Is(text[hostEnd], kHost))
            ++hostEnd;
        std::size_t end = 0;
        for (std::size_t dot = hostEnd; dot-- > p + 2;) {
            if (text[dot] != '.')
                continue;
            std::size_t letters = 0;
            while (letters < kMaxLastLabel && dot + 1 + letters < hostEnd && Is(text[dot + 1 + letters], kLetter))
                ++letters;
            if (letters >= kMinLastLabel) {
                end = dot + 1 + letters;
                break;
            }
        }
        if (end == 0) {
            m_from = p + 1;
            continue;
        }
        match = std::string_view(text + start, end - start);
        m_from = end;
        return true;
    }
    m_from = size;
    return false;
}

namespace {

// Suffixes made of a dot and letters, found with a space after them in the
// filter: exactly the filter entries of that shape that a space follows
// (entries hold no dot of their own). Each is its letters packed into a
// number, which keeps the per-match test to a few comparisons.
struct LetterSuffixes {
    std::vector<std::uint64_t> codes; // sorted
    static constexpr std::size_t kMaxLetters = 8;

    static bool Code(std::string_view suffix, std::uint64_t& code)
    {
        if (suffix.size() < 2 || suffix.size() > kMaxLetters + 1 || suffix[0] != '.')
            return false;
        code = 0;
        for (std::size_t i = 1; i < suffix.size(); ++i)
            code = (code << 8) | static_cast<unsigned char>(suffix[i]);
        return true;
    }

    LetterSuffixes()
    {
        const std::string& f = g_AddressExtensionFilter;
        for (std::size_t dot = f.find('.'); dot != std::string::npos; dot = f.find('.', dot + 1)) {
            std::size_t end = dot + 1;
            while (end < f.size() && Is(f[end], kLetter))
                ++end;
            std::uint64_t code = 0;
            if (end < f.size() && f[end] == ' ' && Code(std::string_view(f).substr(dot, end - dot), code))
                codes.push_back(code);
        }
        std::sort(codes.begin(), codes.end());
    }
};

const LetterSuffixes& FilteredLetterSuffixes()
{
    static const LetterSuffixes suffixes;
    return suffixes;
}

bool IsLetters(std::string_view s)
{
    for (char c : s)
        if (!Is(c, kLetter))
            return false;
    return true;
}

// The suffix (from a dot on) with one space after it, found anywhere in the
// filter text: so the last entry, which has no space after it, filters
// nothing.
bool IsFilteredSuffix(std::string_view suffix)
{
    if (IsLetters(suffix.substr(1))) {
        // Every match of the pattern ends this way: the packed set answers.
        std::uint64_t code = 0;
        if (!LetterSuffixes::Code(suffix, code))
            return false; // longer than any entry
        const auto& codes = FilteredLetterSuffixes().codes;
        return std::binary_search(codes.begin(), codes.end(), code);
    }
    const std::string_view filter = g_AddressExtensionFilter;
    for (std::size_t at = filter.find(suffix); at != std::string_view::npos; at = filter.find(suffix, at + 1))
        if (at + suffix.size() < filter.size() && filter[at + suffix.size()] == ' ')
            return true;
    return false;
}

} // namespace

bool CEmailExtractor::HasFilteredExtension(std::string_view address)
{
    const std::size_t dot = address.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    return IsFilteredSuffix(address.substr(dot));
}

bool CEmailExtractor::MatchesPattern(std::string_view text)
{
    thread_local boost::match_results<const char*> results;
    return boost::regex_match(text.data(), text.data() + text.size(), results, AddressPattern());
}

namespace {

// Lower-cases the match into address; false when it is too long or ends in
// a file extension of the filter.
bool LowerAndFilter(std::string_view match, std::string& address)
{
    address.clear();
    if (match.size() > CEmailExtractor::s_maxAddressLength)
        return false;
    address.assign(match);
    for (char& c : address)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (CEmailExtractor::HasFilteredExtension(address)) {
        address.clear();
        return false;
    }
    return true;
}

} // namespace

bool CEmailExtractor::Normalise(std::string_view match, std::string& address)
{
    // The pattern's classes hold both cases, so the lower-cased text matches
    // exactly when the match does.
    if (LowerAndFilter(match, address) && MatchesPattern(address))
        return true;
    address.clear();
    return false;
}

namespace {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One match, kept as its place in the text rather than a copy: 24 bytes.
// Its first sixteen bytes, lower-cased and packed, decide almost every
// comparison without touching the text (most addresses differ there, and
// shorter ones are held whole). The scanner's matches are the pattern's by
// construction (see NextMatch), so no second check by the pattern engine is
// needed.
struct Match {
    std::uint64_t hi; // bytes 0-7, big-endian, zero-padded
    std::uint64_t lo; // bytes 8-15
    std::uint64_t place; // offset in the text << 8 | length (at most 100)

    std::size_t Offset() const { return static_cast<std::size_t>(place >> 8); }
    std::size_t Length() const { return static_cast<std::size_t>(place & 0xFF); }
    unsigned Bucket() const { return static_cast<unsigned>(hi >> 48); } // the first two bytes
};

constexpr std::size_t kPrefixBytes = 16;

// Byte order of the lower-cased addresses.
int Compare(const char* text, const Match& a, const Match& b)
{
    if (a.hi != b.hi)
        return a.hi < b.hi ? -1 : 1;
    if (a.lo != b.lo)
        return a.lo < b.lo ? -1 : 1;
    const std::size_t la = a.Length(), lb = b.Length();
    if (la > kPrefixBytes && lb > kPrefixBytes) {
        const char* pa = text + a.Offset();
        const char* pb = text + b.Offset();
        for (std::size_t i = kPrefixBytes; i < la && i < lb; ++i) {
            const char ca = Lower(pa[i]), cb = Lower(pb[i]);
            if (ca != cb)
                return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        }
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// The last label, lower-cased, against the extension filter.
bool Filtered(std::string_view match)
{
    const std::size_t dot = match.rfind('.');
    char suffix[CEmailExtractor::s_maxAddressLength + 1];
    const std::size_t n = match.size() - dot;
    for (std::size_t i = 0; i < n; ++i)
        suffix[i] = Lower(match[dot + i]);
    return IsFilteredSuffix(std::string_view(suffix, n)); // never the first byte
}

// Scans one part of the text. A failure (out of memory) keeps what was
// found before it.
using MatchList = std::vector<Match, CBigBlockAllocator<Match>>;

void ScanPart(std::string_view part, const char* text, MatchList& out) noexcept
{
    try {
        // A match holds at least "ab@c.de"; one in 64 bytes avoids most
        // regrowth of a dense list without overcommitting a sparse one.
        out.reserve(part.size() / 64);
        CEmailExtractor scanner(part);
        std::string_view match;
        while (scanner.NextMatch(match)) {
            if (match.size() > CEmailExtractor::s_maxAddressLength || Filtered(match))
                continue;
            std::uint64_t word[2] = {0, 0};
            for (std::size_t i = 0; i < kPrefixBytes; ++i)
                word[i / 8] = (word[i / 8] << 8) | (i < match.size() ? static_cast<unsigned char>(Lower(match[i])) : 0u);
            const std::size_t offset = static_cast<std::size_t>(match.data() - text);
            out.push_back({word[0], word[1], (static_cast<std::uint64_t>(offset) << 8) | match.size()});
        }
    } catch (const std::exception&) {
    }
}

// No match can hold a byte that is neither '@' nor in a class of the
// pattern, and the scan's state does not reach across one: parts cut just
// before such a byte give exactly the matches of one scan of the whole text.
std::vector<std::string_view> SplitText(std::string_view text, std::size_t parts)
{
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    for (std::size_t i = 1; i < parts && begin < text.size(); ++i) {
        std::size_t cut = std::max(begin, text.size() / parts * i);
        while (cut < text.size() && (text[cut] == '@' || Is(text[cut], kLocal)))
            ++cut;
        if (cut >= text.size())
            break;
        if (cut > begin) {
            out.push_back(text.substr(begin, cut - begin));
            begin = cut;
        }
    }
    out.push_back(text.substr(begin));
    return out;
}

constexpr std::size_t kBuckets = 1 << 16;

// Runs work(i) for i in [0, count) on up to `threads` threads, the calling
// thread included; work must not throw.
template <typename Work>
void RunParallel(std::size_t count, std::size_t threads, Work work)
{
    const std::size_t n = std::max<std::size_t>(1, std::min(threads, count));
    auto share = [&work, n, count](std::size_t t) {
        for (std::size_t i = t; i < count; i += n)
            work(i);
    };
    std::vector<std::thread> running;
    running.reserve(n);
    std::vector<bool> started(n, false);
    for (std::size_t t = 1; t < n; ++t) {
        try {
            running.emplace_back(share, t);
            started[t] = true;
        } catch (const std::exception&) {
        }
    }
    // The calling thread takes its own share and that of any thread that
    // could not start.
    for (std::size_t t = 0; t < n; ++t)
        if (!started[t])
            share(t);
    for (std::thread& th : running)
        th.join();
}

// Below this a list is scanned on the calling thread alone.
constexpr std::size_t kParallelThreshold = 4u << 20;
constexpr std::size_t kMaxScanThreads = 8;

} // namespace

// 1. Scan parts of the text in parallel into matches (places, not copies).
// 2. Spread all matches into buckets by their first two bytes (a counting
//    sort), freeing each part's list as it goes.
// 3. Sort the buckets in parallel; each fits in cache.
// 4. Copy each distinct address once, lower-cased, into one packed run in
//    byte order, and hand it to the pending map.
// Memory beyond the text: the match lists (24 bytes a match) and the run.
bool ExtractEmails(const std::string& text)
{
    try {
        std::size_t threads = 1;
        if (text.size() >= kParallelThreshold)
            threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxScanThreads);
        const std::string_view whole(text);
        const std::vector<std::string_view> slices = SplitText(whole, threads);
        std::vector<MatchList> parts(slices.size());
        RunParallel(slices.size(), threads, [&](std::size_t i) { ScanPart(slices[i], text.data(), parts[i]); });

        std::vector<std::size_t> start(kBuckets + 1, 0);
        std::size_t total = 0;
        for (const auto& part : parts)
            for (const Match& m : part)
                ++start[m.Bucket() + 1];
        for (std::size_t b = 0; b < kBuckets; ++b)
            start[b + 1] += start[b];
        total = start[kBuckets];
        MatchList matches(total); // filled out of order
        {
            std::vector<std::size_t> next(start.begin(), start.end() - 1);
            for (auto& part : parts) {
                for (const Match& m : part)
                    matches[next[m.Bucket()]++] = m;
                MatchList().swap(part);
            }
        }

        // Buckets go to threads in slices of about equal size.
        const std::size_t sliceCount = threads * 4;
        std::vector<std::size_t> sliceStart{0};
        for (std::size_t b = 1; b < kBuckets && sliceStart.size() < sliceCount; ++b)
            if (start[b] >= total / sliceCount * sliceStart.size() && start[b] > start[sliceStart.back()])
                sliceStart.push_back(b);
        sliceStart.push_back(kBuckets);
        const char* const data = text.data();
        RunParallel(sliceStart.size() - 1, threads, [&](std::size_t s) {
            for (std::size_t b = sliceStart[s]; b < sliceStart[s + 1]; ++b)
                std::sort(matches.begin() + static_cast<std::ptrdiff_t>(start[b]),
                          matches.begin() + static_cast<std::ptrdiff_t>(start[b + 1]),
                          [data](const Match& x, const Match& y) { return Compare(data, x, y) < 0; });
        });

        std::size_t bytes = 0;
        for (const Match& m : matches)
            bytes += m.Length();
        CAddressRun run;
        run.Reserve(total, bytes); // duplicates make this an upper bound
        char address[CEmailExtractor::s_maxAddressLength];
        for (std::size_t i = 0; i < total; ++i) {
            const Match& m = matches[i];
            if (i > 0 && Compare(data, matches[i - 1], m) == 0)
                continue;
            const std::size_t n = m.Length();
            for (std::size_t k = 0; k < n; ++k)
                address[k] = k < kPrefixBytes ? static_cast<char>((k < 8 ? m.hi : m.lo) >> (56 - 8 * (k % 8)))
                                               : Lower(data[m.Offset() + k]);
            run.Append(std::string_view(address, n));
        }
        MatchList().swap(matches);
        g_PendingAddresses.AddRun(std::move(run));
    } catch (const std::exception&) {
        // Out of memory on a huge list: what was inserted stays.
    }
    return true;
}
