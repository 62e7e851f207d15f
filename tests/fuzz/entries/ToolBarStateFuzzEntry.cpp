// A toolbar's saved button list (the "Buttons" value: the control bar's
// part, the buttons as objects, text labels, title, floating width). The
// first byte picks whether the workspace's data version has the floating
// width (bit 0) and whether the bar has a customise button (bit 1); the
// rest is the archive. A bar takes the archive whole or stays as it was;
// what it took is written back and read again to the same buttons. With
// bit 2 the bar is a calendar bar, whose record ends with its notify flag
// and command: a refused record leaves both as they were.
#include "../FuzzEntry.h"

#include "VizoCalendarBar.h"
#include "VizoCalendarMenuButton.h"
#include "VizoColorMenuButton.h"
#include "VizoCustomizeButton.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoHelpComboBoxButton.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolbarFontSizeCombo.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A workspace whose stored data is of a chosen version.
class CFuzzStateWorkspace : public CVizoWorkspace {
public:
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

using StateButton = std::tuple<std::string, UINT, UINT, std::wstring, BOOL, BOOL>;

void StateFuzzCheckAt(bool b, int nLine)
{
    if (!b) {
        std::fprintf(stderr, "toolbarstate check failed at line %d\n", nLine);
        std::abort();
    }
}
#define StateFuzzCheck(b) StateFuzzCheckAt((b), __LINE__)

std::vector<StateButton> StateButtons(const CVizoToolBar& bar)
{
    std::vector<StateButton> buttons;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        // What the bar keeps of each button; image numbers (and a separator's
        // width) are the button's own archive form, tested with the button.
        buttons.emplace_back(p->GetRuntimeClass()->m_lpszClassName, p->m_nID, p->m_nStyle,
                             std::wstring(static_cast<LPCTSTR>(p->m_strText)), p->m_bText != 0, p->m_bImage != 0);
    }
    return buttons;
}

bool StateLoad(CVizoToolBar& bar, const BYTE* p, std::size_t n)
{
    try {
        CMemFile file(const_cast<BYTE*>(p), static_cast<UINT>(n));
        CArchive ar(&file, CArchive::load);
        return bar.LoadFromArchive(ar) != FALSE;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

std::vector<BYTE> StateSave(CVizoToolBar& bar)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        bar.Serialize(ar);
        ar.Close();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

void StatePrepare(CVizoToolBar& bar, bool bCustomize)
{
    if (bCustomize)
        bar.EnableCustomizeButton(TRUE, 40000, L"Options");
}

// The chevron, when the bar has one, is the last button and the only one.
void StateCheckShape(const CVizoToolBar& bar, bool bCustomize)
{
    int nChevrons = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        StateFuzzCheck(p != nullptr);
        if (p->IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
            ++nChevrons;
            StateFuzzCheck(i == bar.GetCount() - 1);
        }
    }
    StateFuzzCheck(nChevrons == (bCustomize && bar.HasCustomizeButton() ? 1 : 0));
    StateFuzzCheck(bar.CheckInvariants() != FALSE);
}

bool CalendarBarLoad(CVizoCalendarBar& bar, const BYTE* p, std::size_t n)
{
    try {
        CMemFile file(const_cast<BYTE*>(p), static_cast<UINT>(n));
        CArchive ar(&file, CArchive::load);
        bar.Serialize(ar);
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

void CalendarBarEntry(const BYTE* p, std::size_t n)
{
    CVizoCalendarBar bar;
    const BOOL bNotify = bar.IsNotifyOwner();
    const UINT nCommand = bar.GetCommandID();
    if (!CalendarBarLoad(bar, p, n)) {
        StateFuzzCheck(bar.IsNotifyOwner() == bNotify);
        StateFuzzCheck(bar.GetCommandID() == nCommand);
        return;
    }
    StateFuzzCheck(bar.CheckInvariants() != FALSE);
    // Written back and read again: the same flag, command and buttons.
    const std::vector<BYTE> bytes = StateSave(bar);
    CVizoCalendarBar again(COleDateTime(2020, 1, 1, 0, 0, 0), 0);
    StateFuzzCheck(CalendarBarLoad(again, bytes.data(), bytes.size()));
    StateFuzzCheck(again.IsNotifyOwner() == bar.IsNotifyOwner());
    StateFuzzCheck(again.GetCommandID() == bar.GetCommandID());
    StateFuzzCheck(StateButtons(again) == StateButtons(bar));
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // A saved bar names its buttons' classes, which are made by name: the
    // kinds the seeds hold stay linked into the target.
    static const CRuntimeClass* const kSeedKinds[] = {
        RUNTIME_CLASS(CVizoColorMenuButton),      RUNTIME_CLASS(CVizoHelpComboBoxButton),
        RUNTIME_CLASS(CVizoToolbarEditBoxButton), RUNTIME_CLASS(CVizoToolbarFontCombo),
        RUNTIME_CLASS(CVizoToolbarFontSizeCombo), RUNTIME_CLASS(CVizoCalendarMenuButton),
        RUNTIME_CLASS(CVizoDropDownToolbarButton)};
    (void)kSeedKinds;
    if (size < 1 || size > (1u << 20))
        return 0;
    static CFuzzStateWorkspace* pWorkspace = [] {
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        return new CFuzzStateWorkspace;
    }();
    const bool bWithWidth = (data[0] & 1) != 0;
    const bool bCustomize = (data[0] & 2) != 0;
    pWorkspace->SetVersion(6, bWithWidth ? 41 : 1);
    if ((data[0] & 4) != 0) {
        CalendarBarEntry(data + 1, size - 1);
        return 0;
    }

    CVizoToolBar bar;
    StatePrepare(bar, bCustomize);
    const std::vector<StateButton> before = StateButtons(bar);
    if (!StateLoad(bar, data + 1, size - 1)) {
        // Nothing half-read stays on the bar.
        StateFuzzCheck(StateButtons(bar) == before);
        return 0;
    }
    StateCheckShape(bar, bCustomize);
    const std::vector<StateButton> loaded = StateButtons(bar);
    for (const StateButton& b : loaded)
        StateFuzzCheck((std::get<2>(b) & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) == 0 ||
                       std::get<0>(b) == std::string("CCustomizeButton"));

    // Written back and read at the next start: the same buttons.
    const std::vector<BYTE> bytes = StateSave(bar);
    CVizoToolBar again;
    StatePrepare(again, bCustomize);
    StateFuzzCheck(StateLoad(again, bytes.data(), bytes.size()));
    StateCheckShape(again, bCustomize);
    StateFuzzCheck(StateButtons(again) == loaded);
    StateFuzzCheck(again.AreTextLabels() == bar.AreTextLabels());
    if (bWithWidth)
        StateFuzzCheck(again.m_nMRUWidth == bar.m_nMRUWidth);
    return 0;
}
#undef StateFuzzCheck
