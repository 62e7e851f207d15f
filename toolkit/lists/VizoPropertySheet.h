// The toolkit's property sheet and its child-window form. Only what the
// backstage relies on is built: the looks are recorded (the list look puts
// a list of page names beside the pages), group captions, page headers with
// a drawing hook, the visual-manager style and the page transition
// settings; the pages show through the platform sheet.
#pragma once

#include "VizoPageTransitionManager.h"

#include "PropertySheet.h"
#include "Rect.h"
#include "String.h"

#include <vector>

class CDC;

class CVizoPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CVizoPropertySheet)
public:
    enum PropSheetLook { PropSheetLook_Tabs = 0, PropSheetLook_OutlookBar, PropSheetLook_Tree, PropSheetLook_OneNoteTabs,
                         PropSheetLook_List, PropSheetLook_Links };

    CVizoPropertySheet();
    ~CVizoPropertySheet() override;

    BOOL EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    // nNavWidth -1 keeps the default (100).
    void SetLook(int nLook, int nNavWidth = -1, BOOL bOptionA = TRUE, BOOL bOptionB = TRUE);
    int GetLook() const { return m_nLook; }
    // The navigation's icons; FALSE when the image cannot be loaded.
    BOOL SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent = RGB(255, 0, 255), BOOL bFlag = FALSE);
    void AddGroupCaption(LPCTSTR lpszCaption, int nFirstPage);
    int GetGroupCount() const { return static_cast<int>(m_arGroups.size()); }
    // The navigation's width in the list, outlook and tree looks; else 0.
    int GetNavBarWidth() const;
    void EnablePageHeader(int nHeaderHeight);
    int GetHeaderHeight() const { return m_bPageHeader ? m_nHeaderHeight : 0; }
    BOOL HasPageHeader() const { return m_bPageHeader; }
    void SetActive(BOOL bActive) { m_bIsActive = bActive; }
    BOOL IsActive() const { return m_bIsActive; }
    void SetPageTransitionEffect(int nEffect, int nDuration = 300, BOOL bEnable = TRUE);
    int GetPageTransitionEffect() const { return m_bTransition ? m_nTransitionEffect : 0; }
    int GetPageTransitionDuration() const { return m_nTransitionDuration; }
    // Lays the sheet out in its client area.
    virtual void AdjustLayout();
    // Draws a page's header; empty here.
    virtual void OnDrawPageHeader(CDC* /*pDC*/, int /*nPage*/, CRect /*rectHeader*/) {}

    BOOL m_bDrawOwnNavIcons = FALSE;
    // Set by the look's header fill: 2 asks for one separator line, a pixel
    // lower, instead of the shadow-and-highlight pair.
    int m_nHeaderSeparatorStyle = 0;

protected:
    struct Group {
        CString strCaption;
        int nFirstPage = 0;
    };
    std::vector<Group> m_arGroups;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;
    BOOL m_bLayout = FALSE;
    int m_nLook = PropSheetLook_Tabs;
    int m_nNavWidth = 100;
    UINT m_uiIconsResID = 0;
    int m_cxIcon = 0;
    BOOL m_bPageHeader = FALSE;
    int m_nHeaderHeight = 0;
    BOOL m_bIsActive = FALSE;
    BOOL m_bTransition = FALSE;
    int m_nTransitionEffect = 0;
    int m_nTransitionDuration = 300;
};

// The sheet as a child window of another window.
class CVizoPropertySheetCtrl : public CVizoPropertySheet {
    DECLARE_DYNAMIC(CVizoPropertySheetCtrl)
public:
    CVizoPropertySheetCtrl();
    ~CVizoPropertySheetCtrl() override;
    // A child of the parent; FALSE on failure.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, DWORD dwExStyle = 0) override;
};
