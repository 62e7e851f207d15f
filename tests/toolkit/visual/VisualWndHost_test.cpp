// Window-hosting visual objects in a host window: where their windows go,
// what edit mode shows instead, and their colour themes.
#include "PrintOntoPage.h"
#include "VisualTestObjects.h"

#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "ComboBox.h"
#include "DC.h"
#include "DeviceContext.h"
#include "PrintInfo.h"
#include "VizoDrawManager.h"
#include "VizoEditVisualObject.h"
#include "VizoGridCtrl.h"
#include "VizoGridVisualObject.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualExport.h"
#include "VizoWndHostVisualObject.h"

namespace {

// Hosted child windows are driven through a live host window, and the results are read back as
// client rectangles, pixels and accessibility values. The fixture creates the host with a
// container class that agrees to create combo boxes and records list-change ids. Most tests add an
// object to that container, ask it for its window, then move, scroll, zoom, paint or print and
// compare. Objects handed to the container are not deleted here, and the shared container pointer
// is good only while the host exists.
class CHostTestCombo : public CComboBox {
    DECLARE_DYNCREATE(CHostTestCombo)
};
IMPLEMENT_DYNCREATE(CHostTestCombo, CComboBox)

// Creates the windows of general window-hosting objects (the toolkit's
// own containers decline them).
class CWindowMakingContainer : public CVizoVisualContainer {
    DECLARE_DYNCREATE(CWindowMakingContainer)
public:
    // Anything but a combo box, including a null window, gives FALSE, so the hosting object ends
    // up without a window.
    BOOL ReservedFalseHook(CVizoBaseVisualObject*, CWnd* pWnd, const CRect& rect, UINT nID, CWnd* pParent) override
    {
        auto* pCombo = DYNAMIC_DOWNCAST(CComboBox, pWnd);
        return pCombo && pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rect, pParent, nID);
    }
    // Ids are kept in order of arrival, so a test can check both what was reported and what was
    // not.
    void ReservedArgHook(int nID) override { changedLists.push_back(nID); }
    std::vector<int> changedLists;
};
IMPLEMENT_DYNCREATE(CWindowMakingContainer, CVizoVisualContainer)

class VisualWndHostTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        // The class has to be set before Create, since the container fetched right after it is
        // later cast to this type.
        m_host.SetContainerRuntimeClass(RUNTIME_CLASS(CWindowMakingContainer));
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 310, 210), Parent(), 5));
        m_c = m_host.GetVisualContainer();
        // An opaque white fill lets the pixel tests count anything that is not white as drawn by
        // an object.
        m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    }
    void TearDown() override
    {
        // The host is a child of the base fixture's parent window, so it goes first.
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    // GetWindowRect answers in screen coordinates; converting them to the parent's client area
    // makes them comparable with object rectangles.
    static CRect ClientRectIn(CWnd* pWnd, CWnd* pParent)
    {
        CRect r;
        pWnd->GetWindowRect(&r);
        pParent->ScreenToClient(&r);
        return r;
    }

    CVizoVisualContainerCtrl m_host;
    // Borrowed from m_host and fetched anew in SetUp.
    CVizoVisualContainer* m_c = nullptr;
};

} // namespace

