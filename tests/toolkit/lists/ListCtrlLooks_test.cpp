// The themed list's rows must stay readable in every look: text drawn
// against the background the look gives the list, for plain rows and for
// the selection with and without the focus. Measured on the pixels drawn,
// so a look that pairs a text colour with a background meant for something
// else shows up whatever the colour queries answer.
#include "ButtonTestFixture.h"
#include "VizoListCtrl.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManager2013.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManager2019.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManagerVS2012.h"
#include "VizoVisualManagerVS2013.h"
#include "VizoVisualManagerVS2019.h"
#include "VizoVisualManagerXP.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace listctrl_looks_test {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(DWORD p)
{
    const auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((p >> 16) & 0xFF) + 0.7152 * lin((p >> 8) & 0xFF) + 0.0722 * lin(p & 0xFF);
}

double Contrast(DWORD a, DWORD b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Look {
    const char* name;
    CRuntimeClass* pClass;
    std::function<void()> style; // a class-wide style, put back by `reset`
    std::function<void()> reset;
};

class ListCtrlLooksTest : public ButtonTest {
protected:
    void TearDown() override
    {
        m_list.DestroyWindow();
        ButtonTest::TearDown();
    }

    // The best contrast between any pixel of a label and the label's own
    // background (the pixel just right of the text), as drawn.
    double LabelContrast(int item)
    {
        CRect label;
        m_list.GetItemRect(item, label, LVIR_LABEL);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(m_list.GetSafeHwnd(), img));
        // Client to window coordinates (the list has a border).
        CRect win;
        ::GetWindowRect(m_list.GetSafeHwnd(), win);
        CPoint origin(0, 0);
        m_list.ClientToScreen(&origin);
        label.OffsetRect(origin.x - win.left, origin.y - win.top);
        const int midY = label.CenterPoint().y;
        const DWORD bk = img.Row(midY)[label.right - 3] & 0xFFFFFF;
        double best = 1.0;
        for (int y = label.top + 1; y < label.bottom - 1; ++y)
            for (int x = label.left + 1; x < label.right - 4; ++x)
                best = std::max(best, Contrast(img.Row(y)[x] & 0xFFFFFF, bk));
        return best;
    }

    CVizoListCtrl m_list;
};

TEST_F(ListCtrlLooksTest, RowsAreReadableInEveryLook)
{
    // Body text needs 4.5:1; the system's own white on highlight blue sits
    // at that line and anti-aliasing takes it just under, so a selection
    // is held to the 3:1 of large text.
    constexpr double kSelection = 3.0;
    using V2007 = CVizoVisualManager2007;
    using V2010 = CVizoVisualManager2010;
    using VS12 = CVizoVisualManagerVS2012;
    using V2016 = CVizoVisualManager2016;
    const auto none = [] {};
    const Look looks[] = {
        {"default", nullptr, none, none},
        {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP), none, none},
        {"office2003", RUNTIME_CLASS(CVizoVisualManager2003), none, none},
        {"office2007", RUNTIME_CLASS(CVizoVisualManager2007), none, none},
        {"office2007 black", RUNTIME_CLASS(CVizoVisualManager2007), [] { V2007::SetStyle(V2007::VS2007_ObsidianBlack); },
         [] { V2007::SetStyle(V2007::VS2007_LunaBlue); }},
        {"office2010", RUNTIME_CLASS(CVizoVisualManager2010), none, none},
        {"office2010 black", RUNTIME_CLASS(CVizoVisualManager2010), [] { V2010::SetStyle(V2010::VS2010_Black); },
         [] { V2010::SetStyle(V2010::VS2010_Blue); }},
        {"office2013", RUNTIME_CLASS(CVizoVisualManager2013), none, none},
        {"office2016", RUNTIME_CLASS(CVizoVisualManager2016), none, none},
        {"office2016 black", RUNTIME_CLASS(CVizoVisualManager2016), [] { V2016::SetStyle(V2016::Office2016_Black); },
         [] { V2016::SetStyle(V2016::Office2016_Blue); }},
        {"office2019", RUNTIME_CLASS(CVizoVisualManager2019), none, none},
        {"vs2005", RUNTIME_CLASS(CVizoVisualManagerVS2005), none, none},
        {"vs2008", RUNTIME_CLASS(CVizoVisualManagerVS2008), none, none},
        {"vs2010", RUNTIME_CLASS(CVizoVisualManagerVS2010), none, none},
        {"vs2012", RUNTIME_CLASS(CVizoVisualManagerVS2012), none, none},
        {"vs2012 dark", RUNTIME_CLASS(CVizoVisualManagerVS2012), [] { VS12::SetStyle(VS12::VS2012_Dark); },
         [] { VS12::SetStyle(VS12::VS2012_Light); }},
        {"vs2013", RUNTIME_CLASS(CVizoVisualManagerVS2013), none, none},
        {"vs2019", RUNTIME_CLASS(CVizoVisualManagerVS2019), none, none},
        {"carbon", RUNTIME_CLASS(CVizoVisualManagerCarbon), none, none},
    };
    VIZOGetGlobalData().m_bDefaultVisualManagerStyle = TRUE;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        look.style();
        CVizoVisualManager::SetActiveClass(look.pClass);
        m_list.m_bVisualManagerStyle = TRUE;
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(5, 5, 385, 150),
                                  &m_parent, 100));
        m_list.EnableVisualManagerSelection();
        m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 300);
        for (LPCWSTR name : {L"Reports and notes.txt", L"Photos from the summer", L"WWW ###"})
            m_list.InsertItem(m_list.GetItemCount(), name);
        m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        m_list.SetFocus();
        m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
        EXPECT_GE(LabelContrast(0), 4.5) << "a plain row";
        EXPECT_GE(LabelContrast(1), kSelection) << "the selection with the focus";
        m_parent.SetFocus();
        m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
        EXPECT_GE(LabelContrast(1), kSelection) << "the selection without the focus";
        EXPECT_GE(LabelContrast(2), 4.5) << "a plain row without the focus";
        m_list.DestroyWindow();
        CVizoVisualManager::DestroyActive(FALSE);
        look.reset();
    }
    VIZOGetGlobalData().m_bDefaultVisualManagerStyle = FALSE;
}

} // namespace listctrl_looks_test
