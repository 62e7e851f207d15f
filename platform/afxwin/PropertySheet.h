// CPropertySheet: a dialog window holding a tab control (AFX_IDC_TAB_CONTROL)
// and one child dialog per page, made the first time the page is shown, with
// OK, Cancel, Apply and Help below (Back, Next, Finish, Cancel, Help and a
// separator line in wizard mode; Wizard97 adds a header band). Pages are
// told of changes with WM_NOTIFY and the PSN_ codes: leaving a page asks it
// (PSN_KILLACTIVE, which may refuse), OK applies every page that was shown,
// Cancel resets them. Modal (DoModal) or modeless (Create): a modeless sheet
// has its OK, Cancel, Apply and Help buttons hidden and disabled (a derived
// sheet may show them again), and destroys its window when it is closed or
// a button ends it.
#pragma once

#include "PropertyPage.h"
#include "TabCtrl.h"

#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // Wizard97 forms: the watermark and header bitmaps.
    CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                   HPALETTE hpalWatermark = nullptr, HBITMAP hbmHeader = nullptr);
    CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                   HPALETTE hpalWatermark = nullptr, HBITMAP hbmHeader = nullptr);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                   HPALETTE hpalWatermark = nullptr, HBITMAP hbmHeader = nullptr);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, HBITMAP hbmWatermark,
                   HPALETTE hpalWatermark = nullptr, HBITMAP hbmHeader = nullptr);

    PROPSHEETHEADERW m_psh{};
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bStacked = TRUE; // several rows of tabs rather than scroll arrows
    BOOL m_bModeless = FALSE;

    // IDOK, IDCANCEL or ID_WIZFINISH; -1 when the sheet cannot be made.
    virtual INT_PTR DoModal();
    // Modeless; dwStyle -1 means a visible popup with caption and system menu.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Switches pages as a tab click would: the active page may refuse.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // nStyle PSH_PROPTITLE makes "<text> Properties".
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }

    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    // PSWIZB_ flags, posted as the system's sheet does.
    void SetWizardButtons(DWORD dwFlags);
    // Shows Finish with the text in place of Back and Next.
    void SetFinishText(LPCTSTR lpszText);
    void PressButton(int nButton);
    void EndDialog(int nEndID);
    void MapDialogRect(LPRECT lpRect) const;

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSelId(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetWizButtons(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFinishText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTitleMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTabControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnchanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelToClose(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnApplyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRemovePageMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIsDialogMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHwndToIndex(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIndexToHwnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPageToIndex(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIndexToPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdToIndex(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIndexToId(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetHeaderTitle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetHeaderSubTitle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcPageSizes(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDefID(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetDefID(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    // A Wizard97 sheet with its watermark, palette and header bitmaps.
    void SetWizard97(HBITMAP hbmWatermark, HPALETTE hpalWatermark, HBITMAP hbmHeader);
    BOOL CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle);
    void CreateButtons();
    void Layout();
    CRect PageRect(const CPropertyPage* pPage) const;
    int HeaderHeight() const;
    bool HasHeader(const CPropertyPage* pPage) const;
    LRESULT NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam = 0);
    // PSN_KILLACTIVE to the active page: TRUE when it lets itself be left.
    BOOL KillActive();
    // Shows page nPage after the old one was left; PSN_SETACTIVE may skip
    // (-1, in the direction given) or name another page's template.
    BOOL ActivateAfterKill(int nPage, int nDirection);
    BOOL SwitchTo(int nPage, int nDirection, BOOL bFocusPage);
    void ReactivateCurrent();
    BOOL Apply();
    void Finish(int nResult);
    void DoCancel();
    void DoWizardStep(int nDirection);
    void DoWizardFinish();
    void UpdateWizardButtons();
    void SetDefaultButton(UINT nID);
    BOOL HandleKey(MSG* pMsg);
    int PageOfTemplate(UINT nID) const;
    void PaintHeader(HDC hdc);

    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tab;
    int m_nCurPage = -1;
    HFONT m_hFont = nullptr;       // owned: the first page's template font
    HFONT m_hBoldFont = nullptr;   // owned: header titles
    CSize m_sizeBaseUnits{4, 8};
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    BOOL m_bFinishText = FALSE;
    BOOL m_bCancelToClose = FALSE;
    UINT m_nDefID = 0;
    int m_nResult = IDCANCEL;
    CRect m_rcArea;                // where pages go (below the header band)
    std::vector<HWND> m_changed;   // pages that reported unapplied changes
};
