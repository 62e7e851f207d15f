// Gauge label formats: what the checker accepts formats one double exactly
// as the C library does (exponents widened to three digits).
#include "../FuzzEntry.h"

#include "VizoGaugeImpl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// "e+05" -> "e+005": the toolkit's exponents have at least three digits.
std::string WidenExponents(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        const bool exp = (s[i] == 'e' || s[i] == 'E') && i + 3 < s.size() + 1 && i + 1 < s.size() &&
                         (s[i + 1] == '+' || s[i + 1] == '-') && i > 0 &&
                         ((s[i - 1] >= '0' && s[i - 1] <= '9') || s[i - 1] == '.');
        if (!exp)
            continue;
        out += s[++i];
        size_t digits = 0;
        while (i + 1 + digits < s.size() && s[i + 1 + digits] >= '0' && s[i + 1 + digits] <= '9')
            ++digits;
        if (digits < 3)
            out.append(3 - digits, '0');
    }
    return out;
}

// Without spaces and without zeros that only pad the front of a number.
std::string Unpadded(const std::string& s)
{
    std::string out;
    bool leading = true;
    for (const char c : s) {
        if (c == ' ')
            continue;
        if (leading && c == '0' && !out.empty() && (out.back() == '-' || out.back() == '+' || out.back() == '0'))
            continue;
        if (leading && c == '0' && out.empty())
            continue;
        leading = leading && (c == '-' || c == '+');
        out += c;
    }
    return out;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size > 512)
        return 0;
    // Formats are printable text; bytes map one to one.
    std::string narrow;
    for (size_t i = 0; i < size; ++i)
        if (data[i] >= 0x20 && data[i] < 0x7F)
            narrow += static_cast<char>(data[i]);
    const CString format(narrow.c_str());
    CString out;
    for (const double value : {0.0, -1.5, 42.125, 1e300, -3.25e-7}) {
        CVizoGaugeImpl::FormatLabel(out, format, value);
        if (!CVizoGaugeImpl::IsValueFormat(format) || narrow.find_first_of("aA") != std::string::npos)
            continue;
        char buf[512];
        std::snprintf(buf, sizeof buf, narrow.c_str(), value);
        const std::string got(CStringA(out).GetString());
        const std::string widened = WidenExponents(buf);
        // A widened exponent eats padding the C library still had.
        Check(widened == buf ? got == widened : Unpadded(got) == Unpadded(widened));
    }
    return 0;
}
