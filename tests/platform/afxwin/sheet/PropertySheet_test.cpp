// Property sheets: pages made from their templates as child dialogs the
// first time they show, switched by tab clicks, Ctrl+Tab and the program,
// a page refusing to be left, OK collecting every shown page's data, Cancel
// resetting, and wizards with their Back, Next and Finish buttons.
#include "SheetTestFixture.h"

#include <functional>

namespace {

// What every test page counts.
class CCountingPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    int m_nSetActive = 0, m_nKillActive = 0, m_nApply = 0, m_nReset = 0;
    BOOL OnSetActive() override
    {
        ++m_nSetActive;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        ++m_nKillActive;
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        ++m_nApply;
        return CPropertyPage::OnApply();
    }
    void OnReset() override
    {
        ++m_nReset;
        CPropertyPage::OnReset();
    }
};

class CGeneralPage : public CCountingPage {
public:
    CGeneralPage() : CCountingPage(IDD_PAGE_GENERAL) {}
    CString m_strName = L"start";
    int m_nCount = 3;
    BOOL m_bEnabled = TRUE;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_GEN_NAME, m_strName);
        DDX_Text(pDX, IDC_GEN_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 10);
        DDX_Check(pDX, IDC_GEN_ENABLED, m_bEnabled);
    }
};

class CAdvancedPage : public CCountingPage {
public:
    CAdvancedPage() : CCountingPage(IDD_PAGE_ADVANCED) {}
    CString m_strPath;
    int m_nSpeed = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_ADV_PATH, m_strPath);
        DDX_Radio(pDX, IDC_ADV_FAST, m_nSpeed);
    }
};

class CBigPage : public CCountingPage {
public:
    CBigPage() : CCountingPage(IDD_PAGE_BIG, IDS_BIG_CAPTION) {}
    CString m_strNote;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_BIG_NOTE, m_strNote); }
};

class CTestSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    std::function<void()> m_onInit;
    BOOL OnInitDialog() override
    {
        const BOOL b = CPropertySheet::OnInitDialog();
        if (m_onInit)
            m_onInit();
        return b;
    }
};

class PropertySheetTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        m_sheet = std::make_unique<CTestSheet>(IDS_SHEET_CAPTION, &m_owner);
        m_sheet->AddPage(&m_general);
        m_sheet->AddPage(&m_advanced);
        m_sheet->AddPage(&m_big);
    }
    void TearDown() override
    {
        if (m_sheet->m_hWnd)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        SheetTest::TearDown();
    }
    CRect PageRectOf(CPropertyPage& page) const
    {
        CRect rc;
        page.GetWindowRect(&rc);
        m_sheet->ScreenToClient(&rc);
        return rc;
    }
    void ClickTab(int nTab)
    {
        CTabCtrl* pTab = m_sheet->GetTabControl();
        CRect rc;
        ASSERT_TRUE(pTab->GetItemRect(nTab, &rc));
        ClickAt(pTab->m_hWnd, rc.CenterPoint());
        Pump();
    }

    CGeneralPage m_general;
    CAdvancedPage m_advanced;
    CBigPage m_big;
    std::unique_ptr<CTestSheet> m_sheet;
};

