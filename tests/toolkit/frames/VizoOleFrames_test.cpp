// The toolkit's in-place frames hosted in a plain frame window of the
// process (the container): the active in-place frame is handed back when a
// second one is deactivated; the container frame is wrapped so that server
// bars dock there, and its real size changes renegotiate the server's
// border space.
#include "FrameTestFixture.h"

#include "VizoOleCntrFrameWnd.h"
#include "VizoOleDocIPFrameWnd.h"
#include "VizoOleIPFrameWnd.h"

namespace {

class CCountingServerDoc : public COleServerDoc {
public:
    void SetInPlaceFrame(COleIPFrameWnd* pFrame) { m_pInPlaceFrame = pFrame; }
    void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame) override
    {
        ++m_nResizeBorder;
        COleServerDoc::OnResizeBorder(lpRectBorder, lpUIWindow, bFrame);
    }
    int m_nResizeBorder = 0;
};

class VizoOleFramesTest : public FrameTest {
protected:
    void TearDown() override
    {
        if (m_hContainer != nullptr && ::IsWindow(m_hContainer))
            ::DestroyWindow(m_hContainer); // and the in-place frames in it
        Pump();
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, nullptr);
        FrameTest::TearDown();
    }
    // A plain frame window as the container, owned by no object.
    HWND MakeContainer()
    {
        auto* pContainer = new CFrameWnd;
        if (!pContainer->Create(nullptr, L"Container", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)))
            return nullptr;
        m_hContainer = pContainer->Detach();
        delete pContainer;
        return m_hContainer;
    }
    template <class TFrame>
    TFrame* MakeInPlaceFrame(const CRect& rect)
    {
        auto* pFrame = new TFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"In place", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(m_hContainer)))
            return nullptr;
        auto* pWrapper = new COleCntrFrameWnd(pFrame);
        pWrapper->Attach(m_hContainer);
        pFrame->m_pMainFrame = pWrapper;
        m_wrappers.push_back(pWrapper);
        return pFrame;
    }
    template <class TFrame>
    void CheckActivationIsHandedBack()
    {
        auto* pFirst = MakeInPlaceFrame<TFrame>(CRect(0, 0, 200, 200));
        auto* pSecond = MakeInPlaceFrame<TFrame>(CRect(200, 0, 400, 200));
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);

        pFirst->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, pFirst);
        pSecond->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE);
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, pSecond);
        EXPECT_EQ(pSecond->GetPreviousInPlaceFrame(), pFirst->GetSafeHwnd());
        pSecond->SendMessage(WM_ACTIVATE, WA_INACTIVE);
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, pFirst);

        // A frame that is not the active one hands nothing back.
        pSecond->SendMessage(WM_ACTIVATE, WA_INACTIVE);
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, pFirst);
        // Activated again while active: nothing to go back to.
        pFirst->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        EXPECT_EQ(pFirst->GetPreviousInPlaceFrame(), nullptr);

        // The second, active again, is destroyed: the first comes back; then
        // the first goes and none is left.
        pSecond->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        pSecond->DestroyWindow();
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, pFirst);
        pFirst->DestroyWindow();
        EXPECT_EQ(g_pVizoActiveInPlaceFrame, nullptr);
        for (COleCntrFrameWnd* pWrapper : m_wrappers) {
            pWrapper->Detach();
            delete pWrapper;
        }
        m_wrappers.clear();
    }
    HWND m_hContainer = nullptr;
    std::vector<COleCntrFrameWnd*> m_wrappers;
};

TEST_F(VizoOleFramesTest, DeactivatingASecondInPlaceFrameReactivatesTheFirst)
{
    ASSERT_NE(MakeContainer(), nullptr);
    {
        SCOPED_TRACE("in-place frame");
        CheckActivationIsHandedBack<CVizoOleIPFrameWnd>();
    }
    {
        SCOPED_TRACE("document in-place frame");
        CheckActivationIsHandedBack<CVizoOleDocIPFrameWnd>();
    }
}

TEST_F(VizoOleFramesTest, RunTimeClasses)
{
    EXPECT_TRUE(RUNTIME_CLASS(CVizoOleIPFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(COleIPFrameWnd)));
    EXPECT_TRUE(RUNTIME_CLASS(CVizoOleDocIPFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(COleDocIPFrameWnd)));
    EXPECT_NE(RUNTIME_CLASS(CVizoOleIPFrameWnd)->m_pfnCreateObject, nullptr);
    EXPECT_NE(RUNTIME_CLASS(CVizoOleDocIPFrameWnd)->m_pfnCreateObject, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CVizoOleCntrFrameWnd)->m_pfnCreateObject, nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CVizoOleCntrFrameWnd)->m_lpszClassName, "CVizoOleCntrFrameWnd");
}