TEST_F(VisualWndHostTest, SingleLineEditIsTextHighAndMultiLineFillsTheObject)
{
    auto* pObj = new CVizoEditVisualObject(m_c);
    pObj->SetID(101);
    pObj->SetText(L"hello");
    pObj->SetRect(CVizoRect(10, 20, 150, 120));
    m_c->Add(pObj);
    CWnd* pWnd = pObj->GetHostedWindow();
    ASSERT_NE(pObj->GetEditWindow(), nullptr);
    EXPECT_EQ(pWnd->GetParent(), &m_host);
    EXPECT_EQ(pWnd->GetDlgCtrlID(), 101);
    CString text;
    pWnd->GetWindowText(text);
    EXPECT_STREQ(text, L"hello");

    CClientDC dc(pWnd);
    // A fresh DC does not carry the control's font, so the edit's own font is selected before
    // measuring. The expected height then holds for whatever font is in use.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), old);
    pObj->RepositionWindow();
    // The height is one text line plus 8: with a tmHeight of 16 the window would run from y 20 to
    // 44, although the object reaches down to 120.
    EXPECT_EQ(ClientRectIn(pWnd, &m_host), CRect(10, 20, 150, 20 + tm.tmHeight + 8));
    EXPECT_EQ(pObj->GetRect(), CVizoRect(10, 20, 150, 120)) << "the object keeps its own rectangle";

    // Only the window's style changes here, so the next RepositionWindow has to take the live
    // style into account to fill all 100 units of height.
    pWnd->ModifyStyle(0, ES_MULTILINE);
    pObj->RepositionWindow();
    EXPECT_EQ(ClientRectIn(pWnd, &m_host), CRect(10, 20, 150, 120));
}

TEST_F(VisualWndHostTest, WindowFollowsMovesAndScrollingButAComboKeepsItsHeight)
{
    auto* pObj = new CVizoWndHostVisualObject(m_c, RUNTIME_CLASS(CHostTestCombo));
    pObj->SetRect(CVizoRect(10, 10, 110, 30));
    m_c->Add(pObj);
    CWnd* pWnd = pObj->GetHostedWindow();
    ASSERT_NE(pWnd, nullptr);
    // Measured rather than assumed, because a drop-down list settles its own closed height
    // whatever rectangle it is given.
    const int cy = ClientRectIn(pWnd, &m_host).Height();
    pObj->SetRect(CVizoRect(40, 50, 200, 150));
    EXPECT_EQ(ClientRectIn(pWnd, &m_host), CRect(40, 50, 200, 50 + cy));
    // The scroll offset is subtracted from the object's position: 40 - 5 = 35 and 50 - 20 = 30.
    pObj->SetScrollOffset(CVizoPoint(5, 20));
    EXPECT_EQ(ClientRectIn(pWnd, &m_host).TopLeft(), CPoint(35, 30));

    // Without a window class, or with one that is no window, nothing is made.
    auto* pNone = new CVizoWndHostVisualObject(m_c, nullptr);
    auto* pWrong = new CVizoWndHostVisualObject(m_c, RUNTIME_CLASS(CWindowMakingContainer));
    m_c->Add(pNone);
    m_c->Add(pWrong);
    EXPECT_EQ(pNone->GetHostedWindow(), nullptr);
    EXPECT_EQ(pWrong->GetHostedWindow(), nullptr);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(pNone->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"WndHostVisualObject");
    SysFreeString(name);
    // Starting at -1 shows that the call really writes the 0.
    long count = -1;
    EXPECT_EQ(pNone->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pObj->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pObj->get_accChildCount(nullptr), E_INVALIDARG);
}

TEST_F(VisualWndHostTest, EditModeHidesTheWindowAndDrawsItsSnapshot)
{
    auto* pObj = new CVizoEditVisualObject(m_c);
    pObj->SetRect(CVizoRect(20, 20, 160, 60));
    m_c->Add(pObj);
    CWnd* pWnd = pObj->GetHostedWindow();
    ASSERT_NE(pWnd, nullptr);
    // RDW_UPDATENOW paints before the call returns, so the checks need no message loop.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(pWnd->IsWindowVisible());

    m_c->SetEditMode(TRUE);
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(pWnd->IsWindowVisible());
    EXPECT_TRUE(pObj->HasSnapshot());
    // The snapshot shows the edit's border where the window was.
    auto notWhite = [](int r, int g, int b) { return r < 250 || g < 250 || b < 250; };
    EXPECT_GT(CountPixels(m_host.GetSafeHwnd(), RECT{21, 21, 160, 40}, notWhite), 20);

    // Pictures of the container carry the hosted window's capture.
    m_c->SetEditMode(FALSE);
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(pWnd->IsWindowVisible());
    // The edit window is visible again at this point, so the picture has to capture the live
    // control.
    HBITMAP hbmp = CVizoVisualExport::RenderContainerToBitmap(m_c, m_host.GetGraphicsManager(), FALSE);
    ASSERT_NE(hbmp, nullptr);
    CBackBuffer img;
    ASSERT_TRUE(PlatformReadBitmapPixels(hbmp, img));
    ::DeleteObject(hbmp);
    // The mask drops the top byte, leaving only the colour to be compared with white.
    int marked = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 160; ++x)
            marked += (img.Row(y)[x] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(marked, 20);
}

