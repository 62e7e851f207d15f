/*
 * Holds counted references to the containers a pane last sat in, along with its rectangle, share
 * and side. StoreDockInfo and SetInfo raise the new containers' counts before ReleaseContainer
 * drops the old ones, while operator= copies the bare pointers. The destructor drops no reference,
 * so a held container has to be let go through one of those calls.
 */
#include "VizoRecentContainerInfo.h"

#include "VizoBarContainer.h"
#include "VizoBaseControlBar.h"
#include "VizoDockingControlBar.h"

IMPLEMENT_DYNAMIC(CVizoRecentContainerInfo, CObject)

CVizoRecentContainerInfo::CVizoRecentContainerInfo() : m_lstRecentListOfBars(10) {}

CVizoRecentContainerInfo::~CVizoRecentContainerInfo() = default;

CVizoRecentContainerInfo& CVizoRecentContainerInfo::operator=(const CVizoRecentContainerInfo& src)
{
    if (this == &src)
        return *this;
    m_pRecentBarContainer = src.m_pRecentBarContainer;
    m_rectDockedRect = src.m_rectDockedRect;
    m_nRecentPercent = src.m_nRecentPercent;
    m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
    m_pRecentContainerOfTabWnd = src.m_pRecentContainerOfTabWnd;
    // AddTail appends, so the old entries go first. The self-assignment check above matters here:
    // without it the source list would be emptied before it is copied.
    m_lstRecentListOfBars.RemoveAll();
    m_lstRecentListOfBars.AddTail(const_cast<CList<HWND, HWND>*>(&src.m_lstRecentListOfBars));
    return *this;
}

void CVizoRecentContainerInfo::ReleaseContainer(CVizoBarContainer*& pContainer)
{
    // The caller's pointer is cleared before the release, so code run by the release finds null
    // there and not a container that is going away.
    CVizoBarContainer* pOld = pContainer;
    pContainer = nullptr;
    if (pOld == nullptr || pOld->IsReleased())
        return;
    // The last release lets the node go itself, which may take its slider
    // and whole tree with it: pOld is not touched afterwards.
    pOld->Release();
}

void CVizoRecentContainerInfo::StoreDockInfo(CVizoBarContainer* pRecentContainer, CVizoBaseControlBar* pBar,
                                             CVizoBaseControlBar* pTabbedBar)
{
    if (pRecentContainer != nullptr) {
        // Counted before the old references are dropped: if the same container is stored again,
        // releasing first could destroy it.
        pRecentContainer->AddRef();
        // For a tab, the side is that of the tabbed pane, since that pane is what stands in the
        // container. The kind check guards the cast below; a bar of another kind gives FALSE.
        CVizoBaseControlBar* pSideOf = pTabbedBar != nullptr ? pTabbedBar : pBar;
        m_bIsRecentLeftBar = pSideOf != nullptr && pSideOf->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)) &&
                             pRecentContainer->IsLeftBar(static_cast<CVizoDockingControlBar*>(pSideOf));
    }
    ReleaseContainer(m_pRecentBarContainer);
    ReleaseContainer(m_pRecentContainerOfTabWnd);
    // The rectangle is in screen coordinates at this point; CVizoRecentDockInfo converts it after
    // the call.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->GetWindowRect(&m_rectDockedRect);
    if (pTabbedBar != nullptr)
        m_pRecentContainerOfTabWnd = pRecentContainer;
    else
        m_pRecentBarContainer = pRecentContainer;
    // The size share is the pane's (or its tabbed pane's); the owner keeps it
    // as a docking pane.
}

void CVizoRecentContainerInfo::SetInfo(const CVizoRecentContainerInfo& srcInfo)
{
    if (this == &srcInfo)
        return;
    // Both new references are taken before either old one is dropped, as the two records may share
    // a container.
    for (CVizoBarContainer* pNew : {srcInfo.m_pRecentBarContainer, srcInfo.m_pRecentContainerOfTabWnd})
        if (pNew != nullptr)
            pNew->AddRef();
    ReleaseContainer(m_pRecentBarContainer);
    ReleaseContainer(m_pRecentContainerOfTabWnd);
    m_pRecentBarContainer = srcInfo.m_pRecentBarContainer;
    m_pRecentContainerOfTabWnd = srcInfo.m_pRecentContainerOfTabWnd;
    m_rectDockedRect = srcInfo.m_rectDockedRect;
    m_nRecentPercent = srcInfo.m_nRecentPercent;
    m_lstRecentListOfBars.RemoveAll();
    m_lstRecentListOfBars.AddTail(&srcInfo.m_lstRecentListOfBars);
}
