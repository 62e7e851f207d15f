// A popup menu bar fed a menu tree built from the input: items with ids,
// labels (some longer than any label may be, some carrying a tear-off
// marker), separators in any order, sub-menus nested past any sensible
// depth and sub-menus that contain an ancestor or themselves. Each byte is
// an operation, its low three bits the kind. What the bar imports has no
// leading, trailing or doubled separator and no label longer than 1,024
// characters, and exporting it and importing the export gives the same
// items again.
#include "../FuzzEntry.h"
#include "FuzzRegistryRecords.h"

#include "VizoPopupMenuBar.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolkitStartUp.h"

#include "WindowSystem.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::size_t kImportFuzzMaxItems = 600;
constexpr std::size_t kImportFuzzMaxDepth = 90;
// A menu that holds itself is read again at every level down to the import's
// depth bound, and two such loops double the walk at every level up to its
// item bound: nearly every input then spent its time making and freeing the
// same 16,384 items (those bounds have their unit tests). One loop an input,
// in a tree of a few items, reaches the same code at a fraction of the cost.
constexpr std::size_t kImportFuzzMaxItemsWithLoop = 16;

// A broken check names its line before the abort.
#define IMPORT_FUZZ_CHECK(c) ImportFuzzCheck((c), __LINE__)
void ImportFuzzCheck(bool bCondition, int nLine)
{
    if (!bCondition)
        std::fprintf(stderr, "check at line %d failed\n", nLine);
    FuzzCheck(bCondition);
}

using ImportItem = std::tuple<UINT, std::wstring, bool>;

std::vector<ImportItem> ImportFuzzItems(const CVizoPopupMenuBar& bar)
{
    std::vector<ImportItem> items;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        items.emplace_back(p->IsSeparator() ? 0u : p->m_nID, std::wstring(static_cast<LPCTSTR>(p->m_strText)),
                           p->IsSeparator() != FALSE);
    }
    return items;
}

void ImportFuzzCheckShape(const CVizoPopupMenuBar& bar)
{
    IMPORT_FUZZ_CHECK(bar.GetCount() <= 1024);
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        IMPORT_FUZZ_CHECK(p != nullptr);
        IMPORT_FUZZ_CHECK(p->m_strText.GetLength() <= 1024);
        if (p->IsSeparator()) {
            IMPORT_FUZZ_CHECK(i > 0 && i + 1 < bar.GetCount());
            IMPORT_FUZZ_CHECK(!bar.GetButton(i + 1)->IsSeparator());
        }
    }
    IMPORT_FUZZ_CHECK(bar.CheckInvariants() != FALSE);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool s_bStarted = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        return true;
    }();
    (void)s_bStarted;
    if (size == 0)
        return 0;

    const HMENU hRoot = ::CreatePopupMenu();
    std::vector<HMENU> stack{hRoot};
    std::size_t nItems = 0;
    bool bLooped = false;
    std::size_t i = 0;
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size && nItems < (bLooped ? kImportFuzzMaxItemsWithLoop : kImportFuzzMaxItems)) {
        const std::uint8_t op = next();
        const HMENU hTop = stack.back();
        switch (op & 7) {
        case 0: { // a string item
            const UINT id = static_cast<UINT>(next()) | (static_cast<UINT>(next()) << 8);
            std::wstring text;
            for (std::uint8_t n = next() % 24; n > 0 && i < size; --n)
                text.push_back(static_cast<wchar_t>(0x20 + next() % 0x5F));
            ::AppendMenuW(hTop, MF_STRING | ((op & 0x08) ? MF_CHECKED : 0) | ((op & 0x10) ? MF_GRAYED : 0) |
                                    ((op & 0x20) ? MFT_RADIOCHECK : 0) | ((op & 0x40) ? MF_MENUBREAK : 0),
                          id, text.c_str());
            if (op & 0x80)
                ::SetMenuDefaultItem(hTop, id, FALSE);
            ++nItems;
            break;
        }
        case 1:
            ::AppendMenuW(hTop, MF_SEPARATOR, 0, nullptr);
            ++nItems;
            break;
        case 2: { // a new sub-menu, entered
            if (stack.size() >= kImportFuzzMaxDepth)
                break;
            const HMENU hSub = ::CreatePopupMenu();
            ::AppendMenuW(hTop, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Sub");
            stack.push_back(hSub);
            ++nItems;
            break;
        }
        case 3:
            if (stack.size() > 1)
                stack.pop_back();
            break;
        case 4: { // a sub-menu that is an ancestor or the menu itself
            const HMENU hLoop = stack[next() % stack.size()];
            if (bLooped || nItems >= kImportFuzzMaxItemsWithLoop)
                break;
            bLooped = true;
            ::AppendMenuW(hTop, MF_POPUP, reinterpret_cast<UINT_PTR>(hLoop), L"Loop");
            ++nItems;
            break;
        }
        case 5: { // a label longer than any label may be
            const std::wstring text(1000 + next() * 4, static_cast<wchar_t>(L'a' + op % 26));
            ::AppendMenuW(hTop, MF_STRING, 100 + op, text.c_str());
            ++nItems;
            break;
        }
        case 6: { // a sub-menu whose label carries a tear-off marker
            std::wstring text(1, VIZO_TEAROFF_MARKER);
            for (std::uint8_t n = next() % 16; n > 0 && i < size; --n)
                text.push_back(static_cast<wchar_t>(L'0' + next() % 12));
            if (op & 0x08)
                text.push_back(VIZO_TEAROFF_MARKER);
            text += L"Torn";
            const HMENU hSub = ::CreatePopupMenu();
            ::AppendMenuW(hSub, MF_STRING, 7, L"x");
            ::AppendMenuW(hTop, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), text.c_str());
            ++nItems;
            break;
        }
        default:
            ::AppendMenuW(hTop, MF_STRING, 0, L"");
            ++nItems;
            break;
        }
    }

    CVizoPopupMenuBar bar;
    IMPORT_FUZZ_CHECK(bar.ImportFromMenu(hRoot, (data[0] & 0x40) != 0) != FALSE);
    ImportFuzzCheckShape(bar);

    // Exported and imported again: the same items.
    const HMENU hExport = bar.ExportToMenu();
    IMPORT_FUZZ_CHECK(hExport != nullptr);
    CVizoPopupMenuBar again;
    IMPORT_FUZZ_CHECK(again.ImportFromMenu(hExport, TRUE) != FALSE);
    ImportFuzzCheckShape(again);
    IMPORT_FUZZ_CHECK(ImportFuzzItems(again) == ImportFuzzItems(bar));
    ::DestroyMenu(hExport);
    ::DestroyMenu(hRoot);
    return 0;
}
