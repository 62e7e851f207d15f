// The backstage print page: printers and papers from the spooler, the print
// dialog data read into the controls and written back, and Print.
#include "VizoRibbonBackstagePagePrint.h"

#include "VizoButton.h"
#include "VizoPrintPreviewCtrl.h"
#include "VizoGlobalData.h"
#include "VizoRibbonComboGalleryCtrl.h"
#include "VizoRibbonBackstageView.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DataExchange.h"
#include "FileApi.h"
#include "TrackbarControl.h"
#include "UpDownControl.h"
#include "FrameWnd.h"
#include "GdiPrint.h"
#include "GlobalMemory.h"
#include "Menu.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "ShellFileInfo.h"
#include "View.h"
#include "WinApp.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

IMPLEMENT_DYNCREATE(CVizoRibbonBackstagePagePrint, CVizoDialog)

CVizoPrintInfo& VIZOGetPrintInfo()
{
    // One record for the whole process, made on the first call. PreparePrint fills it and raises
    // m_bReady; ResetPrintInfo lowers that flag and leaves the other values as they were.
    static CVizoPrintInfo info;
    return info;
}

namespace {

// DC_PAPERNAMES answers in fixed records of 64 characters, so the name of paper i starts at i *
// 64, the third one at 128.
constexpr int kPrintPaperNameChars = 64;
// The order is the meaning of m_nSelCollate: 0 is collated, 1 is uncollated. UpdatePrintSettings
// depends on it, so the two texts cannot be swapped alone.
const std::vector<CString> kPrintCollateTexts = {L"Collated\n1,2,3  1,2,3  1,2,3", L"Uncollated\n1,1,1  2,2,2  3,3,3"};

struct PRINT_STATUS_TEXT {
    DWORD bit;
    const wchar_t* text;
};

// The order the page joins the states in (not bit order); the string ids
// follow it from IDS_VIZO_PRINTER_STATUS_FIRST.
constexpr PRINT_STATUS_TEXT kPrintStatusTexts[] = {
    {PRINTER_STATUS_BUSY, L"Busy"},
    {PRINTER_STATUS_DOOR_OPEN, L"Printer Door Open"},
    {PRINTER_STATUS_ERROR, L"Printer Error"},
    {PRINTER_STATUS_INITIALIZING, L"Initializing"},
    {PRINTER_STATUS_IO_ACTIVE, L"I/O Active"},
    {PRINTER_STATUS_MANUAL_FEED, L"Manual Feed"},
    {PRINTER_STATUS_NO_TONER, L"No Toner"},
    {PRINTER_STATUS_NOT_AVAILABLE, L"Not Available"},
    {PRINTER_STATUS_OFFLINE, L"Offline"},
    {PRINTER_STATUS_OUT_OF_MEMORY, L"Out Of Memory"},
    {PRINTER_STATUS_OUTPUT_BIN_FULL, L"Output Bin Full"},
    {PRINTER_STATUS_PAGE_PUNT, L"Page Punt"},
    {PRINTER_STATUS_PAPER_JAM, L"Paper Jam"},
    {PRINTER_STATUS_PAPER_OUT, L"Paper Out"},
    {PRINTER_STATUS_PAPER_PROBLEM, L"Paper Problem"},
    {PRINTER_STATUS_PAUSED, L"Paused"},
    {PRINTER_STATUS_PENDING_DELETION, L"Pending Deletion"},
    {PRINTER_STATUS_PRINTING, L"Printing"},
    {PRINTER_STATUS_PROCESSING, L"Processing"},
    {PRINTER_STATUS_TONER_LOW, L"Toner Low"},
    {PRINTER_STATUS_USER_INTERVENTION, L"User Intervention"},
    {PRINTER_STATUS_WAITING, L"Waiting"},
    {PRINTER_STATUS_WARMING_UP, L"Warming Up"},
    {PRINTER_STATUS_SERVER_UNKNOWN, L"Server Unknown"},
    {PRINTER_STATUS_POWER_SAVE, L"Power Save"},
};

// A toolkit string, or the built-in text when the resources lack it.
CString PrintPageString(UINT nID, LPCTSTR lpszDefault)
{
    CString str;
    // A string that loads but is empty counts as missing too, so a caller gets an empty text only
    // if its own default is empty.
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszDefault;
    return str;
}

// A number as "%g" writes it in the C locale, whatever the process locale.
CString PrintFormatG(double value)
{
    std::wostringstream os;
    os.imbue(std::locale::classic());
    // Six significant digits without trailing zeros: 21.0 becomes "21" and 21.59 stays "21.59".
    // The classic locale keeps the point as decimal sign even where the process locale writes a
    // comma.
    os.precision(6);
    os << value;
    return CString(os.str().c_str());
}

// Each "%g" of a format replaced by the next number (C locale).
CString PrintFormatSizes(const CString& strFormat, double a, double b)
{
    CString out;
    int nNext = 0;
    const double values[2] = {a, b};
    for (int i = 0; i < strFormat.GetLength(); ++i) {
        // The nNext test keeps the index inside the two values, so a third "%g" is copied as plain
        // text, as is any other percent sign. "%g cm x %g cm" with 21 and 29.7 gives "21 cm x 29.7
        // cm".
        if (strFormat[i] == L'%' && i + 1 < strFormat.GetLength() && strFormat[i + 1] == L'g' && nNext < 2) {
            out += PrintFormatG(values[nNext++]);
            ++i;
        } else
            out += strFormat[i];
    }
    return out;
}

// A device-names string, empty without the block or for an offset outside it.
CString PrintDevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::* pOffset)
{
    return hDevNames != nullptr ? AfxGetDevNamesString(hDevNames, pOffset) : CString();
}

// A locked device mode; unlocked when it goes. A block smaller than a
// device mode, or one whose dmSize is not ours, reads as none.
class PrintDevModeLock {
public:
    // The block's size is tested before it is locked, so reading dmSize below stays inside it. A
    // null handle or a short block leaves m_p null, and callers must test get() before they use
    // the arrow operator.
    explicit PrintDevModeLock(HGLOBAL h)
        : m_h(h), m_p(h != nullptr && ::GlobalSize(h) >= sizeof(DEVMODEW) ? static_cast<DEVMODEW*>(::GlobalLock(h)) : nullptr)
    {
        if (m_p != nullptr && m_p->dmSize != sizeof(DEVMODEW)) {
            ::GlobalUnlock(m_h);
            // The lock has just been given back, and clearing the pointer keeps the destructor
            // from unlocking a second time.
            m_p = nullptr;
        }
    }
    ~PrintDevModeLock()
    {
        if (m_p)
            ::GlobalUnlock(m_h);
    }
    // A copy would hold the same lock and release it twice, so copying is ruled out.
    PrintDevModeLock(const PrintDevModeLock&) = delete;
    PrintDevModeLock& operator=(const PrintDevModeLock&) = delete;
    DEVMODEW* operator->() const { return m_p; }
    DEVMODEW* get() const { return m_p; }

private:
    HGLOBAL m_h;
    DEVMODEW* m_p;
};

// The gallery of a control id as the page made it.
CVizoRibbonComboGalleryCtrl* PrintGallery(const CWnd* pPage, UINT nID)
{
    // FromHandlePermanent returns only objects already attached to a window and makes no temporary
    // wrapper. A control that has not been subclassed therefore yields null, as does a page
    // without a window.
    return pPage->GetSafeHwnd() != nullptr
               ? DYNAMIC_DOWNCAST(CVizoRibbonComboGalleryCtrl,
                                  CWnd::FromHandlePermanent(::GetDlgItem(pPage->GetSafeHwnd(), static_cast<int>(nID))))
               : nullptr;
}

// The picture strip of a gallery (the printers take the printer icons).
UINT PrintGalleryImages(UINT nID)
{
    // Zero means that the control has no picture strip. SetGalleryItems then copies the loaded
    // printer icons if the control is the printer gallery.
    switch (nID) {
    case IDC_VIZO_PRINT_PAGES: return IDB_VIZO_PRINT_PAGES;
    case IDC_VIZO_PRINT_COLLATE: return IDB_VIZO_PRINT_COLLATE;
    case IDC_VIZO_PRINT_ORIENTATION: return IDB_VIZO_PRINT_ORIENTATION;
    case IDC_VIZO_PRINT_PAPER: return IDB_VIZO_PRINT_PAPERS;
    default: return 0;
    }
}

