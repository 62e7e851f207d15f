// Pulls e-mail addresses out of list text. The address pattern is the
// definition of an address; the scanner finds its matches in one linear pass
// over the text, taking exactly the matches that a left-to-right search of
// the pattern over the whole text would take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CEmailExtractor {
public:
    // Leftmost greedy matches, without overlap; the last label takes 2 to 63
    // letters.
    static constexpr const char* s_pattern = "[A-Za-z0-9][A-Za-z0-9._-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,63}";
    // Longer matches are dropped whole.
    static constexpr std::size_t s_maxAddressLength = 100;
    // Working memory a thread keeps between extractions of small texts, at
    // most; a large text's is all given back.
    static constexpr std::size_t s_keptMemory = std::size_t(4) << 20;

    explicit CEmailExtractor(std::string_view text) : m_text(text) {}

    // The next match of the pattern, or false when none is left.
    bool NextMatch(std::string_view& match)
    {
        std::size_t lastLabel;
        return NextMatch(match, lastLabel);
    }
    // The same, with the length of the match's last label (its letters
    // after the last dot).
    bool NextMatch(std::string_view& match, std::size_t& lastLabel);

    // Puts the match lower-cased into address; false (and address empty)
    // when it is too long, ends in a file extension of the filter, or is not
    // a whole match of the pattern. May throw the pattern engine's
    // std::runtime_error.
    static bool Normalise(std::string_view match, std::string& address);

    // True when the whole text matches the address pattern.
    static bool MatchesPattern(std::string_view text);

    // True when the text from the last dot on, with one space after it,
    // occurs in the extension filter.
    static bool HasFilteredExtension(std::string_view address);

private:
    std::string_view m_text;
    std::size_t m_from = 0; // end of the last match: no match starts before it
};

class CPendingAddressMap;

// Adds every new address in the text to g_PendingAddresses; always true.
// A failure inside the pattern engine keeps what was found so far.
bool ExtractEmails(const std::string& text);
// The same into another map (an import that is not yet the session's).
bool ExtractEmails(std::string_view text, CPendingAddressMap& into);
// The resident bytes of the working memory the calling thread keeps
// (at most CEmailExtractor::s_keptMemory).
std::size_t ExtractorKeptResidentBytes();
