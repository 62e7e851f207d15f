#include "AddressPatternReference.h"

#include "EmailExtractor.h"

#include <boost/regex.hpp>

#include <stdexcept>

bool SearchAddressPattern(const std::string& text, std::vector<std::string>& matches)
{
    try {
        static const boost::regex pattern(CEmailExtractor::s_pattern);
        for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            matches.push_back(it->str());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
