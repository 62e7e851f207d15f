// Control views: the view's window is the control, which paints and takes
// input itself; the rich-edit and HTML views stand in safely for controls
// that do not exist.
#include "AfxWinTestFixture.h"
#include "CtrlView.h"

namespace {

// Adds nothing to CDocument; it only gives the views under test a document to attach to.
class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CNoteView : public CCtrlView {
    DECLARE_DYNCREATE(CNoteView)
public:
    // ES_MULTILINE with ES_WANTRETURN makes Enter insert a line break, which the typing test
    // depends on.
    CNoteView() : CCtrlView(L"Edit", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) {}
};
IMPLEMENT_DYNCREATE(CNoteView, CCtrlView)

class CtrlViewTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Control View Test");
        m_app->InitApplication();
        // A frame window deletes itself once its window is destroyed, so TearDown calls
        // DestroyWindow and never delete.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_app->m_pMainWnd = m_pFrame;
        m_pDoc = new CNoteDoc;
        // Otherwise the document would delete itself when its last view goes, and the delete in
        // TearDown would be a second one.
        m_pDoc->m_bAutoDelete = FALSE;
    }
    void TearDown() override
    {
        // The frame goes before the document because destroying it also destroys its child view,
        // which still refers to m_pDoc and removes itself from it.
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        m_app->m_pMainWnd = nullptr;
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }

    // Builds a view the way a frame does: CreateView makes the object from its runtime class, so
    // pClass needs dynamic creation. The default ID marks the pane that RecalcLayout stretches
    // over the client area. Returns null if no CView came out, so callers check before use.
    CView* MakeView(CRuntimeClass* pClass, UINT nID = AFX_IDW_PANE_FIRST)
    {
        CCreateContext context;
        context.m_pNewViewClass = pClass;
        context.m_pCurrentDoc = m_pDoc;
        context.m_pCurrentFrame = m_pFrame;
        auto* pView = DYNAMIC_DOWNCAST(CView, m_pFrame->CreateView(&context, nID));
        if (pView) {
            m_pFrame->RecalcLayout();
            m_pFrame->ShowWindow(SW_SHOW);
            m_pFrame->SetActiveView(pView);
            PlatformPumpMessages();
        }
        return pView;
    }

    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_pFrame = nullptr;
    CNoteDoc* m_pDoc = nullptr;
};

TEST_F(CtrlViewTest, AnEditViewTakesTypedTextAndPaintsItself)
{
    CView* pView = MakeView(RUNTIME_CLASS(CNoteView));
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CCtrlView)));
    EXPECT_EQ(pView->GetDocument(), m_pDoc);
    WCHAR cls[32] = {};
    ::GetClassNameW(pView->m_hWnd, cls, 32);
    EXPECT_STREQ(cls, L"Edit");
    EXPECT_TRUE(pView->GetStyle() & ES_MULTILINE);
    // CNoteView does not ask for WS_CLIPSIBLINGS, so this bit has to be added on the way to
    // creation.
    EXPECT_TRUE(pView->GetStyle() & WS_CLIPSIBLINGS);
    // Typed keys go to the focus window; without the focus here the text check below would mean
    // nothing.
    ASSERT_EQ(::GetFocus(), pView->m_hWnd);

    // Virtual keys without Shift give lower case, and Enter is stored as a CR LF pair, so H, I,
    // Enter, X reads back as "hi\r\nx".
    for (UINT vk : {UINT('H'), UINT('I'), UINT(VK_RETURN), UINT('X')})
        PlatformTestTypeKey(vk);
    PlatformPumpMessages();
    CString text;
    pView->GetWindowText(text);
    EXPECT_STREQ(text.GetString(), L"hi\r\nx");

    // Painting goes to the control, which leaves nothing invalid behind.
    pView->Invalidate();
    pView->UpdateWindow();
    CRect rcUpdate;
    EXPECT_FALSE(pView->GetUpdateRect(&rcUpdate));
}

TEST_F(CtrlViewTest, ViewKindsAnswerTheirRunTimeClasses)
{
    // One row per view class: its expected base, and whether it also counts as a control view or a
    // scroll view.
    struct Kind {
        CRuntimeClass* pClass;
        CRuntimeClass* pBase;
        bool bCtrlView;
        bool bScrollView;
    };
    const Kind kinds[] = {
        {RUNTIME_CLASS(CRichEditView), RUNTIME_CLASS(CCtrlView), true, false},
        {RUNTIME_CLASS(CHtmlView), RUNTIME_CLASS(CFormView), false, true},
    };
    for (const Kind& k : kinds) {
        // No window is ever created for these objects, so nothing deletes them but the unique_ptr.
        std::unique_ptr<CObject> p(k.pClass->CreateObject());
        ASSERT_NE(p, nullptr) << k.pClass->m_lpszClassName;
        EXPECT_TRUE(p->IsKindOf(k.pBase));
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CView)));
        EXPECT_EQ(p->IsKindOf(RUNTIME_CLASS(CCtrlView)) != FALSE, k.bCtrlView);
        EXPECT_EQ(p->IsKindOf(RUNTIME_CLASS(CScrollView)) != FALSE, k.bScrollView);
    }
}

