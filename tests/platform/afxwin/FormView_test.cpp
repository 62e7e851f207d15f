// Form views: a view made from a dialog template inside a frame, with data
// exchange at the first update, the dialog keys through the loop's
// pre-translation, and scrolling when the frame is smaller than the form.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

namespace {

// Runs a form view inside a complete single document application and checks its controls, data
// exchange, keyboard handling and scrolling. SetUp registers a template that ties document, frame
// and form together, and OnFileNew creates all three from their runtime classes. The tests then
// work through plain pointers to the frame and the form, which stay valid while the main window
// lives. TearDown destroys that window while the application object still exists, then drops the
// application and drains the queue.
class CFormDoc : public CDocument {
    DECLARE_DYNCREATE(CFormDoc)
};
IMPLEMENT_DYNCREATE(CFormDoc, CDocument)

class CSampleForm : public CFormView {
    DECLARE_DYNCREATE(CSampleForm)
public:
    CSampleForm() : CFormView(IDD_SAMPLE) {}
    CString m_strName = L"form";
    // DDX_Text works in both directions; at the first update it carries m_strName into the
    // control, which is why the edit shows "form".
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
};
IMPLEMENT_DYNCREATE(CSampleForm, CFormView)

class FormViewTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Form Test");
        m_app->InitApplication();
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CFormDoc), RUNTIME_CLASS(CFrameWnd),
                                                     RUNTIME_CLASS(CSampleForm)));
        m_app->OnFileNew();
        // The cast gives null for a window of another class, so the assertion stops the set-up
        // before a wrong frame is used.
        auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_app->m_pMainWnd);
        ASSERT_NE(pFrame, nullptr);
        m_pFrame = pFrame;
        m_pForm = DYNAMIC_DOWNCAST(CSampleForm, pFrame->GetActiveView());
        ASSERT_NE(m_pForm, nullptr);
    }
    void TearDown() override
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }
    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_pFrame = nullptr;
    CSampleForm* m_pForm = nullptr;
};

TEST_F(FormViewTest, TheTemplatesControlsLiveInTheViewWithTheirData)
{
    CWnd* pName = m_pForm->GetDlgItem(IDC_NAME);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->GetParent(), m_pForm);
    CString text;
    pName->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), L"form");
    const CSize base = m_pForm->GetBaseUnits();
    // The template measures 200 by 120 dialog units, a unit being a quarter of the base width and
    // an eighth of the base height. With base units of 6 by 13 that makes 300 by 195 pixels.
    EXPECT_EQ(m_pForm->GetTotalSize(), CSize(::MulDiv(200, base.cx, 4), ::MulDiv(120, base.cy, 8)));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_NAME);

    // Tab through the application's pre-translation moves between controls.
    MSG msg{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}, 0};
    // The message is built by hand and never queued; TRUE says pre-translation consumed it, so a
    // loop would not dispatch it as well.
    EXPECT_TRUE(m_app->PreTranslateMessage(&msg));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_COUNT);
}

TEST_F(FormViewTest, SmallFramesScrollTheForm)
{
    m_pFrame->MoveWindow(0, 0, 200, 150);
    CRect rcClient;
    m_pForm->GetClientRect(&rcClient);
    // The scrolling checks mean something only if the form is wider than what the frame shows.
    ASSERT_LT(rcClient.Width(), m_pForm->GetTotalSize().cx);
    EXPECT_TRUE(m_pForm->GetStyle() & WS_VSCROLL);
    m_pForm->ScrollToPosition(CPoint(30, 20));
    EXPECT_EQ(m_pForm->GetScrollPosition(), CPoint(30, 20));
    // Never past the end.
    m_pForm->ScrollToPosition(CPoint(100000, 100000));
    const CPoint pt = m_pForm->GetScrollPosition();
    m_pForm->GetClientRect(&rcClient);
    // The furthest position puts the form's far edge at the client's far edge: a form 300 wide in
    // a client area of 180 stops at 120.
    EXPECT_EQ(pt.x, m_pForm->GetTotalSize().cx - rcClient.Width());
    EXPECT_EQ(pt.y, m_pForm->GetTotalSize().cy - rcClient.Height());
    // Growing the frame brings everything back into view.
    m_pFrame->MoveWindow(0, 0, 900, 700);
    EXPECT_EQ(m_pForm->GetScrollPosition(), CPoint(0, 0));
}

} // namespace
