// Dialogs from templates: dialog-unit geometry from the template's font, the
// keyboard interface, data exchange with its checks, and the modal loop
// that disables the owner and ends with EndDialog's value.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"
#include "DialogIndirect.h"
#include "ComboBoxExControl.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class CSampleDialog : public CDialog {
public:
    explicit CSampleDialog(CWnd* pParent = nullptr) : CDialog(IDD_SAMPLE, pParent) {}
    CString m_strName = L"start";
    int m_nCount = 3;
    int m_nShow = 1;
    int m_nSize = 1;
    BOOL m_bOwnerEnabledDuringInit = TRUE;
    std::function<void()> m_onInit;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 10);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 10);
        DDX_Check(pDX, IDC_SHOW, m_nShow);
        DDX_Radio(pDX, IDC_SMALL, m_nSize);
    }
    std::vector<std::wstring> m_calls;
    void PreInitDialog() override
    {
        // The controls exist, but no data went to them yet.
        CString name;
        if (GetDlgItem(IDC_NAME))
            GetDlgItemText(IDC_NAME, name);
        m_calls.push_back(L"pre:" + std::wstring(name.GetString()));
    }
    BOOL OnInitDialog() override
    {
        m_calls.emplace_back(L"init");
        CDialog::OnInitDialog();
        if (HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER))
            m_bOwnerEnabledDuringInit = ::IsWindowEnabled(hOwner);
        if (m_onInit)
            m_onInit();
        return TRUE;
    }
};

// An owner that runs a step each time the modal window it owns falls idle.
class CIdleOwner : public CWnd {
public:
    std::function<void()> m_onIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && m_onIdle)
            m_onIdle();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DialogTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Dialog Test");
        m_app->InitApplication();
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr,
                                     nullptr));
        m_app->m_pMainWnd = &m_owner;
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_oldBox);
        m_app->m_pMainWnd = nullptr;
        m_owner.DestroyWindow();
        m_app.reset();
        AfxWinTest::TearDown();
    }
    // Key presses go through the raw input queue, as a user's would.
    static void Type(const std::wstring& text)
    {
        for (wchar_t ch : text)
            PlatformTestTypeKey(static_cast<UINT>(std::towupper(ch)));
    }
    static void Key(UINT vk, bool bShift = false)
    {
        if (bShift)
            PlatformTestKey(VK_SHIFT, true);
        PlatformTestTypeKey(vk);
        if (bShift)
            PlatformTestKey(VK_SHIFT, false);
    }
    std::unique_ptr<CWinApp> m_app;
    CIdleOwner m_owner;
    MessageBoxHandler m_oldBox;
    std::vector<std::wstring> m_boxes;
};

TEST_F(DialogTest, GeometryFollowsTheTemplateFontsDialogUnits)
{
    CSampleDialog dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE, &m_owner));
    const CSize base = dlg.GetBaseUnits();
    HFONT hFont = reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT));
    ASSERT_NE(hFont, nullptr);
    EXPECT_EQ(base, AfxGetDialogBaseUnits(hFont));
    EXPECT_GT(base.cx, 3);
    EXPECT_GT(base.cy, 8);
    CRect rcClient;
    dlg.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), ::MulDiv(200, base.cx, 4));
    EXPECT_EQ(rcClient.Height(), ::MulDiv(120, base.cy, 8));
    // Each control sits where its template rectangle maps to.
    CRect rcExpected(50, 24, 90, 38);
    dlg.MapDialogRect(&rcExpected);
    CRect rcCount;
    dlg.GetDlgItem(IDC_COUNT)->GetWindowRect(&rcCount);
    dlg.ScreenToClient(&rcCount);
    EXPECT_EQ(rcCount, rcExpected);
    // Controls share the dialog's font; the title and defaults come from the template.
    EXPECT_EQ(reinterpret_cast<HFONT>(dlg.GetDlgItem(IDC_NAME)->SendMessage(WM_GETFONT)), hFont);
    CString title;
    dlg.GetWindowText(title);
    EXPECT_STREQ(title.GetString(), L"Sample Dialog");
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    // Data went to the controls at WM_INITDIALOG.
    CString name;
    dlg.GetDlgItemText(IDC_NAME, name);
    EXPECT_STREQ(name.GetString(), L"start");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LARGE), 1u);
    // The controls were made before PreInitDialog, which ran before OnInitDialog.
    EXPECT_EQ(dlg.m_calls, (std::vector<std::wstring>{L"pre:", L"init"}));
    // Shown and activated, the focus is on the first tab stop.
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NAME);
    dlg.DestroyWindow();
}