TEST_F(PropertySheetTest, ModalOkCollectsTheDataOfEveryPageShown)
{
    bool bChecked = false;
    m_sheet->m_onInit = [&] {
        // Made: caption, tab labels (the page caption id wins over the
        // template's), the first page only, the focus in it.
        EXPECT_STREQ(TextOf(m_sheet->m_hWnd).GetString(), L"Settings");
        CTabCtrl* pTab = m_sheet->GetTabControl();
        ASSERT_NE(pTab, nullptr);
        EXPECT_EQ(pTab->GetItemCount(), 3);
        EXPECT_EQ(pTab->GetDlgCtrlID(), AFX_IDC_TAB_CONTROL);
        wchar_t label[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        item.cchTextMax = 32;
        pTab->GetItem(2, &item);
        EXPECT_STREQ(label, L"&Notes");
        pTab->GetItem(1, &item);
        EXPECT_STREQ(label, L"Advanced");
        EXPECT_NE(m_general.m_hWnd, nullptr);
        EXPECT_EQ(m_advanced.m_hWnd, nullptr);
        EXPECT_EQ(m_general.GetParentSheet(), m_sheet.get());
        EXPECT_TRUE(m_general.GetStyle() & WS_CHILD);
        EXPECT_FALSE(m_general.GetStyle() & WS_CAPTION);
        EXPECT_EQ(m_sheet->GetActivePage(), &m_general);
        // Every page fits: the display area takes the largest template.
        const CSize big = m_big.GetTemplateSize();
        const CRect rc = PageRectOf(m_general);
        EXPECT_GE(rc.Width(), big.cx);
        EXPECT_GE(rc.Height(), big.cy);
        m_sheet->ShowWindow(SW_SHOW);
        // Tab order: the page, the buttons (Apply once a page changed),
        // then the tabs.
        CWnd* pLast = m_general.GetDlgItem(IDC_GEN_ENABLED);
        EXPECT_EQ(m_sheet->GetNextDlgTabItem(pLast)->GetDlgCtrlID(), IDOK);
        EXPECT_EQ(m_sheet->GetNextDlgTabItem(m_sheet->GetDlgItem(IDCANCEL))->GetDlgCtrlID(), AFX_IDC_TAB_CONTROL);
        m_general.SetModified();
        EXPECT_EQ(m_sheet->GetNextDlgTabItem(m_sheet->GetDlgItem(IDCANCEL))->GetDlgCtrlID(), ID_APPLY_NOW);
        EXPECT_EQ(m_sheet->GetNextDlgTabItem(m_sheet->GetDlgItem(AFX_IDC_TAB_CONTROL))->GetDlgCtrlID(), IDC_GEN_NAME);
        EXPECT_EQ(m_sheet->GetNextDlgTabItem(m_sheet->GetDlgItem(IDOK), TRUE), pLast);
        bChecked = true;
        // A user: a name over the selected text, Tab, a count, Ctrl+Tab to
        // the next page, a path there, Enter.
        QueueText(L"ann");
        QueueKey(VK_TAB);
        QueueText(L"7");
        QueueKey(VK_TAB, {VK_CONTROL});
        QueueText(L"tmp");
        QueueKey(VK_RETURN);
        QueueKey(VK_ESCAPE); // ends a sheet that Enter failed to end
    };
    EXPECT_EQ(m_sheet->DoModal(), IDOK);
    Pump(); // the spare Esc goes to the owner
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(m_sheet->m_hWnd, nullptr);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_STREQ(m_general.m_strName.GetString(), L"ann");
    EXPECT_EQ(m_general.m_nCount, 7);
    EXPECT_STREQ(m_advanced.m_strPath.GetString(), L"tmp");
    // Pages that were shown apply; the one never shown keeps its data.
    EXPECT_EQ(m_general.m_nApply, 1);
    EXPECT_EQ(m_advanced.m_nApply, 1);
    EXPECT_EQ(m_big.m_nApply, 0);
    EXPECT_EQ(m_big.m_nSetActive, 0);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PropertySheetTest, CancelResetsAndKeepsTheMembers)
{
    m_sheet->m_onInit = [&] {
        m_sheet->ShowWindow(SW_SHOW);
        QueueText(L"lost");
        QueueKey(VK_ESCAPE);
    };
    EXPECT_EQ(m_sheet->DoModal(), IDCANCEL);
    EXPECT_STREQ(m_general.m_strName.GetString(), L"start");
    EXPECT_EQ(m_general.m_nReset, 1);
    EXPECT_EQ(m_advanced.m_nReset, 0); // never shown
}

TEST_F(PropertySheetTest, TabsCtrlTabAndTheProgramSwitchPagesUnlessThePageRefuses)
{
    ASSERT_TRUE(m_sheet->Create(&m_owner));
    Pump();
    EXPECT_TRUE(m_sheet->IsWindowVisible());
    // A count outside its range: the page refuses to be left, the user is
    // told, and both the page and its tab stay.
    m_general.SetDlgItemText(IDC_GEN_COUNT, L"42");
    ClickTab(1);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet->GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(m_advanced.m_hWnd, nullptr);
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
    EXPECT_FALSE(m_sheet->SetActivePage(1));
    EXPECT_EQ(m_boxes.size(), 3u);

    // Corrected, the page lets go; its data was collected on the way out.
    m_general.SetDlgItemText(IDC_GEN_COUNT, L"5");
    ClickTab(1);
    EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
    EXPECT_EQ(m_general.m_nCount, 5);
    EXPECT_FALSE(m_general.IsWindowVisible());
    EXPECT_TRUE(m_advanced.IsWindowVisible());
    EXPECT_EQ(PageRectOf(m_advanced), PageRectOf(m_general));

    // Ctrl+Tab and Ctrl+Shift+Tab, wrapping; the focus follows into the page.
    m_advanced.GetDlgItem(IDC_ADV_PATH)->SetFocus();
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(m_sheet->GetActivePage(), &m_big);
    EXPECT_EQ(FocusId(), IDC_BIG_NOTE);
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
    Key(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(m_sheet->GetActiveIndex(), 2);
    // Alt and a tab's mnemonic; the program by index, page and message.
    m_sheet->SetActivePage(&m_advanced);
    m_advanced.GetDlgItem(IDC_ADV_PATH)->SetFocus();
    Key('N', {VK_MENU});
    EXPECT_EQ(m_sheet->GetActivePage(), &m_big);
    EXPECT_TRUE(m_sheet->SendMessage(PSM_SETCURSEL, 1, 0));
    EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
    // Coming back refreshes the controls from the members.
    m_general.m_strName = L"zed";
    EXPECT_TRUE(m_sheet->SetActivePage(0));
    EXPECT_STREQ(TextOf(m_general.GetDlgItem(IDC_GEN_NAME)->m_hWnd).GetString(), L"zed");
    EXPECT_EQ(m_sheet->SendMessage(PSM_GETCURRENTPAGEHWND), reinterpret_cast<LRESULT>(m_general.m_hWnd));

    // A modeless sheet keeps its standard buttons hidden and disabled and
    // ends under the tabs; Tab goes from the page to the tabs.
    for (int nID : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        ASSERT_NE(m_sheet->GetDlgItem(nID), nullptr);
        EXPECT_FALSE(m_sheet->GetDlgItem(nID)->IsWindowVisible());
        EXPECT_FALSE(m_sheet->GetDlgItem(nID)->IsWindowEnabled());
    }
    CRect rcTab, rcClient;
    m_sheet->GetTabControl()->GetWindowRect(&rcTab);
    m_sheet->ScreenToClient(&rcTab);
    m_sheet->GetClientRect(&rcClient);
    EXPECT_LT(rcClient.bottom - rcTab.bottom, 20);
    m_general.GetDlgItem(IDC_GEN_ENABLED)->SetFocus();
    Key(VK_TAB);
    EXPECT_EQ(FocusId(), AFX_IDC_TAB_CONTROL);
    Key(VK_TAB);
    EXPECT_EQ(FocusId(), IDC_GEN_NAME);
    // Enter and Esc find no enabled button: the sheet stays.
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    ASSERT_NE(m_sheet->m_hWnd, nullptr);
    // Applying by message: every shown page applies, the sheet stays open.
    m_general.SetDlgItemText(IDC_GEN_NAME, L"applied");
    const int nApplied = m_advanced.m_nApply;
    EXPECT_TRUE(m_sheet->SendMessage(PSM_APPLY));
    EXPECT_NE(m_sheet->m_hWnd, nullptr);
    EXPECT_STREQ(m_general.m_strName.GetString(), L"applied");
    EXPECT_EQ(m_advanced.m_nApply, nApplied + 1);
    // Titles: plain, or as the properties of something.
    m_sheet->SetTitle(L"Printer", PSH_PROPTITLE);
    EXPECT_STREQ(TextOf(m_sheet->m_hWnd).GetString(), L"Printer Properties");

    // Closing cancels: the pages reset and the window goes.
    m_sheet->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_sheet->m_hWnd, nullptr);
    EXPECT_EQ(m_general.m_hWnd, nullptr);
    EXPECT_EQ(m_general.m_nReset, 1);
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedWhileTheSheetIsOpen)
{
    ASSERT_TRUE(m_sheet->Create(&m_owner));
    Pump();
    EXPECT_TRUE(m_sheet->SetActivePage(1));
    // Removing the active page shows its neighbour without asking it.
    m_sheet->RemovePage(&m_advanced);
    EXPECT_EQ(m_sheet->GetPageCount(), 2);
    EXPECT_EQ(m_sheet->GetActivePage(), &m_big);
    EXPECT_EQ(m_advanced.m_hWnd, nullptr);
    EXPECT_EQ(m_sheet->GetTabControl()->GetItemCount(), 2);
    EXPECT_EQ(m_sheet->GetTabControl()->GetCurSel(), 1);
    m_sheet->AddPage(&m_advanced);
    EXPECT_EQ(m_sheet->GetPageIndex(&m_advanced), 2);
    EXPECT_EQ(m_sheet->GetTabControl()->GetItemCount(), 3);
    EXPECT_TRUE(m_sheet->SetActivePage(2));
    EXPECT_TRUE(m_advanced.IsWindowVisible());
    m_sheet->DestroyWindow();
}

// ---- wizards ----

class CWizardPage : public CCountingPage {
public:
    CWizardPage(UINT nID, DWORD dwButtons) : CCountingPage(nID), m_dwButtons(dwButtons) {}
    CWizardPage(UINT nID, DWORD dwButtons, UINT nTitle, UINT nSubTitle)
        : CCountingPage(nID, 0, nTitle, nSubTitle), m_dwButtons(dwButtons)
    {
    }
    DWORD m_dwButtons;
    BOOL m_bSkip = FALSE;
    LRESULT m_nNext = 0;
    CString m_strName;
    BOOL m_bAgree = FALSE;
    BOOL OnSetActive() override
    {
        if (m_bSkip)
            return FALSE;
        GetParentSheet()->SetWizardButtons(m_dwButtons);
        return CCountingPage::OnSetActive();
    }
    LRESULT OnWizardNext() override
    {
        // The details page wants a name before it lets the user on.
        if (GetDlgItem(IDC_WIZ_NAME) && GetDlgItem(IDC_WIZ_NAME)->GetWindowTextLength() == 0)
            return -1;
        return m_nNext;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (GetDlgItem(IDC_WIZ_NAME))
            DDX_Text(pDX, IDC_WIZ_NAME, m_strName);
        if (GetDlgItem(IDC_WIZ_AGREE))
            DDX_Check(pDX, IDC_WIZ_AGREE, m_bAgree);
    }
};

class WizardTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        m_skipped.m_bSkip = TRUE;
    }
    void AddPages(CPropertySheet& sheet)
    {
        sheet.AddPage(&m_welcome);
        sheet.AddPage(&m_details);
        sheet.AddPage(&m_skipped);
        sheet.AddPage(&m_done);
    }
    static bool Shown(CWnd& sheet, int nID)
    {
        CWnd* p = sheet.GetDlgItem(nID);
        return p && p->IsWindowVisible();
    }
    static bool Enabled(CWnd& sheet, int nID)
    {
        CWnd* p = sheet.GetDlgItem(nID);
        return p && p->IsWindowEnabled();
    }
    static int DefaultId(CWnd& sheet)
    {
        const LRESULT r = sheet.SendMessage(DM_GETDEFID);
        return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : 0;
    }

    CWizardPage m_welcome{IDD_WIZ_WELCOME, PSWIZB_NEXT};
    CWizardPage m_details{IDD_WIZ_DETAILS, PSWIZB_BACK | PSWIZB_NEXT, IDS_DETAILS_TITLE, IDS_DETAILS_SUBTITLE};
    CWizardPage m_skipped{IDD_WIZ_SKIPPED, PSWIZB_BACK | PSWIZB_NEXT};
    CWizardPage m_done{IDD_WIZ_DONE, PSWIZB_BACK | PSWIZB_FINISH};
};