TEST_F(VisualWndHostTest, ColourThemesFollowTheSharedRules)
{
    CVizoEditVisualObject obj;
    CVizoEditColors red;
    red.clrBackground = RGB(255, 0, 0);
    obj.SetEditColors(red);
    obj.SetColorThemeCount(0);
    EXPECT_EQ(obj.GetEditColorThemeCount(), 0) << "a count of 0 changes nothing";
    EXPECT_EQ(obj.AddColorTheme(0), 1) << "the current colours first, then the copy";
    EXPECT_EQ(obj.GetEditColorThemeCount(), 2);
    // Two themes give the valid indexes 0 and 1, so 2 is refused.
    EXPECT_FALSE(obj.SetColorTheme(2));
    ASSERT_TRUE(obj.SetColorTheme(1));
    EXPECT_FALSE(obj.RemoveColorTheme(1)) << "the selected theme stays";
    ASSERT_TRUE(obj.RemoveColorTheme(0));
    EXPECT_EQ(obj.GetColorTheme(), 0) << "the same theme, one place lower";
    // Growing the list from one record to three must leave the selected red theme as it was.
    obj.SetColorThemeCount(3);
    EXPECT_EQ(obj.GetEditColorThemeCount(), 3);
    EXPECT_EQ(obj.GetEditColors().clrBackground, RGB(255, 0, 0));

    // Outside edit mode, colours changed and then switched away are dropped.
    CVizoEditColors blue;
    blue.clrBackground = RGB(0, 0, 255);
    // Blue becomes the current colour but is not written to record 0, so going to theme 1 and back
    // loads red again.
    obj.SetEditColors(blue);
    ASSERT_TRUE(obj.SetColorTheme(1));
    ASSERT_TRUE(obj.SetColorTheme(0));
    EXPECT_EQ(obj.GetEditColors().clrBackground, RGB(255, 0, 0));

    // The grid object keeps its own records with the same rules.
    CVizoGridVisualObject grid;
    // The source index 5 lies outside the empty list, yet the result matches the edit object's:
    // the current colours at 0 and the copy at 1.
    EXPECT_EQ(grid.AddColorTheme(5), 1);
    EXPECT_EQ(grid.GetGridColorThemeCount(), 2);
}

