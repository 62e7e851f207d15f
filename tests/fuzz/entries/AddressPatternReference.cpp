#include "AddressPatternReference.h"

#include "EmailExtractor.h"

#include <boost/regex.hpp>

#include <stdexcept>

namespace {

// The bytes the pattern's classes hold: a match lies within one run of
// them, and the search at a place never looks past the run (the pattern has
// no anchors, boundaries or look-arounds), so each run that holds an '@' is
// searched alone, with the same matches, and the rest of the text not at all.
bool InPattern(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '@';
}

} // namespace

bool SearchAddressPattern(const std::string& text, std::vector<std::string>& matches)
{
    try {
        static const boost::regex pattern(CEmailExtractor::s_pattern);
        for (std::size_t at = 0; at < text.size();) {
            if (!InPattern(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            bool at_sign = false;
            for (; end < text.size() && InPattern(text[end]); ++end)
                at_sign = at_sign || text[end] == '@';
            if (at_sign) {
                const auto first = text.begin() + static_cast<std::ptrdiff_t>(at);
                const auto last = text.begin() + static_cast<std::ptrdiff_t>(end);
                for (boost::sregex_iterator it(first, last, pattern), done; it != done; ++it)
                    matches.push_back(it->str());
            }
            at = end;
        }
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
