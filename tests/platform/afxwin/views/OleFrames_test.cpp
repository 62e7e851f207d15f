// The in-place server classes: their run-time classes, and calls that stay
// safe without any embedding.
#include "AfxWinTestFixture.h"
#include "OleFrames.h"

namespace {

class CHideBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class OleFramesTest : public AfxWinTest {};

TEST_F(OleFramesTest, ClassesDeriveFromTheirBases)
{
    struct Kind {
        CRuntimeClass* pClass;
        CRuntimeClass* pBase;
        bool bCreatable;
    };
    const Kind kinds[] = {
        {RUNTIME_CLASS(COleIPFrameWnd), RUNTIME_CLASS(CFrameWnd), true},
        {RUNTIME_CLASS(COleDocIPFrameWnd), RUNTIME_CLASS(COleIPFrameWnd), true},
        {RUNTIME_CLASS(COleCntrFrameWnd), RUNTIME_CLASS(CFrameWnd), false},
        {RUNTIME_CLASS(COleServerDoc), RUNTIME_CLASS(COleLinkingDoc), false},
        {RUNTIME_CLASS(COleLinkingDoc), RUNTIME_CLASS(COleDocument), false},
        {RUNTIME_CLASS(COleDocument), RUNTIME_CLASS(CDocument), false},
    };
    for (const Kind& k : kinds) {
        EXPECT_TRUE(k.pClass->IsDerivedFrom(k.pBase)) << k.pClass->m_lpszClassName;
        EXPECT_EQ(k.pClass->m_pfnCreateObject != nullptr, k.bCreatable) << k.pClass->m_lpszClassName;
    }
    EXPECT_STREQ(RUNTIME_CLASS(COleDocIPFrameWnd)->m_lpszClassName, "COleDocIPFrameWnd");
}

TEST_F(OleFramesTest, AnInPlaceFrameWorksAsAPlainFrame)
{
    CWinApp app(L"Ole");
    // The container's frame, and the server's frame inside it as a child.
    auto* pContainer = new CFrameWnd;
    ASSERT_TRUE(pContainer->Create(nullptr, L"container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    HWND hContainer = pContainer->m_hWnd;
    pContainer->Detach();
    delete pContainer;

    auto* pFrame = static_cast<COleIPFrameWnd*>(RUNTIME_CLASS(COleDocIPFrameWnd)->CreateObject());
    ASSERT_TRUE(pFrame->Create(nullptr, L"in place", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                               CWnd::FromHandle(hContainer)));
    EXPECT_TRUE(pFrame->OnCreateControlBars(pFrame, nullptr));
    pFrame->RecalcLayout();
    const CRect pos(10, 10, 200, 150), clip(0, 0, 120, 100);
    pFrame->RepositionFrame(&pos, &clip);
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, hContainer, reinterpret_cast<LPPOINT>(&rc), 2);
    EXPECT_TRUE(rc == CRect(10, 10, 120, 100)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    pFrame->RepositionFrame(nullptr, &clip); // ignored

    // The container frame wrapped for the server: its layout is the in-place
    // frame's, and letting it go leaves the container's window alive.
    {
        COleCntrFrameWnd wrapper(pFrame);
        ASSERT_TRUE(wrapper.Attach(hContainer));
        pFrame->m_pMainFrame = &wrapper;
        wrapper.RecalcLayout();
        pFrame->m_pMainFrame = nullptr;
    }
    EXPECT_TRUE(::IsWindow(hContainer));
    EXPECT_TRUE(::IsWindow(pFrame->m_hWnd));
    ::DestroyWindow(hContainer); // and the in-place frame, which deletes itself
}

TEST_F(OleFramesTest, AServerDocumentIsNeverEmbedded)
{
    CWinApp app(L"Ole");
    COleServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.IsEmbedded());
    EXPECT_FALSE(doc.IsInPlaceActive());
    EXPECT_FALSE(doc.ActivateInPlace());
    EXPECT_EQ(doc.GetEmbeddedItem(), nullptr);
    EXPECT_EQ(doc.GetInPlaceFrame(), nullptr);
    EXPECT_EQ(doc.GetInPlaceActiveItem(nullptr), nullptr);

    // Bars that hide while in place follow OnShowControlBars; others stay.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"server", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CHideBar hide, keep;
    ASSERT_TRUE(hide.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_HIDE_INPLACE, CRect(), pFrame,
                            AFX_IDW_TOOLBAR));
    ASSERT_TRUE(keep.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), pFrame, AFX_IDW_STATUS_BAR));
    doc.OnShowControlBars(pFrame, FALSE);
    EXPECT_FALSE(hide.IsVisible());
    EXPECT_TRUE(keep.IsVisible());
    doc.OnShowControlBars(pFrame, TRUE);
    EXPECT_TRUE(hide.IsVisible());
    doc.OnShowControlBars(nullptr, TRUE);
    pFrame->DestroyWindow();
}

} // namespace
