// Toolbars in customisation mode (a test window is the customisation
// target): drops move or copy buttons, a small drag on a button's own place
// starts or ends a group, hosted controls resize by their right edge, the
// context menu's commands, and the reset question.
#include "../frames/FrameTestFixture.h"

#include "VizoDialogServices.h"
#include "VizoMessageBox.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "OleDataObject.h"
#include "OleDataSource.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kCustomizeStartGroup = 16917;
constexpr UINT kCustomizeText = 16915;
constexpr UINT kCustomizeDelete = 16912;

// A button hosting a control: it records the widths it is given.
class CCustomizeSizedButton : public CVizoToolbarButton {
public:
    CCustomizeSizedButton() : CVizoToolbarButton(300, -1, L"Combo") {}
    BOOL HostsControlWindow() override { return TRUE; }
    void OnResize(int iSize) override { m_widths.push_back(iSize); }
    SIZE CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/) override
    {
        return CSize(100, sizeDefault.cy);
    }
    std::vector<int> m_widths;
};

class ToolBarCustomizeTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(), nullptr);
        // The test commands have no update handlers: keep them enabled.
        m_frame->m_bAutoMenuEnable = FALSE;
        ASSERT_TRUE(m_target.CreateEx(0, AfxRegisterWndClass(0), L"sheet", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        m_first = MakeBar(59392, 0, {100, 101, 102});
        m_second = MakeBar(59393, 60, {200});
        ASSERT_TRUE(CVizoToolBar::SetCustomizeMode(&m_target));
    }
    void TearDown() override
    {
        CVizoToolBar::SetCustomizeMode(nullptr);
        for (auto* p : {&m_first, &m_second})
            if (*p != nullptr) {
                (*p)->DestroyWindow();
                p->reset();
            }
        m_target.DestroyWindow();
        FrameTest::TearDown();
    }
    std::unique_ptr<CVizoToolBar> MakeBar(UINT nID, int y, const std::vector<UINT>& ids)
    {
        auto bar = std::make_unique<CVizoToolBar>();
        EXPECT_TRUE(bar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, nID));
        for (UINT id : ids)
            bar->InsertButton(new CVizoToolbarButton(id, -1, L"B"));
        ::SetWindowPos(bar->GetSafeHwnd(), HWND_TOP, 0, y, 400, 40, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        bar->LayoutButtons();
        return bar;
    }
    static void Relayout(CVizoToolBar& bar)
    {
        bar.SetWindowPos(nullptr, 0, 0, 400, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.LayoutButtons();
    }
    static std::vector<UINT> Commands(const CVizoToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }
    static CRect Rect(const CVizoToolBar& bar, int i)
    {
        CRect rect;
        bar.GetItemRect(i, &rect);
        return rect;
    }
    // Drops the bar's button i at a client point of the target bar.
    BOOL Drop(CVizoToolBar& from, int i, CVizoToolBar& to, CPoint pt, DWORD dwKeys, CPoint ptStart = CPoint(-1, -1))
    {
        COleDataSource source;
        EXPECT_TRUE(from.GetButton(i)->PrepareDragData(source));
        COleDataObject data;
        data.Attach(&source);
        if (&from == &to)
            SetDragButton(from, i, ptStart);
        const DROPEFFECT effect = to.OnDragEnter(&data, dwKeys, pt);
        if (effect == DROPEFFECT_NONE) {
            to.OnDragLeave();
            return FALSE;
        }
        return to.OnDrop(&data, effect, pt);
    }
    // What a press on the button leaves for the drop: the dragged button
    // and the start point.
    struct CDragAccess : CVizoToolBar {
        static void Set(CVizoToolBar& bar, int i, CPoint pt)
        {
            CDragAccess& access = static_cast<CDragAccess&>(bar);
            access.m_pDragButton = bar.GetButton(i);
            access.m_ptStartDrag = pt;
        }
    };
    static void SetDragButton(CVizoToolBar& bar, int i, CPoint pt) { CDragAccess::Set(bar, i, pt); }
    void Select(CVizoToolBar& bar, int i)
    {
        CPoint pt = Rect(bar, i).CenterPoint();
        bar.ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
        ASSERT_EQ(bar.GetSelectedIndex(), i);
    }
    static void ExpectSound(const CVizoToolBar& bar)
    {
        CString strFault;
        EXPECT_TRUE(bar.CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
    }

    CWnd m_target;
    std::unique_ptr<CVizoToolBar> m_first;
    std::unique_ptr<CVizoToolBar> m_second;
};

TEST_F(ToolBarCustomizeTest, DropsOnAnotherBarCopyWithCtrlAndInsertWhereTheMarkerIs)
{
    // Onto the left half of the other bar's only button: before it.
    const CPoint ptLeft(Rect(*m_second, 0).left + 2, Rect(*m_second, 0).CenterPoint().y);
    EXPECT_TRUE(Drop(*m_first, 1, *m_second, ptLeft, MK_CONTROL));
    EXPECT_EQ(Commands(*m_second), (std::vector<UINT>{101, 200}));
    Relayout(*m_second);
    // Past the last button: at the end.
    const CPoint ptEnd(Rect(*m_second, 1).right + 20, Rect(*m_second, 1).CenterPoint().y);
    EXPECT_TRUE(Drop(*m_first, 2, *m_second, ptEnd, 0));
    EXPECT_EQ(Commands(*m_second), (std::vector<UINT>{101, 200, 102}));
    // The source keeps what the drop alone did not remove.
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 101, 102}));
    ExpectSound(*m_first);
    ExpectSound(*m_second);
}

