// Tiles layout value: apply the text to a tiles view, save its layout,
// apply that to a fresh view and save again: both layouts are equal (the
// first save is compared after one load, as "%f" rounds once). A text that
// is no layout leaves the view's tiles alone.
#include "../FuzzEntry.h"

#include "CodePage.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITile.h"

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

bool ApplyAndSave(CVizoVisualXmlServicesImpl& services, const CString& text, CString& saved)
{
    CVizoWinUITiles view;
    view.AddTile(new CVizoWinUITile(_T("kept")));
    if (!services.LoadState(view, text)) {
        Check(view.GetTiles().size() == 1);
        return false;
    }
    saved.Empty();
    Check(services.SaveState(view, saved));
    return true;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        VIZOToolkitStartUp();
        return true;
    }();
    static_cast<void>(started);

    CVizoVisualXmlServicesImpl services;
    const CString text = WideText(data, size);
    CString first;
    if (!ApplyAndSave(services, text, first))
        return 0;
    CString second;
    Check(ApplyAndSave(services, first, second));
    CString third;
    Check(ApplyAndSave(services, second, third));
    Check(second == third);
    return 0;
}
