// The themed dialog and its implementation object: template controls
// replaced by toolkit controls, control colours, info-tip glyphs, the
// dynamic layout, the saved placement and the dialog's own behaviour.
#include "DialogFixture.h"

#include "Registry.h"
#include "VizoControlsLayout.h"
#include "VizoDialogServices.h"
#include "VizoDrawManager.h"
#include "VizoFrameCaptionButton.h"
#include "VizoEdit.h"
#include "VizoFindReplaceDialogThemed.h"
#include "VizoGroup.h"
#include "VizoLightBoxDialog.h"
#include "VizoMessageLightBox.h"
#include "VizoStatic.h"
#include "VizoVisualManagerXP.h"

#include <climits>
#include <cstdlib>

namespace {

// Drives themed dialogs, layouts, light boxes and find dialogs as real windows, and checks them
// through messages, simulated mouse and keyboard input, stored placement values and captured
// pixels. A typical test builds a template in code, sets options and hooks on the dialog object,
// creates the window, acts on it, and reads the outcome from the window or from the implementation
// object behind GetImpl. The order matters: layout, tips and the m_onInit hook are set before
// Create, because creation uses them. The fixtures build on DialogTest, whose m_parent owns most
// of the dialogs. The DPI scale and the registered dialog services belong to the whole process, so
// the tests that replace them put the old ones back.
constexpr UINT kIdGroup = 100, kIdCheck = 101, kIdEdit = 102, kIdStatic = 103, kIdOK = IDOK;

// Despite the name the template holds five controls, and the tests that count wrapped controls
// expect 5. The group box encloses the check box and the edit. Positions and sizes are dialog
// units, not pixels, so a test that needs pixels measures the created windows.
RES_DIALOG_TEMPLATE ThreeControls()
{
    return MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 120,
                        {{L"Button", BS_GROUPBOX, kIdGroup, 5, 5, 190, 60, L"Group"},
                         {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, kIdCheck, 10, 18, 80, 12, L"Check"},
                         {L"Edit", WS_BORDER | WS_TABSTOP, kIdEdit, 10, 35, 100, 14},
                         {L"Static", SS_LEFT, kIdStatic, 10, 80, 100, 10, L"Label"},
                         {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, kIdOK, 140, 100, 50, 14, L"OK"}});
}

using DialogHelperTest = DialogTest;

// FromHandlePermanent answers only objects attached to a window, not temporary wrappers. The same
// pointer for the group box before and after the second call therefore shows that its wrapper was
// kept and not replaced.
TEST_F(DialogHelperTest, TemplateControlsBecomeToolkitControlsOnceAndHearTheModeOncePerCall)
{
    // The counter has to exist before Create, since the messages it counts first arrive while the
    // dialog initialises.
    CMessageCounter vmMode(VIZOMSG_DOVO_ONSETCONTROLVMMODE);
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CWnd* pGroup = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdGroup));
    CWnd* pCheck = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdCheck));
    CWnd* pEdit = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdEdit));
    // dynamic_cast answers null both for a control without a wrapper and for a wrapper of another
    // class, so each of these lines checks both at once.
    EXPECT_NE(dynamic_cast<CVizoGroup*>(pGroup), nullptr);
    EXPECT_NE(dynamic_cast<CVizoButton*>(pCheck), nullptr);
    EXPECT_NE(dynamic_cast<CVizoEdit*>(pEdit), nullptr);
    EXPECT_NE(dynamic_cast<CVizoStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdStatic))), nullptr);
    EXPECT_EQ(dlg.GetImpl().m_arSubclassedCtrls.size(), 5u);
    // Made before the window: one call, at initialisation.
    for (UINT id : {kIdGroup, kIdCheck, kIdEdit, kIdStatic, kIdOK})
        EXPECT_EQ(vmMode.Count(::GetDlgItem(dlg, static_cast<int>(id))), 1) << id;

    // A second call wraps nothing again and tells each child once more.
    vmMode.Reset();
    dlg.GetImpl().EnableVisualManagerStyle(TRUE, FALSE);
    EXPECT_EQ(dlg.GetImpl().m_arSubclassedCtrls.size(), 5u);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdGroup)), pGroup);
    for (UINT id : {kIdGroup, kIdCheck, kIdEdit})
        EXPECT_EQ(vmMode.Count(::GetDlgItem(dlg, static_cast<int>(id))), 1) << id;
    dlg.DestroyWindow();
    // The list has to empty with the window; otherwise it would keep entries for controls whose
    // windows are gone.
    EXPECT_TRUE(dlg.GetImpl().m_arSubclassedCtrls.empty());
}

// m_nPendingEditsBrowseImage carries a request made before the window exists: FALSE waits as 0,
// and -1 means that nothing waits. Creation uses up the request. Later calls act on the edits at
// once and leave the field at -1.
TEST_F(DialogHelperTest, EditsDefaultBrowseImageWaitsForTheWindowThenReachesEveryEdit)
{
    CTestDialog dlg(4712, ThreeControls());
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    CVizoDlgImpl& impl = dlg.GetImpl();
    impl.SetEditsDefaultBrowseImage(FALSE);
    EXPECT_EQ(impl.m_nPendingEditsBrowseImage, 0);
    ASSERT_TRUE(dlg.Create(4712u, &m_parent));
    EXPECT_EQ(impl.m_nPendingEditsBrowseImage, -1);
    auto* pEdit = dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdEdit)));
    ASSERT_NE(pEdit, nullptr);
    // Gives the edit an image to lose. Without the check that the count is above zero, the zero
    // expected after the next call would prove nothing.
    pEdit->EnableCalculatorButton();
    ASSERT_GT(pEdit->GetButtonImages().GetCount(), 0);
    impl.SetEditsDefaultBrowseImage(FALSE);
    EXPECT_EQ(pEdit->GetButtonImages().GetCount(), 0);
    impl.SetEditsDefaultBrowseImage(TRUE);
    EXPECT_GT(pEdit->GetButtonImages().GetCount(), 0);
    EXPECT_EQ(impl.m_nPendingEditsBrowseImage, -1);
    dlg.DestroyWindow();
}

// Three controls are held back by three different routes: the edit by its window class name, the
// check box because the program attached its own object to it, and the group box by the list of
// excluded ids.
TEST_F(DialogHelperTest, ExcludedIdsClassesAndOwnObjectsAreLeftAlone)
{
    CMessageCounter vmMode(VIZOMSG_DOVO_ONSETCONTROLVMMODE);
    CTestDialog dlg(4711, ThreeControls());
    dlg.GetImpl().m_lstNonSubclassedClasses.push_back(L"Edit");
    CVizoButton ownCheck;
    // The hook runs during Create, when the check box already has a window to attach to. ownCheck
    // is declared after dlg and so goes out of scope first; the DestroyWindow at the end closes
    // the window while both objects still exist.
    dlg.m_onInit = [&] { ownCheck.SubclassDlgItem(kIdCheck, &dlg); };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    const std::vector<UINT> excluded{kIdGroup};
    // The style is switched on only after Create in this test. The reset drops whatever creation
    // sent, so the counts below belong to the call with the exclusion list alone.
    vmMode.Reset();
    dlg.EnableVisualManagerStyle(TRUE, FALSE, &excluded);
    const HWND hGroup = ::GetDlgItem(dlg, kIdGroup), hEdit = ::GetDlgItem(dlg, kIdEdit),
               hCheck = ::GetDlgItem(dlg, kIdCheck);
    EXPECT_EQ(CWnd::FromHandlePermanent(hGroup), nullptr);
    EXPECT_EQ(vmMode.Count(hGroup), 0);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    EXPECT_EQ(vmMode.Count(hEdit), 0);
    // The program's own object stays, and still hears the mode.
    EXPECT_EQ(CWnd::FromHandlePermanent(hCheck), &ownCheck);
    EXPECT_TRUE(ownCheck.m_bVisualManagerStyle);
    EXPECT_EQ(vmMode.Count(hCheck), 1);
    dlg.DestroyWindow();
}

// The brush answered here decides what shows behind a control. The null brush leaves a text static
// unpainted so that the dialog shows through, a null pointer for the edit means that the
// implementation object has no brush of its own to offer, and an icon static gets the dialog's
// background brush.
TEST_F(DialogHelperTest, ControlColoursPutStaticsOnTheThemedBackground)
{
    RES_DIALOG_TEMPLATE t = ThreeControls();
    // MakeTemplate serves here just to fill in one item. Its size of 0 by 0 has no effect, because
    // only items[0] is taken over.
    t.items.push_back(MakeTemplate(0, 0, 0, {{L"Static", SS_ICON, 104, 150, 80, 20, 20}}).items[0]);
    CTestDialog dlg(4711, t);
    dlg.EnableVisualManagerStyle(TRUE, FALSE);
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CClientDC dc(&dlg);
    // Asks the dialog the way a control does before it paints: the device context goes in wParam,
    // the control's window in lParam, and the result is the brush.
    auto colour = [&](UINT id, UINT msg) {
        return reinterpret_cast<HBRUSH>(::SendMessageW(dlg, msg, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg, static_cast<int>(id)))));
    };
    CVizoDlgImpl& impl = dlg.GetImpl();
    CClientDC dc2(&dlg);
    EXPECT_EQ(impl.OnCtlColor(&dc2, dlg.GetDlgItem(kIdStatic), CTLCOLOR_STATIC), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(impl.OnCtlColor(&dc2, dlg.GetDlgItem(kIdEdit), CTLCOLOR_EDIT), nullptr);
    EXPECT_EQ(impl.OnCtlColor(&dc2, dlg.GetDlgItem(104), CTLCOLOR_STATIC),
              CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(&dlg).GetSafeHandle());
    // Through the dialog's own message: the static's answer is the null brush.
    EXPECT_EQ(colour(kIdStatic, WM_CTLCOLORSTATIC), ::GetStockObject(NULL_BRUSH));
    EXPECT_NE(colour(kIdEdit, WM_CTLCOLOREDIT), ::GetStockObject(NULL_BRUSH));
    dlg.DestroyWindow();
}

