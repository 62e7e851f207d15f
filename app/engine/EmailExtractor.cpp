#include "EmailExtractor.h"

#include "EngineGlobals.h"

#include <boost/regex.hpp>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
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

// Lower-cases the eight ASCII bytes of a word at once: every byte in
// 'A'..'Z' gains 0x20. The pattern's bytes are all below 0x80.
inline std::uint64_t LowerWord(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t seven = x & ~highs;
    const std::uint64_t atLeastA = seven + (0x80 - 'A') * ones; // high bit: byte >= 'A'
    const std::uint64_t aboveZ = seven + (0x80 - 'Z' - 1) * ones; // high bit: byte > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~x & highs;
    return x | (upper >> 2);
}

constexpr std::size_t kPrefixWords = 2;
constexpr std::size_t kPrefixBytes = 8 * kPrefixWords;

// One match, kept as its place in the text rather than a copy: 24 bytes.
// Its first 16 bytes, lower-cased and packed big-endian, decide most
// comparisons without touching the text, and hold short addresses whole. (A
// longer prefix touches the text less but needs more fresh memory, which
// costs more than the comparisons on machines where a page fault is dear.) The
// scanner's matches are the pattern's by construction (see NextMatch), so no
// second check by the pattern engine is needed.
struct Match {
    std::uint64_t key[kPrefixWords]; // the first bytes, zero-padded
    std::uint64_t place;             // offset in the text << 8 | length (at most 100)

    std::size_t Offset() const { return static_cast<std::size_t>(place >> 8); }
    std::size_t Length() const { return static_cast<std::size_t>(place & 0xFF); }
    unsigned Bucket() const { return static_cast<unsigned>(key[0] >> 48); } // the first two bytes
};

