// A small single-document program built with this layer only: a frame with
// a menu, a view, and a modal options dialog with an edit, a combo box, a
// list box, check boxes, radio buttons and OK/Cancel. The test drives it as
// a user would, with keys through the raw input queue, and reads the result
// back from the document.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

#include <functional>

namespace {

class COptionsDoc : public CDocument {
    DECLARE_DYNCREATE(COptionsDoc)
public:
    CString m_strName;
    int m_nKind = 0;
    int m_nColour = 0;
    int m_bBold = FALSE;
    int m_bItalic = FALSE;
    int m_nAlign = 0;
    int m_nResult = 0;
};
IMPLEMENT_DYNCREATE(COptionsDoc, CDocument)

class COptionsDlg : public CDialog {
public:
    explicit COptionsDlg(CWnd* pParent) : CDialog(IDD_OPTIONS, pParent) {}
    CString m_strName;
    int m_nKind = 0;
    int m_nColour = 0;
    int m_bBold = FALSE;
    int m_bItalic = FALSE;
    int m_nAlign = 0;
    static std::function<void()>& Script()
    {
        static std::function<void()> script;
        return script;
    }

    BOOL OnInitDialog() override
    {
        // Wrappers attached for the filling (a temporary CWnd is no CComboBox).
        CComboBox kind;
        kind.Attach(::GetDlgItem(m_hWnd, IDC_OPT_KIND));
        for (const wchar_t* s : {L"Small", L"Medium", L"Large"})
            kind.AddString(s);
        kind.Detach();
        HWND hList = ::GetDlgItem(m_hWnd, IDC_OPT_LIST);
        for (const wchar_t* s : {L"Red", L"Green", L"Blue"})
            ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        CDialog::OnInitDialog();
        ShowWindow(SW_SHOW);
        if (Script())
            Script()();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_OPT_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 20);
        DDX_CBIndex(pDX, IDC_OPT_KIND, m_nKind);
        DDX_LBIndex(pDX, IDC_OPT_LIST, m_nColour);
        DDX_Check(pDX, IDC_OPT_BOLD, m_bBold);
        DDX_Check(pDX, IDC_OPT_ITALIC, m_bItalic);
        DDX_Radio(pDX, IDC_OPT_LEFT, m_nAlign);
    }
};

class COptionsView : public CView {
    DECLARE_DYNCREATE(COptionsView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    }
    afx_msg void OnToolsOptions()
    {
        auto* pDoc = static_cast<COptionsDoc*>(GetDocument());
        COptionsDlg dlg(this);
        dlg.m_strName = pDoc->m_strName;
        dlg.m_nKind = pDoc->m_nKind;
        dlg.m_nColour = pDoc->m_nColour;
        dlg.m_bBold = pDoc->m_bBold;
        dlg.m_bItalic = pDoc->m_bItalic;
        dlg.m_nAlign = pDoc->m_nAlign;
        pDoc->m_nResult = static_cast<int>(dlg.DoModal());
        if (pDoc->m_nResult != IDOK)
            return;
        pDoc->m_strName = dlg.m_strName;
        pDoc->m_nKind = dlg.m_nKind;
        pDoc->m_nColour = dlg.m_nColour;
        pDoc->m_bBold = dlg.m_bBold;
        pDoc->m_bItalic = dlg.m_bItalic;
        pDoc->m_nAlign = dlg.m_nAlign;
        pDoc->SetModifiedFlag();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(COptionsView, CView)
BEGIN_MESSAGE_MAP(COptionsView, CView)
    ON_COMMAND(ID_TOOLS_OPTIONS, OnToolsOptions)
END_MESSAGE_MAP()

class COptionsApp : public CWinApp {
public:
    COptionsApp() : CWinApp(L"Options Sample") {}
    BOOL InitInstance() override
    {
        SetRegistryKey(L"Lumbr Tests");
        LoadStdProfileSettings(4);
        AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(COptionsDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(COptionsView)));
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        return ProcessShellCommand(cmdInfo);
    }
};

class SampleAppTest : public AfxWinTest {
protected:
    void TearDown() override
    {
        COptionsDlg::Script() = nullptr;
        AfxWinTest::TearDown();
    }
    static void Key(UINT vk) { PlatformTestTypeKey(vk); }
    static void Type(const wchar_t* text)
    {
        for (; *text; ++text)
            PlatformTestTypeKey(static_cast<UINT>(std::towupper(*text)));
    }
};

TEST_F(SampleAppTest, TheOptionsDialogFillsTheDocumentFromTheKeyboard)
{
    COptionsApp app;
    ASSERT_TRUE(app.InitApplication());
    ASSERT_TRUE(app.InitInstance());
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    auto* pDoc = DYNAMIC_DOWNCAST(COptionsDoc, pFrame->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);

    COptionsDlg::Script() = [] {
        Type(L"zoe");      // the name
        Key(VK_TAB);       // the combo box
        Key(VK_DOWN);      // "Medium"
        Key(VK_TAB);       // the list box
        Key(VK_DOWN);      // "Green"
        Key(VK_TAB);       // Bold
        Key(VK_SPACE);     // checked
        Key(VK_TAB);       // Italic
        Key(VK_TAB);       // the checked radio button (Left)
        Key(VK_DOWN);      // Right
        Key(VK_RETURN);    // OK
    };
    // The command comes from the menu, through the frame's routing.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_OPTIONS, 0), 0);
    EXPECT_EQ(pDoc->m_nResult, IDOK);
    EXPECT_STREQ(pDoc->m_strName.GetString(), L"zoe");
    EXPECT_EQ(pDoc->m_nKind, 1);
    EXPECT_EQ(pDoc->m_nColour, 1);
    EXPECT_EQ(pDoc->m_bBold, TRUE);
    EXPECT_EQ(pDoc->m_bItalic, FALSE);
    EXPECT_EQ(pDoc->m_nAlign, 1);
    EXPECT_TRUE(pFrame->IsWindowEnabled());

    // Cancel leaves the document as it was.
    COptionsDlg::Script() = [] {
        Type(L"x");
        Key(VK_ESCAPE);
    };
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_OPTIONS, 0), 0);
    EXPECT_EQ(pDoc->m_nResult, IDCANCEL);
    EXPECT_STREQ(pDoc->m_strName.GetString(), L"zoe");

    pDoc->SetModifiedFlag(FALSE);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    DrainQueue();
}

} // namespace