// The tips are set before the window exists and are named by control id. At creation they are
// moved to a map keyed by window handle, which is why the id 999, without a control, leaves no
// entry.
TEST_F(DialogHelperTest, InfoTipGlyphAtOneAndAHalfScaleIs24PixelsAnd8PixelsRightOfItsControl)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const double dblOld = gd.m_dblDPIScale;
    // The scale is set before the dialog is built, and the inner block ends the dialog's life
    // before the old scale comes back. No dialog therefore sees the scale change under it.
    gd.m_dblDPIScale = 1.5;
    {
        CTestDialog dlg(4711, ThreeControls());
        // The line break divides the tip: the part before it comes back from HitTestInfoTip as the
        // text, the part after it as the description.
        dlg.SetControlInfoTip(kIdEdit, L"Address\nOne address per line", 4, FALSE, 0, TRUE);
        dlg.SetControlInfoTip(999, L"no such control");
        ASSERT_TRUE(dlg.Create(4711u, &m_parent));
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        // Forces a paint before the glyph's rectangle is read, so the result does not depend on
        // when a pending paint would have run.
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CVizoDlgImpl& impl = dlg.GetImpl();
        ASSERT_EQ(impl.m_mapCtrlInfoTip.size(), 1u); // the tip of a missing control is dropped
        const HWND hEdit = ::GetDlgItem(dlg, kIdEdit);
        const CRect rectEdit = ChildRect(dlg, hEdit);
        const CRect glyph = impl.m_mapCtrlInfoTip[hEdit].m_rectGlyph;
        EXPECT_EQ(glyph.Width(), 24);
        EXPECT_EQ(glyph.Height(), 24);
        EXPECT_EQ(glyph.left, rectEdit.right + 8);
        // The glyph is centred on the edit's height. An edit 30 pixels high puts it (30 - 24) / 2
        // = 3 pixels below the edit's top; for one 23 pixels high the integer division gives 0,
        // not -1.
        EXPECT_EQ(glyph.top, rectEdit.top + (rectEdit.Height() - 24) / 2);
        CString strText, strDescription;
        BOOL bClickable = FALSE;
        EXPECT_EQ(impl.HitTestInfoTip(glyph.CenterPoint(), &strText, &strDescription, &bClickable), hEdit);
        EXPECT_EQ(strText, L"Address");
        EXPECT_EQ(strDescription, L"One address per line");
        // A click on a clickable glyph is reported to the dialog.
        CMessageCounter clicks(VIZOMSG_DOVO_ONCLICKINFOTIP);
        Click(dlg, glyph.CenterPoint().x, glyph.CenterPoint().y);
        EXPECT_EQ(clicks.Count(dlg), 1);
        // An empty text removes the tip.
        impl.SetControlInfoTip(CWnd::FromHandle(hEdit), L"");
        EXPECT_TRUE(impl.m_mapCtrlInfoTip.empty());
        dlg.DestroyWindow();
    }
    gd.m_dblDPIScale = dblOld;
}

// A scrollable dialog scrolls a newly focused child into view, once per child.
TEST_F(DialogHelperTest, ScrollOffsetBringsTheFocusedControlIntoView)
{
    CTestDialog dlg(4711, ThreeControls());
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CRect c;
    dlg.GetClientRect(&c);
    const int w = c.Width(), h = c.Height();
    // dx and dy are the scrolling the dialog should ask for. A control starting above or left of
    // the client area asks for its own negative coordinate. One past the right edge asks for its
    // overhang: a right side at w + 30 gives 30. If it is wider than the client, showing its right
    // side would hide its start, so its left side counts, w + 20. A control that starts left of
    // the middle stays where it is even though it overhangs.
    struct CASE {
        const char* name;
        CRect ctrl; // in the dialog's client area
        int dx, dy;
    } cases[] = {
        {"inside", CRect(10, 10, 60, 30), 0, 0},
        {"above and left", CRect(-40, -30, -10, -10), -40, -30},
        {"wider than the client, wholly right of it", CRect(w + 20, 10, 2 * w + 40, 30), w + 20, 0},
        {"narrow, past the right edge and the middle", CRect(w - 10, 10, w + 30, 30), 30, 0},
        {"past the right edge, starting left of the middle", CRect(w / 4, 10, w + 30, 30), 0, 0},
        {"below the bottom", CRect(10, h - 5, 60, h + 15), 0, 15},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a child of its own. The dialog remembers which child it has already
        // answered for, so a shared one would get (0, 0) from the second case on.
        HWND hCtrl = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, k.ctrl.left, k.ctrl.top,
                                       k.ctrl.Width(), k.ctrl.Height(), dlg, nullptr, nullptr, nullptr);
        ASSERT_TRUE(hCtrl);
        ::SetFocus(hCtrl);
        // No case expects -1, so both values must really be written, even when the answer is zero.
        int dx = -1, dy = -1;
        dlg.GetImpl().GetScrollOffsetForFocus(dx, dy);
        EXPECT_EQ(dx, k.dx);
        EXPECT_EQ(dy, k.dy);
        dlg.GetImpl().GetScrollOffsetForFocus(dx, dy);
        EXPECT_EQ(CPoint(dx, dy), CPoint(0, 0)) << "the same child asks for nothing again";
        ::DestroyWindow(hCtrl);
    }
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------- layout

class LayoutTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A popup without border or caption has a client area as large as its window, so the sizes
        // given to Resize are at the same time the client sizes that the layout measures.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_layout.Create(&m_host));
    }
    // Destroying the host also destroys the children a test left in it, such as the buttons that
    // no test closes itself.
    void TearDown() override
    {
        m_host.DestroyWindow();
        DialogTest::TearDown();
    }
    // Makes plain system controls without a wrapper object. That is enough here, because AddAnchor
    // and GetAnchor work on window handles.
    HWND Child(const wchar_t* cls, DWORD style, int x, int y, int cx, int cy)
    {
        return ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_host, nullptr, nullptr,
                                 nullptr);
    }
    // m_host is a plain CWnd that passes no size change on to the layout, so AdjustLayout is
    // called by hand. A test that resized the host directly would find its controls unmoved.
    void Resize(int cx, int cy)
    {
        m_host.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        m_layout.AdjustLayout();
    }
    CWnd m_host;
    // Declared after the host it was created on, and so destroyed before it.
    CVizoStaticLayout m_layout;
};

// The numbers are bits: 1 is horizontal, 2 is vertical and 3 is both, for moving and for sizing
// alike. The ratios are percentages of the host's growth, x for the width and y for the height,
// and a ratio has no effect in a direction that its type leaves out.
TEST_F(LayoutTest, AnchoredControlsFollowTheSizeChangeByTheirRatios)
{
    // Each control starts as (10, 10, 50, 30) and the host grows by (100, 60). In the second case
    // the control moves by 50% of 100 and 100% of 60, which is (50, 60), and ends at (60, 70, 100,
    // 90). In the fifth it moves down by 60 and grows by 50% of 60, so its height goes from 20 to
    // 50 and its bottom to 120.
    struct Case {
        int move, size;
        CPoint moveRatio, sizeRatio;
        CRect expected; // after growing the host by (100, 60)
    } cases[] = {
        {3, 0, {100, 100}, {100, 100}, {110, 70, 150, 90}},  // keeps its distance to the bottom-right corner
        {3, 0, {50, 100}, {100, 100}, {60, 70, 100, 90}},    // half the width change
        {0, 3, {100, 100}, {100, 100}, {10, 10, 150, 90}},   // grows by the whole change
        {0, 1, {100, 100}, {100, 100}, {10, 10, 150, 30}},   // only wider
        {2, 2, {100, 100}, {100, 50}, {10, 70, 50, 120}},    // vertical only, half the height change
        {0, 0, {100, 100}, {100, 100}, {10, 10, 50, 30}},    // not anchored in any direction
    };
    for (const Case& c : cases) {
        // The host goes back to its base size before the anchor is added, since an anchor measures
        // growth from the size at that moment. The button of the case before is already destroyed
        // and nobody has told the layout so, which means that this call must cope with that as
        // well.
        Resize(400, 300);
        const HWND h = Child(L"Button", BS_PUSHBUTTON, 10, 10, 40, 20);
        ASSERT_TRUE(m_layout.AddAnchor(h, c.move, c.size, c.moveRatio, c.sizeRatio));
        Resize(500, 360);
        const CRect r = ChildRect(m_host, h);
        EXPECT_EQ(r, c.expected) << c.move << "/" << c.size << ": " << r.left << "," << r.top << "," << r.right << ","
                                 << r.bottom;
        ::DestroyWindow(h);
    }
}

TEST_F(LayoutTest, TypesAreNormalisedAndEditableCombosKeepTheirHeight)
{
    CVizoStaticLayout::XWndItem item;
    const HWND hButton = Child(L"Button", BS_PUSHBUTTON, 10, 10, 40, 20);
    // A horizontal ratio of 0 means no horizontal movement, so type 3 with ratio (0, 100) is
    // stored as 2, vertical only.
    ASSERT_TRUE(m_layout.AddAnchor(hButton, 3, 0, CPoint(0, 100)));
    ASSERT_TRUE(m_layout.GetAnchor(hButton, item));
    EXPECT_EQ(item.m_nMoveType, 2);
    // An editable drop-down loses the vertical bit, so 3 becomes 1, while the other two kinds keep
    // 3. The combo styles are values and not single bits: CBS_DROPDOWNLIST is 3 and contains
    // CBS_DROPDOWN, which is 2. Code that tested that bit alone would take a list for an editable
    // combo, and the second case would catch it.
    struct Case {
        DWORD style;
        int expectedSize;
    } combos[] = {{CBS_DROPDOWN, 1}, {CBS_DROPDOWNLIST, 3}, {CBS_SIMPLE, 3}};
    for (const Case& c : combos) {
        const HWND hCombo = Child(L"ComboBox", c.style, 10, 40, 100, 100);
        ASSERT_TRUE(m_layout.AddAnchor(hCombo, 0, 3));
        ASSERT_TRUE(m_layout.GetAnchor(hCombo, item));
        EXPECT_EQ(item.m_nSizeType, c.expectedSize) << c.style;
    }
}

