/*
 * Copies, moves and destroys the record of one tab, whose two icon handles are the resources it
 * has to release. Copies go through CopyFrom, which duplicates the icons; the moves use it too but
 * end up holding the source's original handles. CopyFrom overwrites the handles without releasing
 * them, so the assignment operators must call DestroyIcons before it.
 */
#include "VizoTabInfo.h"

#include "WinGdi.h"

IMPLEMENT_DYNAMIC(CVizoTabInfo, CObject)

CVizoTabInfo::CVizoTabInfo(const CString& strText, int iImage, CWnd* pWnd, int iTabID, BOOL bDetachable)
    : m_strText(strText), m_iImage(iImage), m_pWnd(pWnd), m_iTabID(iTabID), m_bDetachable(bDetachable)
{
}

CVizoTabInfo::CVizoTabInfo(const CVizoTabInfo& other) : CObject(other)
{
    CopyFrom(other);
}

CVizoTabInfo::CVizoTabInfo(CVizoTabInfo&& other) noexcept
{
    CopyFrom(other);
    // The icons change hands; a copy would only be destroyed again.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    if (m_hIconRecolored)
        ::DestroyIcon(m_hIconRecolored);
    m_hIcon = other.m_hIcon;
    m_hIconRecolored = other.m_hIconRecolored;
    other.m_hIcon = other.m_hIconRecolored = nullptr;
}

CVizoTabInfo& CVizoTabInfo::operator=(const CVizoTabInfo& other)
{
    // Without this test, assigning a tab to itself would destroy its icons and then copy from the
    // handles just cleared.
    if (this != &other) {
        DestroyIcons();
        CopyFrom(other);
    }
    return *this;
}

CVizoTabInfo& CVizoTabInfo::operator=(CVizoTabInfo&& other) noexcept
{
    if (this != &other) {
        DestroyIcons();
        HICON hIcon = other.m_hIcon, hRecolored = other.m_hIconRecolored;
        // The source is emptied before CopyFrom runs, so no icon is duplicated; the originals kept
        // in the locals are put in afterwards.
        other.m_hIcon = other.m_hIconRecolored = nullptr;
        CopyFrom(other);
        m_hIcon = hIcon;
        m_hIconRecolored = hRecolored;
    }
    return *this;
}

CVizoTabInfo::~CVizoTabInfo()
{
    DestroyIcons();
}

void CVizoTabInfo::CopyFrom(const CVizoTabInfo& other)
{
    m_strText = other.m_strText;
    m_iImage = other.m_iImage;
    m_hIcon = other.m_hIcon ? ::CopyIcon(other.m_hIcon) : nullptr;
    m_hIconRecolored = other.m_hIconRecolored ? ::CopyIcon(other.m_hIconRecolored) : nullptr;
    m_rect = other.m_rect;
    m_bVisible = other.m_bVisible;
    m_pWnd = other.m_pWnd;
    m_bIsListView = other.m_bIsListView;
    m_nFullWidth = other.m_nFullWidth;
    m_iTabID = other.m_iTabID;
    m_clrText = other.m_clrText;
    m_clrTab = other.m_clrTab;
    m_bIconOnly = other.m_bIconOnly;
    m_bAlwaysShowToolTip = other.m_bAlwaysShowToolTip;
    m_bDetachable = other.m_bDetachable;
    m_bIsNewTab = other.m_bIsNewTab;
    m_rectClose = other.m_rectClose;
    m_bCloseHot = other.m_bCloseHot;
    m_bClosePressed = other.m_bClosePressed;
    m_bSelected = other.m_bSelected;
    m_nAnimationFrame = other.m_nAnimationFrame;
    m_nIconOption1 = other.m_nIconOption1;
    m_nIconOption2 = other.m_nIconOption2;
}

void CVizoTabInfo::SetIcon(HICON hIcon)
{
    // The handle passed in must not be the one this record holds, as that is destroyed before the
    // copy is made.
    DestroyIcons();
    m_hIcon = hIcon ? ::CopyIcon(hIcon) : nullptr;
}

void CVizoTabInfo::DestroyIcons()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    if (m_hIconRecolored)
        ::DestroyIcon(m_hIconRecolored);
    // Cleared so that a later call, such as the destructor's, does not destroy the icons twice.
    m_hIcon = m_hIconRecolored = nullptr;
}
