// One group of a tasks pane: a caption over a list of tasks, on one page.
// A plain record owned by the pane's group list; it owns its tasks.
#pragma once

#include "VizoTasksPaneTask.h"

#include <memory>
#include <vector>

class CVizoTasksPane;
class CVizoTasksPanePage;

class CVizoTasksPaneGroup : public CObject {
public:
    CVizoTasksPaneGroup() = default;
    CVizoTasksPaneGroup(CVizoTasksPane* pPane, CVizoTasksPanePage* pPage, LPCTSTR lpszName, BOOL bBottom = FALSE,
                        BOOL bSpecial = FALSE, BOOL bCollapsed = FALSE)
        : m_pPane(pPane), m_pPage(pPage), m_strName(lpszName), m_bBottom(bBottom), m_bIsSpecial(bSpecial),
          m_bIsCollapsed(bCollapsed)
    {
    }

    CVizoTasksPane* m_pPane = nullptr;     // the owning pane (the looks read its options)
    CVizoTasksPanePage* m_pPage = nullptr; // the page the group is on
    CString m_strName;                     // empty: no caption, never collapsed
    std::vector<std::unique_ptr<CVizoTasksPaneTask>> m_lstTasks;
    BOOL m_bBottom = FALSE;
    BOOL m_bIsSpecial = FALSE;
    CRect m_rect;          // caption, set by the layout; empty without a caption
    CRect m_rectGroup;     // tasks area, set by the layout
    BOOL m_bIsCollapsed = FALSE;
    HICON m_hIcon = nullptr; // not owned
    CSize m_sizeIcon;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
    BOOL m_bVisible = TRUE;

    // The caption text height measured last, kept until the name or the
    // fonts change.
    CString m_strMeasured;
    int m_nMeasuredFontGen = -1;
    int m_nMeasuredHeight = 0;
};
