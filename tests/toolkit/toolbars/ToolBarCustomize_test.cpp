// Toolbars in customisation mode (a test window is the customisation
// target): drops move or copy buttons, a small drag on a button's own place
// starts or ends a group, hosted controls resize by their right edge, the
// context menu's commands, and the reset question.
#include "../frames/FrameTestFixture.h"

#include "VizoDialogServices.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMessageBox.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarDropSource.h"

#include "BackBuffer.h"
#include "OleDataObject.h"
#include "OleDataSource.h"
#include "WindowSystem.h"

#include <algorithm>
#include <memory>
#include <tuple>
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

// ---- Alt-drag: a button dragged with Alt held, without the customise sheet ----

// Pixels of the bar's own painting in the bar-text colour inside a rectangle.
int AltDragMarkerPixels(CVizoToolBar& bar, const CRect& rectArea)
{
    CRect rect;
    bar.GetClientRect(&rect);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(rect.Size(), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    bar.DrawBar(&dc);
    const COLORREF clrMarker = VIZOGetGlobalData().m_clrBarText;
    int n = 0;
    for (int y = rectArea.top; y < rectArea.bottom; ++y)
        for (int x = rectArea.left; x < rectArea.right; ++x)
            if ((dc.GetPixel(x, y) & 0xFFFFFF) == (clrMarker & 0xFFFFFF))
                ++n;
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return n;
}

// A drop target that looks at its own window on the display after each
// move of a drag over it: how many marker-coloured pixels show inside the
// marker rectangle, at most.
class CAltDragProbeBar : public CVizoToolBar {
public:
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        const DROPEFFECT effect = CVizoToolBar::OnDragOver(pDataObject, dwKeyState, point);
        CRect rectMarker = GetDropMarkerRect();
        if (!rectMarker.IsRectEmpty()) {
            CBackBuffer image;
            CRect rectWindow;
            GetWindowRect(&rectWindow);
            ClientToScreen(&rectMarker);
            rectMarker.OffsetRect(-rectWindow.TopLeft());
            if (PlatformCaptureWindow(GetSafeHwnd(), image)) {
                const COLORREF clr = VIZOGetGlobalData().m_clrBarText;
                const std::uint32_t marker =
                    (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | static_cast<std::uint32_t>(GetBValue(clr));
                rectMarker.IntersectRect(rectMarker, CRect(0, 0, image.Width(), image.Height()));
                int n = 0;
                for (int y = rectMarker.top; y < rectMarker.bottom; ++y)
                    for (int x = rectMarker.left; x < rectMarker.right; ++x)
                        if ((image.GetPixel(x, y) & 0xFFFFFFu) == marker)
                            ++n;
                m_nMarkerShown = std::max(m_nMarkerShown, n);
            }
        }
        return effect;
    }
    int m_nMarkerShown = 0;
};

class ToolBarAltDragTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(), nullptr);
        m_frame->m_bAutoMenuEnable = FALSE;
        for (auto [pBar, nID, y] : {std::tuple<CVizoToolBar*, UINT, int>{&m_source, 59394, 0}, {&m_target, 59395, 60}}) {
            ASSERT_TRUE(pBar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, nID));
            ::SetWindowPos(pBar->GetSafeHwnd(), HWND_TOP, 0, y, 400, 40, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        for (UINT id : {100u, 101u, 102u})
            m_source.InsertButton(new CVizoToolbarButton(id, -1, L"B"));
        for (UINT id : {200u, 201u})
            m_target.InsertButton(new CVizoToolbarButton(id, -1, L"T"));
        m_source.LayoutButtons();
        m_target.LayoutButtons();
        Pump();
    }
    void TearDown() override
    {
        CVizoToolbarState::s_bAltCustomizeMode = FALSE;
        CVizoToolBar::SetCustomizeMode(nullptr);
        // The shared drop source keeps the last drag's flags: back to its first state.
        CVizoToolbarDropSource& dropSource = CVizoToolbarDropSource::Get();
        dropSource.m_bDragStarted = FALSE;
        dropSource.m_bEscapePressed = FALSE;
        dropSource.m_bDeleteOnDrop = TRUE;
        m_source.DestroyWindow();
        m_target.DestroyWindow();
        FrameTest::TearDown();
    }
    static std::vector<UINT> Commands(const CVizoToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }
    // The drag of the source's button i entering the target at a point.
    DROPEFFECT Enter(int i, CPoint pt)
    {
        EXPECT_TRUE(m_source.GetButton(i)->PrepareDragData(m_data));
        m_object.Attach(&m_data);
        return m_target.OnDragEnter(&m_object, 0, pt);
    }

    CVizoToolBar m_source;
    CAltDragProbeBar m_target;
    COleDataSource m_data;
    COleDataObject m_object;
};