// A refusal is an answer of FALSE and leaves the earlier anchors as they are: the button anchored
// first is still the one that the minimum size is tried on.
TEST_F(LayoutTest, RefusalsAndTheMinimumSize)
{
    const HWND hButton = Child(L"Button", BS_PUSHBUTTON, 100, 100, 40, 20);
    EXPECT_TRUE(m_layout.AddAnchor(hButton, 3, 0));
    EXPECT_FALSE(m_layout.AddAnchor(hButton, 3, 0)); // twice
    EXPECT_FALSE(m_layout.AddAnchor(m_parent.GetSafeHwnd(), 3, 0)); // not inside the owner
    EXPECT_FALSE(m_layout.AddAnchor(reinterpret_cast<HWND>(0x7fff1234), 3, 0));
    // Below the minimum the controls stop moving.
    m_layout.SetMinSize(CSize(400, 300));
    // The host shrinks by 100 in each direction from the minimum of 400 by 300. Without the
    // minimum the button at (100, 100), which moves by the whole change, would end at (0, 0).
    Resize(300, 200);
    EXPECT_EQ(ChildRect(m_host, hButton).TopLeft(), CPoint(100, 100));

    // A host without a client area cannot measure: the control is not anchored.
    CWnd empty;
    ASSERT_TRUE(empty.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
    const HWND hInEmpty =
        ::CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 10, 10, empty, nullptr, nullptr, nullptr);
    CVizoStaticLayout emptyLayout;
    ASSERT_TRUE(emptyLayout.Create(&empty));
    CVizoStaticLayout::XWndItem item;
    EXPECT_FALSE(emptyLayout.AddAnchor(hInEmpty, 3, 3));
    // A refused anchor must leave no entry behind, or a later adjustment would work with a control
    // that was never measured.
    EXPECT_FALSE(emptyLayout.GetAnchor(hInEmpty, item));
    empty.DestroyWindow();
}

// ---------------------------------------------------------------- the dialog with a layout

TEST_F(DialogHelperTest, ALayoutMakesTheDialogResizableWithItsTemplateSizeAsMinimum)
{
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableLayout(TRUE, nullptr, TRUE);
    // The anchors are added in the hook because the controls get their windows only during
    // creation. The casts are not checked at run time: they rely on EnableLayout having made a
    // CVizoStaticLayout.
    dlg.m_onInit = [&] {
        static_cast<CVizoStaticLayout*>(dlg.GetLayout())->AddAnchor(IDOK, 3, 0);
        static_cast<CVizoStaticLayout*>(dlg.GetLayout())->AddAnchor(kIdEdit, 0, 1);
    };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    // The template asks for a fixed modal frame. With the layout enabled before Create, the window
    // comes out with the sizing frame in its place.
    EXPECT_TRUE(dlg.GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(dlg.GetStyle() & DS_MODALFRAME);
    CRect rectWindow;
    dlg.GetWindowRect(&rectWindow);
    EXPECT_EQ(dlg.GetImpl().m_sizeInitial, rectWindow.Size());
    // The structure starts at zero, so a minimum equal to the window's width must have been
    // written while the message was handled.
    MINMAXINFO mmi{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, rectWindow.Width());
    const CRect okBefore = ChildRect(dlg, ::GetDlgItem(dlg, IDOK));
    const CRect editBefore = ChildRect(dlg, ::GetDlgItem(dlg, kIdEdit));
    // Growing by (80, 50) moves OK by exactly that much, as its type 3 covers both directions. The
    // edit has size type 1 and gains the 80 pixels of width.
    dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 80, rectWindow.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const CRect okAfter = ChildRect(dlg, ::GetDlgItem(dlg, IDOK));
    EXPECT_EQ(okAfter.TopLeft(), okBefore.TopLeft() + CPoint(80, 50));
    EXPECT_EQ(ChildRect(dlg, ::GetDlgItem(dlg, kIdEdit)).Width(), editBefore.Width() + 80);
    // The gripper sits in the bottom-right corner and answers the sizing hit.
    CRect rectClient;
    dlg.GetClientRect(&rectClient);
    EXPECT_EQ(dlg.GetImpl().m_rectResizeBox.BottomRight(), rectClient.BottomRight());
    // Two pixels inside the corner, turned into screen coordinates, which is what WM_NCHITTEST
    // expects in lParam.
    const POINT corner = ToScreen(dlg, rectClient.right - 2, rectClient.bottom - 2);
    EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    dlg.DestroyWindow();
}

// A size step only invalidates: the controls the layout moved, the gripper
// and the info-tip glyphs are painted once by the paint that follows, and
// that paint shows what a full repaint of the dialog shows.
TEST_F(DialogHelperTest, ASizeStepLeavesThePaintingToTheNextPaint)
{
    // The look is chosen before the dialog is made, so its controls are created and first painted
    // under it.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    dlg.EnableLayout(TRUE, nullptr, TRUE);
    dlg.SetControlInfoTip(kIdEdit, L"Address");
    dlg.m_onInit = [&] {
        auto* pLayout = static_cast<CVizoStaticLayout*>(dlg.GetLayout());
        pLayout->AddAnchor(IDOK, CVizoControlsLayout::MoveBoth, CVizoControlsLayout::SizeNone);
        pLayout->AddAnchor(kIdEdit, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeHorz);
        pLayout->AddAnchor(kIdGroup, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeBoth);
    };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    const HWND moved[] = {::GetDlgItem(dlg, IDOK), ::GetDlgItem(dlg, kIdEdit), ::GetDlgItem(dlg, kIdGroup)};
    CRect rectWindow;
    dlg.GetWindowRect(&rectWindow);
    CMessageCounter paints(WM_PAINT);
    // Two steps of different proportions. rectWindow adds them up, so the second starts from the
    // size, and from the pixels, that the first one left.
    for (const CSize grow : {CSize(90, 40), CSize(30, 70)}) {
        paints.Reset();
        rectWindow.right += grow.cx;
        rectWindow.bottom += grow.cy;
        dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // No message is pumped between SetWindowPos and these checks. A count above zero would
        // therefore be a paint carried out inside the size step itself.
        for (HWND h : moved)
            EXPECT_EQ(paints.Count(h), 0) << "painted inside the size step";
        EXPECT_EQ(paints.Count(dlg), 0) << "painted inside the size step";
        dlg.UpdateWindow();
        // Exactly one paint each: zero would mean that the step moved the control without
        // invalidating it, two that it was drawn twice for one step.
        for (HWND h : moved)
            EXPECT_EQ(paints.Count(h), 1);
        CRect rectClient;
        dlg.GetClientRect(&rectClient);
        EXPECT_EQ(dlg.GetImpl().m_rectResizeBox.BottomRight(), rectClient.BottomRight());
        // The first capture holds what the normal paint left, the second a forced repaint of
        // everything at the same size. A remnant of the old gripper, glyph or control position
        // would show as a differing pixel.
        CBackBuffer stepped, full;
        ASSERT_TRUE(PlatformCaptureWindow(dlg, stepped));
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ASSERT_TRUE(PlatformCaptureWindow(dlg, full));
        ASSERT_EQ(stepped.Width(), full.Width());
        ASSERT_EQ(stepped.Height(), full.Height());
        int differing = 0;
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x)
                differing += stepped.GetPixel(x, y) != full.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "after growing by " << grow.cx << "," << grow.cy;
    }
    dlg.DestroyWindow();
}

