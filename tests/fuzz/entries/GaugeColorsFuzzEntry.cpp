// Gauge colour sets: read every set from the text, write it, read what was
// written into a fresh set and write again: both writings are equal.
#include "../FuzzEntry.h"

#include "CodePage.h"
#include "VizoCircularProgressIndicatorColors.h"
#include "VizoColorIndicatorColors.h"
#include "VizoGaugeColors.h"
#include "VizoGaugeColorsXml.h"
#include "VizoGaugeLevelBarColors.h"
#include "VizoGaugeRangeColors.h"
#include "VizoGaugeScaleColors.h"
#include "VizoNumericIndicatorColors.h"
#include "VizoTextGaugeColors.h"
#include "VizoToolkitStartUp.h"

#include <cstdlib>
#include <vector>

namespace {

CString WideText(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1u << 20)
        return CString();
    const char* bytes = reinterpret_cast<const char*>(data);
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(n) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide.data(), n);
    return CString(wide.data());
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Set, typename... Flag>
void RoundTrip(const CString& text, const Set& fresh, Flag... flag)
{
    Set set = fresh;
    Check(ReadColors(text, set, flag...) == TRUE);
    CString first;
    WriteColors(first, set, flag...);
    Set again = fresh;
    ReadColors(first, again, flag...);
    CString second;
    WriteColors(second, again, flag...);
    Check(first == second);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // The progress set asks the visual manager for its defaults.
    static const bool started = [] {
        VIZOToolkitStartUp();
        return true;
    }();
    static_cast<void>(started);
    const CString text = WideText(data, size);
    RoundTrip(text, CVizoGaugeColors());
    RoundTrip(text, CVizoColorIndicatorColors());
    RoundTrip(text, CVizoGaugeScaleColors());
    RoundTrip(text, CVizoGaugeRangeColors());
    RoundTrip(text, CVizoGaugeLevelBarColors());
    RoundTrip(text, CVizoTextGaugeColors());
    RoundTrip(text, CVizoCircularGaugeColors(0));
    RoundTrip(text, CVizoLinearGaugeColors(0));
    RoundTrip(text, CVizoCircularProgressIndicatorColors());
    RoundTrip(text, CVizoSwitchColors(FALSE));
    RoundTrip(text, CVizoNumericIndicatorColors(0), TRUE);
    RoundTrip(text, CVizoNumericIndicatorColors(1), FALSE);
    CVizoGaugeColors element;
    ReadStaticElementColors(text, element);
    CString out;
    WriteStaticElementColors(out, element);
    return 0;
}
