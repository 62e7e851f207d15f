// A pane's last place inside a bar container: the container (counted),
// the pane's rectangle, its size share and side, the window list the
// container manager keeps, and the container of the tabbed pane it was a
// tab of.
#pragma once

#include "Afx.h"
#include "List.h"
#include "Rect.h"

class CVizoBarContainer;
class CVizoDockingControlBar;
class CVizoBaseTabbedBar;
class CVizoBaseControlBar;

class CVizoRecentContainerInfo : public CObject {
    DECLARE_DYNAMIC(CVizoRecentContainerInfo)
public:
    CVizoRecentContainerInfo();
    ~CVizoRecentContainerInfo() override;

    // Remembers the pane's place in the container (raising its count) and
    // lets go of the previous ones.
    virtual void StoreDockInfo(CVizoBarContainer* pRecentContainer, CVizoBaseControlBar* pBar,
                               CVizoBaseControlBar* pTabbedBar = nullptr);
    // Takes the other's containers with counting; copies rectangle, share
    // and window list.
    virtual void SetInfo(const CVizoRecentContainerInfo& srcInfo);
    // A plain copy: no count changes.
    CVizoRecentContainerInfo& operator=(const CVizoRecentContainerInfo& src);
    CVizoRecentContainerInfo(const CVizoRecentContainerInfo&) = delete;

    CVizoBarContainer* m_pRecentBarContainer = nullptr;
    CRect m_rectDockedRect = CRect(0, 0, 30, 30);
    int m_nRecentPercent = 50;
    BOOL m_bIsRecentLeftBar = TRUE;
    CList<HWND, HWND> m_lstRecentListOfBars;
    CVizoBarContainer* m_pRecentContainerOfTabWnd = nullptr;

    // Drops a reference to a container; at zero its manager releases
    // empty containers.
    static void ReleaseContainer(CVizoBarContainer*& pContainer);
};