TEST_F(VisualWndHostTest, PicturesAndPrintsCarryTheWindowWhichStaysPut)
{
    auto* pObj = new CVizoEditVisualObject(m_c);
    pObj->SetRect(CVizoRect(20, 150, 160, 190));
    pObj->SetText(L"WWWWWWWW");
    m_c->Add(pObj);
    // This box reaches down to y 500 in a host 200 high, which leaves room to scroll by 50.
    m_c->Add(new CTestVisual(CVizoRect(200, 20, 260, 500)));
    m_c->EnableScrollBars(TRUE);
    CWnd* pWnd = pObj->GetHostedWindow();
    ASSERT_NE(pWnd, nullptr);
    // The bar and the container each hold an offset; both are set to 50 before AdjustScrollBars so
    // that they agree.
    m_c->GetVertScrollBar().m_dblOffset = 50;
    m_c->SetScrollOffset(CVizoPoint(0, 50));
    m_c->AdjustScrollBars(TRUE);
    const CRect before = ClientRectIn(pWnd, &m_host);
    EXPECT_EQ(before.TopLeft(), CPoint(20, 100));

    HBITMAP hbmp = CVizoVisualExport::RenderContainerToBitmap(m_c, m_host.GetGraphicsManager(), TRUE);
    ASSERT_NE(hbmp, nullptr);
    EXPECT_EQ(ClientRectIn(pWnd, &m_host), before) << "the window is not moved for the picture";
    CBackBuffer img;
    ASSERT_TRUE(PlatformReadBitmapPixels(hbmp, img));
    ::DeleteObject(hbmp);
    // The lambda holds img by reference, so the same check works again after printing refills it.
    auto dark = [&img](int l, int t, int r, int b) {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += (img.Row(y)[x] & 0xFF) < 100 ? 1 : 0;
        return n;
    };
    // On screen the edit is scrolled up to y 100, but the picture uses content coordinates, so the
    // text is looked for just inside y 150.
    EXPECT_GT(dark(22, 152, 158, 170), 10) << "the edit's text at the object's own place";

    BOOL bPrinted = FALSE;
    // A fatal assertion inside a helper ends only the helper; the macro makes it end this test
    // too, before stale pixels are read.
    ASSERT_NO_FATAL_FAILURE(PrintOntoPage(m_host, CSize(270, 510), img, bPrinted));
    ASSERT_TRUE(bPrinted);
    EXPECT_GT(dark(22, 152, 158, 170), 10) << "printed near the same place (the page is a little smaller)";
    EXPECT_EQ(ClientRectIn(pWnd, &m_host), before);
    EXPECT_EQ(pObj->GetRect(), CVizoRect(20, 150, 160, 190)) << "exactly, not a rounding away";
    EXPECT_EQ(m_c->GetScrollOffset().y, 50);
}

TEST_F(VisualWndHostTest, GridWindowTakesTheObjectsColoursAndZoom)
{
    auto* pObj = new CVizoGridVisualObject(m_c);
    // Starting from the object's present colours keeps every other field unchanged.
    CVizoGridColors colors = pObj->GetGridColors();
    colors.m_clrBackground = RGB(1, 2, 3);
    pObj->SetGridColors(colors);
    pObj->SetRect(CVizoRect(10, 10, 250, 150));
    m_c->Add(pObj);
    CVizoGridCtrl* pGrid = DYNAMIC_DOWNCAST(CVizoGridCtrl, pObj->GetHostedWindow());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pObj->GetGridWindow(), pGrid);
    EXPECT_EQ(pGrid->GetScrollBarsStyle(), 1);
    EXPECT_EQ(pGrid->GetColorTheme().m_clrBackground, RGB(1, 2, 3));
    m_c->SetScaleRatio(CVizoSize(1.5, 1.25));
    EXPECT_DOUBLE_EQ(pGrid->GetScale(), 1.5) << "the larger of the two ratios";

    // A window class that is no grid makes no window.
    auto* pWrong = new CVizoGridVisualObject(m_c, RUNTIME_CLASS(CHostTestCombo));
    m_c->Add(pWrong);
    EXPECT_EQ(pWrong->GetHostedWindow(), nullptr);
}

TEST_F(VisualWndHostTest, HostedListChangesReachTheContainer)
{
    // The cast holds because SetUp gave the host this container class.
    auto* c = static_cast<CWindowMakingContainer*>(m_c);
    auto* pObj = new CVizoWndHostVisualObject(m_c, RUNTIME_CLASS(CHostTestCombo));
    pObj->SetRect(CVizoRect(10, 10, 110, 30));
    m_c->Add(pObj);
    const HWND hChild = pObj->GetHostedWindow()->GetSafeHwnd();
    // The header can live on the stack, since SendMessage returns only after the message is
    // handled.
    NMHDR hdr{hChild, 42, static_cast<UINT>(LVN_ITEMCHANGED)};
    EXPECT_EQ(m_host.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&hdr)), 0);
    // A click is a different notification; if it were passed on as well, 43 would appear in the
    // list.
    NMHDR other{hChild, 43, static_cast<UINT>(NM_CLICK)};
    m_host.SendMessage(WM_NOTIFY, 43, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(c->changedLists, std::vector<int>{42});
}