// A captionless static over the gripper shows the gripper under it, as the
// corner looks with the static hidden.
TEST_F(DialogHelperTest, AStaticOverTheGripperShowsIt)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    // The static ends at 60 + 60 = 120 across and 30 + 30 = 60 down, which is the dialog's own
    // size, so its bottom-right corner lies on the dialog's corner where the gripper is drawn.
    CTestDialog dlg(4711, MakeTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 120, 60,
                                       {{L"Static", SS_LEFT, 104, 60, 30, 60, 30, L""}}));
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    dlg.EnableLayout(TRUE, nullptr, TRUE);
    // Sizing in both directions keeps the static's corner on the dialog's corner when the window
    // grows by (8, 6) below, so the gripper stays covered.
    dlg.m_onInit = [&] {
        static_cast<CVizoStaticLayout*>(dlg.GetLayout())
            ->AddAnchor(104, CVizoControlsLayout::MoveNone, CVizoControlsLayout::SizeBoth);
    };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    CRect rectWindow;
    dlg.GetWindowRect(&rectWindow);
    dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 8, rectWindow.Height() + 6, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const HWND hStatic = ::GetDlgItem(dlg, 104);
    const CRect rectStatic = ChildRect(dlg, hStatic);
    const CRect grip = dlg.GetImpl().m_rectResizeBox;
    // These three checks make the comparison meaningful: there is a gripper, the static overlaps
    // it, and both end in the same corner.
    ASSERT_FALSE(grip.IsRectEmpty());
    ASSERT_EQ(CRect().IntersectRect(grip, rectStatic), TRUE);
    ASSERT_EQ(rectStatic.BottomRight(), grip.BottomRight());
    ::RedrawWindow(hStatic, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CBackBuffer withStatic, without;
    ASSERT_TRUE(PlatformCaptureWindow(dlg, withStatic));
    ::ShowWindow(hStatic, SW_HIDE);
    ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_TRUE(PlatformCaptureWindow(dlg, without));
    // The captures are addressed from the window's corner, the rectangles from the client area's.
    // After the subtraction below, origin is the offset between the two: a window at (100, 100)
    // with its client area at (103, 126) gives (3, 26).
    CPoint origin(0, 0);
    dlg.ClientToScreen(&origin);
    dlg.GetWindowRect(&rectWindow);
    origin -= rectWindow.TopLeft();
    int differing = 0, gripperPixels = 0;
    // The static's top-left pixel stands for the plain background. Pixels of the gripper's
    // rectangle that differ from it count as drawn, so the test cannot pass on a corner where no
    // gripper was painted at all.
    const auto back = without.GetPixel(origin.x + rectStatic.left, origin.y + rectStatic.top);
    for (int y = rectStatic.top; y < rectStatic.bottom; ++y)
        for (int x = rectStatic.left; x < rectStatic.right; ++x) {
            differing += withStatic.GetPixel(origin.x + x, origin.y + y) != without.GetPixel(origin.x + x, origin.y + y);
            gripperPixels += grip.PtInRect(CPoint(x, y)) && without.GetPixel(origin.x + x, origin.y + y) != back;
        }
    EXPECT_GT(gripperPixels, 0) << "no gripper drawn in the corner";
    EXPECT_EQ(differing, 0);
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------- placement

class PlacementTest : public DialogTest {
protected:
    // The maximise box is there for the test that closes the dialog maximised. The modal frame is
    // exchanged for a sizing one when Open enables the layout.
    static RES_DIALOG_TEMPLATE Resizable()
    {
        return MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | DS_MODALFRAME, 200, 120,
                            {{L"Button", BS_PUSHBUTTON, IDOK, 140, 100, 50, 14, L"OK"}});
    }
    // Opens (and shows) a dialog that saves its placement; bLayout makes it resizable.
    std::unique_ptr<CTestDialog> Open(BOOL bLayout = TRUE)
    {
        // The id 4711 is part of the registry key's name, VIZODialog-4711, which Raw and Put use.
        // Changing it in one place would separate the dialogs from the records the tests read and
        // write.
        auto dlg = std::make_unique<CTestDialog>(4711, Resizable());
        // Set before Create so that a stored record can take effect at the first showing.
        // Destroying the window writes a new record, unless the test clears m_bSavePlacement
        // first.
        dlg->EnableSavePlacement(TRUE);
        if (bLayout)
            dlg->EnableLayout(TRUE, nullptr, FALSE);
        EXPECT_TRUE(dlg->Create(4711u, &m_parent));
        dlg->ShowWindow(SW_SHOWNORMAL);
        Pump();
        return dlg;
    }
    // Gives the rectangle the window has when it is restored, which GetWindowRect cannot give
    // while the window is maximised or minimised. Windows reports it relative to the work area for
    // ordinary windows, so it can differ from screen coordinates when a panel takes the left or
    // top of the monitor.
    static CRect Normal(HWND h)
    {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        ::GetWindowPlacement(h, &wp);
        return wp.rcNormalPosition;
    }
    // Reads a value's raw bytes with the system calls, so that a test sees the stored format and
    // not just what the toolkit makes of it. A missing key or value gives an empty vector. When
    // the key is missing, pType is left untouched.
    static std::vector<BYTE> Raw(LPCWSTR name, DWORD* pType = nullptr)
    {
        HKEY hKey = nullptr;
        std::vector<BYTE> bytes;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"VIZODialog-4711", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return bytes;
        DWORD type = 0, size = 0;
        // The first call, without a buffer, asks for the size; the second fills the vector that
        // was made to fit.
        if (::RegQueryValueExW(hKey, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            bytes.resize(size);
            ::RegQueryValueExW(hKey, name, nullptr, &type, bytes.data(), &size);
        }
        if (pType != nullptr)
            *pType = type;
        ::RegCloseKey(hKey);
        return bytes;
    }
    // An empty vector deletes the value instead of writing an empty one, which is how a case asks
    // for a missing value. A failed ASSERT in here leaves Put alone, and the calling test goes on.
    static void Put(LPCWSTR name, DWORD type, const std::vector<BYTE>& bytes)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"VIZODialog-4711", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &hKey, nullptr),
                  ERROR_SUCCESS);
        if (bytes.empty())
            ::RegDeleteValueW(hKey, name);
        else
            ::RegSetValueExW(hKey, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
        ::RegCloseKey(hKey);
    }
    // Writes the four sides as 32-bit numbers with the lowest byte first: 300 is 0x12C and becomes
    // 2C 01 00 00. The cast to unsigned comes before the shift so that negative sides such as
    // INT_MIN keep their bit pattern.
    static std::vector<BYTE> RectBytes(int l, int t, int r, int b)
    {
        std::vector<BYTE> out;
        for (int v : {l, t, r, b})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
        return out;
    }
    static std::vector<BYTE> Dword(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
};

TEST_F(PlacementTest, ClosingWritesTheRecordAndReopeningAppliesItOnce)
{
    auto dlg = Open();
    // Position (300, 200) and size 500 by 350 give the sides 300, 200, 800 and 550 expected in the
    // record.
    dlg->SetWindowPos(nullptr, 300, 200, 500, 350, SWP_NOZORDER);
    dlg->DestroyWindow();
    DWORD type = 0;
    EXPECT_EQ(Raw(L"WindowRect", &type), RectBytes(300, 200, 800, 550));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Raw(L"Flags", &type), Dword(0));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Raw(L"ShowCmd"), Dword(SW_SHOWNORMAL));

    // The right side runs first, so the new dialog opens before the old object is deleted. The old
    // window therefore had to be destroyed explicitly above, as that is what writes the record
    // read here.
    dlg = Open();
    CRect rect;
    dlg->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(300, 200, 800, 550));
    // Only the first showing applies it.
    dlg->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    // Hiding and showing again is a second showing. If it applied the record once more, the dialog
    // would jump from (50, 60) back to (300, 200).
    dlg->ShowWindow(SW_HIDE);
    dlg->ShowWindow(SW_SHOWNORMAL);
    dlg->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
    dlg->DestroyWindow();
}

TEST_F(PlacementTest, IncompleteOrOutOfSightRecordsAreNotApplied)
{
    // This dialog supplies the position to compare with. What it writes on closing does no harm,
    // because each case below puts its own three values in place.
    auto first = Open();
    const CRect rectTemplate = Normal(*first);
    first->DestroyWindow();
    // An empty showCmd deletes the value, and 12 bytes are one side short of the 16 that a
    // rectangle needs. In the last case the width is 2000000000 + 2000000000 = 4000000000, which a
    // 32-bit int would turn into -294967296, so a size check made in int could be misled.
    struct Case {
        const char* what;
        std::vector<BYTE> rect, showCmd;
    } cases[] = {
        {"no ShowCmd", RectBytes(300, 200, 800, 550), {}},
        {"short rectangle", std::vector<BYTE>(12, 1), Dword(1)},
        {"off every monitor", RectBytes(5000, 5000, 5400, 5300), Dword(1)},
        // Sides that an int cannot hold must not wrap round to small ones.
        {"corners far apart", RectBytes(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Dword(1)},
        {"corners far apart across", RectBytes(-2000000000, 100, 2000000000, 400), Dword(1)},
    };
    for (const Case& c : cases) {
        Put(L"WindowRect", REG_BINARY, c.rect);
        Put(L"Flags", REG_DWORD, Dword(0));
        Put(L"ShowCmd", REG_DWORD, c.showCmd);
        auto dlg = Open();
        EXPECT_EQ(Normal(*dlg).TopLeft(), rectTemplate.TopLeft()) << c.what;
        // Saving is turned off before the window goes, so closing writes no record of its own over
        // the one under test.
        dlg->m_Impl.m_bSavePlacement = FALSE;
        dlg->DestroyWindow();
    }
}

TEST_F(PlacementTest, AFixedSizeDialogTakesOnlyThePosition)
{
    // Opened without a layout, the dialog keeps its fixed frame. Its own size is taken from the
    // window here, since the template gives it in dialog units.
    auto dlg = Open(FALSE);
    const CRect rectOwn = Normal(*dlg);
    dlg->m_Impl.m_bSavePlacement = FALSE;
    dlg->DestroyWindow();
    // Whatever state the record names: a stored hidden or minimised state
    // sized it before, and the record it then saved was applied differently.
    for (DWORD nShowCmd : {SW_SHOWNORMAL, SW_HIDE, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED}) {
        // The record is 600 by 500 at (300, 200). The dialog must take the point and keep its own
        // size, whatever ShowCmd says. All three values are written anew in each pass, because the
        // dialog of the pass before saved its own on closing.
        Put(L"WindowRect", REG_BINARY, RectBytes(300, 200, 900, 700));
        Put(L"Flags", REG_DWORD, Dword(0));
        Put(L"ShowCmd", REG_DWORD, Dword(nShowCmd));
        dlg = Open(FALSE);
        EXPECT_EQ(Normal(*dlg), CRect(CPoint(300, 200), rectOwn.Size())) << "show " << nShowCmd;
        dlg->DestroyWindow();
    }
}

// The work area starts at x = 160, so screen coordinates and coordinates relative to the work area
// differ by 160. If saving and loading did not agree on one of them, the rectangle would move by
// 160 pixels in each cycle; ten cycles make such a drift plain.
TEST_F(PlacementTest, AMaximisedDialogBesideALeftPanelKeepsItsNormalRectangle)
{
    BACKEND_MONITOR m;
    m.rcMonitor = RECT{0, 0, 1920, 1080};
    m.rcWork = RECT{160, 0, 1920, 1040}; // a panel on the left
    m.bPrimary = true;
    PlatformGetHeadlessBackend()->SetMonitors({m});
    auto dlg = Open();
    dlg->SetWindowPos(nullptr, 400, 300, 500, 350, SWP_NOZORDER);
    const CRect rectNormal = Normal(*dlg);
    // Closed while maximised: the record has to hold the restored rectangle together with the
    // maximised state, not the rectangle that fills the monitor.
    dlg->ShowWindow(SW_MAXIMIZE);
    dlg->DestroyWindow();
    for (int i = 0; i < 10; ++i) {
        dlg = Open();
        EXPECT_TRUE(dlg->GetStyle() & WS_MAXIMIZE);
        EXPECT_EQ(Normal(*dlg), rectNormal) << "cycle " << i;
        dlg->DestroyWindow();
    }
    // Checks the stored bytes after the last cycle: 400 + 500 = 900 and 300 + 350 = 650, the
    // screen rectangle set at the start.
    EXPECT_EQ(Raw(L"WindowRect"), RectBytes(400, 300, 900, 650));
}


// ---------------------------------------------------------------- own-drawn frame

// A look that draws frames itself: a blue caption with red buttons, a hot
// button yellow.
class CFrameLook : public CVizoVisualManager {
    // The look is activated by its runtime class, so the object must be creatable from that class
    // alone, with a constructor that takes no arguments.
    DECLARE_DYNCREATE(CFrameLook)
public:
    // This answer is what makes a dialog take over its frame: the tests below find
    // IsOwnFrameDrawing true under this look and false once it has been taken away.
    BOOL IsThemedFrameNonClient() override { return TRUE; }
    CSize GetFrameCaptionButtonSize(BOOL) override { return CSize(18, 16); }
    // Paints in window coordinates. The window's rectangle is shifted to start at (0, 0) to match
    // the device context, and the caption buttons' rectangles are already relative to that corner,
    // so they are used as they are.
    BOOL OnDrawFrameNonClientArea(CWnd* pWnd, CObList& lstSysButtons, CRect) override
    {
        CWindowDC dc(pWnd);
        CRect rect;
        pWnd->GetWindowRect(&rect);
        rect.OffsetRect(-rect.left, -rect.top);
        dc.FillSolidRect(CRect(0, 0, rect.right, ::GetSystemMetrics(SM_CYCAPTION) + 3), RGB(0, 0, 200));
        for (POSITION pos = lstSysButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoFrameCaptionButton*>(lstSysButtons.GetNext(pos));
            // m_bFocused marks the button under the mouse, not the one with the keyboard focus.
            // The hover test reads the two colours back as pixels.
            dc.FillSolidRect(pButton->GetRect(), pButton->m_bFocused ? RGB(255, 255, 0) : RGB(200, 0, 0));
        }
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CFrameLook, CVizoVisualManager)

class OwnFrameTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Activated after the base set-up and before a test opens its dialog, so that the dialog
        // gets its own frame and caption buttons from the start.
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CFrameLook));
    }
    std::unique_ptr<CTestDialog> Open(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        auto dlg = std::make_unique<CTestDialog>(
            4712, MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | dwStyle, 200, 100,
                               {{L"Button", BS_PUSHBUTTON, IDOK, 140, 80, 50, 14, L"OK"}}, dwExStyle));
        dlg->EnableVisualManagerStyle(TRUE, TRUE);
        // Commands end up in m_sysCommands, and the tests rely on their not being carried out:
        // after a click on Close the same dialog is still there for the next click.
        dlg->m_bRecordSysCommands = TRUE;
        EXPECT_TRUE(dlg->Create(4712u, &m_parent));
        dlg->ShowWindow(SW_SHOWNORMAL);
        Pump();
        return dlg;
    }
    // Collects the buttons' codes in list order. The codes pair with the commands the clicks
    // produce: 19 closes, 26 maximises, 27 minimises and 28 asks for help. Close comes first in
    // the list although it stands rightmost.
    static std::vector<UINT> Hits(CTestDialog& dlg)
    {
        std::vector<UINT> hits;
        const CObList& list = dlg.GetImpl().GetCaptionButtons();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            hits.push_back(static_cast<CVizoFrameCaptionButton*>(list.GetNext(pos))->GetHit());
        return hits;
    }
    // The centre of a caption button, in screen coordinates.
    static POINT ButtonPoint(CTestDialog& dlg, UINT nHit)
    {
        CVizoFrameCaptionButton* pButton = dlg.GetImpl().FindCaptionButton(nHit);
        // A function with a result cannot use ASSERT, so a missing button is reported here and the
        // point falls back to the window's corner instead of going through a null pointer.
        EXPECT_NE(pButton, nullptr);
        CRect rectWindow;
        dlg.GetWindowRect(&rectWindow);
        // Button rectangles count from the window's corner, caption included, so adding the
        // window's position gives the screen point that the mouse functions need.
        const CPoint c = pButton != nullptr ? pButton->GetRect().CenterPoint() : CPoint();
        return POINT{rectWindow.left + c.x, rectWindow.top + c.y};
    }
    // Pumps after each change of the button, so that a command posted on release has been handled
    // by the time the caller looks at it.
    static void Press(POINT pt, bool bDown)
    {
        PlatformTestMouseButton(BackendButton::Left, bDown, pt.x, pt.y);
        Pump();
    }
    static void MoveTo(POINT pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
    }
    // Hover, press and release on one button.
    static void ClickButton(CTestDialog& dlg, UINT nHit)
    {
        // Two seconds pass on the test clock first, longer than the usual double-click time, so
        // that successive calls count as separate clicks.
        PlatformAdvanceClock(2000);
        const POINT pt = ButtonPoint(dlg, nHit);
        MoveTo(pt);
        Press(pt, true);
        Press(pt, false);
        // Leaves the caption, so that no button stays lit for the next step.
        MoveTo(POINT{5, 5});
    }
};

