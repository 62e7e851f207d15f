// The themed dialog and its implementation object: template controls
// replaced by toolkit controls, control colours, info-tip glyphs, the
// dynamic layout, the saved placement and the dialog's own behaviour.
#include "DialogFixture.h"

#include "Registry.h"
#include "VizoControlsLayout.h"
#include "VizoDialogServices.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGroup.h"
#include "VizoStatic.h"

namespace {

constexpr UINT kIdGroup = 100, kIdCheck = 101, kIdEdit = 102, kIdStatic = 103, kIdOK = IDOK;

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

TEST_F(DialogHelperTest, TemplateControlsBecomeToolkitControlsOnceAndHearTheModeOncePerCall)
{
    CMessageCounter vmMode(VIZOMSG_DOVO_ONSETCONTROLVMMODE);
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CWnd* pGroup = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdGroup));
    CWnd* pCheck = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdCheck));
    CWnd* pEdit = CWnd::FromHandlePermanent(::GetDlgItem(dlg, kIdEdit));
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
    EXPECT_TRUE(dlg.GetImpl().m_arSubclassedCtrls.empty());
}

TEST_F(DialogHelperTest, ExcludedIdsClassesAndOwnObjectsAreLeftAlone)
{
    CMessageCounter vmMode(VIZOMSG_DOVO_ONSETCONTROLVMMODE);
    CTestDialog dlg(4711, ThreeControls());
    dlg.GetImpl().m_lstNonSubclassedClasses.push_back(L"Edit");
    CVizoButton ownCheck;
    dlg.m_onInit = [&] { ownCheck.SubclassDlgItem(kIdCheck, &dlg); };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    const std::vector<UINT> excluded{kIdGroup};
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

TEST_F(DialogHelperTest, ControlColoursPutStaticsOnTheThemedBackground)
{
    RES_DIALOG_TEMPLATE t = ThreeControls();
    t.items.push_back(MakeTemplate(0, 0, 0, {{L"Static", SS_ICON, 104, 150, 80, 20, 20}}).items[0]);
    CTestDialog dlg(4711, t);
    dlg.EnableVisualManagerStyle(TRUE, FALSE);
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    CClientDC dc(&dlg);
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

TEST_F(DialogHelperTest, InfoTipGlyphAtOneAndAHalfScaleIs24PixelsAnd8PixelsRightOfItsControl)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const double dblOld = gd.m_dblDPIScale;
    gd.m_dblDPIScale = 1.5;
    {
        CTestDialog dlg(4711, ThreeControls());
        dlg.SetControlInfoTip(kIdEdit, L"Address\nOne address per line", 4, FALSE, 0, TRUE);
        dlg.SetControlInfoTip(999, L"no such control");
        ASSERT_TRUE(dlg.Create(4711u, &m_parent));
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CVizoDlgImpl& impl = dlg.GetImpl();
        ASSERT_EQ(impl.m_mapCtrlInfoTip.size(), 1u); // the tip of a missing control is dropped
        const HWND hEdit = ::GetDlgItem(dlg, kIdEdit);
        const CRect rectEdit = ChildRect(dlg, hEdit);
        const CRect glyph = impl.m_mapCtrlInfoTip[hEdit].m_rectGlyph;
        EXPECT_EQ(glyph.Width(), 24);
        EXPECT_EQ(glyph.Height(), 24);
        EXPECT_EQ(glyph.left, rectEdit.right + 8);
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

// ---------------------------------------------------------------- layout

class LayoutTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_layout.Create(&m_host));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        DialogTest::TearDown();
    }
    HWND Child(const wchar_t* cls, DWORD style, int x, int y, int cx, int cy)
    {
        return ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_host, nullptr, nullptr,
                                 nullptr);
    }
    void Resize(int cx, int cy)
    {
        m_host.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        m_layout.AdjustLayout();
    }
    CWnd m_host;
    CVizoStaticLayout m_layout;
};