TEST_F(ToolBarCustomizeTest, AMoveWithinTheBarTakesTheButtonAlong)
{
    const CRect rectLast = Rect(*m_first, 2);
    const CPoint ptStart = Rect(*m_first, 0).CenterPoint();
    EXPECT_TRUE(Drop(*m_first, 0, *m_first, CPoint(rectLast.right - 2, rectLast.CenterPoint().y), 0, ptStart));
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{101, 102, 100}));
    ExpectSound(*m_first);
}

TEST_F(ToolBarCustomizeTest, ADragOntoItsOwnPlaceStartsOrEndsAGroup)
{
    struct Case {
        int dx;
        std::vector<UINT> after;
    };
    // Button 101 moved by dx and dropped on its own place.
    const Case cases[] = {
        {5, {100, 101, 102}},
        {6, {100, 0, 101, 102}},
        {-5, {100, 0, 101, 102}},
        {-6, {100, 101, 102}},
    };
    for (const Case& c : cases) {
        Relayout(*m_first);
        const int i = m_first->CommandToIndex(101);
        const CRect rect = Rect(*m_first, i);
        const CPoint ptStart(rect.CenterPoint().x - c.dx / 2, rect.CenterPoint().y);
        const CPoint ptEnd(ptStart.x + c.dx, ptStart.y);
        Drop(*m_first, i, *m_first, ptEnd, 0, ptStart);
        EXPECT_EQ(Commands(*m_first), c.after) << "moved by " << c.dx;
        ExpectSound(*m_first);
    }
}

TEST_F(ToolBarCustomizeTest, AHostedControlResizesFromItsRightEdgeNeverBelowFivePixels)
{
    auto* pCombo = new CCustomizeSizedButton;
    ASSERT_GE(m_second->InsertButton(pCombo), 0);
    Relayout(*m_second);
    const CRect rect = pCombo->GetRect();
    auto drag = [&](int xFrom, int xTo) {
        CPoint ptFrom(xFrom, rect.CenterPoint().y);
        CPoint ptTo(xTo, rect.CenterPoint().y);
        m_second->ClientToScreen(&ptFrom);
        m_second->ClientToScreen(&ptTo);
        PlatformTestMouseMove(ptFrom.x, ptFrom.y);
        PlatformTestMouseButton(BackendButton::Left, true, ptFrom.x, ptFrom.y);
        PlatformTestMouseMove(ptTo.x, ptTo.y);
        PlatformTestMouseButton(BackendButton::Left, false, ptTo.x, ptTo.y);
        Pump();
    };
    drag(rect.right - 3, rect.right + 40);
    EXPECT_EQ(pCombo->m_widths, (std::vector<int>{rect.Width() + 40}));
    // Narrower than 5 pixels: no new width.
    drag(rect.right - 3, rect.left + 4);
    EXPECT_EQ(pCombo->m_widths.size(), 1u);
    EXPECT_EQ(::GetCapture(), nullptr);
    ExpectSound(*m_second);
}