// The 3D look of the dialog manager: a bordered edit or list box gets the
// sunken client edge in place of its flat line; other controls keep theirs.
TEST_F(DialogTest, BorderedEditsAndListsGetTheSunkenEdge)
{
    CDialog dlg(IDD_OPTIONS, &m_owner);
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS, &m_owner));
    for (int nID : {IDC_OPT_NAME, IDC_OPT_LIST}) {
        CWnd* pCtl = dlg.GetDlgItem(nID);
        ASSERT_NE(pCtl, nullptr);
        EXPECT_TRUE(pCtl->GetExStyle() & WS_EX_CLIENTEDGE) << nID;
        EXPECT_FALSE(pCtl->GetStyle() & WS_BORDER) << nID;
        // The edge takes two pixels a side from the client area.
        CRect rcWindow, rcClient;
        pCtl->GetWindowRect(&rcWindow);
        pCtl->GetClientRect(&rcClient);
        EXPECT_EQ(rcWindow.Width() - rcClient.Width() - ((pCtl->GetStyle() & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                  2 * ::GetSystemMetrics(SM_CXEDGE))
            << nID;
    }
    EXPECT_FALSE(dlg.GetDlgItem(IDC_OPT_BOLD)->GetExStyle() & WS_EX_CLIENTEDGE);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, TabAndArrowKeysMoveThroughTabStopsAndGroups)
{
    CSampleDialog dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE, &m_owner));
    dlg.ShowWindow(SW_SHOW);
    auto focusId = [] { return ::GetDlgCtrlID(::GetFocus()); };
    auto press = [&](UINT vk, bool bShift = false) {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg{::GetFocus(), WM_KEYDOWN, vk, 0, 0, {0, 0}, 0};
        const BOOL bUsed = dlg.PreTranslateMessage(&msg);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return bUsed;
    };
    ASSERT_EQ(focusId(), IDC_NAME);
    // The checked radio button is its group's tab stop (the buttons move
    // WS_TABSTOP to the checked one).
    const int order[] = {IDC_COUNT, IDC_SHOW, IDC_LARGE, IDOK, IDCANCEL, IDC_NAME};
    for (int id : order) {
        EXPECT_TRUE(press(VK_TAB));
        EXPECT_EQ(focusId(), id);
    }
    EXPECT_TRUE(press(VK_TAB, true));
    EXPECT_EQ(focusId(), IDCANCEL);
    // Arrows move within the radio group (wrapping) and choose the button.
    dlg.GetDlgItem(IDC_LARGE)->SetFocus();
    EXPECT_TRUE(press(VK_DOWN));
    EXPECT_EQ(focusId(), IDC_SMALL);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SMALL), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LARGE), 0u);
    EXPECT_TRUE(press(VK_UP));
    EXPECT_EQ(focusId(), IDC_LARGE);
    // Other keys are left to the control.
    EXPECT_FALSE(press('A'));
    dlg.DestroyWindow();
}

TEST_F(DialogTest, TabWalksOnFromTheEditPartOfACombo)
{
    // The focus sits in a combo's inner edit, which is no dialog item: Tab
    // and Shift+Tab go on from the combo that holds it.
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Combos", 200, 100);
    AfxAddDialogItem(t, L"Edit", L"", WS_BORDER | WS_TABSTOP, 5, 5, 80, 12, 101);
    AfxAddDialogItem(t, L"ComboBox", L"", CBS_DROPDOWN | WS_TABSTOP, 5, 20, 80, 60, 102);
    AfxAddDialogItem(t, L"ComboBoxEx32", L"", CBS_DROPDOWN | WS_TABSTOP, 5, 35, 80, 60, 103);
    AfxAddDialogItem(t, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 5, 50, 14, IDOK);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t, &m_owner));
    dlg.ShowWindow(SW_SHOW);
    auto press = [&](bool bShift) {
        BYTE keys[256] = {};
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}, 0};
        EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    };
    // The dialog item whose window (or a window inside it) has the focus.
    auto focusItem = [&] {
        HWND h = ::GetFocus();
        while (h && ::GetParent(h) != dlg.m_hWnd)
            h = ::GetParent(h);
        return ::GetDlgCtrlID(h);
    };
    HWND hComboEdit = ::GetWindow(dlg.GetDlgItem(102)->m_hWnd, GW_CHILD);
    HWND hExEdit = reinterpret_cast<HWND>(dlg.GetDlgItem(103)->SendMessage(CBEM_GETEDITCONTROL));
    ASSERT_NE(hComboEdit, nullptr);
    ASSERT_NE(hExEdit, nullptr);
    struct {
        HWND from;
        bool bShift;
        int want;
    } cases[] = {{hComboEdit, false, 103}, {hComboEdit, true, 101}, {hExEdit, false, IDOK}, {hExEdit, true, 102}};
    for (const auto& c : cases) {
        ::SetFocus(c.from);
        ASSERT_EQ(::GetFocus(), c.from);
        press(c.bShift);
        EXPECT_EQ(focusItem(), c.want) << "from " << (c.from == hExEdit ? "ex" : "combo") << (c.bShift ? " back" : "");
    }
    dlg.DestroyWindow();
}