TEST_F(OwnFrameTest, CaptionButtonsPostTheirCommandsWhenReleasedOnThePressedButton)
{
    // With both boxes in the style the list holds three buttons. Minimise and maximise come from
    // these two styles; the help test opens without them and gets neither.
    auto dlg = Open(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ASSERT_TRUE(dlg->GetImpl().IsOwnFrameDrawing());
    EXPECT_EQ(Hits(*dlg), (std::vector<UINT>{19, 26, 27}));
    // Close is the rightmost, then maximise, then minimise.
    EXPECT_GT(ButtonPoint(*dlg, 19).x, ButtonPoint(*dlg, 26).x);
    EXPECT_GT(ButtonPoint(*dlg, 26).x, ButtonPoint(*dlg, 27).x);
    for (UINT nHit : {19u, 26u, 27u})
        ClickButton(*dlg, nHit);
    EXPECT_EQ(dlg->m_sysCommands, (std::vector<UINT>{SC_CLOSE, SC_MAXIMIZE, SC_MINIMIZE}));

    // Pressed on one button, released off it: nothing.
    dlg->m_sysCommands.clear();
    // The press and the release land on different buttons. Only the pair on one button makes a
    // command, so neither maximise nor minimise may be recorded.
    MoveTo(ButtonPoint(*dlg, 26));
    Press(ButtonPoint(*dlg, 26), true);
    MoveTo(ButtonPoint(*dlg, 27));
    Press(ButtonPoint(*dlg, 27), false);
    MoveTo(POINT{5, 5});
    EXPECT_TRUE(dlg->m_sysCommands.empty());
    // The press takes the mouse capture. It has to be given back even when the release produces no
    // command, or later mouse input would still go to the dialog.
    EXPECT_EQ(::GetCapture(), nullptr);

    // Maximised, the maximise button restores; minimised, the minimise button does.
    dlg->m_bRecordSysCommands = FALSE;
    dlg->ShowWindow(SW_MAXIMIZE);
    Pump();
    dlg->m_bRecordSysCommands = TRUE;
    ClickButton(*dlg, 26);
    EXPECT_EQ(dlg->m_sysCommands, std::vector<UINT>{SC_RESTORE});
    dlg->m_sysCommands.clear();
    dlg->ShowWindow(SW_MINIMIZE);
    Pump();
    CVizoDlgImpl& impl = dlg->GetImpl();
    // The minimised case skips the mouse: the codes of the lit and of the pressed button are set
    // by hand and the release handler is called directly. The command follows from those two being
    // equal and not from the point, which at (-1, -1) lies on no button.
    impl.m_nHotSysButton = impl.m_nHitSysButton = CVizoDlgImpl::HitMinimize;
    impl.OnLButtonUp(CPoint(-1, -1));
    Pump();
    EXPECT_EQ(dlg->m_sysCommands, std::vector<UINT>{SC_RESTORE});
    dlg->DestroyWindow();
}

TEST_F(OwnFrameTest, HelpButtonAndAGreyedClose)
{
    auto dlg = Open(0, WS_EX_CONTEXTHELP);
    EXPECT_EQ(Hits(*dlg), (std::vector<UINT>{19, 28}));
    ClickButton(*dlg, 28);
    EXPECT_EQ(dlg->m_sysCommands, std::vector<UINT>{SC_CONTEXTHELP});

    dlg->m_sysCommands.clear();
    ::EnableMenuItem(::GetSystemMenu(*dlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // Greying an item in the system menu does not tell the dialog, so it is asked to read the
    // buttons' state again. Without this call the button would still count as enabled.
    dlg->GetImpl().UpdateCaptionButtonsState(TRUE);
    MoveTo(ButtonPoint(*dlg, 19));
    // A greyed button neither lights up under the mouse nor posts its command when clicked.
    EXPECT_FALSE(dlg->GetImpl().FindCaptionButton(19)->m_bFocused);
    ClickButton(*dlg, 19);
    EXPECT_TRUE(dlg->m_sysCommands.empty());
    dlg->DestroyWindow();
}

TEST_F(OwnFrameTest, HoverLightsTheButtonTheThemePaints)
{
    auto dlg = Open(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    // The button's screen point is fixed while the button exists, because it is used again after
    // the buttons have been taken away. For Pixel it is turned back into window coordinates.
    const POINT pt = ButtonPoint(*dlg, 19);
    CRect rectWindow;
    dlg->GetWindowRect(&rectWindow);
    MoveTo(pt);
    EXPECT_TRUE(dlg->GetImpl().FindCaptionButton(19)->m_bFocused);
    EXPECT_EQ(Pixel(*dlg, pt.x - rectWindow.left, pt.y - rectWindow.top), RGB(255, 255, 0));
    MoveTo(POINT{5, 5});
    EXPECT_EQ(Pixel(*dlg, pt.x - rectWindow.left, pt.y - rectWindow.top), RGB(200, 0, 0));
    // A theme without own frames takes the buttons away.
    CVizoVisualManager::SetActiveClass(nullptr);
    // The dialog hears about the change of look through this message, and drops its own frame when
    // it handles it.
    dlg->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    EXPECT_FALSE(dlg->GetImpl().IsOwnFrameDrawing());
    // At the same point the standard hit code for a close button is now expected, since the
    // system's frame is back in charge.
    EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLOSE);
    dlg->DestroyWindow();
}


// ---------------------------------------------------------------- light box

class CTestLightBox : public CVizoLightBoxDialog {
public:
    // The template is taken by value and moved into the member, so the caller may pass a
    // temporary.
    CTestLightBox(RES_DIALOG_TEMPLATE t, const VIZO_LIGHTBOX_OPTIONS& options)
        : CVizoLightBoxDialog(4713, nullptr, &options), m_template(std::move(t))
    {
    }
    std::function<void(CTestLightBox&)> m_onInit;
    // The hook runs after the base class has finished, so it finds the controls in place. The
    // result is TRUE whatever the base class answered, which leaves the first focus to the dialog
    // manager.
    BOOL OnInitDialog() override
    {
        CVizoLightBoxDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return TRUE;
    }

protected:
    // Supplies the template given to the constructor, so the id 4713 needs no resource behind it.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = m_template;
        return TRUE;
    }

private:
    RES_DIALOG_TEMPLATE m_template;
};

class LightBoxTest : public DialogTest {
protected:
    // The boxes are made without a parent, so the application's main window ties them to this
    // frame. That is why an application object is set up here and m_pMainWnd is assigned before a
    // test begins.
    void SetUp() override
    {
        DialogTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Light box test");
        m_app->InitApplication();
        m_frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 640)));
        // The button is a probe: whether it is enabled tells if the frame's contents are locked
        // while a box is open.
        m_hButton = ::CreateWindowExW(0, L"Button", L"Frame button", WS_CHILD | WS_VISIBLE, 10, 10, 120, 30, *m_frame,
                                      nullptr, nullptr, nullptr);
        m_app->m_pMainWnd = m_frame;
        Pump();
    }
    void TearDown() override
    {
        // Cleared before the window goes, because the frame deletes itself with its window and the
        // application would be left with a pointer to a dead object.
        m_app->m_pMainWnd = nullptr;
        if (::IsWindow(m_hFrame()))
            m_frame->DestroyWindow();
        m_app.reset();
        DialogTest::TearDown();
    }
    HWND m_hFrame() const { return m_frame->GetSafeHwnd(); }
    static RES_DIALOG_TEMPLATE Content()
    {
        return MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 100,
                            {{L"Static", SS_LEFT, 100, 10, 10, 150, 10, L"Remove the selected addresses?"},
                             {L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 80, 80, 50, 14, L"OK"},
                             {L"Button", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 140, 80, 50, 14, L"Cancel"}});
    }
    static void ClickAt(POINT pt)
    {
        PlatformAdvanceClock(2000);
        PlatformTestClick(pt.x, pt.y);
        Pump();
    }
    // Moves the clock in steps of 25 ms and pumps after each, so that an animation runs through
    // its stages and does not jump to the end. Wait(400) makes 16 steps; a time that is no
    // multiple of 25 is rounded up, so 30 becomes 50.
    static void Wait(int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            PlatformAdvanceClock(25);
            Pump();
        }
    }
    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_frame = nullptr;
    HWND m_hButton = nullptr;
};