TEST_F(ToolBarCustomizeTest, ContextMenuCommandsEditTheSelectedButton)
{
    // "Start Group" on the first button does nothing, on the second it adds
    // a separator, and again it takes it away.
    Select(*m_first, 0);
    m_first->SendMessage(WM_COMMAND, kCustomizeStartGroup);
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 101, 102}));
    Select(*m_first, 1);
    m_first->SendMessage(WM_COMMAND, kCustomizeStartGroup);
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 0, 101, 102}));
    m_first->SendMessage(WM_COMMAND, kCustomizeStartGroup);
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 101, 102}));

    // "Text" for a command without a string: a beep, the image stays.
    Relayout(*m_first);
    Select(*m_first, 2);
    CVizoToolbarButton* pButton = m_first->GetButton(2);
    pButton->m_strText.Empty();
    const int nBeeps = PlatformGetHeadlessBackend()->GetBeepCount();
    m_first->SendMessage(WM_COMMAND, kCustomizeText);
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetBeepCount(), nBeeps + 1);
    EXPECT_TRUE(pButton->m_bImage);
    EXPECT_FALSE(pButton->m_bText);

    m_first->SendMessage(WM_COMMAND, kCustomizeDelete);
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 101}));
    EXPECT_EQ(m_first->GetSelectedIndex(), -1);
    ExpectSound(*m_first);
}

TEST_F(ToolBarCustomizeTest, AnUntitledBarAsksBeforeItsReset)
{
    static std::wstring s_strAsked;
    static UINT s_nType = 0;
    s_strAsked.clear();
    VIZOSetMessageBoxFunction([](HWND, LPCTSTR lpszText, LPCTSTR, UINT nStyle, LPCTSTR, BOOL*, LPCTSTR) {
        s_strAsked = lpszText;
        s_nType = nStyle;
        return IDCANCEL;
    });
    // The toolkit's strings come from the resource chain, as in the program.
    const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    m_first->SendMessage(::RegisterWindowMessageW(L"VIZOTOOLBAR_RESETRPROMPT"));
    AfxSetLoadStringHook(pfnOld);
    VIZORegisterMessageBox();
    EXPECT_EQ(s_strAsked, L"All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?");
    EXPECT_EQ(s_nType, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(Commands(*m_first), (std::vector<UINT>{100, 101, 102}));
    // Without a resource there is nothing to go back to.
    EXPECT_FALSE(m_first->RestoreOriginalState());
}

TEST_F(ToolBarCustomizeTest, LeavingTheModeClearsTheSelection)
{
    Select(*m_first, 1);
    EXPECT_EQ(CVizoToolBar::GetSelectedToolbar(), m_first.get());
    EXPECT_FALSE(CVizoToolBar::SetCustomizeMode(&m_target));
    EXPECT_TRUE(CVizoToolBar::SetCustomizeMode(nullptr));
    EXPECT_EQ(CVizoToolBar::GetSelectedToolbar(), nullptr);
    EXPECT_EQ(m_first->GetSelectedIndex(), -1);
    // Out of the mode a click runs the command again.
    CPoint pt = Rect(*m_first, 1).CenterPoint();
    m_first->ClientToScreen(&pt);
    PlatformTestClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{101}));
}

} // namespace