// A paper's picture: its family among the common sizes, else the plain sheet.
int PrintPaperImage(short nPaper)
{
    static const short kPapers[] = {DMPAPER_LETTER, DMPAPER_TABLOID, DMPAPER_LEGAL, DMPAPER_EXECUTIVE,
                                    DMPAPER_A3,     DMPAPER_A4,      DMPAPER_A5};
    // The picture is the position in the table plus one, because picture 0 is the plain sheet. A4
    // stands at index 5 and gives 6; a paper that is not listed gives 0. Reordering the table
    // would need the same change in the picture strip.
    const auto* it = std::find(std::begin(kPapers), std::end(kPapers), nPaper);
    return it == std::end(kPapers) ? 0 : 1 + static_cast<int>(it - std::begin(kPapers));
}

void PrintEnable(CWnd* pPage, UINT nID, BOOL bEnable)
{
    // Does nothing without a page window or without the control, so callers may name ids that a
    // custom dialog template leaves out.
    if (pPage->GetSafeHwnd() != nullptr)
        if (HWND h = ::GetDlgItem(pPage->GetSafeHwnd(), static_cast<int>(nID)))
            ::EnableWindow(h, bEnable);
}

} // namespace

// A template id of 0 selects the toolkit's own print page; any other id replaces it, and the code
// below then copes with controls the template lacks.
CVizoRibbonBackstagePagePrint::CVizoRibbonBackstagePagePrint(UINT nIDTemplate, CWnd* pParent)
    : CVizoDialog(nIDTemplate != 0 ? nIDTemplate : IDD_VIZO_RIBBON_BACKSTAGE_PRINT, pParent)
{
}

CVizoRibbonBackstagePagePrint::~CVizoRibbonBackstagePagePrint()
{
    // The page owns the preview. Its window is destroyed before the object is deleted, while the
    // object can still handle the messages that come with destruction.
    if (m_pWndPreview != nullptr) {
        if (m_pWndPreview->GetSafeHwnd() != nullptr)
            m_pWndPreview->DestroyWindow();
        delete m_pWndPreview;
        m_pWndPreview = nullptr;
    }
    for (auto* p : m_arGalleries)
        delete p;
    // PreparePrint stores the view here once the user has chosen Print, and this hands the command
    // to it. The message is posted, not sent, so the view handles it later from the message loop,
    // when this page is gone.
    if (m_pViewToPrint != nullptr && m_pViewToPrint->GetSafeHwnd() != nullptr)
        m_pViewToPrint->PostMessage(WM_COMMAND, 0xE107, 0);
}

// ---------------------------------------------------------------- texts

CString CVizoRibbonBackstagePagePrint::GetPrinterDisplayName(const XPrinterInfo& info)
{
    const CString& strName = info.strPrinterName;
    const CString& strServer = info.strServerName;
    // "\\server\name" of the server "\\server" only; any other form of the
    // spooler's strings is shown as it is.
    const int nServer = strServer.GetLength();
    // A server of two characters or fewer holds no name after the backslashes. The printer name
    // must also go on past the separator, so that something is left to show. The server part is
    // compared without regard to case.
    if (nServer > 2 && strServer.Left(2) == L"\\\\" && strName.GetLength() > nServer + 1 &&
        strName.Left(nServer).CompareNoCase(strServer) == 0 && strName[nServer] == L'\\') {
        CString str;
        // With server "\\srv" and printer "\\srv\Laser", nServer is 5, so Mid(6) gives "Laser" and
        // Mid(2) gives "srv", shown as "Laser on srv". A translated format needs two string fields
        // in this order.
        str.Format(PrintPageString(IDS_VIZO_PRINTER_ON_SERVER, L"%s on %s"),
                   static_cast<LPCTSTR>(strName.Mid(nServer + 1)), static_cast<LPCTSTR>(strServer.Mid(2)));
        return str;
    }
    return strName;
}

CString CVizoRibbonBackstagePagePrint::GetPrinterStatusText(const XPrinterInfo& info)
{
    // Working offline is an attribute of the printer and not a status bit, so it is looked at
    // here, where no status bit is set. The 8 is the index of PRINTER_STATUS_OFFLINE in
    // kPrintStatusTexts and must follow it if the table changes.
    if (info.dwStatus == 0) {
        if (info.dwAttributes & PRINTER_ATTRIBUTE_WORK_OFFLINE)
            return PrintPageString(IDS_VIZO_PRINTER_STATUS_FIRST + 8, L"Offline");
        return L"Ready";
    }
    CString str;
    for (size_t i = 0; i < std::size(kPrintStatusTexts); ++i) {
        if ((info.dwStatus & kPrintStatusTexts[i].bit) == 0)
            continue;
        if (!str.IsEmpty())
            str += L"; ";
        // The index in the table, not the bit's value, selects the string id. A printer that is
        // both out of paper and offline reads "Offline; Paper Out" with the built-in texts, since
        // Offline comes first in the table.
        str += PrintPageString(IDS_VIZO_PRINTER_STATUS_FIRST + static_cast<UINT>(i), kPrintStatusTexts[i].text);
    }
    // Reached with an empty text when the status has bits set but none of them is in the table.
    return str.IsEmpty() ? CString(L"Status Unknown") : str;
}

CString CVizoRibbonBackstagePagePrint::GetPaperText(const XPaperInfo& info)
{
    CString str = info.strName;
    // Sizes come in tenths of a millimetre, so dividing by 100 gives centimetres: A4 with 2100 by
    // 2970 reads "21 cm x 29.7 cm" on a second line. If either side is 0, the name stands alone.
    if (info.nWidth != 0 && info.nHeight != 0)
        str += L"\n" + PrintFormatSizes(PrintPageString(IDS_VIZO_PAPER_SIZE_CM, L"%g cm x %g cm"), info.nWidth / 100.0,
                                        info.nHeight / 100.0);
    return str;
}

int CVizoRibbonBackstagePagePrint::GetPrinterImage(const XPrinterInfo& info, const CString& strDefault)
{
    // The index is built from parts: 4 for a fax, 2 for a network printer, 1 for the default one.
    // A default network printer gives 3 and a plain local one 0. LoadPrinterIcons lists its icons
    // in this same order, so both must change together.
    int nImage = 0;
    if (info.dwAttributes & PRINTER_ATTRIBUTE_FAX)
        nImage = 4;
    if (info.dwAttributes & PRINTER_ATTRIBUTE_NETWORK)
        nImage += 2;
    if ((info.dwAttributes & PRINTER_ATTRIBUTE_DEFAULT) || (!strDefault.IsEmpty() && info.strPrinterName == strDefault))
        nImage += 1;
    return nImage;
}

// ---------------------------------------------------------------- reading

tagPDW* CVizoRibbonBackstagePagePrint::GetPrintDlgData() const
{
    return m_pPD;
}

int CVizoRibbonBackstagePagePrint::GetSelectedPrinter() const
{
    return m_nSelPrinter;
}

CString CVizoRibbonBackstagePagePrint::GetPrinterName() const
{
    // The name is taken from the dialog data and not from the printer list, so it is the printer
    // the data refers to even before the list is filled.
    return m_pPD != nullptr ? PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wDeviceOffset) : CString();
}

HANDLE CVizoRibbonBackstagePagePrint::OpenSelectedPrinter(LPCTSTR lpszName) const
{
    // A null or empty name stands for the printer of the dialog data. The caller owns the returned
    // handle and must pass it to ClosePrinter; null means there was no name or the printer could
    // not be opened.
    CString strName = lpszName != nullptr && *lpszName != 0 ? CString(lpszName) : GetPrinterName();
    HANDLE hPrinter = nullptr;
    if (strName.IsEmpty() || !::OpenPrinterW(strName.GetBuffer(), &hPrinter, nullptr))
        return nullptr;
    return hPrinter;
}

WORD CVizoRibbonBackstagePagePrint::GetCopies()
{
    // Reads the controls first, so a number still being typed counts. If the copies field fails
    // its check, m_nCopies keeps the last accepted value and that is what is returned.
    UpdateData(TRUE);
    return m_nCopies;
}

