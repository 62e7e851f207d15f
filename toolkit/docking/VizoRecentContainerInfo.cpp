#include "VizoRecentContainerInfo.h"

#include "VizoBaseControlBar.h"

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
    m_lstRecentListOfBars.RemoveAll();
    m_lstRecentListOfBars.AddTail(const_cast<CList<HWND, HWND>*>(&src.m_lstRecentListOfBars));
    return *this;
}

void CVizoRecentContainerInfo::ReleaseContainer(CVizoBarContainer*& pContainer)
{
    // DOCKLINK container reference count and manager release
    pContainer = nullptr;
}

void CVizoRecentContainerInfo::StoreDockInfo(CVizoBarContainer* pRecentContainer, CVizoBaseControlBar* pBar,
                                             CVizoBaseControlBar* pTabbedBar)
{
    (void)pRecentContainer; // DOCKLINK container counting and side
    ReleaseContainer(m_pRecentBarContainer);
    ReleaseContainer(m_pRecentContainerOfTabWnd);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->GetWindowRect(&m_rectDockedRect);
    (void)pTabbedBar;
}

void CVizoRecentContainerInfo::SetInfo(const CVizoRecentContainerInfo& srcInfo)
{
    // DOCKLINK counting of the taken containers
    m_pRecentBarContainer = srcInfo.m_pRecentBarContainer;
    m_pRecentContainerOfTabWnd = srcInfo.m_pRecentContainerOfTabWnd;
    m_rectDockedRect = srcInfo.m_rectDockedRect;
    m_nRecentPercent = srcInfo.m_nRecentPercent;
    m_lstRecentListOfBars.RemoveAll();
    m_lstRecentListOfBars.AddTail(const_cast<CList<HWND, HWND>*>(&srcInfo.m_lstRecentListOfBars));
}