TEST_F(LayoutTest, AnchoredControlsFollowTheSizeChangeByTheirRatios)
{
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
    ASSERT_TRUE(m_layout.AddAnchor(hButton, 3, 0, CPoint(0, 100)));
    ASSERT_TRUE(m_layout.GetAnchor(hButton, item));
    EXPECT_EQ(item.m_nMoveType, 2);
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

TEST_F(LayoutTest, RefusalsAndTheMinimumSize)
{
    const HWND hButton = Child(L"Button", BS_PUSHBUTTON, 100, 100, 40, 20);
    EXPECT_TRUE(m_layout.AddAnchor(hButton, 3, 0));
    EXPECT_FALSE(m_layout.AddAnchor(hButton, 3, 0)); // twice
    EXPECT_FALSE(m_layout.AddAnchor(m_parent.GetSafeHwnd(), 3, 0)); // not inside the owner
    EXPECT_FALSE(m_layout.AddAnchor(reinterpret_cast<HWND>(0x7fff1234), 3, 0));
    // Below the minimum the controls stop moving.
    m_layout.SetMinSize(CSize(400, 300));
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
    EXPECT_FALSE(emptyLayout.GetAnchor(hInEmpty, item));
    empty.DestroyWindow();
}

// ---------------------------------------------------------------- the dialog with a layout

TEST_F(DialogHelperTest, ALayoutMakesTheDialogResizableWithItsTemplateSizeAsMinimum)
{
    CTestDialog dlg(4711, ThreeControls());
    dlg.EnableLayout(TRUE, nullptr, TRUE);
    dlg.m_onInit = [&] {
        static_cast<CVizoStaticLayout*>(dlg.GetLayout())->AddAnchor(IDOK, 3, 0);
        static_cast<CVizoStaticLayout*>(dlg.GetLayout())->AddAnchor(kIdEdit, 0, 1);
    };
    ASSERT_TRUE(dlg.Create(4711u, &m_parent));
    EXPECT_TRUE(dlg.GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(dlg.GetStyle() & DS_MODALFRAME);
    CRect rectWindow;
    dlg.GetWindowRect(&rectWindow);
    EXPECT_EQ(dlg.GetImpl().m_sizeInitial, rectWindow.Size());
    MINMAXINFO mmi{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, rectWindow.Width());
    const CRect okBefore = ChildRect(dlg, ::GetDlgItem(dlg, IDOK));
    const CRect editBefore = ChildRect(dlg, ::GetDlgItem(dlg, kIdEdit));
    dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 80, rectWindow.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const CRect okAfter = ChildRect(dlg, ::GetDlgItem(dlg, IDOK));
    EXPECT_EQ(okAfter.TopLeft(), okBefore.TopLeft() + CPoint(80, 50));
    EXPECT_EQ(ChildRect(dlg, ::GetDlgItem(dlg, kIdEdit)).Width(), editBefore.Width() + 80);
    // The gripper sits in the bottom-right corner and answers the sizing hit.
    CRect rectClient;
    dlg.GetClientRect(&rectClient);
    EXPECT_EQ(dlg.GetImpl().m_rectResizeBox.BottomRight(), rectClient.BottomRight());
    const POINT corner = ToScreen(dlg, rectClient.right - 2, rectClient.bottom - 2);
    EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------- placement

class PlacementTest : public DialogTest {
protected:
    static RES_DIALOG_TEMPLATE Resizable()
    {
        return MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | DS_MODALFRAME, 200, 120,
                            {{L"Button", BS_PUSHBUTTON, IDOK, 140, 100, 50, 14, L"OK"}});
    }
    // Opens (and shows) a dialog that saves its placement; bLayout makes it resizable.
    std::unique_ptr<CTestDialog> Open(BOOL bLayout = TRUE)
    {
        auto dlg = std::make_unique<CTestDialog>(4711, Resizable());
        dlg->EnableSavePlacement(TRUE);
        if (bLayout)
            dlg->EnableLayout(TRUE, nullptr, FALSE);
        EXPECT_TRUE(dlg->Create(4711u, &m_parent));
        dlg->ShowWindow(SW_SHOWNORMAL);
        Pump();
        return dlg;
    }
    static CRect Normal(HWND h)
    {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        ::GetWindowPlacement(h, &wp);
        return wp.rcNormalPosition;
    }
    static std::vector<BYTE> Raw(LPCWSTR name, DWORD* pType = nullptr)
    {
        HKEY hKey = nullptr;
        std::vector<BYTE> bytes;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"VIZODialog-4711", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return bytes;
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(hKey, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            bytes.resize(size);
            ::RegQueryValueExW(hKey, name, nullptr, &type, bytes.data(), &size);
        }
        if (pType != nullptr)
            *pType = type;
        ::RegCloseKey(hKey);
        return bytes;
    }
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
    dlg->SetWindowPos(nullptr, 300, 200, 500, 350, SWP_NOZORDER);
    dlg->DestroyWindow();
    DWORD type = 0;
    EXPECT_EQ(Raw(L"WindowRect", &type), RectBytes(300, 200, 800, 550));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Raw(L"Flags", &type), Dword(0));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Raw(L"ShowCmd"), Dword(SW_SHOWNORMAL));

    dlg = Open();
    CRect rect;
    dlg->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(300, 200, 800, 550));
    // Only the first showing applies it.
    dlg->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    dlg->ShowWindow(SW_HIDE);
    dlg->ShowWindow(SW_SHOWNORMAL);
    dlg->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
    dlg->DestroyWindow();
}

