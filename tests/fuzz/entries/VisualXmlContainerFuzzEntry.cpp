// Visual container description: load the text into a diagram container,
// save it, load what was saved into a fresh container and save again: both
// saved descriptions are equal. The first save is the one compared, after
// one load: values the text gives more exactly than "%f" writes them are
// rounded by the first save only.
#include "../FuzzEntry.h"

#include "CodePage.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoLoader.h"

#include <cstdlib>
#include <malloc.h>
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

// Loads the text into a fresh diagram container and saves it; FALSE when
// the text is no description.
bool LoadAndSave(const CString& text, CString& saved)
{
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    if (!loader.LoadFromBuffer(text))
        return false;
    CVizoDiagramVisualContainer container;
    CVizoVisualConstructor(info).Construct(container);
    CVizoVisualInfo out;
    CVizoVisualCollector(out, CVizoVisualCollector::CollectAll).Collect(container);
    saved.Empty();
    out.ToTag(saved);
    return true;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        VIZOToolkitStartUp();
        // Every input builds and frees its objects and texts, which left the
        // heap's top free: the C library gave it back to the system and took
        // it again for every input (a tenth of the run in brk and the page
        // faults after it).
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_TOP_PAD, 8 << 20);
        return true;
    }();
    static_cast<void>(started);

    const CString text = WideText(data, size);
    if (text.IsEmpty())
        return 0;
    CString first;
    if (!LoadAndSave(text, first))
        return 0;
    CString second;
    Check(LoadAndSave(first, second));
    CString third;
    Check(LoadAndSave(second, third));
    Check(second == third);
    return 0;
}