TEST_F(LightBoxTest, ModelessBoxOnItsOverlayIgnoresOverlayClicksWhileItOpens)
{
    VIZO_LIGHTBOX_OPTIONS options;
    // Just the closing is made instant. The opening keeps its default duration, because the test
    // needs a moment in which the box is still moving.
    options.m_dblCloseDuration = 0.0;
    auto* pBox = new CTestLightBox(Content(), options); // deletes itself
    pBox->EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(pBox->Create());
    // The handles are kept because the box deletes itself on closing. IsWindow can still be asked
    // about a handle then, while pBox may no longer be used.
    const HWND hBox = pBox->GetSafeHwnd();
    CVizoLightBoxShadow* pOverlay = pBox->GetOverlay();
    ASSERT_NE(pOverlay, nullptr);
    const HWND hOverlay = pOverlay->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hOverlay));
    EXPECT_FALSE(::IsWindowEnabled(m_hButton));
    EXPECT_EQ(CVizoLightBoxFrames::GetLightBox(m_frame), pBox);
    EXPECT_FALSE(pBox->GetImpl().IsOwnFrameDrawing()); // a light box never themes a frame
    CRect rectFrameClient;
    m_frame->GetClientRect(&rectFrameClient);
    m_frame->ClientToScreen(&rectFrameClient);
    CRect rectOverlay;
    ::GetWindowRect(hOverlay, &rectOverlay);
    EXPECT_EQ(rectOverlay, rectFrameClient);

    // Opening: a click on the overlay leaves the box open.
    ASSERT_FALSE(pBox->IsNotAnimating());
    ClickAt(POINT{rectOverlay.left + 5, rectOverlay.bottom - 5});
    EXPECT_TRUE(::IsWindow(hBox));
    Wait(400);
    ASSERT_TRUE(::IsWindow(hBox));
    EXPECT_TRUE(pBox->IsNotAnimating());
    // Open: centred on the overlay, the caption above the content.
    CRect rectBox;
    ::GetWindowRect(hBox, &rectBox);
    // One pixel of tolerance, since halving an odd difference between the two sizes has to round.
    EXPECT_NEAR(rectBox.CenterPoint().x, rectOverlay.CenterPoint().x, 1);
    EXPECT_NEAR(rectBox.CenterPoint().y, rectOverlay.CenterPoint().y, 1);
    EXPECT_FALSE(pBox->GetCloseButtonRect().IsRectEmpty());
    EXPECT_EQ(pBox->GetCloseButtonRect().right, rectBox.right);
    // A picture is written only when the variable names a directory. The whole screen is composed
    // for it, because the frame, the overlay and the box are separate windows.
    if (const char* dir = std::getenv("LUMBR_GALLERY_OUT")) {
        ::RedrawWindow(m_hFrame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        PlatformWritePng(screen, std::string(dir) + "/lightbox.png");
    }
    // Open: a click on the overlay cancels it, and the frame comes back.
    ClickAt(POINT{rectOverlay.left + 5, rectOverlay.bottom - 5});
    // Clicking the overlay has to undo everything that opening did: both windows go, the frame's
    // button is enabled again and the frame no longer has a box registered.
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_FALSE(::IsWindow(hOverlay));
    EXPECT_TRUE(::IsWindowEnabled(m_hButton));
    EXPECT_EQ(CVizoLightBoxFrames::GetLightBox(m_frame), nullptr);
}

TEST_F(LightBoxTest, ModalBoxAnswersItsEndValueAndRefusesASecondModalBox)
{
    VIZO_LIGHTBOX_OPTIONS options;
    options.m_dblOpenDuration = 0.0;
    options.m_dblCloseDuration = 0.0;
    options.m_bCloseOnOverlayClick = FALSE;
    CTestLightBox box(Content(), options);
    BOOL bSecondRefused = FALSE;
    BOOL bButtonDisabled = FALSE;
    // The hook runs inside DoModal, which is the only place where the test can look at the frame
    // while the box is open. The OK command is posted, not sent, so that it is handled after
    // initialisation has finished, and it ends the loop.
    box.m_onInit = [&](CTestLightBox& self) {
        // This box never gets a window. It is merely offered to SetLightBox, which must refuse it
        // because the frame already has a modal one.
        CTestLightBox other(Content(), options);
        bSecondRefused = !CVizoLightBoxFrames::SetLightBox(m_frame, &other);
        bButtonDisabled = !::IsWindowEnabled(m_hButton);
        self.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(self, IDOK)));
    };
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(bSecondRefused);
    EXPECT_TRUE(bButtonDisabled);
    // The frame has to be usable again by the time DoModal returns, with no later message needed
    // to unlock it.
    EXPECT_TRUE(::IsWindowEnabled(m_hButton));
    EXPECT_EQ(CVizoLightBoxFrames::GetLightBox(m_frame), nullptr);
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
}

TEST_F(LightBoxTest, TheCaptionsCloseButtonCancels)
{
    VIZO_LIGHTBOX_OPTIONS options;
    // With both durations at zero the box stands in its final place when Create returns, so its
    // rectangle can be read without waiting.
    options.m_dblOpenDuration = 0.0;
    options.m_dblCloseDuration = 0.0;
    options.m_nPosition = 2; // docked right
    auto* pBox = new CTestLightBox(Content(), options);
    ASSERT_TRUE(pBox->Create());
    const HWND hBox = pBox->GetSafeHwnd();
    CRect rectBox, rectOverlay;
    ::GetWindowRect(hBox, &rectBox);
    ::GetWindowRect(pBox->GetOverlay()->GetSafeHwnd(), &rectOverlay);
    EXPECT_EQ(rectBox.right, rectOverlay.right);
    EXPECT_EQ(rectBox.top, rectOverlay.top);
    EXPECT_EQ(rectBox.bottom, rectOverlay.bottom);
    // The close button's rectangle is in screen coordinates, so its centre can go to the mouse
    // functions unchanged. The mouse moves there first, as a user's would, and the click follows.
    const CPoint c = pBox->GetCloseButtonRect().CenterPoint();
    PlatformTestMouseMove(c.x, c.y);
    Pump();
    ClickAt(POINT{c.x, c.y});
    EXPECT_FALSE(::IsWindow(hBox));
    EXPECT_TRUE(::IsWindowEnabled(m_hButton));
}