TEST_F(WizardTest, ButtonsFollowThePagesAndSkippedPagesAreSkippedBothWays)
{
    CPropertySheet sheet(L"Wizard", &m_owner);
    AddPages(sheet);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create(&m_owner));
    Pump();
    // No tabs and no OK in a wizard; the separator line above the buttons.
    EXPECT_FALSE(sheet.GetTabControl()->IsWindowVisible());
    EXPECT_EQ(sheet.GetDlgItem(IDOK), nullptr);
    EXPECT_NE(sheet.GetDlgItem(AFX_IDC_WIZSEPARATOR), nullptr);
    EXPECT_FALSE(Enabled(sheet, ID_WIZBACK));
    EXPECT_TRUE(Shown(sheet, ID_WIZNEXT) && Enabled(sheet, ID_WIZNEXT));
    EXPECT_FALSE(Shown(sheet, ID_WIZFINISH));
    EXPECT_EQ(DefaultId(sheet), ID_WIZNEXT);

    sheet.PressButton(PSBTN_NEXT);
    Pump();
    EXPECT_EQ(sheet.GetActivePage(), &m_details);
    EXPECT_TRUE(Enabled(sheet, ID_WIZBACK));
    EXPECT_EQ(FocusId(), IDC_WIZ_NAME);
    // Enter is Next; the page keeps the user until a name is given.
    Key(VK_RETURN);
    EXPECT_EQ(sheet.GetActivePage(), &m_details);
    Text(L"kim");
    Key(VK_RETURN);
    // The skipped page says no; the wizard goes on to the last page.
    EXPECT_EQ(sheet.GetActivePage(), &m_done);
    EXPECT_EQ(m_skipped.m_nSetActive, 0);
    EXPECT_STREQ(m_details.m_strName.GetString(), L"kim");
    EXPECT_FALSE(Shown(sheet, ID_WIZNEXT));
    EXPECT_TRUE(Shown(sheet, ID_WIZFINISH) && Enabled(sheet, ID_WIZFINISH));
    EXPECT_EQ(DefaultId(sheet), ID_WIZFINISH);
    // Back skips it the other way.
    sheet.PressButton(PSBTN_BACK);
    Pump();
    EXPECT_EQ(sheet.GetActivePage(), &m_details);
    EXPECT_TRUE(Shown(sheet, ID_WIZNEXT));
    EXPECT_FALSE(Shown(sheet, ID_WIZFINISH));
    Key(VK_RETURN);
    ASSERT_EQ(sheet.GetActivePage(), &m_done);
    // A disabled Finish ignores presses; the finish text replaces Back and Next.
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    Pump();
    EXPECT_TRUE(Shown(sheet, ID_WIZFINISH));
    EXPECT_FALSE(Enabled(sheet, ID_WIZFINISH));
    sheet.PressButton(PSBTN_FINISH);
    Pump();
    EXPECT_NE(sheet.m_hWnd, nullptr);
    sheet.SetFinishText(L"Go");
    EXPECT_FALSE(Shown(sheet, ID_WIZBACK));
    EXPECT_FALSE(Shown(sheet, ID_WIZNEXT));
    EXPECT_TRUE(Shown(sheet, ID_WIZFINISH) && Enabled(sheet, ID_WIZFINISH));
    EXPECT_STREQ(TextOf(sheet.GetDlgItem(ID_WIZFINISH)->m_hWnd).GetString(), L"Go");
    // Finish collects the last page's data; the modeless wizard closes.
    m_done.CheckDlgButton(IDC_WIZ_AGREE, BST_CHECKED);
    Key(VK_RETURN);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_TRUE(m_done.m_bAgree);
}