// While an Alt-drag (the mode the press with Alt held starts) is over the
// target, the drop place follows the pointer: the nearer edge of the button
// under it, a marker six pixels wide there, painted as under the customise
// sheet. The drop lands in that place and takes the marker away.
TEST_F(ToolBarAltDragTest, TheDropPlaceFollowsThePointerAndIsPainted)
{
    CVizoToolbarState::s_bAltCustomizeMode = TRUE;
    const CRect rectFirst = m_target.GetButton(0)->GetRect();
    const CPoint ptRightHalf(rectFirst.right - 2, rectFirst.CenterPoint().y);
    ASSERT_NE(Enter(1, CPoint(rectFirst.left + 2, rectFirst.CenterPoint().y)), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(m_target.GetDropIndex(), 0);
    EXPECT_NE(m_target.OnDragOver(&m_object, 0, ptRightHalf), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(m_target.GetDropIndex(), 1);
    const CRect rectMarker = m_target.GetDropMarkerRect();
    EXPECT_EQ(rectMarker.Width(), 6);
    EXPECT_EQ(rectMarker.left + 3, rectFirst.right);
    EXPECT_GT(AltDragMarkerPixels(m_target, rectMarker), 0) << "an Alt-drag paints its marker";
    EXPECT_TRUE(m_target.OnDrop(&m_object, DROPEFFECT_MOVE, ptRightHalf));
    EXPECT_EQ(Commands(m_target), (std::vector<UINT>{200, 101, 201}));
    EXPECT_TRUE(m_target.GetDropMarkerRect().IsRectEmpty()) << "the drop takes the marker away";
    EXPECT_EQ(m_target.GetDropIndex(), -1);
    EXPECT_EQ(AltDragMarkerPixels(m_target, rectMarker), 0);
    CVizoToolbarState::s_bAltCustomizeMode = FALSE;

    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, AfxRegisterWndClass(0), L"sheet", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(CVizoToolBar::SetCustomizeMode(&sheet));
    m_target.LayoutButtons();
    const CRect rectNowFirst = m_target.GetButton(0)->GetRect();
    EXPECT_NE(m_target.OnDragEnter(&m_object, 0, CPoint(rectNowFirst.right - 2, rectNowFirst.CenterPoint().y)),
              static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_GT(AltDragMarkerPixels(m_target, m_target.GetDropMarkerRect()), 0);
    m_target.OnDragLeave();
    EXPECT_TRUE(m_target.GetDropMarkerRect().IsRectEmpty());
    CVizoToolBar::SetCustomizeMode(nullptr);
    sheet.DestroyWindow();
}

// The whole gesture from the input queue: Alt held, a press on a button of
// one bar, moves onto the other. Mid-drag the marker shows on the display
// where the button will land, and it lands there.
TEST_F(ToolBarAltDragTest, AMarkerShowsOnTheDisplayMidDrag)
{
    const BOOL bAltSaved = CVizoToolBar::IsAltCustomizationEnabled();
    CVizoToolBar::EnableAltCustomization(TRUE);
    CPoint ptFrom = m_source.GetButton(0)->GetRect().CenterPoint();
    m_source.ClientToScreen(&ptFrom);
    const CRect rectFirst = m_target.GetButton(0)->GetRect();
    CPoint ptTo(rectFirst.right - 2, rectFirst.CenterPoint().y);
    m_target.ClientToScreen(&ptTo);
    PlatformTestMouseMove(ptFrom.x, ptFrom.y);
    PlatformTestKey(VK_MENU, true);
    PlatformTestMouseButton(BackendButton::Left, true, ptFrom.x, ptFrom.y);
    for (int i = 1; i <= 6; ++i)
        PlatformTestMouseMove(ptFrom.x + (ptTo.x - ptFrom.x) * i / 6, ptFrom.y + (ptTo.y - ptFrom.y) * i / 6);
    PlatformTestMouseButton(BackendButton::Left, false, ptTo.x, ptTo.y);
    PlatformTestKey(VK_MENU, false);
    Pump();
    CVizoToolBar::EnableAltCustomization(bAltSaved);

    EXPECT_GT(m_target.m_nMarkerShown, 0) << "no marker on the display during the drag";
    EXPECT_EQ(Commands(m_target), (std::vector<UINT>{200, 100, 201}));
    EXPECT_EQ(Commands(m_source), (std::vector<UINT>{101, 102}));
    EXPECT_FALSE(CVizoToolbarState::s_bAltCustomizeMode) << "the Alt-drag ends with the drop";
    EXPECT_EQ(m_target.GetDropIndex(), -1);
}

} // namespace