// Byte order of the lower-cased addresses.
int Compare(const char* text, const Match& a, const Match& b)
{
    for (std::size_t w = 0; w < kPrefixWords; ++w)
        if (a.key[w] != b.key[w])
            return a.key[w] < b.key[w] ? -1 : 1;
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

// The match's last label against the extension filter. Every match ends in
// a dot and letters (see NextMatch).
bool Filtered(std::string_view match)
{
    const std::size_t n = match.size();
    std::size_t letters = 0;
    while (letters < n && match[n - 1 - letters] != '.')
        ++letters;
    if (letters > LetterSuffixes::kMaxLetters || letters == n)
        return false; // longer than any entry
    std::uint64_t code = 0;
    for (std::size_t i = n - letters; i < n; ++i)
        code = (code << 8) | static_cast<unsigned char>(Lower(match[i]));
    const auto& codes = FilteredLetterSuffixes().codes;
    return std::binary_search(codes.begin(), codes.end(), code);
}

// A growing array of matches in memory straight from the system: growth
// moves page tables, not bytes (mremap), so the list never needs twice its
// size while it grows.
class CMatchArray {
public:
    CMatchArray() = default;
    ~CMatchArray() { Free(); }
    CMatchArray(const CMatchArray&) = delete;
    CMatchArray& operator=(const CMatchArray&) = delete;

    void Push(const Match& m)
    {
        if (m_size == m_capacity)
            Grow();
        m_data[m_size++] = m;
    }
    Match* Data() { return m_data; }
    std::size_t Size() const { return m_size; }
    void Free()
    {
        if (m_data)
            ::munmap(m_data, m_capacity * sizeof(Match));
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

private:
    void Grow()
    {
        const std::size_t capacity = m_capacity ? m_capacity * 2 : (std::size_t(2) << 20) / sizeof(Match);
        void* p = m_data ? ::mremap(m_data, m_capacity * sizeof(Match), capacity * sizeof(Match), MREMAP_MAYMOVE)
                         : ::mmap(nullptr, capacity * sizeof(Match), PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // Advice only: filling huge pages costs one fault per 2 MB.
        ::madvise(p, capacity * sizeof(Match), MADV_HUGEPAGE);
        m_data = static_cast<Match*>(p);
        m_capacity = capacity;
    }

    Match* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

constexpr std::size_t kBuckets = 1 << 16;

// The key of a match: its first bytes, lower-cased, big-endian, zero
// after its end. Reads whole words where the text allows it.
void FillKey(const char* text, std::size_t textSize, std::size_t offset, std::size_t length, Match& m)
{
    unsigned char bytes[kPrefixBytes] = {};
    const std::size_t take = std::min(length, kPrefixBytes);
    if (offset + kPrefixBytes <= textSize)
        std::memcpy(bytes, text + offset, kPrefixBytes);
    else
        std::memcpy(bytes, text + offset, take);
    for (std::size_t w = 0; w < kPrefixWords; ++w) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 8 * w, 8);
        word = LowerWord(__builtin_bswap64(word));
        const std::size_t inWord = take > 8 * w ? std::min<std::size_t>(take - 8 * w, 8) : 0;
        m.key[w] = inWord == 0 ? 0 : inWord == 8 ? word : word & ~(~std::uint64_t(0) >> (8 * inWord));
    }
}

// The key's byte at a depth below kPrefixBytes; zero past the match's end.
inline unsigned KeyByte(const Match& m, unsigned depth)
{
    return static_cast<unsigned>(m.key[depth / 8] >> (56 - 8 * (depth % 8))) & 0xFF;
}

// Sorts matches that agree on their first depth bytes: in place by the next
// byte (American flag sort), each part by the bytes after it, so that a
// match is read a few times rather than compared some twenty times. Parts of
// a few hundred, and matches that agree on the whole packed prefix, go by
// Compare.
// The recursion goes at most kPrefixBytes deep.
void RadixSort(const char* text, Match* a, std::size_t n, unsigned depth)
{
    auto less = [text](const Match& x, const Match& y) { return Compare(text, x, y) < 0; };
    // A pass costs some 1,000 steps of its own (the 256 counters), worth it
    // for large parts only.
    constexpr std::size_t kSmall = 32, kCompared = 512;
    while (true) {
        if (n < kSmall) {
            for (std::size_t i = 1; i < n; ++i) {
                Match m = a[i];
                std::size_t j = i;
                for (; j > 0 && less(m, a[j - 1]); --j)
                    a[j] = a[j - 1];
                a[j] = m;
            }
            return;
        }
        if (n < kCompared || depth >= kPrefixBytes) {
            std::sort(a, a + n, less);
            return;
        }
        std::size_t count[256] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++count[KeyByte(a[i], depth)];
        // A zero byte: the matches end here, and agree on every byte before.
        if (count[0] == n)
            return;
        unsigned only = 256;
        for (unsigned b = 0; b < 256; ++b)
            if (count[b] == n)
                only = b;
        if (only < 256) { // all share this byte too: look at the next
            ++depth;
            continue;
        }
        std::size_t next[256], end[256];
        std::size_t at = 0;
        for (unsigned b = 0; b < 256; ++b) {
            next[b] = at;
            at += count[b];
            end[b] = at;
        }
        for (unsigned b = 0; b < 256; ++b) {
            while (next[b] < end[b]) {
                Match m = a[next[b]];
                unsigned d = KeyByte(m, depth);
                while (d != b) {
                    std::swap(m, a[next[d]++]);
                    d = KeyByte(m, depth);
                }
                a[next[b]++] = m;
            }
        }
        for (unsigned b = 1; b < 256; ++b)
            if (count[b] > 1)
                RadixSort(text, a + (end[b] - count[b]), count[b], depth + 1);
        return;
    }
}

} // namespace

// One pass on the calling thread, which costs less processor time than
// parts on several threads and still outruns a general pattern search:
// 1. Scan the text into matches (places and packed prefixes, not copies),
//    counting them by their first two bytes.
// 2. Sort them in place into those buckets (American flag sort), then sort
//    each bucket the same way by the following bytes of the packed prefix;
//    a bucket fits in cache.
// 3. Copy each distinct address once, lower-cased, into one packed run in
//    byte order, and hand it to the pending map.
// Memory beyond the text: the matches (24 bytes a match) and the run.
bool ExtractEmails(const std::string& text)
{
    try {
        const char* const data = text.data();
        const std::size_t size = text.size();
        CMatchArray matches;
        std::vector<std::size_t> count(kBuckets + 1, 0);
        {
            CEmailExtractor scanner(text);
            std::string_view match;
            while (scanner.NextMatch(match)) {
                if (match.size() > CEmailExtractor::s_maxAddressLength || Filtered(match))
                    continue;
                Match m;
                const std::size_t offset = static_cast<std::size_t>(match.data() - data);
                FillKey(data, size, offset, match.size(), m);
                m.place = (static_cast<std::uint64_t>(offset) << 8) | match.size();
                matches.Push(m);
                ++count[m.Bucket()];
            }
        }
        const std::size_t total = matches.Size();
        Match* const all = matches.Data();

        std::vector<std::size_t> start(kBuckets + 1, 0);
        for (std::size_t b = 0; b < kBuckets; ++b)
            start[b + 1] = start[b] + count[b];
        std::vector<std::size_t>().swap(count);
        {
            // Each element is moved at most once into its bucket's next free
            // place; the cycle through displaced elements ends at the bucket
            // it started from.
            std::vector<std::size_t> next(start.begin(), start.end() - 1);
            for (std::size_t b = 0; b < kBuckets; ++b) {
                while (next[b] < start[b + 1]) {
                    Match m = all[next[b]];
                    unsigned d = m.Bucket();
                    while (d != b) {
                        std::swap(m, all[next[d]++]);
                        d = m.Bucket();
                    }
                    all[next[b]++] = m;
                }
            }
        }
        for (std::size_t b = 0; b < kBuckets; ++b)
            RadixSort(data, all + start[b], start[b + 1] - start[b], 2);

        std::size_t bytes = 0;
        for (std::size_t i = 0; i < total; ++i)
            bytes += all[i].Length();
        CAddressRun run;
        run.Reserve(total, bytes); // duplicates make this an upper bound
        char address[CEmailExtractor::s_maxAddressLength];
        constexpr std::size_t kAhead = 16; // matches whose text is fetched ahead of use
        for (std::size_t i = 0; i < total; ++i) {
            if (i + kAhead < total && all[i + kAhead].Length() > kPrefixBytes)
                __builtin_prefetch(data + all[i + kAhead].Offset() + kPrefixBytes);
            const Match& m = all[i];
            if (i > 0 && Compare(data, all[i - 1], m) == 0)
                continue;
            const std::size_t n = m.Length();
            for (std::size_t w = 0; w < kPrefixWords; ++w) {
                const std::uint64_t word = __builtin_bswap64(m.key[w]);
                std::memcpy(address + 8 * w, &word, 8);
            }
            for (std::size_t k = kPrefixBytes; k < n; ++k)
                address[k] = Lower(data[m.Offset() + k]);
            if (!run.HasRoomFor(n)) { // a run holds 4 GiB of addresses at most
                g_PendingAddresses.AddRun(std::move(run));
                run = CAddressRun();
            }
            run.Append(std::string_view(address, n));
        }
        matches.Free();
        g_PendingAddresses.AddRun(std::move(run));
    } catch (const std::exception&) {
        // Out of memory on a huge list: what was inserted stays.
    }
    return true;
}