TEST_F(DialogTest, MnemonicsReachTheirControls)
{
    CSampleDialog dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE, &m_owner));
    dlg.ShowWindow(SW_SHOW);
    auto send = [&](UINT message, wchar_t ch) {
        MSG msg{::GetFocus(), message, static_cast<WPARAM>(ch), 0, 0, {0, 0}, 0};
        return dlg.PreTranslateMessage(&msg);
    };
    dlg.GetDlgItem(IDOK)->SetFocus();
    // A label's mnemonic moves to the control after it.
    EXPECT_TRUE(send(WM_SYSCHAR, L'n'));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NAME);
    // In an edit, plain letters are text, not mnemonics.
    EXPECT_FALSE(send(WM_CHAR, L's'));
    // A check box's mnemonic clicks it.
    const UINT before = dlg.IsDlgButtonChecked(IDC_SHOW);
    EXPECT_TRUE(send(WM_SYSCHAR, L'S'));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_SHOW);
    EXPECT_NE(dlg.IsDlgButtonChecked(IDC_SHOW), before);
    // On a button, a plain letter is a mnemonic too; unknown ones are not used.
    EXPECT_TRUE(send(WM_CHAR, L'l'));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LARGE), 1u);
    EXPECT_FALSE(send(WM_SYSCHAR, L'q'));
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ModalLoopDisablesTheOwnerAndReturnsTheEndValue)
{
    CSampleDialog dlg(&m_owner);
    dlg.m_onInit = [&] {
        dlg.ShowWindow(SW_SHOW);
        // What a user does: a name, Tab, a count over the selected text, Enter.
        Type(L"bob");
        Key(VK_TAB);
        Type(L"7");
        Key(VK_RETURN);
    };
    // The initial name is selected when the dialog opens, so typing replaces it.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_bOwnerEnabledDuringInit);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_STREQ(dlg.m_strName.GetString(), L"bob");
    EXPECT_EQ(dlg.m_nCount, 7);
    EXPECT_TRUE(m_boxes.empty());
}

// The first focus, given when the loop shows the dialog, selects the edit's
// text as tabbing into it does: typing replaces it.
TEST_F(DialogTest, TheFirstFocusSelectsTheEditsText)
{
    CSampleDialog dlg(&m_owner);
    HWND hFocus = nullptr;
    int nFocusId = 0;
    DWORD dwSel = 0;
    m_owner.m_onIdle = [&] {
        if (hFocus)
            return;
        hFocus = ::GetFocus();
        nFocusId = ::GetDlgCtrlID(hFocus);
        dwSel = static_cast<DWORD>(::SendMessageW(hFocus, EM_GETSEL, 0, 0));
        Type(L"bob");
        Key(VK_RETURN);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nFocusId, IDC_NAME);
    EXPECT_EQ(dwSel, static_cast<DWORD>(MAKELONG(0, 5)));
    EXPECT_STREQ(dlg.m_strName.GetString(), L"bob");
}

// A modeless dialog whose template gives no place opens centred over its
// owner; one with a place keeps it, counted from the owner's client area.
TEST_F(DialogTest, ModelessDialogWithoutAPlaceOpensOverTheMiddleOfItsOwner)
{
    CRect rcOwner;
    m_owner.GetWindowRect(&rcOwner);
    for (const bool bPlaced : {false, true}) {
        RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Modeless", 100, 50);
        if (bPlaced)
            t.x = t.y = 4;
        CDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t, &m_owner));
        CRect rc;
        dlg.GetWindowRect(&rc);
        const bool bCentred = std::abs(rc.CenterPoint().x - rcOwner.CenterPoint().x) <= 1 &&
                              std::abs(rc.CenterPoint().y - rcOwner.CenterPoint().y) <= 1;
        EXPECT_EQ(bCentred, !bPlaced) << "placed " << bPlaced;
        if (bPlaced) {
            POINT client{0, 0};
            m_owner.ClientToScreen(&client);
            EXPECT_GT(rc.left, client.x - 10);
            EXPECT_LT(rc.left, client.x + 20);
        }
        dlg.DestroyWindow();
    }
}