void CVizoRibbonBackstagePagePrint::SetCopies(WORD nCopies, BOOL bDeviceCopies)
{
    // Going through short turns counts above 32767 negative, and the maximum then lifts them to 1:
    // 0xFFFF becomes -1 and then 1. A count of 0 also becomes 1.
    m_nCopies = static_cast<WORD>(std::max<int>(1, static_cast<short>(nCopies)));
    // With PD_USEDEVMODECOPIESANDCOLLATE set, the driver has to make the copies, so the field is
    // usable only when the caller says the driver can. Without the flag the count is kept in the
    // dialog data and the driver's abilities do not matter.
    const BOOL bEnable =
        m_pPD != nullptr && (bDeviceCopies || (m_pPD->Flags & PD_USEDEVMODECOPIESANDCOLLATE) == 0);
    PrintEnable(this, IDC_VIZO_PRINT_COPIES, bEnable);
    PrintEnable(this, IDC_VIZO_PRINT_COPIES_SPIN, bEnable);
    // Needs a window, because this writes the members back through DoDataExchange. It rewrites the
    // page range fields along with the number of copies.
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

void CVizoRibbonBackstagePagePrint::ResetPrintInfo()
{
    VIZOGetPrintInfo().m_bReady = 0;
}

CVizoPrintPreviewCtrl* CVizoRibbonBackstagePagePrint::CreatePreviewCtrl()
{
    // The object is made through its runtime class and has no window yet. CreatePreview takes
    // ownership and deletes it if a later step fails.
    return DYNAMIC_DOWNCAST(CVizoPrintPreviewCtrl, RUNTIME_CLASS(CVizoPrintPreviewCtrl)->CreateObject());
}

void CVizoRibbonBackstagePagePrint::UpdateHeadingFonts()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    for (UINT nID : {IDC_VIZO_PRINT_HEADING, IDC_VIZO_PRINTER_HEADING, IDC_VIZO_SETTINGS_HEADING})
        if (CWnd* pWnd = GetDlgItem(static_cast<int>(nID))) {
            // The font belongs to the global data and is shared. WindowProc calls this method
            // again on WM_SETTINGCHANGE, so the headings take up the font as it is then.
            pWnd->SetFont(&gd.m_fontMedium);
            pWnd->Invalidate();
        }
}

// ---------------------------------------------------------------- data exchange

namespace {

// An edit's number; FALSE for an empty text, a text that is not a whole
// number, or one out of min..max.
BOOL PrintReadNumber(CWnd* pPage, UINT nID, UINT nMin, UINT nMax, UINT& nValue, BOOL& bEmpty)
{
    // bEmpty separates a blank field from a wrong one, which matters to DoDataExchange because a
    // blank end page is allowed. nValue is written only on success.
    bEmpty = FALSE;
    CWnd* pEdit = pPage->GetDlgItem(static_cast<int>(nID));
    if (pEdit == nullptr)
        return FALSE;
    CString str;
    pEdit->GetWindowText(str);
    str.Trim();
    if (str.IsEmpty()) {
        bEmpty = TRUE;
        return FALSE;
    }
    unsigned long long v = 0;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (str[i] < L'0' || str[i] > L'9')
            return FALSE;
        v = v * 10 + static_cast<unsigned>(str[i] - L'0');
        // Testing after each digit stops long input before the sum can overflow. With a maximum of
        // 9999, "123456" is refused at its fifth digit, when v is 12345. Signs and inner spaces
        // have already failed the digit test.
        if (v > nMax)
            return FALSE;
    }
    if (v < nMin)
        return FALSE;
    nValue = static_cast<UINT>(v);
    return TRUE;
}

void PrintWriteNumber(CWnd* pPage, UINT nID, UINT nValue, BOOL bEmpty)
{
    if (CWnd* pEdit = pPage->GetDlgItem(static_cast<int>(nID))) {
        CString str;
        // With bEmpty the field is cleared, which is how an end page of 0xFFFF is shown.
        if (!bEmpty)
            str.Format(L"%u", nValue);
        pEdit->SetWindowText(str);
    }
}

} // namespace

void CVizoRibbonBackstagePagePrint::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    // Validation keeps the focus on the control at fault, without a message
    // box over the backstage view.
    auto fail = [&](UINT nID) {
        if (CWnd* p = GetDlgItem(static_cast<int>(nID))) {
            p->SetFocus();
            p->SendMessage(EM_SETSEL, 0, -1);
        }
        // Set before the throw, since nothing after it runs. The exception leaves DoDataExchange
        // at once, so callers of fail need no return, and the members that would have been stored
        // after the failed check keep their old values.
        m_bValidateFailed = TRUE;
        AfxThrowUserException();
    };
    if (pDX->m_bSaveAndValidate) {
        UINT nCopies = 0;
        BOOL bEmpty = FALSE;
        if (!PrintReadNumber(this, IDC_VIZO_PRINT_COPIES, 1, 9999, nCopies, bEmpty))
            fail(IDC_VIZO_PRINT_COPIES);
        m_nCopies = static_cast<WORD>(nCopies);
    } else
        PrintWriteNumber(this, IDC_VIZO_PRINT_COPIES, m_nCopies, FALSE);

    // Copies are exchanged even without print data; the page range is not, because its limits come
    // from that data.
    if (m_pPD == nullptr)
        return;
    const UINT nMin = m_pPD->nMinPage;
    // The cap keeps typed pages at 32767 or below. So no typed number can equal 0xFFFF, the value
    // m_nToPage uses for a blank end page, even when nMaxPage itself is 0xFFFF.
    const UINT nMax = std::min<UINT>(m_pPD->nMaxPage, 0x7FFF);
    const BOOL bRange = IsPageRangeEnabled();
    if (pDX->m_bSaveAndValidate) {
        // Where a range is not offered, the two fields are disabled, and their text must not make
        // the validation fail.
        if (!bRange)
            return;
        UINT nFrom = 0, nTo = 0;
        BOOL bEmpty = FALSE;
        if (!PrintReadNumber(this, IDC_VIZO_PRINT_FROM, nMin, nMax, nFrom, bEmpty))
            fail(IDC_VIZO_PRINT_FROM);
        if (!PrintReadNumber(this, IDC_VIZO_PRINT_TO, nMin, nMax, nTo, bEmpty)) {
            // A blank end page is accepted and kept as 0xFFFF, while a wrong or out-of-range
            // number is refused. PreparePrint later turns the blank into the start page.
            if (!bEmpty)
                fail(IDC_VIZO_PRINT_TO);
            nTo = 0xFFFF;
        }
        m_nFromPage = nFrom;
        m_nToPage = nTo;
    } else {
        PrintWriteNumber(this, IDC_VIZO_PRINT_FROM, m_nFromPage, FALSE);
        PrintWriteNumber(this, IDC_VIZO_PRINT_TO, m_nToPage, m_nToPage == 0xFFFF);
    }
}

BOOL CVizoRibbonBackstagePagePrint::IsPageRangeEnabled() const
{
    // A document whose first and last page are the same has nothing to choose from, so it gets no
    // range even if the flags would allow one.
    return m_pPD != nullptr && (m_pPD->Flags & PD_NOPAGENUMS) == 0 && m_pPD->nMinPage != m_pPD->nMaxPage;
}

// ---------------------------------------------------------------- initialisation

BOOL CVizoRibbonBackstagePagePrint::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    UpdateHeadingFonts();

    // The galleries: the chosen item's picture, title and description, and
    // a list of them under the control when it is clicked.
    for (UINT nID : {IDC_VIZO_PRINT_PRINTERS, IDC_VIZO_PRINT_PAGES, IDC_VIZO_PRINT_COLLATE, IDC_VIZO_PRINT_ORIENTATION,
                     IDC_VIZO_PRINT_PAPER}) {
        // The page owns these objects and deletes them in its destructor. The pointer is stored
        // before the control is subclassed, so it is freed whether or not the template has that
        // control.
        auto* pGallery = new CVizoRibbonComboGalleryCtrl;
        m_arGalleries.push_back(pGallery);
        pGallery->SubclassDlgItem(nID, this);
    }

    // The view: the active view of the frame (an MDI frame's active child).
    CView* pView = GetPrintView();
    // A view given by GetPrintView wins. Otherwise the frame is looked for first as the page's
    // top-level parent, then as the application's main window, and the active child frame replaces
    // it if there is one.
    if (pView == nullptr) {
        CWnd* pTop = GetTopLevelParent();
        CFrameWnd* pFrame = pTop != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, pTop) : nullptr;
        if (pFrame == nullptr && AfxGetApp() != nullptr)
            pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetApp()->m_pMainWnd);
        if (pFrame != nullptr) {
            if (CFrameWnd* pActive = pFrame->GetActiveFrame())
                pFrame = pActive;
            pView = pFrame->GetActiveView();
        }
    }
    // A view object without a window cannot be previewed, so it counts as no view; the page then
    // works without a preview.
    m_pView = pView != nullptr && pView->GetSafeHwnd() != nullptr ? pView : nullptr;

    // The placeholder gives the preview's place and goes.
    if (CWnd* pHolder = GetDlgItem(IDC_VIZO_PRINT_PREVIEW)) {
        // The rectangle has to be read before the placeholder is destroyed. The placeholder must
        // be gone before CreatePreview runs, because the preview takes over the same control id.
        pHolder->GetWindowRect(m_rectPreview);
        ScreenToClient(&m_rectPreview);
        pHolder->ShowWindow(SW_HIDE);
        pHolder->DestroyWindow();
    }
    if (m_pView != nullptr)
        CreatePreview();
    ResetPrintInfo();

    // The print dialog data: the preview's, else the application's printer
    // defaults unless given.
    if (m_pPD == nullptr && m_pWndPreview != nullptr && m_pWndPreview->GetPrintInfo() != nullptr)
        m_pPD = &m_pWndPreview->GetPrintInfo()->m_pPD->m_pd;
    // Zeroed data with pages 1 to 0xFFFF and one copy, then filled with the application's default
    // printer. If that fails, m_pPD stays null, and the code below disables the settings and the
    // Print button.
    if (m_pPD == nullptr) {
        m_ownPD = std::make_unique<PRINTDLGW>();
        std::memset(m_ownPD.get(), 0, sizeof(PRINTDLGW));
        m_ownPD->lStructSize = sizeof(PRINTDLGW);
        m_ownPD->nMinPage = 1;
        m_ownPD->nMaxPage = 0xFFFF;
        m_ownPD->nFromPage = 1;
        m_ownPD->nToPage = 0xFFFF;
        m_ownPD->nCopies = 1;
        if (AfxGetApp() != nullptr && AfxGetApp()->GetPrinterDeviceDefaults(m_ownPD.get()))
            m_pPD = m_ownPD.get();
    }

    // Comes after m_pPD has been settled, because the choices offered and the controls enabled
    // depend on its flags and handles.
    InitControls();

    if (m_pPD == nullptr || m_pPD->hDevMode == nullptr || m_pPD->hDevNames == nullptr) {
        PrintEnable(this, IDC_VIZO_PRINT_PRINT, FALSE);
        SetCopies(m_nCopies, FALSE);
    }
    UpdatePageLabel();
    // Must follow InitControls, which parks the slider at 10; with a preview this moves the slider
    // to the actual scale.
    UpdateZoomLabel();
    return TRUE;
}