TEST_F(CtrlViewTest, RichEditViewRunsOnTheRichEditAndAnswersRichMessagesSafely)
{
    auto* pView = DYNAMIC_DOWNCAST(CRichEditView, MakeView(RUNTIME_CLASS(CRichEditView)));
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsRichEditControl());
    wchar_t cls[32] = {};
    ::GetClassNameW(pView->GetSafeHwnd(), cls, 31);
    EXPECT_STREQ(cls, L"RichEdit20W");
    EXPECT_EQ(pView->SendMessage(EM_GETTEXTMODE), TM_PLAINTEXT);
    pView->SetWindowText(L"line one\r\nline two");
    // The line break counts as two characters: 8 + 2 + 8 = 18.
    EXPECT_EQ(pView->GetTextLength(), 18);
    EXPECT_EQ(pView->SendMessage(EM_GETFIRSTVISIBLELINE), 0);
    CRect rc;
    pView->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_FALSE(rc.IsRectEmpty());
    // No formatting engine: the range message formats nothing.
    EXPECT_EQ(pView->SendMessage(EM_FORMATRANGE, TRUE, 0), 0);
}

TEST_F(CtrlViewTest, HtmlViewIsAnEmptyScrollViewThatRemembersWhereItWent)
{
    auto* pView = DYNAMIC_DOWNCAST(CHtmlView, MakeView(RUNTIME_CLASS(CHtmlView)));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetHtmlDocument(), nullptr);
    pView->Navigate2(L"about:blank");
    EXPECT_STREQ(pView->GetLocationURL().GetString(), L"about:blank");
    // MakeView does not send the initial update, so the test sends it before painting.
    pView->SendMessage(WM_INITIALUPDATE);
    pView->Invalidate();
    pView->UpdateWindow();
    EXPECT_EQ(pView->GetDocument(), m_pDoc);

    // A thumbnail drawn through the view's document: the picture filled
    // beforehand stays, and the answers say why nothing was drawn.
    CDC* pScreen = CDC::FromHandle(::GetDC(nullptr));
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(pScreen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(pScreen, 8, 8));
    ::ReleaseDC(nullptr, pScreen->m_hDC);
    // The handle is kept, not the returned pointer, which may be a temporary wrapper.
    HGDIOBJ hOld = dc.SelectObject(&bitmap)->m_hObject;
    CRect rc(0, 0, 8, 8);
    // A distinctive colour, so that the pixel check at the end would notice drawing over it.
    dc.FillSolidRect(&rc, RGB(1, 2, 3));
    // The view's document is null, as checked above, and that alone is refused.
    EXPECT_EQ(OleDraw(pView->GetHtmlDocument(), DVASPECT_CONTENT, dc, &rc), E_INVALIDARG);
    // Offers no interface at all, so there is nothing to draw through. It lives on the stack,
    // hence the constant reference counts that never lead to a delete.
    struct CObjectStub : IUnknown {
        HRESULT QueryInterface(REFIID, void** ppv) override
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
    } object;
    LPUNKNOWN pUnknown = &object;
    EXPECT_EQ(OleDraw(pUnknown, DVASPECT_CONTENT, dc, &rc), OLE_E_BLANK);
    // 3 combines the content (1) and thumbnail (2) bits and so is not a single aspect.
    EXPECT_EQ(OleDraw(pUnknown, 3, dc, &rc), DV_E_DVASPECT);
    EXPECT_EQ(OleDraw(pUnknown, DVASPECT_CONTENT, nullptr, &rc), E_INVALIDARG);
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(1, 2, 3));
    // The bitmap is destroyed before the DC, being declared after it, and must not still be
    // selected then.
    dc.SelectObject(hOld);
}

TEST_F(CtrlViewTest, AViewWithoutAControlClassIsNotMade)
{
    // Needs no runtime class macros because the test makes it with new, not through CreateView.
    class CEmptyCtrlView : public CCtrlView {
    public:
        CEmptyCtrlView() : CCtrlView(L"", 0) {}
    };
    auto* pView = new CEmptyCtrlView;
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    // A failed creation deletes the view (PostNcDestroy).
    EXPECT_FALSE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
                               AFX_IDW_PANE_FIRST, &context));
    // pView is already gone here, so only the document is examined: its view list must not hold
    // the failed view.
    EXPECT_EQ(m_pDoc->GetFirstViewPosition(), nullptr);
}

} // namespace
