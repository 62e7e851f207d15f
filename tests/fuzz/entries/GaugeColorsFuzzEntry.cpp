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
#include "VizoVisualScrollBarColorTheme.h"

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
    // One set per input (by its length) keeps the target fast; they all
    // share the reader, and the seeds reach each of them.
    switch (size % 13) {
    case 0: RoundTrip(text, CVizoGaugeColors()); break;
    case 1: RoundTrip(text, CVizoColorIndicatorColors()); break;
    case 2: RoundTrip(text, CVizoGaugeScaleColors()); break;
    case 3: RoundTrip(text, CVizoGaugeRangeColors()); break;
    case 4: RoundTrip(text, CVizoGaugeLevelBarColors()); break;
    case 5: RoundTrip(text, CVizoTextGaugeColors()); break;
    case 6: RoundTrip(text, CVizoCircularGaugeColors(0)); break;
    case 7: RoundTrip(text, CVizoLinearGaugeColors(0)); break;
    case 8: RoundTrip(text, CVizoCircularProgressIndicatorColors()); break;
    case 9: RoundTrip(text, CVizoSwitchColors(FALSE)); break;
    case 10: RoundTrip(text, CVizoNumericIndicatorColors(0), TRUE); break;
    case 11: RoundTrip(text, CVizoNumericIndicatorColors(1), FALSE); break;
    default: {
        CVizoGaugeColors element;
        ReadStaticElementColors(text, element);
        CString first;
        WriteStaticElementColors(first, element);
        CVizoGaugeColors again;
        ReadStaticElementColors(first, again);
        CString second;
        WriteStaticElementColors(second, again);
        Check(first == second);
        RoundTrip(text, CVizoVisualScrollBarColorTheme());
        break;
    }
    }
    return 0;
}
