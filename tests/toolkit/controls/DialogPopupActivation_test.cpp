// A themed dialog's drop-downs (the date-time control's calendar, the edit's
// calculator) take the focus and with it the activation, while the dialog's
// caption stays active; closing one gives the focus back to its control.
#include "DialogFixture.h"

#include "BackBuffer.h"
#include "VizoCalculator.h"
#include "VizoCalendar.h"
#include "VizoDateTimeCtrl.h"
#include "VizoEdit.h"
#include "VizoPopupMenu.h"
#include "WinKeys.h"

#include <vector>

namespace {

class DialogPopupActivationTest : public DialogTest {
protected:
    void TearDown() override
    {
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->SendMessage(WM_CLOSE);
        PlatformPumpMessages();
        DialogTest::TearDown();
    }
    // The frame and caption above the client area, as pixels.
    static std::vector<DWORD> Caption(CWnd& dlg)
    {
        dlg.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        CRect rectWnd;
        dlg.GetWindowRect(rectWnd);
        CPoint origin(0, 0);
        dlg.ClientToScreen(&origin);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(dlg.GetSafeHwnd(), img));
        std::vector<DWORD> out;
        for (int y = 0; y < origin.y - rectWnd.top; ++y)
            out.insert(out.end(), img.Row(y), img.Row(y) + img.Width());
        return out;
    }
};

TEST_F(DialogPopupActivationTest, DropDownsKeepTheCaptionActiveAndGiveTheFocusBack)
{
    CTestDialog dlg(4711, MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 220, 120, {}));
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CVizoDateTimeCtrl dt;
    dt.SetState(CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR | CVizoDateTimeCtrl::DTM_CHECKED, 0x1FF);
    ASSERT_TRUE(dt.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 250, 40), &dlg, 200));
    CVizoEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60, 150, 84), &dlg, 101));
    edit.EnableCalculatorButton();
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    PlatformPumpMessages();
    const std::vector<DWORD> active = Caption(dlg);
    m_parent.SetActiveWindow();
    const std::vector<DWORD> inactive = Caption(dlg);
    ASSERT_NE(active, inactive);
    dlg.SetActiveWindow();
    PlatformPumpMessages();

    // The calendar: opened by a click, it has the focus on button-up.
    const CPoint ptDrop = dt.GetDropButtonRect().CenterPoint();
    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(dt.GetCalendar());
    EXPECT_EQ(::GetActiveWindow(), dt.GetCalendar()->GetSafeHwnd());
    EXPECT_EQ(Caption(dlg), active);
    Key(VK_ESCAPE);
    EXPECT_EQ(dt.GetCalendar(), nullptr);
    EXPECT_EQ(::GetFocus(), dt.GetSafeHwnd());
    EXPECT_EQ(Caption(dlg), active);

    // The calculator: Alt+Down in the edit.
    edit.SetFocus();
    KeyDown(VK_MENU);
    Key(VK_DOWN);
    KeyUp(VK_MENU);
    ASSERT_NE(edit.m_pCalcPopup, nullptr);
    EXPECT_EQ(::GetActiveWindow(), edit.m_pCalcPopup->GetSafeHwnd());
    EXPECT_EQ(Caption(dlg), active);
    Key(VK_ESCAPE);
    EXPECT_EQ(edit.m_pCalcPopup, nullptr);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    EXPECT_EQ(Caption(dlg), active);

    // A drop-down open while another window takes the activation: the
    // dialog's caption follows.
    Click(dt.GetSafeHwnd(), ptDrop.x, ptDrop.y);
    ASSERT_TRUE(dt.GetCalendar());
    m_parent.SetActiveWindow();
    EXPECT_EQ(Caption(dlg), inactive);
    if (dt.GetCalendar())
        dt.CloseCalendar(COleDateTime());
    dlg.DestroyWindow();
}

} // namespace