CVizoRibbonComboGalleryCtrl* CVizoRibbonBackstagePagePrint::GetGallery(UINT nID) const
{
    CVizoRibbonComboGalleryCtrl* pGallery = PrintGallery(this, nID);
    // Lets through only galleries this page made. If the lookup gave null, the search finds
    // nothing in the list and the result is null as well, so callers have a single test to make.
    return std::find(m_arGalleries.begin(), m_arGalleries.end(), pGallery) != m_arGalleries.end() ? pGallery : nullptr;
}

void CVizoRibbonBackstagePagePrint::SetGalleryItems(UINT nID, const std::vector<CString>& arTexts, int nSel,
                                                    const std::vector<int>& arImages)
{
    CVizoRibbonComboGalleryCtrl* pGallery = GetGallery(nID);
    if (pGallery == nullptr)
        return;
    // The old items go first, then the pictures are set, then the items are added, and the
    // selection comes last because its index must refer to the new items.
    pGallery->RemoveAll();
    if (const UINT nImages = PrintGalleryImages(nID); nImages != 0)
        pGallery->SetImages(nImages, 32);
    else if (nID == IDC_VIZO_PRINT_PRINTERS)
        m_PrinterIcons.CopyTo(*pGallery->GetGallery().GetImages());
    // An item without an entry in arImages uses its own position as picture. The orientation list
    // passes no pictures, so portrait gets 0 and landscape 1.
    for (size_t i = 0; i < arTexts.size(); ++i)
        pGallery->AddItem(arTexts[i], i < arImages.size() ? arImages[i] : static_cast<int>(i));
    // Print to File is added with the printers and is left out when there are none. Its command
    // reaches OnCommand, which toggles PD_PRINTTOFILE.
    if (nID == IDC_VIZO_PRINT_PRINTERS && !arTexts.empty())
        pGallery->AddSubItem(ID_VIZO_PRINT_TO_FILE, PrintPageString(IDS_VIZO_PRINT_TO_FILE, L"Print to File"));
    ShowGallerySelection(nID, arTexts, nSel);
}

void CVizoRibbonBackstagePagePrint::ShowGallerySelection(UINT nID, const std::vector<CString>& arTexts, int nSel)
{
    CVizoRibbonComboGalleryCtrl* pGallery = GetGallery(nID);
    if (pGallery == nullptr)
        return;
    // The window text names the choice for accessibility; the control
    // draws the item itself.
    CString str = nSel >= 0 && nSel < static_cast<int>(arTexts.size()) ? arTexts[static_cast<size_t>(nSel)] : CString();
    // Doubling the ampersand keeps it from being read as a mnemonic mark in the window text: "R&D"
    // is stored as "R&&D".
    str.Replace(L"&", L"&&");
    pGallery->SetWindowText(str);
    // Any index outside the gallery becomes -1, so a negative or outdated selection clears the
    // choice instead of pointing past the items.
    pGallery->SelectItem(nSel >= 0 && nSel < pGallery->GetCount() ? nSel : -1);
}

void CVizoRibbonBackstagePagePrint::InitControls()
{
    // The Print button shows the printer picture above its text; a focus
    // rectangle would cross the picture.
    if (m_pPrintButton == nullptr && GetDlgItem(IDC_VIZO_PRINT_PRINT) != nullptr) {
        // The new object is kept only if it could be attached to the control; otherwise the unique
        // pointer frees it here. The null test above keeps a second call from attaching another
        // object to the same button.
        auto pButton = std::make_unique<CVizoButton>();
        if (pButton->SubclassDlgItem(IDC_VIZO_PRINT_PRINT, this))
            m_pPrintButton = std::move(pButton);
    }
    if (m_pPrintButton != nullptr) {
        m_pPrintButton->ScaleImages();
        m_pPrintButton->SetImageByID(IDB_VIZO_PRINT_BUTTON);
        m_pPrintButton->m_bTopImage = TRUE;
        m_pPrintButton->m_bDrawFocus = FALSE;
    }
    if (CWnd* pSpin = GetDlgItem(IDC_VIZO_PRINT_COPIES_SPIN))
        pSpin->SendMessage(UDM_SETRANGE32, 1, 9999);
    if (CWnd* pSlider = GetDlgItem(IDC_VIZO_PRINT_ZOOM)) {
        // Slider positions are percentages, from 10 up to m_nMaxZoom, so WindowProc can pass a
        // position to the preview as it is.
        pSlider->SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(10, m_nMaxZoom));
        pSlider->SendMessage(TBM_SETPOS, TRUE, 10);
    }
    if (m_pPD != nullptr && m_pPD->hDevMode != nullptr && m_pPD->hDevNames != nullptr) {
        // Pages.
        m_arPageTexts.clear();
        m_arPageTexts.push_back(L"Print All Pages\nPrint the entire document");
        // The texts vary with the flags, but the pictures stay tied to their meaning: 0 all, 1
        // selection, 2 current page, 3 custom range. Without a selection the current page is item
        // 1 but still uses picture 2.
        m_arPageImages.assign(1, 0);
        m_nSelPages = 0;
        if ((m_pPD->Flags & PD_NOSELECTION) == 0) {
            m_arPageTexts.push_back(L"Print Selection\nOnly print the selected content");
            m_arPageImages.push_back(1);
            if (m_pPD->Flags & PD_SELECTION)
                m_nSelPages = 1;
        }
        if (IsPageRangeEnabled()) {
            m_arPageTexts.push_back(L"Print Current Page\nOnly print the current page");
            m_arPageTexts.push_back(L"Print Custom Range\nEnter specific pages to print");
            m_arPageImages.push_back(2);
            m_arPageImages.push_back(3);
            if (m_pPD->Flags & PD_PAGENUMS)
                m_nSelPages = static_cast<int>(m_arPageTexts.size()) - 1;
        } else {
            PrintEnable(this, IDC_VIZO_PRINT_FROM, FALSE);
            PrintEnable(this, IDC_VIZO_PRINT_TO, FALSE);
        }
        SetGalleryItems(IDC_VIZO_PRINT_PAGES, m_arPageTexts, m_nSelPages, m_arPageImages);
        SetGalleryItems(IDC_VIZO_PRINT_COLLATE, kPrintCollateTexts, m_nSelCollate);
        SetGalleryItems(IDC_VIZO_PRINT_ORIENTATION, {L"Portrait Orientation", L"Landscape Orientation"},
                        m_nSelOrientation);
        // Both values must be in the members before UpdateData(FALSE), which writes them to the
        // fields and shows 0xFFFF as a blank.
        m_nFromPage = m_pPD->nFromPage;
        m_nToPage = m_pPD->nToPage;
        UpdateData(FALSE);
        // Must run before FillPrinters, because SetGalleryItems copies these icons into the
        // printer gallery. FillPrinters then goes on to the papers and, through
        // UpdatePrintSettings, to the final state of collation and orientation.
        LoadPrinterIcons();
        FillPrinters();
        return;
    }
    // Without both printer blocks there is nothing these controls could read or change, so they
    // are turned off together.
    for (UINT nID : {IDC_VIZO_PRINT_PRINTERS, IDC_VIZO_PRINT_PROPERTIES, IDC_VIZO_PRINT_PAGES, IDC_VIZO_PRINT_FROM,
                     IDC_VIZO_PRINT_TO, IDC_VIZO_PRINT_COLLATE, IDC_VIZO_PRINT_ORIENTATION, IDC_VIZO_PRINT_PAPER})
        PrintEnable(this, nID, FALSE);
}