TEST_F(VizoOleFramesTest, TheContainerFrameIsWrappedAndRenegotiatesOnRealSizeChanges)
{
    ASSERT_NE(MakeContainer(), nullptr);
    // The container's own view, which no server code may destroy.
    HWND hContainerView = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_hContainer,
                                            nullptr, nullptr, nullptr);
    ASSERT_NE(hContainerView, nullptr);

    auto* pFrame = MakeInPlaceFrame<CVizoOleIPFrameWnd>(CRect(50, 50, 450, 350));
    ASSERT_NE(pFrame, nullptr);
    COleCntrFrameWnd* pPlatformWrapper = m_wrappers.back();
    m_wrappers.clear(); // the in-place frame takes it over

    CCountingServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetInPlaceFrame(pFrame);
    auto* pView = new CTestView;
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST));
    doc.AddView(pView);
    pFrame->SetActiveView(pView, FALSE);

    // 1. The platform's wrapper gives its window to the toolkit's.
    ASSERT_TRUE(pFrame->OnCreateControlBars(pPlatformWrapper, nullptr));
    auto* pWrapper = dynamic_cast<CVizoOleCntrFrameWnd*>(static_cast<CFrameWnd*>(pFrame->m_pMainFrame));
    ASSERT_NE(pWrapper, nullptr);
    EXPECT_EQ(pWrapper->GetSafeHwnd(), m_hContainer);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hContainer), pWrapper);
    EXPECT_TRUE(pFrame->OnCreateControlBars(pWrapper, nullptr));
    EXPECT_EQ(static_cast<CFrameWnd*>(pFrame->m_pMainFrame), pWrapper) << "a wrapped frame stays";
    EXPECT_EQ(VizoFrameNeighbour::Get().GetDockManager(pWrapper), &pWrapper->GetDockManager());

    // 2. A server toolbar docks in the container's frame; the server's
    //    border space is negotiated over the container's client area.
    //    The server enables docking in the container's frame first, as a
    //    server's control-bar creation does.
    ASSERT_TRUE(pWrapper->GetDockManager().EnableDocking(CBRS_ALIGN_ANY));
    CVizoToolBar* pBar = new CVizoToolBar;
    ASSERT_TRUE(pBar->Create(pWrapper, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE801));
    pBar->InsertButton(1001);
    doc.m_nResizeBorder = 0;
    pWrapper->DockControlBar(pBar);
    EXPECT_GE(doc.m_nResizeBorder, 1);
    EXPECT_TRUE(pFrame->m_bBorderSpaceSet);
    // The frame's layout pass (which the application's idle time runs)
    // places the docked bar across the container.
    pWrapper->RecalcLayout();
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    EXPECT_EQ(rectBar.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rectBar.Width(), 600);
    EXPECT_TRUE(pFrame->m_bBorderSpaceSet);

    // 3. Each real change of the container's size renegotiates; none without.
    doc.m_nResizeBorder = 0;
    ::SetWindowPos(m_hContainer, nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(doc.m_nResizeBorder, 1);
    pBar->GetWindowRect(&rectBar);
    EXPECT_EQ(rectBar.Width(), 700);
    ::SetWindowPos(m_hContainer, nullptr, 10, 10, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(doc.m_nResizeBorder, 1) << "moved, not resized";
    RECT rcSame{0, 0, 700, 500};
    pWrapper->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rcSame));
    EXPECT_EQ(doc.m_nResizeBorder, 1);
    ::ShowWindow(m_hContainer, SW_MINIMIZE);
    EXPECT_EQ(doc.m_nResizeBorder, 1) << "minimised: no negotiation";
    ::ShowWindow(m_hContainer, SW_RESTORE);

    // 4. The in-place session ends: the wrapper goes with the server's bar,
    //    the container and its own view stay.
    pFrame->DestroyWindow();
    EXPECT_TRUE(::IsWindow(m_hContainer));
    EXPECT_TRUE(::IsWindow(hContainerView));
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hContainer), nullptr);
    EXPECT_FALSE(::IsWindow(pBar->GetSafeHwnd()));
    delete pBar;
    doc.SetInPlaceFrame(nullptr);
}

} // namespace