TEST_F(PlacementTest, IncompleteOrOutOfSightRecordsAreNotApplied)
{
    auto first = Open();
    const CRect rectTemplate = Normal(*first);
    first->DestroyWindow();
    struct Case {
        const char* what;
        std::vector<BYTE> rect, showCmd;
    } cases[] = {
        {"no ShowCmd", RectBytes(300, 200, 800, 550), {}},
        {"short rectangle", std::vector<BYTE>(12, 1), Dword(1)},
        {"off every monitor", RectBytes(5000, 5000, 5400, 5300), Dword(1)},
    };
    for (const Case& c : cases) {
        Put(L"WindowRect", REG_BINARY, c.rect);
        Put(L"Flags", REG_DWORD, Dword(0));
        Put(L"ShowCmd", REG_DWORD, c.showCmd);
        auto dlg = Open();
        EXPECT_EQ(Normal(*dlg).TopLeft(), rectTemplate.TopLeft()) << c.what;
        dlg->m_Impl.m_bSavePlacement = FALSE;
        dlg->DestroyWindow();
    }
}

TEST_F(PlacementTest, AFixedSizeDialogTakesOnlyThePosition)
{
    auto dlg = Open(FALSE);
    const CRect rectOwn = Normal(*dlg);
    dlg->m_Impl.m_bSavePlacement = FALSE;
    dlg->DestroyWindow();
    Put(L"WindowRect", REG_BINARY, RectBytes(300, 200, 900, 700));
    Put(L"Flags", REG_DWORD, Dword(0));
    Put(L"ShowCmd", REG_DWORD, Dword(SW_SHOWNORMAL));
    dlg = Open(FALSE);
    EXPECT_EQ(Normal(*dlg), CRect(CPoint(300, 200), rectOwn.Size()));
    dlg->DestroyWindow();
}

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
    dlg->ShowWindow(SW_MAXIMIZE);
    dlg->DestroyWindow();
    for (int i = 0; i < 10; ++i) {
        dlg = Open();
        EXPECT_TRUE(dlg->GetStyle() & WS_MAXIMIZE);
        EXPECT_EQ(Normal(*dlg), rectNormal) << "cycle " << i;
        dlg->DestroyWindow();
    }
    EXPECT_EQ(Raw(L"WindowRect"), RectBytes(400, 300, 900, 650));
}

// ---------------------------------------------------------------- dialog behaviour

class CRecordingPopupHost : public CVizoClosePopupDialogImpl {
public:
    explicit CRecordingPopupHost(std::vector<BOOL>& closes) : m_closes(closes) {}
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
        t.dwStyle = WS_CHILD;
        CTestDialog dlg(4711, t);
        dlg.GetImpl().m_bBackstageMode = TRUE;
        ASSERT_TRUE(dlg.Create(4711u, &page));
        dlg.ShowWindow(SW_SHOWNORMAL);
        dlg.OnOK();
        EXPECT_TRUE(dlg.IsWindowVisible()); // OK does nothing there
        dlg.OnCancel();
        EXPECT_EQ(page.closes, 1);
        dlg.DestroyWindow();
        page.DestroyWindow();
    }
}

TEST_F(VizoDialogTest, TheDialogIsKnownToTheFoundation)
{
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

} // namespace
