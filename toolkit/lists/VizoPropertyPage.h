// The toolkit's property page: the platform page with an embedded dialog
// implementation (visual-manager look of its controls, info tips, layout,
// gripper), and the knowledge of its toolkit sheet: the sheet's header band
// moves the page's controls down and is painted by the sheet's hook, and
// the sheet keeps the page's navigation data here (icon, tree item, badge).
// Outside a toolkit sheet the page is a plain themed page.
#pragma once

#include "PropertyPage.h"
#include "Rect.h"

#include <memory>

class CVizoDlgImpl;
class CVizoPropertySheet;
class CVizoToolBarImages;
struct _TREEITEM;

class CVizoPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CVizoPropertyPage)
public:
    CVizoPropertyPage();
    explicit CVizoPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CVizoPropertyPage() override;

    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr);
    void EnableVisualManagerStyle(BOOL bEnable = TRUE);
    void SetActiveMenu(CWnd* pMenu);
    // The dialog implementation's mouse option (a press on the client area
    // drags the window); taken only before the page window exists.
    void SetMouseOption(BOOL bDragClientArea);
    CVizoDlgImpl& GetDlgImpl() { return *m_pImpl; }
    // The toolkit sheet holding the page, or null.
    CVizoPropertySheet* GetToolkitSheet() const;

    // ---- own virtual operations ----
    virtual BOOL IsVisualManagerStyle() const;
    virtual void UpdateSizeGripper();
    virtual BOOL IsClipChildrenInSheet() const;
    // Lays the page's controls out again (after its size changed).
    virtual void AdjustControlsLayout();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nTreeImage = -1;
    int m_nTreeSelectedImage = -1;
    HICON m_hIcon = nullptr; // owned
    _TREEITEM* m_hTreeItem = nullptr;
    BOOL m_bPlainWizard = FALSE;
    BOOL m_bHasHeader = FALSE;
    CRect m_rectHeader;      // page client coordinates
    CRect m_rectHeaderImage;
    CVizoToolBarImages* m_pHeaderImage = nullptr; // not owned
    int m_nNavigationBadge = 0;
    COLORREF m_clrBadge = 0xFF000000;

    // The header band for a sheet header of nHeaderHeight over a client
    // area of rectClient (the top h pixels; empty for h < 1).
    static CRect CalcHeaderRect(const CRect& rectClient, int nHeaderHeight, int nRightEdge = -1);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize();

    std::unique_ptr<CVizoDlgImpl> m_pImpl;
    BOOL m_bVisualManagerStyle = FALSE;
};