void CVizoRibbonBackstagePagePrint::LoadPrinterIcons()
{
    m_PrinterIcons.Clear();
    m_PrinterIcons.SetImageSize(CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
    static const int kShellIds[8] = {17, 168, 140, 169, 196, 197, 199, 198};
    // Both tables are indexed by the number GetPrinterImage builds. A 0 in this one means that the
    // slot has no icon here and takes the one from shell32.dll instead.
    static const int kImageresIds[8] = {51, 49, 53, 50, 76, 0, 0, 0};
    WCHAR szDir[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryW(szDir, MAX_PATH);
    const CString strDir = n > 0 && n < MAX_PATH ? CString(szDir) : CString();
    const CString strImageres = strDir + L"\\imageres.dll";
    const BOOL bImageres = !strDir.IsEmpty() && ::GetFileAttributesW(strImageres) != INVALID_FILE_ATTRIBUTES;
    for (int i = 0; i < 8; ++i) {
        HICON hIcon = nullptr;
        // A negative index asks ExtractIconEx for a resource id rather than a position in the
        // file.
        if (bImageres && kImageresIds[i] != 0)
            ::ExtractIconExW(strImageres, -kImageresIds[i], &hIcon, nullptr, 1);
        else
            ::ExtractIconExW(strDir + L"\\shell32.dll", -kShellIds[i], &hIcon, nullptr, 1);
        // The page owns the extracted icon and destroys it once it has been added to the list.
        if (hIcon != nullptr) {
            m_PrinterIcons.AddIcon(hIcon, TRUE);
            ::DestroyIcon(hIcon);
        }
    }
}

// ---------------------------------------------------------------- printers and papers

void CVizoRibbonBackstagePagePrint::FillPrinters()
{
    // The printers, their texts and their pictures are parallel lists: the same index means the
    // same printer in all three and in the gallery. They are cleared and refilled together.
    m_arPrinters.clear();
    m_arPrinterTexts.clear();
    m_arPrinterImages.clear();
    m_nSelPrinter = -1;
    if (m_pPD == nullptr || m_pPD->hDevNames == nullptr) {
        SetGalleryItems(IDC_VIZO_PRINT_PRINTERS, m_arPrinterTexts, -1);
        return;
    }

    const DWORD dwFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK;
    DWORD cbNeeded = 0, nReturned = 0;
    ::EnumPrintersW(dwFlags, nullptr, 2, nullptr, 0, &cbNeeded, &nReturned);
    // The call above passes no buffer and only asks for the size. At least one byte is allocated
    // so that data() is usable even when the spooler reports nothing. If the second call fails,
    // the list stays empty.
    std::vector<BYTE> buffer(std::max<DWORD>(cbNeeded, 1));
    const BOOL bList = cbNeeded > 0 && ::EnumPrintersW(dwFlags, nullptr, 2, buffer.data(), cbNeeded, &cbNeeded, &nReturned);

    CString strDefault;
    DWORD cch = 0;
    ::GetDefaultPrinterW(nullptr, &cch);
    // An upper bound on the reported length guards the allocation. The buffer is zero-filled and
    // one character longer than asked for, so the name is terminated.
    if (cch > 0 && cch < 0x10000) {
        std::vector<WCHAR> name(cch + 1, 0);
        DWORD cchBuf = cch + 1;
        if (::GetDefaultPrinterW(name.data(), &cchBuf))
            strDefault = name.data();
    }

    const CString strDevice = PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wDeviceOffset);
    const CString strPort = PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wOutputOffset);
    int nCurrent = -1;
    if (bList) {
        // The records lie at the buffer's start; nothing is read past the
        // size the spooler reported.
        const size_t nFit = buffer.size() / sizeof(PRINTER_INFO_2W);
        const auto* pInfo = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        for (size_t i = 0; i < std::min<size_t>(nReturned, nFit); ++i) {
            const PRINTER_INFO_2W& pi = pInfo[i];
            if (pi.pPrinterName == nullptr || pi.pPrinterName[0] == 0)
                continue; // a printer without a name cannot be chosen
            // The strings of a PRINTER_INFO_2W point into the spooler buffer, which ends with this
            // method. They are copied into the record here, with an empty text in place of a null
            // pointer.
            XPrinterInfo info;
            info.strServerName = pi.pServerName != nullptr ? pi.pServerName : L"";
            info.strPrinterName = pi.pPrinterName;
            info.strPortName = pi.pPortName != nullptr ? pi.pPortName : L"";
            info.strDriverName = pi.pDriverName != nullptr ? pi.pDriverName : L"";
            info.dwAttributes = pi.Attributes;
            info.dwStatus = pi.Status;
            m_arPrinterImages.push_back(GetPrinterImage(info, strDefault));
            m_arPrinterTexts.push_back(GetPrinterDisplayName(info) + L"\n" + GetPrinterStatusText(info));
            // The list's size before the push is the index this printer will get. The loop counter
            // would be wrong once a nameless printer has been skipped. Name and port must both
            // match, and the first match is kept.
            if (nCurrent < 0 && info.strPrinterName == strDevice && info.strPortName == strPort)
                nCurrent = static_cast<int>(m_arPrinters.size());
            m_arPrinters.push_back(info);
        }
    }
    // If the printer of the dialog data is not in the list, nCurrent is -1 and the first printer
    // is taken instead.
    m_nSelPrinter = m_arPrinters.empty() ? -1 : std::max(nCurrent, 0);
    SetGalleryItems(IDC_VIZO_PRINT_PRINTERS, m_arPrinterTexts, m_nSelPrinter, m_arPrinterImages);
    if (m_arPrinters.empty())
        return;
    // A printer that was not found has to be switched to, which replaces the data. One that was
    // found keeps its device mode, and the papers and settings are read from it without refreshing
    // the preview.
    if (nCurrent < 0)
        SelectPrinter(m_nSelPrinter);
    else if (m_pPD->hDevMode != nullptr) {
        PrintDevModeLock dm(m_pPD->hDevMode);
        const short nPaper = dm.get() != nullptr ? dm->dmPaperSize : 0;
        FillPapers(nPaper);
        UpdatePrintSettings(FALSE, FALSE);
    }
}

