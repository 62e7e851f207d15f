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

// "e+05" -> "e+005" in the text of one conversion: the toolkit's
// exponents have at least three digits.
std::string WidenExponent(const std::string& s)
{
    const size_t e = s.find_last_of("eE");
    if (e == std::string::npos || e + 1 >= s.size() || (s[e + 1] != '+' && s[e + 1] != '-'))
        return s;
    size_t digits = 0;
    while (e + 2 + digits < s.size() && s[e + 2 + digits] >= '0' && s[e + 2 + digits] <= '9')
        ++digits;
    if (digits == 0 || digits >= 3)
        return s;
    std::string out = s;
    out.insert(e + 2, 3 - digits, '0');
    return out;
}

// The literal text before and after the one conversion ("%%" read as "%").
void SplitFormat(const std::string& format, std::string& before, std::string& conversion, std::string& after)
{
    std::string* literal = &before;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            *literal += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            *literal += '%';
            ++i;
            continue;
        }
        const size_t end = format.find_first_of("fFeEgGaA", i);
        conversion = format.substr(i, end - i + 1);
        i = end;
        literal = &after;
    }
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
    std::string before, conversion, after;
    const bool accepted = CVizoGaugeImpl::IsValueFormat(format) == TRUE;
    if (accepted)
        SplitFormat(narrow, before, conversion, after);
    for (const double value : {0.0, -1.5, 42.125, 1e300, -3.25e-7}) {
        CVizoGaugeImpl::FormatLabel(out, format, value);
        if (!accepted || conversion.find_first_of("aA") != std::string::npos)
            continue;
        char buf[512];
        std::snprintf(buf, sizeof buf, conversion.c_str(), value);
        const std::string got(CStringA(out).GetString());
        Check(got.size() >= before.size() + after.size() && got.compare(0, before.size(), before) == 0 &&
              got.compare(got.size() - after.size(), after.size(), after) == 0);
        const std::string mid = got.substr(before.size(), got.size() - before.size() - after.size());
        const std::string widened = WidenExponent(buf);
        // A widened exponent eats padding the C library still had.
        Check(widened == buf ? mid == widened : Unpadded(mid) == Unpadded(widened));
    }
    return 0;
}