// The default frame follows the focus: a focused push button shows it, any
// other control gives it back to the dialog's default button, whose id does
// not change, so Enter on a check box still answers OK.
TEST_F(DialogTest, TheDefaultFrameFollowsTheFocus)
{
    CSampleDialog dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE, &m_owner));
    dlg.ShowWindow(SW_SHOW);
    auto isDefault = [&](int nID) {
        return (static_cast<DWORD>(::GetWindowLongW(::GetDlgItem(dlg.m_hWnd, nID), GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    struct CASE {
        int nFocus;
        bool okDefault, cancelDefault;
    } cases[] = {
        {IDCANCEL, false, true}, {IDC_SHOW, true, false}, {IDCANCEL, false, true},
        {IDOK, true, false},     {IDCANCEL, false, true}, {IDC_NAME, true, false},
    };
    for (const CASE& c : cases) {
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, c.nFocus));
        EXPECT_EQ(isDefault(IDOK), c.okDefault) << "focus on " << c.nFocus;
        EXPECT_EQ(isDefault(IDCANCEL), c.cancelDefault) << "focus on " << c.nFocus;
        EXPECT_EQ(LOWORD(dlg.GetDefID()), IDOK);
    }
    // Another window taking the focus leaves the look as it was.
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDCANCEL));
    m_owner.SetActiveWindow();
    m_owner.SetFocus();
    EXPECT_TRUE(isDefault(IDCANCEL));
    dlg.DestroyWindow();

    // Shift+Tab to Cancel, on to the check box past OK: Enter answers OK.
    CSampleDialog modal(&m_owner);
    m_owner.m_onIdle = [&] {
        m_owner.m_onIdle = nullptr;
        Key(VK_TAB, true);
        Key(VK_TAB, true);
        Key(VK_TAB, true);
        Key(VK_TAB, true);
        Key(VK_RETURN);
    };
    EXPECT_EQ(modal.DoModal(), IDOK);
}

TEST_F(DialogTest, FailedChecksKeepTheDialogOpenUntilCancelled)
{
    CSampleDialog dlg(&m_owner);
    dlg.m_onInit = [&] {
        dlg.ShowWindow(SW_SHOW);
        Key(VK_TAB);
        Type(L"42"); // outside 1..10
        Key(VK_RETURN);
        Key(VK_ESCAPE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"Please enter an integer between 1 and 10.");
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(DialogTest, EndingDuringInitialisationSkipsTheLoop)
{
    CSampleDialog dlg(&m_owner);
    dlg.m_onInit = [&] { dlg.EndDialog(1234); };
    EXPECT_EQ(dlg.DoModal(), 1234);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    // A template that does not exist answers -1 and leaves the owner alone.
    CDialog missing(4242, &m_owner);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

} // namespace

namespace {

// A plain window of its own class made from a template: it hears
// WM_INITDIALOG once its controls are there.
class CTemplateChild : public CWnd {
public:
    int m_nInitDialogs = 0;
    int m_nControlsAtInit = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG) {
            ++m_nInitDialogs;
            for (CWnd* p = GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT))
                ++m_nControlsAtInit;
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(DialogTest, AnyWindowComesFromATemplateWithItsFontAndControls)
{
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Pane", 120, 60);
    AfxAddDialogItem(t, L"Edit", L"", WS_BORDER | WS_TABSTOP, 5, 5, 80, 12, 101);
    AfxAddDialogItem(t, L"Button", L"Go", BS_PUSHBUTTON | WS_TABSTOP, 5, 25, 50, 14, 102);
    CTemplateChild child;
    ASSERT_TRUE(child.CreateFromTemplateIndirect(t, 0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(7, 9, 7, 9),
                                                 &m_owner, 4242));
    EXPECT_EQ(1, child.m_nInitDialogs);
    EXPECT_EQ(2, child.m_nControlsAtInit);
    EXPECT_EQ(4242, child.GetDlgCtrlID());
    ASSERT_NE(nullptr, child.GetDlgItem(102));
    // The controls have the template's font; the template's size in its
    // dialog units is the client area.
    const auto hFont = reinterpret_cast<HFONT>(child.GetDlgItem(101)->SendMessage(WM_GETFONT));
    ASSERT_NE(nullptr, hFont);
    const CSize base = AfxGetDialogBaseUnits(hFont);
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(::MulDiv(120, base.cx, 4), rc.Width());
    EXPECT_EQ(::MulDiv(60, base.cy, 8), rc.Height());
    EXPECT_FALSE(child.SetOccDialogInfo(nullptr)) << "no control site: a plain window keeps nothing";
    child.DestroyWindow();
}