BOOL CVizoRibbonBackstagePagePrint::SelectPrinter(int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_pPD == nullptr || nIndex < 0 || nIndex >= static_cast<int>(m_arPrinters.size()))
        return FALSE;
    m_nSelPrinter = nIndex;
    ShowGallerySelection(IDC_VIZO_PRINT_PRINTERS, m_arPrinterTexts, nIndex);
    const XPrinterInfo& info = m_arPrinters[static_cast<size_t>(nIndex)];
    // When driver, device and port already match, the blocks are left alone, so choosing the same
    // printer again does not throw away the settings made for it.
    if (m_pPD->hDevNames != nullptr &&
        PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wDriverOffset) == info.strDriverName &&
        PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wDeviceOffset) == info.strPrinterName &&
        PrintDevNamesString(m_pPD->hDevNames, &DEVNAMES::wOutputOffset) == info.strPortName)
        return TRUE;

    // The application's printer becomes this one, with its default mode.
    HGLOBAL hNames = AfxCreateDevNames(info.strDriverName, info.strPrinterName, info.strPortName);
    // The new names are made before any old block is freed, so a failure here leaves the dialog
    // data and the application with valid handles.
    if (hNames == nullptr)
        return FALSE;
    HGLOBAL hMode = nullptr;
    {
        HANDLE hPrinter = OpenSelectedPrinter(info.strPrinterName);
        DEVMODEW dm{};
        CString strName = info.strPrinterName;
        if (hPrinter != nullptr &&
            ::DocumentPropertiesW(nullptr, hPrinter, strName.GetBuffer(), &dm, nullptr, DM_OUT_BUFFER) == IDOK)
            hMode = AfxCreateDevMode(dm);
        if (hPrinter != nullptr)
            ::ClosePrinter(hPrinter);
    }
    // Has to be worked out before the frees below. When the dialog data and the application hold
    // the same blocks, freeing them for both would free them twice.
    const BOOL bSharedWithApp = m_pPD->hDevNames == pApp->m_hDevNames;
    if (pApp->m_hDevNames != nullptr)
        ::GlobalFree(pApp->m_hDevNames);
    if (pApp->m_hDevMode != nullptr)
        ::GlobalFree(pApp->m_hDevMode);
    if (!bSharedWithApp) {
        // Blocks of the page's own data are the page's to free.
        if (m_pPD->hDevNames != nullptr)
            ::GlobalFree(m_pPD->hDevNames);
        if (m_pPD->hDevMode != nullptr)
            ::GlobalFree(m_pPD->hDevMode);
    }
    pApp->m_hDevNames = hNames;
    pApp->m_hDevMode = hMode;
    // The old handles are invalid by now. Clearing them first means no stale handle stays behind
    // if the application cannot supply its defaults; otherwise the call fills in the blocks just
    // stored there.
    m_pPD->hDevNames = nullptr;
    m_pPD->hDevMode = nullptr;
    pApp->GetPrinterDeviceDefaults(m_pPD);

    short nPaper = 0;
    if (m_pPD->hDevMode != nullptr) {
        PrintDevModeLock dm(m_pPD->hDevMode);
        if (dm.get() != nullptr)
            nPaper = dm->dmPaperSize;
    }
    // Read before FillPapers rebuilds the list. It is false on the first fill, so the preview is
    // not refreshed then, and true when the user moves from one printer with papers to another.
    const BOOL bHadPapers = !m_arPapers.empty();
    // The former paper, when this printer has it, stays chosen.
    const short nKeep = m_nSelPaper >= 0 && m_nSelPaper < static_cast<int>(m_arPapers.size())
                            ? m_arPapers[static_cast<size_t>(m_nSelPaper)].nPaper
                            : nPaper;
    // The order matters. Saving first carries the page's copies, orientation and former paper into
    // the new printer's mode, while m_nSelPaper still refers to the old list. FillPapers then
    // builds the new list, and the last call reads the outcome back into the controls.
    UpdatePrintSettings(TRUE, FALSE);
    FillPapers(nKeep != 0 ? nKeep : nPaper);
    UpdatePrintSettings(FALSE, bHadPapers);
    return TRUE;
}

void CVizoRibbonBackstagePagePrint::FillPapers(short nPaperToKeep)
{
    // As with the printers, papers, texts and pictures are parallel lists that share one index
    // with the gallery.
    m_arPapers.clear();
    m_arPaperTexts.clear();
    m_arPaperImages.clear();
    m_nSelPaper = -1;
    const HGLOBAL hNames = m_pPD != nullptr ? m_pPD->hDevNames : nullptr;
    const HGLOBAL hMode = m_pPD != nullptr ? m_pPD->hDevMode : nullptr;
    if (hNames == nullptr || hMode == nullptr) {
        SetGalleryItems(IDC_VIZO_PRINT_PAPER, m_arPaperTexts, -1);
        PrintEnable(this, IDC_VIZO_PRINT_PAPER, FALSE);
        return;
    }
    const CString strDevice = PrintDevNamesString(hNames, &DEVNAMES::wDeviceOffset);
    const CString strPort = PrintDevNamesString(hNames, &DEVNAMES::wOutputOffset);
    PrintDevModeLock dm(hMode);

    // Each list is asked for its own count; the papers are those all three
    // lists describe.
    const int nIds = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERS, nullptr, dm.get());
    const int nSizes = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, nullptr, dm.get());
    const int nNames = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERNAMES, nullptr, dm.get());
    const int nCount = std::min({nIds, nSizes, nNames});
    // A failed query returns -1, which becomes the minimum and skips the block, leaving the list
    // empty. With answers of 12, 12 and 10, ten papers are read.
    if (nCount > 0 && nCount <= 0x10000) {
        // Each buffer is as large as its own list says, so a longer answer
        // of one list stays inside its buffer.
        std::vector<WORD> ids(static_cast<size_t>(std::max(nIds, 1)));
        std::vector<POINT> sizes(static_cast<size_t>(std::max(nSizes, 1)));
        std::vector<WCHAR> names(static_cast<size_t>(std::max(nNames, 1)) * kPrintPaperNameChars + 1, 0);
        const int nGotIds = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERS, reinterpret_cast<LPWSTR>(ids.data()), dm.get());
        const int nGotSizes =
            ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), dm.get());
        const int nGotNames = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERNAMES, names.data(), dm.get());
        // The second round of answers is counted again, since it may fail or be shorter than the
        // first. A -1 from one of the lists makes the loop run zero times.
        const int n = std::min({nCount, nGotIds, nGotSizes, nGotNames});
        for (int i = 0; i < n; ++i) {
            // A name fills at most its 64 characters, terminated or not.
            const WCHAR* pName = names.data() + static_cast<size_t>(i) * kPrintPaperNameChars;
            const size_t nLen = std::find(pName, pName + kPrintPaperNameChars, L'\0') - pName;
            // Papers without a name are left out, so a gallery index is a position in m_arPapers
            // and may differ from i.
            if (nLen == 0)
                continue;
            XPaperInfo info;
            info.nPaper = static_cast<short>(ids[static_cast<size_t>(i)]);
            info.strName = CString(std::wstring(pName, nLen).c_str());
            info.nWidth = sizes[static_cast<size_t>(i)].x;
            info.nHeight = sizes[static_cast<size_t>(i)].y;
            // The paper already set in the device mode is preferred; if the driver lists it twice,
            // the first entry is selected.
            if (m_nSelPaper < 0 && dm.get() != nullptr && info.nPaper == dm->dmPaperSize)
                m_nSelPaper = static_cast<int>(m_arPapers.size());
            m_arPaperTexts.push_back(GetPaperText(info));
            m_arPaperImages.push_back(PrintPaperImage(info.nPaper));
            m_arPapers.push_back(info);
        }
    }
    if (!m_arPapers.empty()) {
        PrintEnable(this, IDC_VIZO_PRINT_PAPER, TRUE);
        // The mode's own paper is not in the list. The paper to keep is tried next and the first
        // paper is the last resort. The mode is written along with the selection, so that both
        // name the same paper.
        if (m_nSelPaper < 0) {
            if (dm.get() != nullptr)
                dm->dmPaperSize = nPaperToKeep;
            for (size_t i = 0; i < m_arPapers.size(); ++i)
                if (m_arPapers[i].nPaper == nPaperToKeep) {
                    m_nSelPaper = static_cast<int>(i);
                    break;
                }
            if (m_nSelPaper < 0) {
                m_nSelPaper = 0;
                if (dm.get() != nullptr)
                    dm->dmPaperSize = m_arPapers[0].nPaper;
            }
        }
    } else
        PrintEnable(this, IDC_VIZO_PRINT_PAPER, FALSE);
    SetGalleryItems(IDC_VIZO_PRINT_PAPER, m_arPaperTexts, m_nSelPaper, m_arPaperImages);
}

