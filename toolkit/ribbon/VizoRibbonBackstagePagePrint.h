// The backstage view's print page: a preview of the active view beside the
// print settings (printer, range, copies, collation, orientation, paper).
// Every setting lives in the print dialog data (PRINTDLG with its device
// names and device mode) of the preview's print information; the page reads
// them into its controls and writes them back. Print stores the settings in
// the global CVizoPrintInfo, closes the backstage view and, once the page
// goes, sends ID_FILE_PRINT to the previewed view.
#pragma once

#include "VizoDialog.h"
#include "VizoToolBarImages.h"

#include <memory>
#include <vector>

class CView;
class CVizoButton;
class CVizoRibbonComboGalleryCtrl;
class CVizoPrintPreviewCtrl;
struct CPrintInfo;
struct tagPDW;

// The print settings chosen on the page, read by the view's print command.
class CVizoPrintInfo {
public:
    virtual ~CVizoPrintInfo() = default;

    // PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE of the dialog.
    DWORD m_dwFlags = 0;
    WORD m_nFromPage = 0;
    WORD m_nToPage = 0;
    WORD m_nCopies = 0;
    // 1 after Print, 0 when a print page initialises.
    int m_bReady = 0;
};

CVizoPrintInfo& VIZOGetPrintInfo();

class CVizoRibbonBackstagePagePrint : public CVizoDialog {
    DECLARE_DYNCREATE(CVizoRibbonBackstagePagePrint)
public:
    // A spooler printer: the PRINTER_INFO_2 fields of the same names.
    struct XPrinterInfo {
        CString strServerName;
        CString strPrinterName;
        CString strPortName;
        CString strDriverName;
        DWORD dwAttributes = 0;
        DWORD dwStatus = 0;
    };
    // A paper of the current printer (sizes in tenths of a millimetre).
    struct XPaperInfo {
        short nPaper = 0;
        CString strName;
        int nWidth = 0;
        int nHeight = 0;
    };

    // Template 17174 unless another is given.
    explicit CVizoRibbonBackstagePagePrint(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CVizoRibbonBackstagePagePrint() override;

    // ---- overrides and own operations, in slot order ----
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    virtual void InitControls();
    // The view to preview; null here (the active view is looked up).
    virtual CView* GetPrintView() const { return nullptr; }
    virtual void UpdateHeadingFonts();
    // Moves settings between the controls and the print dialog data.
    virtual void UpdatePrintSettings(BOOL bSave, BOOL bRefreshPreview);
    virtual CVizoPrintPreviewCtrl* CreatePreviewCtrl();
    virtual void ResetPrintInfo();
    // Stores the settings for printing; TRUE when printing may go on.
    virtual BOOL PreparePrint();

    // ---- reading and choosing ----
    int GetSelectedPrinter() const;
    CString GetPrinterName() const;
    // The printer by name (the current device without one), or null.
    HANDLE OpenSelectedPrinter(LPCTSTR lpszName = nullptr) const;
    WORD GetCopies();
    void SetCopies(WORD nCopies, BOOL bDeviceCopies);
    // Chooses the printer at an index of the printers list, as a click does.
    BOOL SelectPrinter(int nIndex);
    // Chooses the paper at an index of the papers list, as a click does.
    BOOL SelectPaper(int nIndex);
    int GetSelectedPaper() const { return m_nSelPaper; }
    // The print dialog data the page works on (the preview's, or one given).
    tagPDW* GetPrintDlgData() const;
    void SetPrintDlgData(tagPDW* pPD) { m_pPD = pPD; }

    const std::vector<XPrinterInfo>& GetPrinters() const { return m_arPrinters; }
    const std::vector<XPaperInfo>& GetPapers() const { return m_arPapers; }
    // The printers' and papers' item texts, index-aligned with the lists.
    const std::vector<CString>& GetPrinterTexts() const { return m_arPrinterTexts; }
    const std::vector<CString>& GetPaperTexts() const { return m_arPaperTexts; }
    const std::vector<int>& GetPrinterImages() const { return m_arPrinterImages; }
    int GetPrinterIconCount() const { return m_PrinterIcons.GetCount(); }

    // ---- texts, without a window ----
    // "name on server" for a "\\server\name" printer of a "\\server" server;
    // the plain name otherwise.
    static CString GetPrinterDisplayName(const XPrinterInfo& info);
    static CString GetPrinterStatusText(const XPrinterInfo& info);
    // The name, and "\n%g cm x %g cm" when both sizes are given, in the C locale.
    static CString GetPaperText(const XPaperInfo& info);
    // The printer icon list index for a printer (0..7).
    static int GetPrinterImage(const XPrinterInfo& info, const CString& strDefault);

    // The gallery over a template button (the printers, pages, collation,
    // orientation and paper ids), or null.
    CVizoRibbonComboGalleryCtrl* GetGallery(UINT nID) const;

    void SetMaxZoom(int nZoom) { m_nMaxZoom = nZoom; }
    int GetMaxZoom() const { return m_nMaxZoom; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void LoadPrinterIcons();
    void FillPrinters();
    void FillPapers(short nPaperToKeep);
    void OnPrinterProperties();
    // The preview in the placeholder's place, showing the view; none when
    // it cannot be made or the view refuses.
    void CreatePreview();
    void UpdatePageLabel();
    void UpdateZoomLabel();
    // The page-range items and edits exist for documents of several pages.
    BOOL IsPageRangeEnabled() const;
    // A gallery's items (title, line feed, description) and its selection.
    void SetGalleryItems(UINT nID, const std::vector<CString>& arTexts, int nSel,
                         const std::vector<int>& arImages = {});
    void ShowGallerySelection(UINT nID, const std::vector<CString>& arTexts, int nSel);

    CVizoPrintPreviewCtrl* m_pWndPreview = nullptr;
    CVizoToolBarImages m_PrinterIcons;
    std::vector<XPrinterInfo> m_arPrinters;
    std::vector<XPaperInfo> m_arPapers;
    std::vector<CString> m_arPrinterTexts;
    std::vector<CString> m_arPaperTexts;
    WORD m_nCopies = 1;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    CView* m_pViewToPrint = nullptr;
    int m_nMaxZoom = 100;
    tagPDW* m_pPD = nullptr;
    // The choices of the page's lists (-1: none).
    int m_nSelPrinter = -1;
    int m_nSelPaper = -1;
    int m_nSelPages = 0;
    int m_nSelCollate = 0;
    int m_nSelOrientation = 0;
    std::vector<CString> m_arPageTexts;
    std::vector<int> m_arPrinterImages;
    std::vector<int> m_arPageImages;
    std::vector<int> m_arPaperImages;
    // The galleries over the template's buttons.
    std::vector<CVizoRibbonComboGalleryCtrl*> m_arGalleries;
    // The Print button, drawn with its picture above the text.
    std::unique_ptr<CVizoButton> m_pPrintButton;
    CView* m_pView = nullptr;
    CRect m_rectPreview;
    // The print dialog data made from the application's printer when the
    // page was given none.
    std::unique_ptr<tagPDW> m_ownPD;
    BOOL m_bValidateFailed = FALSE;
    // The previewed page ("Print Current Page").
    UINT m_nCurrentPage = 1;
};
