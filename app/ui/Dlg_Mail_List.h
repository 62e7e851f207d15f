// The email-database browser: one page of stored addresses at a time, with
// filters above the grid and paging below it. A child dialog of the form
// view. Loads run on CBrowseLoader's thread; each ends in one
// WM_BROWSE_LOAD_DONE carrying its generation, and only the latest counts.
#pragma once

#include "BrowseLoader.h"
#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoDateTimeCtrl.h"
#include "VizoDialogEx.h"
#include "VizoEdit.h"
#include "VizoEditEx.h"
#include "VizoGridCtrlCorvane.h"

#include "ImageList.h"

#include <memory>

class CDlg_Mail_List : public CVizoDialogEx {
public:
    enum { IDD = 318 };
    // A finished load; wParam is its generation.
    static constexpr UINT WM_BROWSE_LOAD_DONE = 2025;
    static constexpr int kPageSizes[2] = {1000, 10000};

    explicit CDlg_Mail_List(CWnd* pParent = nullptr);
    ~CDlg_Mail_List() override;

    // The one live browser, or null.
    static CDlg_Mail_List* GetBrowser();

    // A load that also counts the matching rows (first load, save, delete, tag).
    void StartLoadWithRecount();
    // "[All tags]" and the stored tags, the filter's tag selected while it
    // is stored (else the filter drops it).
    void RebuildTagBox();
    // After a change to the store (first load, save, delete, tag): the tag
    // box, then a load with recount.
    void Reload();
    // "  %d %s / %d %s  " into the status box, the page into the page box.
    void UpdatePagingText();

    static CString FormatPagingText(int rowCount, int pageCount);
    // Setting 101 is an index into kPageSizes; anything but "0" or "1" reads as 0.
    static int PageSizeIndexFromSetting(const std::string& value);

    // Paging state, kept here so that it exists without a grid; copied into
    // the grid's paging fields with every paging text.
    int m_nCurrentPage = 1;
    int m_nPageCount = 0;
    int m_nRowCount = 0;
    int m_nRowsPerPage = kPageSizes[0];

    BYTE m_bLoading = 0;
    BYTE m_bRecount = 1;
    CString m_strSearch;
    int m_nPageNumber = 0;
    CString m_strStatus;
    CString m_strType;
    CString m_strTag;

    // Set by an owner that keeps only the window: the object goes with it.
    BOOL m_bAutoDelete = FALSE;

    CVizoGridCtrlCorvane* GetGrid() const { return m_pGrid.get(); }
    CBrowseLoader& GetLoader() { return m_loader; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnOK() override {}     // Enter belongs to the search button and the page box
    void OnCancel() override {} // a child of the view: Escape closes nothing

private:
    // Takes the values of all controls and the filters they name.
    void TakeControls();
    void StartLoad();
    void OnSearch();
    void OnRowsPerPage();
    void OnPage(int page);
    void OnPageTyped();
    void OnLoadDone(unsigned generation);
    void FillGrid(const std::vector<STRUCT_EMAIL>& rows);
    void OnTimerTick();
    void SetUpGrid();
    void SetUpRowsPerPage();
    void SetUpTypeBox();
    void Layout();

    std::unique_ptr<CVizoGridCtrlCorvane> m_pGrid;
    CVizoEdit m_editSearch;
    CVizoButton m_btnSearch;
    CImageList m_imagesGroups;
    CVizoComboBox m_comboRowsPerPage;
    CVizoButton m_btnFirst;
    CVizoButton m_btnPrev;
    CVizoButton m_btnNext;
    CVizoButton m_btnLast;
    CVizoEdit m_editPage;
    CVizoEditEx m_editStatus;
    CVizoComboBox m_comboType;
    CVizoComboBox m_comboTag;
    CVizoDateTimeCtrlEx m_dateStart;
    CVizoDateTimeCtrlEx m_dateEnd;

    // The filters of the last Search, page-size choice or typed page; paging
    // keeps them.
    BROWSE_REQUEST m_filters;
    CBrowseLoader m_loader;
    // Where the user was when a change to the store (tag, delete) asked
    // for a reload: the reloaded page puts the view back there. A page
    // turn or a search drops it.
    std::unique_ptr<CVizoGridCtrlCorvane::VIEW_STATE> m_pKeptView;
    int m_nKeptViewPage = 0;
    bool m_bInitialised = false;
};
