#include "EmailExtractor.h"

#include "EngineGlobals.h"

#include <boost/regex.hpp>

#include <cstring>
#include <exception>
#include <string>
#include <unordered_set>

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

const boost::regex& AddressPattern()
{
    static const boost::regex pattern(CEmailExtractor::s_pattern);
    return pattern;
}

// The filter's entries, split at its spaces and tabs, matched exactly.
const std::unordered_set<std::string>& FilterEntries()
{
    static const std::unordered_set<std::string> entries = [] {
        std::unordered_set<std::string> set;
        std::size_t pos = 0;
        const std::string& f = g_AddressExtensionFilter;
        while (pos < f.size()) {
            const std::size_t end = f.find_first_of(" \t", pos);
            const std::size_t stop = end == std::string::npos ? f.size() : end;
            if (stop > pos)
                set.emplace(f.substr(pos, stop - pos));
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
    return FilterEntries().count(std::string(address.substr(dot))) != 0;
}

std::string CEmailExtractor::Normalise(std::string_view match)
{
    if (match.size() > s_maxAddressLength)
        return {};
    // Cheap next to the scan, and keeps the pattern the final word on what
    // is an address.
    if (!boost::regex_match(match.begin(), match.end(), AddressPattern()))
        return {};
    std::string address(match);
    for (char& c : address)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (HasFilteredExtension(address))
        return {};
    return address;
}

bool ExtractEmails(const std::string& text)
{
    try {
        CEmailExtractor extractor(text);
        std::string_view match;
        while (extractor.NextMatch(match)) {
            try {
                std::string address = CEmailExtractor::Normalise(match);
                if (address.empty())
                    continue;
                // SetAt never replaces, so an address present already (found
                // earlier, or inserted meanwhile by another thread) stays.
                g_PendingAddresses.SetAt(address, STRUCT_EMAIL_IMPORT{address, {}, {}, {}});
            } catch (const std::runtime_error&) {
                // The pattern engine gave up on this match (complexity or
                // stack limit); the others still count.
            }
        }
    } catch (const std::exception&) {
        // Out of memory on a huge list: keep what was found.
    }
    return true;
}
