// The in-place server classes: their run-time classes, calls that stay
// safe without any embedding, and the border negotiation of an in-place
// frame hosted in a frame window.
#include "AfxWinTestFixture.h"
#include "OleFrames.h"

#include <string>
#include <vector>

namespace {

class CHideBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// A bar of a fixed thickness, docked at its style's edge.
class CThickBar : public CControlBar {
public:
    explicit CThickBar(int nThickness) : m_nThickness(nThickness) {}
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(32767, m_nThickness) : CSize(m_nThickness, 32767); }
    int m_nThickness;
};

class CInPlaceServerDoc : public COleServerDoc {
public:
    void SetInPlaceFrame(COleIPFrameWnd* pFrame) { m_pInPlaceFrame = pFrame; }
};

// The container frame's border interface as the server uses it, recorded;
// it passes each call on (or refuses the space when told to).
struct CBorderRecorder final : IOleInPlaceUIWindow {
    explicit CBorderRecorder(IOleInPlaceUIWindow* pNext) : m_pNext(pNext) {}
    IOleInPlaceUIWindow* m_pNext;
    bool m_bRefuse = false;
    std::vector<std::string> m_calls;
    static std::string Widths(const RECT* p)
    {
        return p ? std::to_string(p->left) + "," + std::to_string(p->top) + "," + std::to_string(p->right) + "," +
                       std::to_string(p->bottom)
                 : "null";
    }
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetWindow(HWND* phwnd) override { return m_pNext->GetWindow(phwnd); }
    HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
    HRESULT GetBorder(LPRECT lprc) override
    {
        const HRESULT hr = m_pNext->GetBorder(lprc);
        m_calls.push_back("get " + Widths(hr == S_OK ? lprc : nullptr));
        return hr;
    }
    HRESULT RequestBorderSpace(LPCBORDERWIDTHS p) override
    {
        m_calls.push_back("request " + Widths(p));
        return m_bRefuse ? INPLACE_E_NOTOOLSPACE : m_pNext->RequestBorderSpace(p);
    }
    HRESULT SetBorderSpace(LPCBORDERWIDTHS p) override
    {
        m_calls.push_back("set " + Widths(p));
        return m_pNext->SetBorderSpace(p);
    }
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

TEST_F(OleFramesTest, AnInPlaceFrameNegotiatesItsBarsSpaceWithTheContainerFrame)
{
    CWinApp app(L"Ole");
    // A plain frame window as the container, its client area 400 x 300.
    auto* pContainer = new CFrameWnd;
    ASSERT_TRUE(pContainer->Create(nullptr, L"container", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HWND hContainer = pContainer->m_hWnd;
    pContainer->Detach();
    delete pContainer;

    auto* pFrame = static_cast<COleIPFrameWnd*>(RUNTIME_CLASS(COleIPFrameWnd)->CreateObject());
    ASSERT_TRUE(pFrame->Create(nullptr, L"in place", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), CWnd::FromHandle(hContainer)));
    COleCntrFrameWnd wrapper(pFrame);
    ASSERT_TRUE(wrapper.Attach(hContainer));
    pFrame->m_pMainFrame = &wrapper;
    ASSERT_TRUE(pFrame->m_lpFrame);

    // The server's bars in the container's frame: 24 pixels on top (hidden
    // while in place until the space is granted), 20 on the left.
    CThickBar top(24), left(20);
    ASSERT_TRUE(top.Create(nullptr, nullptr, WS_CHILD | CBRS_TOP | CBRS_HIDE_INPLACE, CRect(), &wrapper, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(), &wrapper, AFX_IDW_TOOLBAR + 1));

    CInPlaceServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetInPlaceFrame(pFrame);
    CBorderRecorder recorder(pFrame->m_lpFrame);

    // 1. Over the container's client rectangle: asked, requested, set.
    doc.OnResizeBorder(nullptr, &recorder, TRUE);
    EXPECT_EQ(recorder.m_calls, (std::vector<std::string>{"get 0,0,400,300", "request 20,24,0,0", "set 20,24,0,0"}));
    EXPECT_TRUE(pFrame->m_bBorderSpaceSet);
    EXPECT_TRUE(pFrame->m_rectBorderSpace == CRect(20, 24, 0, 0));
    EXPECT_TRUE(top.IsVisible());
    CRect rc;
    top.GetWindowRect(&rc);
    wrapper.ScreenToClient(&rc);
    EXPECT_TRUE(rc == CRect(0, 0, 400, 24)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    left.GetWindowRect(&rc);
    wrapper.ScreenToClient(&rc);
    EXPECT_TRUE(rc == CRect(0, 24, 20, 300)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;

    // 2. A given rectangle is used as it is.
    recorder.m_calls.clear();
    const CRect part(50, 40, 250, 140);
    doc.OnResizeBorder(&part, &recorder, TRUE);
    EXPECT_EQ(recorder.m_calls, (std::vector<std::string>{"request 20,24,0,0", "set 20,24,0,0"}));
    top.GetWindowRect(&rc);
    wrapper.ScreenToClient(&rc);
    EXPECT_TRUE(rc == CRect(50, 40, 250, 64)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;

    // 3. A container that refuses: the bar that hides in place goes, and
    //    the server takes no space.
    recorder.m_calls.clear();
    recorder.m_bRefuse = true;
    doc.OnResizeBorder(nullptr, &recorder, TRUE);
    EXPECT_EQ(recorder.m_calls, (std::vector<std::string>{"get 0,0,400,300", "request 20,24,0,0", "set null"}));
    EXPECT_FALSE(top.IsVisible());
    EXPECT_TRUE(left.IsVisible());
    EXPECT_FALSE(pFrame->m_bBorderSpaceSet);

    // 4. The default interface grants only what fits in the client area.
    recorder.m_bRefuse = false;
    const RECT tooWide{300, 0, 101, 0}, fits{300, 0, 100, 0}, negative{-1, 0, 0, 0};
    EXPECT_EQ(pFrame->m_lpFrame->RequestBorderSpace(&tooWide), INPLACE_E_NOTOOLSPACE);
    EXPECT_EQ(pFrame->m_lpFrame->RequestBorderSpace(&negative), INPLACE_E_NOTOOLSPACE);
    EXPECT_EQ(pFrame->m_lpFrame->RequestBorderSpace(&fits), S_OK);
    EXPECT_EQ(pFrame->m_lpFrame->SetBorderSpace(&tooWide), OLE_E_INVALIDRECT);
    EXPECT_EQ(pFrame->m_lpFrame->RequestBorderSpace(nullptr), E_INVALIDARG);
    HWND hwnd = nullptr;
    EXPECT_EQ(pFrame->m_lpFrame->GetWindow(&hwnd), S_OK);
    EXPECT_EQ(hwnd, hContainer);
    void* p = nullptr;
    EXPECT_EQ(pFrame->m_lpFrame->QueryInterface(IID_IOleInPlaceUIWindow, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(static_cast<IOleInPlaceUIWindow*>(pFrame->m_lpFrame)));

    // 5. Without a main frame there is no border to give; nor any bar.
    pFrame->m_pMainFrame = nullptr;
    CRect none;
    EXPECT_EQ(pFrame->m_lpFrame->GetBorder(&none), INPLACE_E_NOTOOLSPACE);
    recorder.m_calls.clear();
    doc.OnResizeBorder(nullptr, &recorder, TRUE);
    EXPECT_EQ(recorder.m_calls, (std::vector<std::string>{"set null"}));
    doc.OnResizeBorder(nullptr, nullptr, TRUE); // ignored
    doc.SetInPlaceFrame(nullptr);

    top.DestroyWindow();
    left.DestroyWindow();
    wrapper.Detach();
    ::DestroyWindow(hContainer); // and the in-place frame, which deletes itself
}

} // namespace