TEST_F(WizardTest, ModalWizardEndsWithFinish)
{
    CTestSheet sheet(L"Wizard", &m_owner);
    AddPages(sheet);
    sheet.SetWizardMode();
    sheet.m_onInit = [&] {
        sheet.ShowWindow(SW_SHOW);
        QueueKey(VK_RETURN); // Next
        QueueText(L"lee");
        QueueKey(VK_RETURN); // Next, past the skipped page
        QueueKey(VK_SPACE);  // the focus is on "I agree"
        QueueKey(VK_RETURN); // Finish
        QueueKey(VK_ESCAPE); // ends a wizard that Finish failed to end
    };
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    Pump(); // the spare Esc goes to the owner
    EXPECT_STREQ(m_details.m_strName.GetString(), L"lee");
    EXPECT_TRUE(m_done.m_bAgree);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(WizardTest, Wizard97HeaderAndJumpsByTemplate)
{
    // A blue watermark.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hWatermark = ::CreateCompatibleBitmap(hScreen, 20, 30);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hWatermark);
    RECT all{0, 0, 20, 30};
    HBRUSH hBlue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(hMem, &all, hBlue);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    ::DeleteObject(hBlue);
    CPropertySheet sheet(L"Wizard", &m_owner, 0, hWatermark, nullptr, nullptr);
    EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_WIZARD97);
    m_welcome.m_psp.dwFlags |= PSP_HIDEHEADER;
    m_welcome.m_nNext = IDD_WIZ_DONE; // straight to the last page
    AddPages(sheet);
    ASSERT_TRUE(sheet.Create(&m_owner));
    Pump();
    // The welcome page has no header and takes the band as well.
    CRect rcWelcome;
    m_welcome.GetWindowRect(&rcWelcome);
    sheet.ScreenToClient(&rcWelcome);
    EXPECT_EQ(rcWelcome.top, 0);
    // It is white, with the watermark at its left.
    m_welcome.UpdateWindow();
    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureWindow(m_welcome.m_hWnd, shot));
    auto colour = [&](int x, int y) {
        const std::uint32_t p = shot.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    EXPECT_EQ(colour(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(colour(shot.Width() - 3, shot.Height() - 3), GetSysColor(COLOR_WINDOW));
    sheet.PressButton(PSBTN_NEXT);
    Pump();
    EXPECT_EQ(sheet.GetActivePage(), &m_done);
    EXPECT_EQ(m_details.m_hWnd, nullptr);
    // Interior pages stand under the header band, painted in the window colour.
    sheet.SetActivePage(&m_details);
    CRect rcDetails;
    m_details.GetWindowRect(&rcDetails);
    sheet.ScreenToClient(&rcDetails);
    EXPECT_GT(rcDetails.top, 20);
    EXPECT_STREQ(m_details.m_psp.pszHeaderTitle, L"Your details");
    sheet.UpdateWindow();
    CBackBuffer img;
    ASSERT_TRUE(PlatformCaptureWindow(sheet.m_hWnd, img));
    CRect rcWindow;
    sheet.GetWindowRect(&rcWindow);
    CPoint pt(rcDetails.right - 4, 3);
    sheet.ClientToScreen(&pt);
    const std::uint32_t p = img.Row(pt.y - rcWindow.top)[pt.x - rcWindow.left];
    EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), GetSysColor(COLOR_WINDOW));
    sheet.DestroyWindow();
    ::DeleteObject(hWatermark);
}

} // namespace