// Content taller than the frame: the box takes the overlay's height and
// scrolls its content with its own vertical bar.
TEST_F(LightBoxTest, ContentTallerThanTheFrameScrolls)
{
    VIZO_LIGHTBOX_OPTIONS options;
    options.m_dblOpenDuration = 0.0;
    options.m_dblCloseDuration = 0.0;
    constexpr UINT kIdTop = 200, kIdBottom = 201;
    // The content is 600 dialog units high and the frame, caption included, 600 pixels. A vertical
    // unit is usually more than one pixel, so the content cannot fit. The second edit sits near
    // the bottom, out of view at first.
    auto* pBox = new CTestLightBox(
        MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VSCROLL, 200, 600,
                     {{L"Edit", WS_BORDER | WS_TABSTOP, kIdTop, 10, 10, 100, 14},
                      {L"Edit", WS_BORDER | WS_TABSTOP, kIdBottom, 10, 570, 100, 14}}),
        options);
    ASSERT_TRUE(pBox->Create());
    const HWND hBox = pBox->GetSafeHwnd();
    CRect rectBox, rectOverlay;
    ::GetWindowRect(hBox, &rectBox);
    ::GetWindowRect(pBox->GetOverlay()->GetSafeHwnd(), &rectOverlay);
    EXPECT_EQ(rectBox.top, rectOverlay.top);
    EXPECT_EQ(rectBox.bottom, rectOverlay.bottom);
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(hBox, SB_VERT, &si));
    EXPECT_EQ(static_cast<int>(si.nPage), rectBox.Height());
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
    // The furthest scroll position. nMax is the last line of the content counted from 0, so the
    // content is nMax + 1 high: with nMax 974 and a page of 575 the limit is 975 - 575 = 400.
    const int nLimit = si.nMax + 1 - static_cast<int>(si.nPage);
    // The bar sits inside the box, right of the client area, below the caption.
    CRect rectClient;
    ::GetClientRect(hBox, &rectClient);
    ::MapWindowPoints(hBox, nullptr, reinterpret_cast<LPPOINT>(&rectClient), 2);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The bar takes its width from the right of the client area, and one more pixel stays free
    // between it and the box's edge.
    EXPECT_EQ(rectClient.right + cxBar, rectBox.right - 1);
    // A point two pixels right of the client area has to count as scroll bar, or the mouse could
    // not operate the bar that the box draws there.
    EXPECT_EQ(::SendMessageW(hBox, WM_NCHITTEST, 0, MAKELPARAM(rectClient.right + 2, rectClient.top + 40)), HTVSCROLL);

    const HWND hTop = ::GetDlgItem(hBox, kIdTop);
    const auto TopOf = [&](HWND h) { return ChildRect(hBox, h).top; };
    const int yTop = TopOf(hTop);
    // One notch down: one line of 10 pixels; the content moves up with it.
    PlatformTestWheel(rectClient.left + 20, rectClient.top + 20, -120);
    Pump();
    EXPECT_EQ(::GetScrollPos(hBox, SB_VERT), 10);
    EXPECT_EQ(TopOf(hTop), yTop - 10);
    // The end, and no further.
    pBox->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(::GetScrollPos(hBox, SB_VERT), nLimit);
    // At the end a further 50 pixels move nothing, and the answer FALSE says so. The content stays
    // at exactly nLimit above its starting place.
    EXPECT_FALSE(pBox->OnScrollBy(CSize(0, 50)));
    EXPECT_EQ(TopOf(hTop), yTop - nLimit);
    // Shift with the wheel is not the box's; nor is a direction without a bar.
    EXPECT_FALSE(pBox->OnScrollBy(CSize(30, 0)));
    pBox->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(TopOf(hTop), yTop);
    // Tab to the control below the page scrolls it into view.
    ::SetFocus(hTop);
    // The focus change has to scroll by itself. Both limits are checked below, because the edit
    // must lie wholly inside the client area and not just touch it.
    Key(VK_TAB);
    const HWND hBottom = ::GetDlgItem(hBox, kIdBottom);
    ASSERT_EQ(::GetFocus(), hBottom);
    CRect rectBottom = ChildRect(hBox, hBottom), rectInside;
    ::GetClientRect(hBox, &rectInside);
    EXPECT_GE(rectBottom.top, 0);
    EXPECT_LE(rectBottom.bottom, rectInside.bottom);
    // The box was made with new and deletes itself with its window, so destroying the window is
    // the whole clean-up.
    pBox->DestroyWindow();
}

// The message box in its light-box form: laid out by the message box,
// answered only by its buttons, Ctrl+C copies it.
TEST_F(LightBoxTest, MessageLightBoxIsAnsweredByItsButtonsOnly)
{
    // Adds the same kind of hook as CTestLightBox, and its using-declaration makes the options
    // public so that the hook can read what the message box made of them.
    class CTestMessageLightBox : public CVizoMessageLightBox {
    public:
        using CVizoMessageLightBox::CVizoMessageLightBox;
        std::function<void(CTestMessageLightBox&)> m_onInit;
        BOOL OnInitDialog() override
        {
            const BOOL b = CVizoMessageLightBox::OnInitDialog();
            if (m_onInit)
                m_onInit(*this);
            return b;
        }
        using CVizoLightBoxDialog::m_Options;
    };
    VIZO_MSGBOXPARAMS params{};
    // cbSize is the size of the Win32 structure, although this one also carries the light-box
    // options.
    params.cbSize = sizeof(MSGBOXPARAMSW);
    params.lpszText = L"Save to database?";
    params.lpszCaption = L"Message";
    params.dwStyle = MB_YESNO;
    params.lightBoxOptions.m_dblOpenDuration = 0.0;
    params.lightBoxOptions.m_dblCloseDuration = 0.0;
    CTestMessageLightBox box(params);
    BOOL bOverlayCloses = TRUE, bHasCloseButton = TRUE;
    CString strCopied;
    box.m_onInit = [&](CTestMessageLightBox& self) {
        // The test does not set this option, and a box with untouched options closes on an overlay
        // click, as the first light-box test shows. The message box must therefore have switched
        // it off itself.
        bOverlayCloses = self.m_Options.m_bCloseOnOverlayClick;
        strCopied = self.GetCopyText();
        // Escape and a Cancel command do nothing without a Cancel button; Yes answers.
        self.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        self.PostMessage(WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(self, IDYES)));
    };
    EXPECT_EQ(box.DoModal(), IDYES);
    bHasCloseButton = !box.GetCloseButtonRect().IsRectEmpty();
    EXPECT_FALSE(bOverlayCloses);
    EXPECT_FALSE(bHasCloseButton);
    // The copy holds the caption, the text and the button labels between lines of dashes. Each
    // label is followed by a space, the last one included.
    EXPECT_EQ(std::wstring(strCopied.GetString()),
              L"---------------------------\r\nMessage\r\n---------------------------\r\nSave to database?\r\n"
              L"---------------------------\r\n[ Yes ] [ No ] \r\n---------------------------\r\n");
    EXPECT_TRUE(::IsWindowEnabled(m_hButton));
    EXPECT_EQ(CVizoLightBoxFrames::GetLightBox(m_frame), nullptr);
}


// ---------------------------------------------------------------- find and replace

class CFindOwner : public CWnd {
public:
    std::vector<DWORD> requests; // the dialog's flags at each request
    int closes = 0;
    // Must point to a living dialog whenever a request arrives, because the handler reads the
    // flags through it.
    CVizoBaseFindDlg* pDialog = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message's number is assigned at run time, so it is compared here and could not be a
        // case label. The request carries no data in its parameters; what the dialog wants has to
        // be asked from the dialog.
        if (message == ::RegisterWindowMessageW(L"commdlg_FindReplace") && wParam == 0 && lParam == 0) {
            requests.push_back(pDialog != nullptr ? pDialog->GetNotifyFlags() : 0);
            return 0;
        }
        if (message == VIZOMSG_DOVO_CLOSEFINDREPLACEDLG) {
            ++closes;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class FindDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                     nullptr, nullptr));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        DialogTest::TearDown();
    }
    CVizoFindReplaceDialogThemed* Open(BOOL bFindOnly, DWORD dwFlags, LPCTSTR lpszFind = L"")
    {
        auto* pDlg = new CVizoFindReplaceDialogThemed; // deletes itself
        // Set before Create so that the owner can already read the flags if a request comes while
        // the dialog is being created.
        m_owner.pDialog = pDlg;
        EXPECT_TRUE(pDlg->Create(bFindOnly, lpszFind, L"x", dwFlags, &m_owner));
        Pump();
        return pDlg;
    }
    void ClickButton(CWnd* pDlg, UINT nID)
    {
        CWnd* pButton = pDlg->GetDlgItem(static_cast<int>(nID));
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_NE(pButton, nullptr);
        Click(pButton->GetSafeHwnd(), 5, 5);
    }
    CFindOwner m_owner;
};

TEST_F(FindDialogTest, ReplaceHidesTheDirectionAndAlwaysSearchesDown)
{
    CVizoFindReplaceDialogThemed* pDlg = Open(FALSE, 0, L"old");
    const HWND hDlg = pDlg->GetSafeHwnd();
    // These ids are the controls of the search direction. In the find-only dialog 17341 is the
    // choice that searches upwards.
    for (UINT id : {17340u, 17341u, 17342u})
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, static_cast<int>(id)))) << id;
    // The clicks run in the order of the expected requests: find next, replace, and, after two
    // options have been checked, replace all.
    ClickButton(pDlg, IDOK);
    ClickButton(pDlg, 17343);
    pDlg->CheckDlgButton(17339, BST_CHECKED);
    pDlg->CheckDlgButton(17338, BST_CHECKED);
    ClickButton(pDlg, 17344);
    // The values are the standard find-and-replace flags: 0x08 find next, 0x10 replace, 0x20
    // replace all, 0x04 match case, 0x02 whole word and 0x01 down. The last request is thus 0x27.
    // The down flag is in all three although the dialog was opened with flags 0.
    EXPECT_EQ(m_owner.requests, (std::vector<DWORD>{0x08 | 0x01, 0x10 | 0x01, 0x20 | 0x04 | 0x02 | 0x01}));
    EXPECT_EQ(pDlg->GetFindString(), L"old");
    EXPECT_EQ(pDlg->GetReplaceString(), L"x");
    EXPECT_TRUE(pDlg->ReplaceAll());
    ClickButton(pDlg, IDCANCEL);
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_EQ(m_owner.closes, 1);
}

TEST_F(FindDialogTest, FindNextWaitsForATextAndAClosedDialogTellsNobody)
{
    CVizoFindReplaceDialogThemed* pDlg = Open(TRUE, 0);
    const HWND hDlg = pDlg->GetSafeHwnd();
    const HWND hFindNext = ::GetDlgItem(hDlg, IDOK);
    EXPECT_FALSE(::IsWindowEnabled(hFindNext));
    ::SetFocus(::GetDlgItem(hDlg, 17336));
    // One typed character is enough to enable the button, which was disabled while the text was
    // empty.
    Key('A');
    EXPECT_TRUE(::IsWindowEnabled(hFindNext));
    // Searching up, as the direction radio says.
    ClickButton(pDlg, 17341);
    ClickButton(pDlg, IDOK);
    // 0x08 without 0x01: find next with the down flag missing means searching upwards.
    EXPECT_EQ(m_owner.requests, std::vector<DWORD>{0x08});
    EXPECT_FALSE(pDlg->SearchDown());
    // The simulated key may give either letter case, so the comparison ignores it.
    EXPECT_EQ(pDlg->GetFindString().CompareNoCase(L"a"), 0);
    // After Close the owner is forgotten: a request sends nothing.
    pDlg->Close();
    // Close has posted the destruction but the window still exists until the queue is pumped. A
    // command sent in between must find no owner to report to, so the count of requests stays at
    // 1.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(hFindNext));
    EXPECT_EQ(m_owner.requests.size(), 1u);
    Pump(); // the posted close
    EXPECT_FALSE(::IsWindow(hDlg));
    EXPECT_EQ(m_owner.closes, 1);
}

// ---------------------------------------------------------------- dialog behaviour

