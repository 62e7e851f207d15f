#include "EmailExtractor.h"

#include "EngineGlobals.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <queue>
#include <string>
#include <thread>
#include <unordered_set>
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

// The filter's entries, split at its spaces and tabs, matched exactly.
const std::unordered_set<std::string_view>& FilterEntries()
{
    // Views into the filter, which lives as long as the process.
    static const std::unordered_set<std::string_view> entries = [] {
        std::unordered_set<std::string_view> set;
        std::size_t pos = 0;
        const std::string& f = g_AddressExtensionFilter;
        while (pos < f.size()) {
            const std::size_t end = f.find_first_of(" \t", pos);
            const std::size_t stop = end == std::string::npos ? f.size() : end;
            if (stop > pos)
                set.emplace(std::string_view(f).substr(pos, stop - pos));
            pos = stop + 1;
        }
        return set;
    }();
    return entries;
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

bool CEmailExtractor::HasFilteredExtension(std::string_view address)
{
    const std::size_t dot = address.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    return FilterEntries().count(address.substr(dot)) != 0;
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

// The address pattern over a run of lines, each one address.
const boost::regex& AddressLinesPattern()
{
    thread_local const boost::regex pattern(std::string("(?:") + CEmailExtractor::s_pattern + "\\n)*");
    return pattern;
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

// Addresses found in one part of the text, lower-cased, back to back in one
// buffer. They sort by their first eight bytes, then by the rest, which
// keeps most comparisons away from the buffer.
class CFoundAddresses {
public:
    struct Item {
        std::uint64_t prefix;
        std::size_t offset;
        std::size_t length;
    };

    void Add(std::string_view address)
    {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < address.size() ? static_cast<unsigned char>(address[i]) : 0u);
        m_items.push_back({prefix, m_buffer.size(), address.size()});
        m_buffer.append(address);
    }

    std::string_view View(const Item& item) const
    {
        return std::string_view(m_buffer).substr(item.offset, item.length);
    }

    bool Less(const Item& a, const Item& b) const
    {
        return a.prefix != b.prefix ? a.prefix < b.prefix : View(a) < View(b);
    }

    void SortUnique()
    {
        std::sort(m_items.begin(), m_items.end(), [this](const Item& a, const Item& b) { return Less(a, b); });
        m_items.erase(std::unique(m_items.begin(), m_items.end(),
                                  [this](const Item& a, const Item& b) {
                                      return a.prefix == b.prefix && View(a) == View(b);
                                  }),
                      m_items.end());
    }

    // Keeps only the addresses that the pattern matches whole, so the
    // pattern has the last word on every address. Addresses are checked in
    // runs with one search each: a search per address from several threads
    // spends its time contending for the pattern engine's shared cache of
    // memory blocks.
    void ConfirmWithPattern()
    {
        constexpr std::size_t kRun = 256;
        std::vector<Item> kept;
        kept.reserve(m_items.size());
        std::string lines;
        boost::match_results<const char*> results;
        for (std::size_t i = 0; i < m_items.size();) {
            const std::size_t n = std::min(kRun, m_items.size() - i);
            lines.clear();
            for (std::size_t k = i; k < i + n; ++k)
                lines.append(View(m_items[k])).push_back('\n');
            std::size_t matched = 0;
            try {
                const char* const begin = lines.data();
                if (boost::regex_search(begin, begin + lines.size(), results, AddressLinesPattern(),
                                        boost::match_continuous))
                    matched = static_cast<std::size_t>(results.length(0));
            } catch (const std::runtime_error&) {
                // The engine gave up on the run: check its addresses one by one.
                for (std::size_t k = i; k < i + n; ++k)
                    if (ConfirmOne(m_items[k]))
                        kept.push_back(m_items[k]);
                i += n;
                continue;
            }
            // The lines before the first that fails are confirmed; that one
            // is dropped and the next run starts after it.
            std::size_t k = i, pos = 0;
            while (k < i + n && pos + m_items[k].length + 1 <= matched) {
                pos += m_items[k].length + 1;
                kept.push_back(m_items[k++]);
            }
            i = k < i + n ? k + 1 : k;
        }
        m_items.swap(kept);
    }

    const std::vector<Item>& Items() const { return m_items; }

private:
    bool ConfirmOne(const Item& item) const
    {
        try {
            return CEmailExtractor::MatchesPattern(View(item));
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::string m_buffer;
    std::vector<Item> m_items;
};

// Scans one part of the text. A failure (the pattern engine's limits, or
// memory) keeps what was found before it.
using PendingMap = std::map<std::string, STRUCT_EMAIL_IMPORT>;

// Scans one part of the text into a map of its own. A failure (the pattern
// engine's limits, or memory) keeps what was found before it. The entries
// are built here, on the part's thread, so that the calling thread only
// moves finished nodes into the pending map.
void ScanPart(std::string_view text, PendingMap& entries) noexcept
{
    CFoundAddresses found;
    try {
        CEmailExtractor extractor(text);
        std::string_view match;
        std::string address;
        while (extractor.NextMatch(match)) {
            if (LowerAndFilter(match, address))
                found.Add(address);
        }
    } catch (const std::exception&) {
    }
    found.SortUnique(); // sorts in place, allocates nothing
    try {
        found.ConfirmWithPattern();
    } catch (const std::exception&) {
        // Out of memory while checking: the part keeps the scanner's
        // matches, which equal the pattern's by construction.
    }
    try {
        for (const CFoundAddresses::Item& item : found.Items()) {
            const std::string_view address = found.View(item);
            entries.emplace_hint(entries.end(), std::string(address),
                                 STRUCT_EMAIL_IMPORT{std::string(address), {}, {}, {}});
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

// Merges the parts' maps into the pending map in ascending order, in slices
// that keep each hold of the map's lock short. SetAt semantics: an address
// present already (found earlier, or inserted meanwhile by another thread)
// stays as it is.
void InsertMerged(std::vector<PendingMap>& parts)
{
    auto later = [&parts](std::size_t a, std::size_t b) { return parts[b].begin()->first < parts[a].begin()->first; };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> heads(later);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty())
            heads.push(i);
    constexpr std::size_t kSlice = 4096;
    std::vector<CSyncMap<std::string, STRUCT_EMAIL_IMPORT>::Node> nodes;
    nodes.reserve(kSlice);
    std::string last;
    bool any = false;
    while (!heads.empty()) {
        const std::size_t i = heads.top();
        heads.pop();
        auto node = parts[i].extract(parts[i].begin());
        if (!parts[i].empty())
            heads.push(i);
        if (any && node.key() == last)
            continue; // found in two parts
        last = node.key();
        any = true;
        nodes.push_back(std::move(node));
        if (nodes.size() == kSlice) {
            g_PendingAddresses.SetAtSorted(std::move(nodes));
            nodes.clear();
        }
    }
    if (!nodes.empty())
        g_PendingAddresses.SetAtSorted(std::move(nodes));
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
        const std::vector<std::string_view> parts = SplitText(text, partCount);
        std::vector<PendingMap> found(parts.size());
        // Scan threads live only for this call and are joined before it
        // returns. The calling thread scans the first part, and any part
        // whose thread could not start.
        std::vector<std::thread> threads;
        threads.reserve(parts.size());
        std::vector<bool> started(parts.size(), false);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            try {
                threads.emplace_back([&parts, &found, i] { ScanPart(parts[i], found[i]); });
                started[i] = true;
            } catch (const std::exception&) {
            }
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!started[i])
                ScanPart(parts[i], found[i]);
        for (std::thread& t : threads)
            t.join();
        InsertMerged(found);
    } catch (const std::exception&) {
        // Out of memory on a huge list: what was inserted stays.
    }
    return true;
}
