#include "EmailExtractor.h"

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

// The matches of one part of the text, kept as places in the text rather
// than copies: 16 bytes a match. Each holds its first eight bytes lower-cased
// and packed, so that most comparisons of the sort never touch the text.
// The scanner's matches are the pattern's by construction (see NextMatch),
// so no second check by the pattern engine is needed.
class CPartMatches {
public:
    struct Item {
        std::uint64_t prefix;
        std::uint64_t place; // offset in the text << 8 | length (at most 100)
        std::size_t Offset() const { return static_cast<std::size_t>(place >> 8); }
        std::size_t Length() const { return static_cast<std::size_t>(place & 0xFF); }
    };

    explicit CPartMatches(std::string_view text, std::size_t offset) : m_text(text), m_offset(offset) {}

    void Scan()
    {
        // A match holds at least "ab@c.de"; reserving for one in 64 bytes
        // avoids most regrowth of a dense list without overcommitting a
        // sparse one.
        m_items.reserve(m_text.size() / 64);
        CEmailExtractor scanner(m_text);
        std::string_view match;
        while (scanner.NextMatch(match)) {
            if (match.size() > CEmailExtractor::s_maxAddressLength || Filtered(match))
                continue;
            std::uint64_t prefix = 0;
            for (std::size_t i = 0; i < 8; ++i)
                prefix = (prefix << 8) | (i < match.size() ? static_cast<unsigned char>(Lower(match[i])) : 0u);
            const std::size_t offset = m_offset + static_cast<std::size_t>(match.data() - m_text.data());
            m_items.push_back({prefix, (static_cast<std::uint64_t>(offset) << 8) | match.size()});
        }
    }

    // Sorts by the lower-cased address and keeps one of each.
    void SortUnique(std::string_view whole)
    {
        auto less = [whole](const Item& a, const Item& b) { return Compare(whole, a, b) < 0; };
        std::sort(m_items.begin(), m_items.end(), less);
        m_items.erase(std::unique(m_items.begin(), m_items.end(),
                                  [whole](const Item& a, const Item& b) { return Compare(whole, a, b) == 0; }),
                      m_items.end());
        m_items.shrink_to_fit();
    }

    // Byte order of the lower-cased addresses.
    static int Compare(std::string_view whole, const Item& a, const Item& b)
    {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        const std::size_t la = a.Length(), lb = b.Length();
        const char* pa = whole.data() + a.Offset();
        const char* pb = whole.data() + b.Offset();
        for (std::size_t i = 8; i < la && i < lb; ++i) {
            const char ca = Lower(pa[i]), cb = Lower(pb[i]);
            if (ca != cb)
                return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }

    const std::vector<Item>& Items() const { return m_items; }

private:
    // The last label, lower-cased, against the extension filter.
    static bool Filtered(std::string_view match)
    {
        const std::size_t dot = match.rfind('.');
        char suffix[CEmailExtractor::s_maxAddressLength + 1];
        const std::size_t n = match.size() - dot;
        for (std::size_t i = 0; i < n; ++i)
            suffix[i] = Lower(match[dot + i]);
        return IsFilteredSuffix(std::string_view(suffix, n)); // never the first byte
    }

    std::string_view m_text;
    std::size_t m_offset; // of the part in the whole text
    std::vector<Item> m_items;
};

void ScanPart(CPartMatches& part, std::string_view whole) noexcept
{
    try {
        part.Scan();
    } catch (const std::exception&) {
        // Out of memory: the part keeps what it found before.
    }
    part.SortUnique(whole); // sorts in place; the shrink may fail quietly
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

// Merges the parts' sorted matches into one run of distinct lower-cased
// addresses, sized exactly once (an address found in two parts is counted
// twice in the reservation, which errs by a few bytes).
CAddressRun MergeParts(const std::vector<CPartMatches>& parts, std::string_view whole)
{
    std::size_t count = 0, bytes = 0;
    for (const CPartMatches& p : parts) {
        count += p.Items().size();
        for (const auto& item : p.Items())
            bytes += item.Length();
    }
    CAddressRun run;
    run.Reserve(count, bytes);
    std::vector<std::size_t> at(parts.size(), 0);
    const CPartMatches::Item* last = nullptr;
    std::string address;
    for (;;) {
        // Few parts: a linear pick of the smallest head is cheapest.
        const CPartMatches::Item* best = nullptr;
        std::size_t bestPart = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (at[i] == parts[i].Items().size())
                continue;
            const CPartMatches::Item& head = parts[i].Items()[at[i]];
            if (best == nullptr || CPartMatches::Compare(whole, head, *best) < 0) {
                best = &head;
                bestPart = i;
            }
        }
        if (best == nullptr)
            break;
        ++at[bestPart];
        if (last != nullptr && CPartMatches::Compare(whole, *last, *best) == 0)
            continue; // found in two parts
        last = best;
        address.assign(whole.substr(best->Offset(), best->Length()));
        for (char& c : address)
            c = Lower(c);
        run.Append(address);
    }
    return run;
}

// Below this a list is scanned on the calling thread alone.
constexpr std::size_t kParallelThreshold = 4u << 20;
constexpr std::size_t kMaxScanThreads = 8;

} // namespace

bool ExtractEmails(const std::string& text)
{
    try {
        std::size_t partCount = 1;
        if (text.size() >= kParallelThreshold)
            partCount = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxScanThreads);
        const std::string_view whole(text);
        const std::vector<std::string_view> slices = SplitText(whole, partCount);
        std::vector<CPartMatches> parts;
        parts.reserve(slices.size());
        for (std::string_view slice : slices)
            parts.emplace_back(slice, static_cast<std::size_t>(slice.data() - whole.data()));
        // Scan threads live only for this call and are joined before it
        // returns. The calling thread scans the first part, and any part
        // whose thread could not start.
        std::vector<std::thread> threads;
        threads.reserve(parts.size());
        std::vector<bool> started(parts.size(), false);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            try {
                threads.emplace_back([&parts, whole, i] { ScanPart(parts[i], whole); });
                started[i] = true;
            } catch (const std::exception&) {
            }
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!started[i])
                ScanPart(parts[i], whole);
        for (std::thread& t : threads)
            t.join();
        CAddressRun run = MergeParts(parts, whole);
        parts.clear();
        parts.shrink_to_fit();
        g_PendingAddresses.AddRun(std::move(run));
    } catch (const std::exception&) {
        // Out of memory on a huge list: what was inserted stays.
    }
    return true;
}