class CRecordingPopupHost : public CVizoClosePopupDialogImpl {
public:
    // Keeps a reference to the test's own vector, because the host is handed to the dialog and the
    // results must be readable without it.
    explicit CRecordingPopupHost(std::vector<BOOL>& closes) : m_closes(closes) {}
    // Records the OK flag of each close, so one entry of TRUE shows both that the popup was closed
    // once and how.
    void ClosePopup(LPCTSTR, BOOL bOK, int) override { m_closes.push_back(bOK); }
    void OnPopupDestroyed() override {}
    CWnd* GetParentArea(CRect&) override { return nullptr; }
    void GetParentText(CString&) override {}
    void SetParentText(const CString&) override {}
    std::vector<BOOL>& m_closes;
};

using VizoDialogTest = DialogTest;

TEST_F(VizoDialogTest, OkAndCancelInAPopupOrOnABackstagePage)
{
    std::vector<BOOL> closes;
    {
        CTestDialog dlg(4711, ThreeControls());
        dlg.m_pParentPopup = new CRecordingPopupHost(closes);
        ASSERT_TRUE(dlg.Create(4711u, &m_parent));
        dlg.ShowWindow(SW_SHOWNORMAL);
        // Both are called in a row. The Cancel after the OK has to be ignored, or a second entry
        // would follow the first.
        dlg.OnOK();
        dlg.OnCancel();
        dlg.DestroyWindow();
        EXPECT_EQ(closes, std::vector<BOOL>{TRUE}); // once, with the OK result
        EXPECT_TRUE(dlg.IsWindowVisible() == FALSE);
    }
    {
        struct CPage : CWnd {
            int closes = 0;
            LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
            {
                // Counts the close and stops it there. Passed on to the base class, WM_CLOSE would
                // destroy the page while the dialog inside it is still being tested.
                if (message == WM_CLOSE) {
                    ++closes;
                    return 0;
                }
                return CWnd::WindowProc(message, wParam, lParam);
            }
        } page;
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr));
        RES_DIALOG_TEMPLATE t = ThreeControls();
        // The assignment replaces the whole style, so the popup with a caption becomes a bare
        // child of the page.
        t.dwStyle = WS_CHILD;
        CTestDialog dlg(4711, t);
        dlg.GetImpl().m_bBackstageMode = TRUE;
        ASSERT_TRUE(dlg.Create(4711u, &page));
        dlg.ShowWindow(SW_SHOWNORMAL);
        dlg.OnOK();
        EXPECT_TRUE(dlg.IsWindowVisible()); // OK does nothing there
        // Cancel is passed on as a WM_CLOSE to the page and not to the dialog. That is why the
        // test still has to destroy the dialog itself.
        dlg.OnCancel();
        EXPECT_EQ(page.closes, 1);
        dlg.DestroyWindow();
        page.DestroyWindow();
    }
}

TEST_F(VizoDialogTest, TheDialogIsKnownToTheFoundation)
{
    // Registering answers the services that were in place before, and they are put back at the end
    // so that the next test finds what it expects.
    CVizoDialogServices* pPrevious = VIZORegisterDialogServices();
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CVizoDialogServices& services = VizoDialogNeighbour::Get();
    EXPECT_TRUE(services.IsDialog(&dlg));
    EXPECT_TRUE(services.IsVisualManagerStyle(&dlg));
    EXPECT_FALSE(services.IsDialog(&m_parent));
    EXPECT_FALSE(services.HasOwnCaption(&dlg)); // the default look draws no frames
    dlg.DestroyWindow();
    VizoDialogNeighbour::Register(pPrevious);
}

TEST_F(VizoDialogTest, BottomAreaSeparatorOfAPlainDialog)
{
    CTestDialog dlg(4711, ThreeControls());
    // Both heights are set before Create. The expected area is the button height 20, plus the 16
    // that the dialog adds itself, plus the expandable 30, which makes 66 pixels up from the
    // bottom of the client area.
    dlg.m_nExpandHeight = 30;
    dlg.m_nBottomAreaButtonHeight = 20;
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    const CRect rectBottom = dlg.GetBottomAreaRect();
    CRect rectClient;
    dlg.GetClientRect(&rectClient);
    EXPECT_EQ(rectBottom.Height(), 20 + 16 + 30);
    EXPECT_EQ(rectBottom.bottom, rectClient.bottom);
    // Two lines on adjacent rows: the darker above the lighter.
    CPoint ptClient(rectClient.right - 4, rectBottom.top); // clear of the controls
    dlg.ClientToScreen(&ptClient);
    CRect rectWindow;
    dlg.GetWindowRect(&rectWindow);
    // The separator starts on the first row of the bottom area and its second line lies one row
    // further down, hence the + 1. Pixel wants window coordinates, so the window's corner is
    // subtracted.
    const COLORREF upper = Pixel(dlg, ptClient.x - rectWindow.left, ptClient.y - rectWindow.top);
    const COLORREF lower = Pixel(dlg, ptClient.x - rectWindow.left, ptClient.y - rectWindow.top + 1);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(upper, CVizoDrawManager::ColorMakeDarker(face, 0.1));
    EXPECT_EQ(lower, CVizoDrawManager::ColorMakeLighter(face, 0.1));
    EXPECT_LT(GetRValue(upper), GetRValue(lower));
    // Without expand-only controls there is nothing to expand.
    EXPECT_FALSE(dlg.Expand(FALSE));
    dlg.DestroyWindow();
}

TEST_F(VizoDialogTest, GalleryUnderBothLooks)
{
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        // Set at the start of each pass, before the dialog exists, so that nothing of the look
        // before shows in the picture.
        CVizoVisualManager::SetActiveClass(look);
        RES_DIALOG_TEMPLATE t = ThreeControls();
        t.items.push_back(MakeTemplate(0, 0, 0, {{L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 105, 132, 35, 55, 80}})
                              .items[0]);
        t.items.push_back(MakeTemplate(0, 0, 0, {{L"msctls_progress32", 0, 106, 10, 100, 120, 10}}).items[0]);
        CTestDialog dlg(4711, t);
        dlg.EnableVisualManagerStyle(TRUE, TRUE);
        dlg.EnableLayout(TRUE, nullptr, TRUE);
        dlg.SetControlInfoTip(kIdEdit, L"Address");
        ASSERT_TRUE(dlg.Create(4711u, &m_parent));
        ::SendDlgItemMessageW(dlg, 106, PBM_SETPOS, 60, 0);
        ::SendDlgItemMessageW(dlg, kIdCheck, BM_SETCHECK, BST_CHECKED, 0);
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
        // The background is the theme's dialog background, under the statics too.
        LOGBRUSH lb{};
        // lbColor holds a plain colour only for a solid brush, so comparing it with a pixel
        // assumes that both looks answer one.
        CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(&dlg).GetLogBrush(&lb);
        const COLORREF back = lb.lbColor;
        // A point close to the client area's corner, where no control lies: the group box begins 5
        // dialog units in.
        CPoint pt(2, 2);
        dlg.ClientToScreen(&pt);
        CRect rectWindow;
        dlg.GetWindowRect(&rectWindow);
        EXPECT_EQ(Pixel(dlg, pt.x - rectWindow.left, pt.y - rectWindow.top), back) << look->m_lpszClassName;
        if (const char* dir = std::getenv("LUMBR_GALLERY_OUT")) {
            CBackBuffer img;
            ASSERT_TRUE(PlatformCaptureWindow(dlg, img));
            PlatformWritePng(img, std::string(dir) + "/dialog_" + look->m_lpszClassName + ".png");
        }
        dlg.DestroyWindow();
    }
}

// Captionless statics show only the background under them, which is the
// dialog's own: wherever a static sits on a group box (over its caption, on
// an edge, inside it) the box looks as it does with the statics hidden.
TEST_F(VizoDialogTest, StaticsOnAGroupBoxShowItsFrameAndCaption)
{
    // The box spans 5 to 195 across and 5 to 65 down. In order, the statics cover its caption, its
    // left edge (2 to 12), its inside, its bottom edge (60 to 70), its right edge (190 to 200) and
    // the strip at and below the caption.
    RES_DIALOG_TEMPLATE t = MakeTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 210, 90,
                                         {{L"Button", BS_GROUPBOX, kIdGroup, 5, 5, 190, 60, L"Group"},
                                          {L"Static", SS_LEFT, 104, 8, 3, 60, 8, L""},
                                          {L"Static", SS_LEFT, 105, 2, 30, 10, 8, L""},
                                          {L"Static", SS_LEFT, 106, 40, 30, 40, 8, L""},
                                          {L"Static", SS_LEFT, 107, 60, 60, 40, 10, L""},
                                          {L"Static", SS_LEFT, 108, 190, 30, 10, 8, L""},
                                          {L"Static", SS_LEFT, 109, 10, 9, 40, 8, L""}});
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        CTestDialog dlg(4711, t);
        dlg.EnableVisualManagerStyle(TRUE, TRUE);
        ASSERT_TRUE(dlg.Create(4711u, &m_parent));
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
        // Each static is redrawn alone on top of the finished box. If it filled its area with a
        // background of its own, it would wipe out the lines beneath it.
        for (int id = 104; id <= 109; ++id)
            ::RedrawWindow(::GetDlgItem(dlg, id), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CBackBuffer withStatics, without;
        ASSERT_TRUE(PlatformCaptureWindow(dlg, withStatics));
        for (int id = 104; id <= 109; ++id)
            ::ShowWindow(::GetDlgItem(dlg, id), SW_HIDE);
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The reference picture is the same dialog with the statics hidden and everything
        // repainted, so the positions and the theme are the same in both captures.
        ASSERT_TRUE(PlatformCaptureWindow(dlg, without));
        ASSERT_EQ(withStatics.Width(), without.Width());
        ASSERT_EQ(withStatics.Height(), without.Height());
        // Counts the differing pixels. The increment is reached only for a pixel that differs, and
        // its old value is 0 just once, so first keeps the earliest one in reading order for the
        // message.
        int differing = 0;
        CPoint first(-1, -1);
        for (int y = 0; y < without.Height(); ++y)
            for (int x = 0; x < without.Width(); ++x)
                if (withStatics.GetPixel(x, y) != without.GetPixel(x, y) && differing++ == 0)
                    first = CPoint(x, y);
        EXPECT_EQ(differing, 0) << look->m_lpszClassName << ", first at " << first.x << "," << first.y;
        dlg.DestroyWindow();
    }
}

} // namespace