BOOL CVizoRibbonBackstagePagePrint::SelectPaper(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arPapers.size()))
        return FALSE;
    m_nSelPaper = nIndex;
    ShowGallerySelection(IDC_VIZO_PRINT_PAPER, m_arPaperTexts, nIndex);
    // Saves the new paper into the device mode and refreshes the preview, because the page size
    // has changed.
    UpdatePrintSettings(TRUE, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------- settings

void CVizoRibbonBackstagePagePrint::UpdatePrintSettings(BOOL bSave, BOOL bRefreshPreview)
{
    if (m_pPD == nullptr || m_pPD->hDevMode == nullptr)
        return;
    // Decides where copies and collation live: in the device mode when the flag is set, otherwise
    // in the dialog data. Both directions below follow it.
    const BOOL bDevCopies = (m_pPD->Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
    if (bSave) {
        {
            PrintDevModeLock dm(m_pPD->hDevMode);
            if (dm.get() == nullptr)
                return;
            const BOOL bCollated = m_nSelCollate == 0;
            if (bDevCopies) {
                // dmFields tells which members the driver supports; those without their bit are
                // left untouched.
                if (dm->dmFields & DM_COPIES)
                    dm->dmCopies = static_cast<short>(m_nCopies);
                if (dm->dmFields & DM_COLLATE)
                    dm->dmCollate = bCollated ? 1 : 0;
            } else {
                m_pPD->nCopies = m_nCopies;
                // The dialog data carries the count here, so the mode is set to one copy. Three
                // copies in both places could come out as nine.
                if (dm->dmFields & DM_COPIES)
                    dm->dmCopies = 1;
                if (bCollated)
                    m_pPD->Flags |= PD_COLLATE;
                else
                    m_pPD->Flags &= ~PD_COLLATE;
            }
            if (dm->dmFields & DM_ORIENTATION)
                dm->dmOrientation = m_nSelOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            if (m_nSelPaper >= 0 && m_nSelPaper < static_cast<int>(m_arPapers.size()))
                dm->dmPaperSize = m_arPapers[static_cast<size_t>(m_nSelPaper)].nPaper;
            CString strName = GetPrinterName();
            if (HANDLE hPrinter = OpenSelectedPrinter(strName)) {
                DEVMODEW merged{};
                if (::DocumentPropertiesW(nullptr, hPrinter, strName.GetBuffer(), &merged, dm.get(),
                                          DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK)
                    std::memcpy(dm.get(), &merged, sizeof merged);
                ::ClosePrinter(hPrinter);
            }
        }
        if (bDevCopies) {
            // The mirror case: the device mode now holds the copies and collation, so the dialog
            // data is put back to one uncollated copy to keep them from being applied twice.
            m_pPD->nCopies = 1;
            m_pPD->Flags &= ~PD_COLLATE;
        }
    } else {
        short nCopies = 1, nCollate = 1, nOrientation = 1, nPaper = 0;
        DWORD dwFields = 0;
        {
            PrintDevModeLock dm(m_pPD->hDevMode);
            if (dm.get() == nullptr)
                return;
            // The values are copied out so that the lock is released before the calls below, which
            // run the data exchange and change controls.
            nCopies = dm->dmCopies;
            nCollate = dm->dmCollate;
            nOrientation = dm->dmOrientation;
            nPaper = dm->dmPaperSize;
            dwFields = dm->dmFields;
        }
        if (bDevCopies) {
            SetCopies(static_cast<WORD>(nCopies), (dwFields & DM_COPIES) != 0);
            // Anything but 1 reads as uncollated, which is item 1 of the gallery. Without the
            // device flag the same choice comes from PD_COLLATE.
            m_nSelCollate = nCollate != 1 ? 1 : 0;
            PrintEnable(this, IDC_VIZO_PRINT_COLLATE, (dwFields & DM_COLLATE) != 0);
        } else {
            SetCopies(m_pPD->nCopies, TRUE);
            m_nSelCollate = (m_pPD->Flags & PD_COLLATE) == 0 ? 1 : 0;
            PrintEnable(this, IDC_VIZO_PRINT_COLLATE, TRUE);
        }
        // The device mode counts from 1 for portrait, the gallery from 0, so 1 becomes item 0 and
        // any other value becomes landscape.
        m_nSelOrientation = nOrientation != 1 ? 1 : 0;
        PrintEnable(this, IDC_VIZO_PRINT_ORIENTATION, (dwFields & DM_ORIENTATION) != 0);
        // If the mode's paper is not in the list, the former selection stays.
        for (size_t i = 0; i < m_arPapers.size(); ++i)
            if (m_arPapers[i].nPaper == nPaper) {
                m_nSelPaper = static_cast<int>(i);
                break;
            }
        ShowGallerySelection(IDC_VIZO_PRINT_COLLATE, kPrintCollateTexts, m_nSelCollate);
        ShowGallerySelection(IDC_VIZO_PRINT_ORIENTATION, {L"Portrait Orientation", L"Landscape Orientation"},
                             m_nSelOrientation);
        ShowGallerySelection(IDC_VIZO_PRINT_PAPER, m_arPaperTexts, m_nSelPaper);
    }
    // Callers pass FALSE where the pages look the same or where another refresh follows.
    if (bRefreshPreview && m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr)
        m_pWndPreview->Refresh();
}

void CVizoRibbonBackstagePagePrint::OnPrinterProperties()
{
    if (AfxGetApp() == nullptr || m_nSelPrinter < 0 || m_pPD == nullptr || m_pPD->hDevMode == nullptr)
        return;
    CString strName = GetPrinterName();
    HANDLE hPrinter = OpenSelectedPrinter(strName);
    if (hPrinter == nullptr)
        return;
    // The page's choices are saved first, so the driver's dialog opens with what the user sees
    // here and not with older settings.
    UpdatePrintSettings(TRUE, FALSE);
    LONG nResult = IDCANCEL;
    {
        PrintDevModeLock dm(m_pPD->hDevMode);
        CWnd* pOwner = GetParent();
        nResult = ::DocumentPropertiesW(pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, hPrinter, strName.GetBuffer(),
                                        dm.get(), dm.get(), DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    }
    ::ClosePrinter(hPrinter);
    // The controls and the preview follow the device mode only after OK; with Cancel the page
    // stays as it was.
    if (nResult == IDOK)
        UpdatePrintSettings(FALSE, TRUE);
}

void CVizoRibbonBackstagePagePrint::CreatePreview()
{
    CVizoPrintPreviewCtrl* pPreview = CreatePreviewCtrl();
    if (pPreview == nullptr)
        return;
    // The window starts empty and hidden. It gets its place and is shown at the end, once the view
    // has been accepted, so a preview that fails is not seen. Until m_pWndPreview is set, this
    // method must delete the object itself.
    if (!pPreview->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), this, IDC_VIZO_PRINT_PREVIEW)) {
        delete pPreview;
        return;
    }
    pPreview->m_bVisualManagerStyle = IsVisualManagerStyle();
    pPreview->m_bBackstageMode = m_bIsBackstagePageMode;
    pPreview->SetMaxZoom(m_nMaxZoom);
    // The preview reports page and zoom changes with the labels' ids.
    pPreview->m_nPageCommandID = IDC_VIZO_PRINT_PAGE_LABEL;
    pPreview->m_nZoomCommandID = IDC_VIZO_PRINT_ZOOM_LABEL;
    // Stored before SetPrintView, so page and zoom reports that arrive during that call already
    // find the preview.
    m_pWndPreview = pPreview;
    ResetPrintInfo();
    if (!pPreview->SetPrintView(m_pView)) {
        // Cleared before the window is destroyed, so a command arriving meanwhile sees no preview
        // rather than one that is being taken down.
        m_pWndPreview = nullptr;
        pPreview->DestroyWindow();
        delete pPreview;
        return;
    }
    pPreview->SetWindowPos(nullptr, m_rectPreview.left, m_rectPreview.top, m_rectPreview.Width(),
                           m_rectPreview.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CVizoRibbonBackstagePagePrint::UpdatePageLabel()
{
    CPrintInfo* pInfo = m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr
                            ? m_pWndPreview->GetPrintInfo() : nullptr;
    if (pInfo != nullptr) {
        const CString strDesc = pInfo->m_strPageDesc;
        // The page description may hold two formats divided by a line break, the first for a
        // single page. Only that one is used, and "%d" alone stands in for an empty one.
        const int nBreak = strDesc.Find(L'\n');
        CString strFormat = nBreak >= 0 ? strDesc.Left(nBreak) : strDesc;
        if (strFormat.IsEmpty())
            strFormat = L"%d";
        const UINT nPage = m_pWndPreview->GetCurrentPage();
        // Remembered for PreparePrint, which prints this page when Print Current Page is chosen.
        m_nCurrentPage = nPage;
        CString strNumber;
        strNumber.Format(L"%u", nPage);
        // The description is text with a number in it, never a format.
        CString strText;
        BOOL bDone = FALSE;
        for (int i = 0; i < strFormat.GetLength(); ++i) {
            // The first "%d" or "%u" is replaced and the rest is copied as it is, so "Page %u" on
            // page 3 gives "Page 3".
            if (!bDone && strFormat[i] == L'%' && i + 1 < strFormat.GetLength() &&
                (strFormat[i + 1] == L'd' || strFormat[i + 1] == L'u')) {
                strText += strNumber;
                bDone = TRUE;
                ++i;
            } else
                strText += strFormat[i];
        }
        if (CWnd* pLabel = GetDlgItem(IDC_VIZO_PRINT_PAGE_LABEL)) {
            pLabel->EnableWindow(TRUE);
            pLabel->SetWindowText(strText);
        }
        // The buttons are limited to the document's own first and last page. OnCommand relies on
        // this for Next, which it does not check itself.
        PrintEnable(this, IDC_VIZO_PRINT_PREV, nPage > pInfo->GetMinPage());
        PrintEnable(this, IDC_VIZO_PRINT_NEXT, nPage < pInfo->GetMaxPage());
        return;
    }
    // Without a preview there are no pages to step through.
    PrintEnable(this, IDC_VIZO_PRINT_PREV, FALSE);
    PrintEnable(this, IDC_VIZO_PRINT_NEXT, FALSE);
    if (CWnd* pLabel = GetDlgItem(IDC_VIZO_PRINT_PAGE_LABEL)) {
        pLabel->SetWindowText(L"");
        pLabel->EnableWindow(FALSE);
    }
}

void CVizoRibbonBackstagePagePrint::UpdateZoomLabel()
{
    if (m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr) {
        // The small addition makes up for binary fractions: 0.29 * 100.0 comes out just below 29,
        // and the cast would cut it to 28.
        const int nZoom = static_cast<int>(m_pWndPreview->GetScale() * 100.0 + 1e-7);
        // Setting the position by message sends no WM_HSCROLL, so this does not come back through
        // WindowProc as a new zoom.
        if (CWnd* pSlider = GetDlgItem(IDC_VIZO_PRINT_ZOOM))
            pSlider->SendMessage(TBM_SETPOS, TRUE, nZoom);
        CString str;
        str.Format(L"%d %%", nZoom);
        if (CWnd* pLabel = GetDlgItem(IDC_VIZO_PRINT_ZOOM_LABEL)) {
            pLabel->EnableWindow(TRUE);
            pLabel->SetWindowText(str);
        }
        return;
    }
    if (CWnd* pLabel = GetDlgItem(IDC_VIZO_PRINT_ZOOM_LABEL)) {
        pLabel->SetWindowText(L"");
        pLabel->EnableWindow(FALSE);
    }
    // The slider has nothing to act on without a preview, so it is disabled with the label.
    PrintEnable(this, IDC_VIZO_PRINT_ZOOM, FALSE);
}

BOOL CVizoRibbonBackstagePagePrint::PreparePrint()
{
    if (m_pPD == nullptr)
        return FALSE;
    m_bValidateFailed = FALSE;
    // A field that fails its check has already taken the focus; returning here leaves the shared
    // print record unchanged and the page open.
    if (!UpdateData(TRUE))
        return FALSE;
    // Must come before the record is filled below, because it settles the number of copies and the
    // collate flag that are copied there.
    UpdatePrintSettings(TRUE, FALSE);
    if (m_nSelPages == 0)
        m_pPD->Flags &= ~(PD_SELECTION | PD_PAGENUMS);
    else {
        // The index of Print Current Page in the list InitControls built: 2 when the selection
        // entry is present, 1 when it is not. The custom range follows it at c + 1, and what
        // remains is the selection.
        const int c = (m_pPD->Flags & PD_NOSELECTION) ? 1 : 2;
        if (m_nSelPages == c) {
            m_pPD->Flags |= PD_PAGENUMS;
            m_pPD->nFromPage = m_pPD->nToPage = static_cast<WORD>(m_nCurrentPage);
        } else if (m_nSelPages == c + 1) {
            m_pPD->Flags |= PD_PAGENUMS;
            m_pPD->nFromPage = static_cast<WORD>(m_nFromPage);
            // A blank end page means just the start page: from 5 with nothing after it prints page
            // 5.
            m_pPD->nToPage = static_cast<WORD>(m_nToPage == 0xFFFF ? m_nFromPage : m_nToPage);
        } else {
            m_pPD->Flags |= PD_SELECTION;
            m_pPD->Flags &= ~PD_PAGENUMS;
        }
    }
    // The destructor reads this member, so it is set only on this path, after the checks have
    // passed.
    m_pViewToPrint = m_pView;
    CVizoPrintInfo& info = VIZOGetPrintInfo();
    // Only the flags that describe the job are handed over; the others in the dialog data concern
    // the dialog itself. m_bReady is raised last, when the values are complete.
    info.m_dwFlags = m_pPD->Flags & (PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
    info.m_nFromPage = m_pPD->nFromPage;
    info.m_nToPage = m_pPD->nToPage;
    info.m_nCopies = m_pPD->nCopies;
    info.m_bReady = 1;
    return TRUE;
}

// ---------------------------------------------------------------- messages

BOOL CVizoRibbonBackstagePagePrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // A gallery tells its parent with its own id once its selection moved.
    auto chosen = [&](UINT nCtrl) -> int {
        CVizoRibbonComboGalleryCtrl* pGallery = GetGallery(nCtrl);
        // -1 covers both a missing gallery and one without a selection, and the cases below then
        // leave their state alone.
        return pGallery != nullptr ? pGallery->GetSelectedItem() : -1;
    };
    switch (nID) {
    case IDC_VIZO_PRINT_PRINT:
        // The close is posted, so this handler finishes before the backstage view acts on it. If
        // the page sits in another kind of parent, the data is prepared and nothing is closed.
        if (PreparePrint())
            if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoRibbonBackstageView)))
                pParent->PostMessage(WM_CLOSE);
        return TRUE;
    case IDC_VIZO_PRINT_PRINTERS:
        if (const int n = chosen(nID); n >= 0)
            SelectPrinter(n);
        return TRUE;
    case IDC_VIZO_PRINT_PAPER:
        if (const int n = chosen(nID); n >= 0)
            SelectPaper(n);
        return TRUE;
    case IDC_VIZO_PRINT_ORIENTATION:
        if (const int n = chosen(nID); n >= 0) {
            m_nSelOrientation = n;
            ShowGallerySelection(nID, {L"Portrait Orientation", L"Landscape Orientation"}, n);
            // Orientation changes the shape of the page and so refreshes the preview; collation
            // below is saved without a refresh.
            UpdatePrintSettings(TRUE, TRUE);
        }
        return TRUE;
    case IDC_VIZO_PRINT_COLLATE:
        if (const int n = chosen(nID); n >= 0) {
            m_nSelCollate = n;
            ShowGallerySelection(nID, kPrintCollateTexts, n);
            UpdatePrintSettings(TRUE, FALSE);
        }
        return TRUE;
    case IDC_VIZO_PRINT_PAGES:
        if (const int n = chosen(nID); n >= 0) {
            // The choice is only remembered here. PreparePrint turns it into flags and page
            // numbers when Print is pressed.
            m_nSelPages = n;
            ShowGallerySelection(nID, m_arPageTexts, n);
        }
        return TRUE;
    case IDC_VIZO_PRINT_PROPERTIES:
        OnPrinterProperties();
        return TRUE;
    case IDC_VIZO_PRINT_NEXT:
    case IDC_VIZO_PRINT_PREV:
        if (m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr) {
            const UINT nPage = m_pWndPreview->GetCurrentPage();
            if (nID == IDC_VIZO_PRINT_NEXT)
                m_pWndPreview->SetCurrentPage(nPage + 1, TRUE);
            else if (nPage > 1)
                m_pWndPreview->SetCurrentPage(nPage - 1, TRUE);
        }
        return TRUE;
    // The two label ids also serve as the preview's notifications, set in CreatePreview, so the
    // labels follow page and zoom changes made inside the preview.
    case IDC_VIZO_PRINT_PAGE_LABEL:
        UpdatePageLabel();
        return TRUE;
    case IDC_VIZO_PRINT_ZOOM_LABEL:
        UpdateZoomLabel();
        return TRUE;
    case ID_VIZO_PRINT_TO_FILE:
        if (m_pPD != nullptr)
            m_pPD->Flags ^= PD_PRINTTOFILE;
        return TRUE;
    default:
        break;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

LRESULT CVizoRibbonBackstagePagePrint::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is not used up here: it goes on to the base class at the end of the method.
    if (message == WM_SETTINGCHANGE)
        UpdateHeadingFonts();
    // lParam holds the control's handle and is 0 for the window's own scroll bar. Messages from
    // other controls fall through to the base class.
    if (message == WM_HSCROLL && lParam != 0 && m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr) {
        CWnd* pSlider = GetDlgItem(IDC_VIZO_PRINT_ZOOM);
        if (pSlider != nullptr && reinterpret_cast<HWND>(lParam) == pSlider->GetSafeHwnd()) {
            // The position is asked from the slider because wParam carries it only for some of the
            // scroll codes.
            const int nZoom = static_cast<int>(pSlider->SendMessage(TBM_GETPOS));
            m_pWndPreview->SetZoom(nZoom, TRUE);
            CString str;
            str.Format(L"%d %%", nZoom);
            if (CWnd* pLabel = GetDlgItem(IDC_VIZO_PRINT_ZOOM_LABEL))
                pLabel->SetWindowText(str);
            return 0;
        }
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}
