/*
 * Shows the print or setup dialog and carries its answers in a PRINTDLGW, whose printer settings
 * travel as two moveable global blocks, DEVMODE and DEVNAMES. PrintDlgW wraps a temporary
 * CPrintDialog around the caller's structure, while DoModal fills in a default printer if needed,
 * runs a template built in memory and makes the DC after OK. OnInitDialog copies m_pd into the
 * controls; SaveControls checks the controls and writes m_pd back only when all of them pass.
 * Blocks are replaced rather than edited, so an address taken from an old one ends with it.
 * Failures leave a code through AfxSetCommDlgError.
 */
#include "PrintDialog.h"

#include "DialogIndirect.h"

#include "GlobalMemory.h"
#include "Kernel.h"
#include "ResourceTemplates.h"
#include "WinApp.h"

#include <cstring>
#include <filesystem>
#include <string>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
    ON_BN_CLICKED(AFX_IDC_PRINT_ALL, OnRangeClicked)
    ON_BN_CLICKED(AFX_IDC_PRINT_PAGES, OnRangeClicked)
    ON_BN_CLICKED(AFX_IDC_PRINT_SELECTION, OnRangeClicked)
END_MESSAGE_MAP()

namespace {

// One entry of the paper list: the DEVMODE paper id, stored as the combo item's data, and the text
// shown for it.
struct PAPER_NAME {
    short id;
    LPCWSTR name;
};
// The order is the order in the combo box, which does not sort. The first entry, A4, is also the
// one selected when the current paper is not in the table.
constexpr PAPER_NAME kPaperNames[] = {
    {DMPAPER_A4, L"A4"},         {DMPAPER_LETTER, L"Letter"}, {DMPAPER_LEGAL, L"Legal"},
    {DMPAPER_A3, L"A3"},         {DMPAPER_A5, L"A5"},         {DMPAPER_EXECUTIVE, L"Executive"},
    {DMPAPER_TABLOID, L"Tabloid"},
};


// Ordinals that name the predefined window classes in a dialog template, in place of class name
// strings.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kCombo = 0x85;

// The dialog, in dialog units of 8-point "MS Shell Dlg". The setup form has
// no range and copies.
RES_DIALOG_TEMPLATE PrintTemplate(bool bSetup)
{
    // The height follows the buttons' row: in the setup form y stays 62, so the buttons span 70 to
    // 84 of 92 units; in the print form y is 130 and they span 138 to 152 of 158.
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(bSetup ? L"Print Setup" : L"Print", 262, bSetup ? 92 : 158);
    // Item order matters: a label's mnemonic moves the focus to the next control that can take it,
    // so each label comes just before its control.
    AfxAddDialogItem(t, kStatic, L"&Printer:", SS_LEFT, 7, 9, 42, 8, static_cast<DWORD>(-1));
    AfxAddDialogItem(t, kCombo, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 52, 7, 203, 60, AFX_IDC_PRINT_PRINTER);
    AfxAddDialogItem(t, kStatic, L"Output &file:", SS_LEFT, 7, 27, 44, 8, static_cast<DWORD>(-1));
    AfxAddDialogItem(t, kEdit, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 52, 25, 203, 12, AFX_IDC_PRINT_OUTPUT);
    AfxAddDialogItem(t, kStatic, L"P&aper:", SS_LEFT, 7, 45, 42, 8, static_cast<DWORD>(-1));
    AfxAddDialogItem(t, kCombo, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 52, 43, 80, 90, AFX_IDC_PRINT_PAPER);
    // WS_GROUP on the first radio button opens a group that runs to the next item with WS_GROUP.
    // Auto radio buttons clear each other only within their group, so orientation and page range
    // stay independent.
    AfxAddDialogItem(t, kButton, L"P&ortrait", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 142, 44, 52, 10, AFX_IDC_PRINT_PORTRAIT);
    AfxAddDialogItem(t, kButton, L"&Landscape", BS_AUTORADIOBUTTON, 198, 44, 58, 10, AFX_IDC_PRINT_LANDSCAPE);
    short y = 62;
    if (!bSetup) {
        AfxAddDialogItem(t, kButton, L"Print range", BS_GROUPBOX | WS_GROUP, 7, 60, 170, 64, static_cast<DWORD>(-1));
        AfxAddDialogItem(t, kButton, L"&All", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, 73, 60, 10, AFX_IDC_PRINT_ALL);
        AfxAddDialogItem(t, kButton, L"Pa&ges", BS_AUTORADIOBUTTON, 14, 89, 36, 10, AFX_IDC_PRINT_PAGES);
        AfxAddDialogItem(t, kButton, L"&Selection", BS_AUTORADIOBUTTON, 14, 105, 60, 10, AFX_IDC_PRINT_SELECTION);
        // WS_GROUP here closes the range group, so the arrow keys do not run from the radio
        // buttons into the page fields.
        AfxAddDialogItem(t, kStatic, L"&from:", SS_RIGHT | WS_GROUP, 50, 90, 20, 8, static_cast<DWORD>(-1));
        AfxAddDialogItem(t, kEdit, L"", ES_NUMBER | WS_BORDER | WS_TABSTOP, 72, 88, 30, 12, AFX_IDC_PRINT_FROM);
        AfxAddDialogItem(t, kStatic, L"&to:", SS_RIGHT, 104, 90, 20, 8, static_cast<DWORD>(-1));
        AfxAddDialogItem(t, kEdit, L"", ES_NUMBER | WS_BORDER | WS_TABSTOP, 126, 88, 30, 12, AFX_IDC_PRINT_TO);
        AfxAddDialogItem(t, kStatic, L"&Copies:", SS_LEFT | WS_GROUP, 186, 74, 30, 8, static_cast<DWORD>(-1));
        AfxAddDialogItem(t, kEdit, L"", ES_NUMBER | WS_BORDER | WS_TABSTOP, 218, 72, 36, 12, AFX_IDC_PRINT_COPIES);
        y = 130;
    }
    AfxAddDialogItem(t, kButton, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 148, static_cast<short>(y + 8), 50, 14, IDOK);
    AfxAddDialogItem(t, kButton, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 205, static_cast<short>(y + 8), 50, 14, IDCANCEL);
    return t;
}

// Takes the handle by reference and nulls it, so a second call on the same handle does nothing.
// Null is accepted.
void FreeBlock(HGLOBAL& h)
{
    if (h)
        ::GlobalFree(h);
    h = nullptr;
}

// Fills pd with new blocks for the default printer, and a DC when the flags ask for one, without
// showing a window. On success the blocks and the DC belong to the caller.
BOOL ReturnDefaults(PRINTDLGW& pd)
{
    // The blocks must be empty: the caller would lose what they hold.
    if (pd.hDevMode || pd.hDevNames) {
        AfxSetCommDlgError(PDERR_RETDEFFAILURE);
        return FALSE;
    }
    DEVMODEW dm;
    if (!PlatformGetDefaultDevMode(nullptr, &dm)) {
        AfxSetCommDlgError(PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    pd.hDevMode = AfxCreateDevMode(dm);
    pd.hDevNames = AfxCreateDevNames(PLATFORM_PDF_PRINTER_DRIVER, PlatformDefaultPrinterName(), PLATFORM_PDF_PRINTER_PORT);
    // One block may exist without the other; both are dropped so that pd does not keep half a
    // printer.
    if (!pd.hDevMode || !pd.hDevNames) {
        FreeBlock(pd.hDevMode);
        FreeBlock(pd.hDevNames);
        AfxSetCommDlgError(CDERR_MEMALLOCFAILURE);
        return FALSE;
    }
    if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
        pd.hDC = AfxCreateDC(pd.hDevNames, pd.hDevMode);
        if (!pd.hDC) {
            AfxSetCommDlgError(PDERR_CREATEICFAILURE);
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

// Packs the header and three null-terminated strings into one block. Null arguments become empty
// strings. The result is unlocked and the caller frees it; null means the strings are too long or
// memory ran out.
HGLOBAL AfxCreateDevNames(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput)
{
    const std::wstring driver = lpszDriver ? lpszDriver : L"";
    const std::wstring device = lpszDevice ? lpszDevice : L"";
    const std::wstring output = lpszOutput ? lpszOutput : L"";
    // Offsets in DEVNAMES count characters, not bytes, so the header size is rounded up to whole
    // characters: 8 bytes give head 4. With a 3-letter driver name, the driver sits at 4 and the
    // device at 4 + 3 + 1 = 8. The 3 added below is for the terminators.
    const size_t head = (sizeof(DEVNAMES) + sizeof(WCHAR) - 1) / sizeof(WCHAR);
    const size_t chars = head + driver.size() + device.size() + output.size() + 3;
    if (chars > 0xFFFF) // offsets are 16-bit
        return nullptr;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(WCHAR));
    auto* pNames = h ? static_cast<DEVNAMES*>(::GlobalLock(h)) : nullptr;
    if (!pNames) {
        FreeBlock(h);
        return nullptr;
    }
    auto* p = reinterpret_cast<WCHAR*>(pNames);
    size_t at = head;
    // Copies one string with its terminator at the current position, advances past it and returns
    // where it began. The calls below therefore set the layout: driver, device, output.
    auto put = [&](const std::wstring& s) {
        const WORD offset = static_cast<WORD>(at);
        std::wmemcpy(p + at, s.c_str(), s.size() + 1);
        at += s.size() + 1;
        return offset;
    };
    pNames->wDriverOffset = put(driver);
    pNames->wDeviceOffset = put(device);
    pNames->wOutputOffset = put(output);
    pNames->wDefault = device == PlatformDefaultPrinterName() ? DN_DEFAULTPRN : 0;
    ::GlobalUnlock(h);
    return h;
}

// Copies exactly sizeof(DEVMODEW) bytes, so private driver data that follows a DEVMODE is not
// carried along. The caller frees the block.
HGLOBAL AfxCreateDevMode(const DEVMODEW& devMode)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODEW));
    void* p = h ? ::GlobalLock(h) : nullptr;
    if (!p) {
        FreeBlock(h);
        return nullptr;
    }
    std::memcpy(p, &devMode, sizeof devMode);
    ::GlobalUnlock(h);
    return h;
}

// Returns an empty string for a null handle, a block too small for the header, or an offset that
// fails the checks below. The result is a copy, so it outlives the block.
CString AfxGetDevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::* pOffset)
{
    CString s;
    const SIZE_T cb = hDevNames ? ::GlobalSize(hDevNames) : 0;
    auto* pNames = cb >= sizeof(DEVNAMES) ? static_cast<const DEVNAMES*>(::GlobalLock(hDevNames)) : nullptr;
    if (!pNames)
        return s;
    // The string must end inside the block.
    const auto* p = reinterpret_cast<const WCHAR*>(pNames);
    const size_t chars = cb / sizeof(WCHAR);
    const size_t at = pNames->*pOffset;
    // The offset must lie past the header and inside the block. With an 8-byte header, 4 is the
    // lowest offset accepted, since 4 * 2 = 8.
    if (at * sizeof(WCHAR) >= sizeof(DEVNAMES) && at < chars) {
        size_t end = at;
        while (end < chars && p[end])
            ++end;
        // Reaching the end without a terminator means the string is cut off, and the result stays
        // empty.
        if (end < chars)
            s = CString(p + at, static_cast<int>(end - at));
    }
    ::GlobalUnlock(hDevNames);
    return s;
}

// The device name is required; the DEVMODE is optional and is passed as null when its block is
// missing or too small. The output string of DEVNAMES, which the dialog sets to the chosen file,
// goes along as the output.
HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    const CString device = AfxGetDevNamesString(hDevNames, &DEVNAMES::wDeviceOffset);
    if (device.IsEmpty())
        return nullptr;
    DEVMODEW dm{};
    const DEVMODEW* pdm = nullptr;
    if (hDevMode && ::GlobalSize(hDevMode) >= sizeof(DEVMODEW)) {
        if (auto* p = static_cast<const DEVMODEW*>(::GlobalLock(hDevMode))) {
            // Works on a copy so that the block is unlocked again before the printer DC is
            // created.
            dm = *p;
            pdm = &dm;
            ::GlobalUnlock(hDevMode);
        }
    }
    return PlatformCreatePrinterDC(device, pdm, AfxGetDevNamesString(hDevNames, &DEVNAMES::wOutputOffset));
}

// The structure is copied into the dialog and back again. The size check comes first because every
// later field access relies on this layout.
BOOL PrintDlgW(LPPRINTDLGW lppd)
{
    AfxSetCommDlgError(0);
    if (!lppd || lppd->lStructSize != sizeof(PRINTDLGW)) {
        AfxSetCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (lppd->Flags & PD_RETURNDEFAULT)
        return ReturnDefaults(*lppd);
    CPrintDialog dlg((lppd->Flags & PD_PRINTSETUP) != 0, lppd->Flags, CWnd::FromHandle(lppd->hwndOwner));
    // Replaces the flags the constructor set, so a DC is made only if the caller asked for one.
    // The copy back after DoModal happens on Cancel too: DoModal may have freed the caller's
    // blocks and made new ones, and the caller must not keep the old handles.
    dlg.m_pd = *lppd;
    const INT_PTR nResult = dlg.DoModal();
    *lppd = dlg.m_pd;
    return nResult == IDOK;
}

// ---- CPrintDialog ----

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd(m_pdActual)
{
    // m_pdActual is already zeroed when this body runs, so only the fields with other values are
    // set. m_pd is a reference to it.
    m_pParentWnd = pParentWnd;
    m_bSetupOnly = bPrintSetupOnly;
    m_pd.lStructSize = sizeof(PRINTDLGW);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.Flags &= ~PD_RETURNIC;
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = m_pd.nMaxPage = 1;
    m_pd.nCopies = 1;
}

// Frees neither the blocks nor the DC in m_pd; they pass to whoever uses the dialog.
CPrintDialog::~CPrintDialog() = default;

// A block smaller than a DEVMODEW counts as none, so callers need only test for null.
LPDEVMODEW CPrintDialog::GetDevMode() const
{
    if (!m_pd.hDevMode || ::GlobalSize(m_pd.hDevMode) < sizeof(DEVMODEW))
        return nullptr;
    // The block does not move while it exists: the address stays good
    // until the block is replaced.
    auto* p = static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode));
    ::GlobalUnlock(m_pd.hDevMode);
    return p;
}

// The DEVMODE's count applies only while PD_USEDEVMODECOPIES is set. OK in the print form clears
// that flag: for 3 copies it stores nCopies 3 and dmCopies 1, and this returns 3. A count below 1
// reads as 1.
int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        if (LPDEVMODEW p = GetDevMode())
            return p->dmCopies > 0 ? p->dmCopies : 1;
    }
    return m_pd.nCopies > 0 ? m_pd.nCopies : 1;
}

// PrintDlgW answers straight into m_pd because of the flag, and no second dialog is made. The flag
// is taken off again so that a later DoModal shows the window. Both blocks must be null
// beforehand, or the call fails.
BOOL CPrintDialog::GetDefaults()
{
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bResult = PrintDlgW(&m_pd);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bResult;
}

HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

HDC CPrintDialog::GetPrinterDC() const
{
    return m_pd.hDC;
}

// Returns -1 when no default printer is found or the window cannot be created, and IDCANCEL with
// an error code set when OK was pressed but the DC could not be made.
INT_PTR CPrintDialog::DoModal()
{
    AfxSetCommDlgError(0);
    if (m_pd.Flags & PD_RETURNDEFAULT)
        return ReturnDefaults(m_pd) ? IDOK : IDCANCEL;
    // Read again from the flags, since m_pd may have been changed after construction.
    m_bSetupOnly = (m_pd.Flags & PD_PRINTSETUP) != 0;
    // Start from the default printer when the caller has none.
    if (!m_pd.hDevNames || AfxGetDevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset).IsEmpty()) {
        // ReturnDefaults refuses blocks that are not empty, so both go, including a DEVMODE that
        // came without a usable device name.
        FreeBlock(m_pd.hDevNames);
        FreeBlock(m_pd.hDevMode);
        const DWORD dwFlags = m_pd.Flags;
        // The DC flags are masked for this call because the DC must reflect the settings chosen in
        // the dialog; it is created after OK.
        m_pd.Flags &= ~(PD_RETURNDC | PD_RETURNIC);
        const BOOL bOk = ReturnDefaults(m_pd);
        m_pd.Flags = dwFlags;
        if (!bOk)
            return -1;
    }
    // As CDialog::DoModal, from the template made here.
    const RES_DIALOG_TEMPLATE t = PrintTemplate(m_bSetupOnly);
    if (!m_pParentWnd && m_pd.hwndOwner)
        m_pParentWnd = CWnd::FromHandle(m_pd.hwndOwner);
    HWND hWndParent = PreModal();
    m_nModalResult = -1;
    const BOOL bCreated =
        AfxRunModalWindow(this, hWndParent, [&] { return CreateIndirect(t, CWnd::FromHandle(hWndParent)); });
    if (!bCreated) {
        AfxSetCommDlgError(CDERR_INITIALIZATION);
        return -1;
    }
    if (m_nModalResult == IDOK && (m_pd.Flags & PD_RETURNDC)) {
        if (!CreatePrinterDC()) {
            AfxSetCommDlgError(PDERR_CREATEICFAILURE);
            return IDCANCEL;
        }
    }
    return m_nModalResult;
}

// Loads the controls from m_pd. The setup form lacks the range and copies controls, so these are
// filled only in the print form.
BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The printers: this system has the file printer.
    SendDlgItemMessage(AFX_IDC_PRINT_PRINTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PlatformDefaultPrinterName()));
    SendDlgItemMessage(AFX_IDC_PRINT_PRINTER, CB_SETCURSEL, 0);
    // The printer's standard port is not a file name, so it counts as no output file and the
    // default name is offered.
    CString output = GetPortName();
    if (output.IsEmpty() || output == PLATFORM_PDF_PRINTER_PORT)
        output = m_strDefaultOutput;
    SetDlgItemText(AFX_IDC_PRINT_OUTPUT, output);

    DEVMODEW dm{};
    if (LPDEVMODEW p = GetDevMode())
        dm = *p;
    else
        PlatformGetDefaultDevMode(nullptr, &dm);
    int nPaper = 0;
    for (const PAPER_NAME& paper : kPaperNames) {
        const int i = static_cast<int>(SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name)));
        SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_SETITEMDATA, static_cast<WPARAM>(i), paper.id);
        if (paper.id == dm.dmPaperSize)
            nPaper = i;
    }
    SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_SETCURSEL, static_cast<WPARAM>(nPaper));
    CheckRadioButton(AFX_IDC_PRINT_PORTRAIT, AFX_IDC_PRINT_LANDSCAPE,
                     dm.dmOrientation == DMORIENT_LANDSCAPE ? AFX_IDC_PRINT_LANDSCAPE : AFX_IDC_PRINT_PORTRAIT);
    if (!m_bSetupOnly) {
        // Page numbers win over a selection when both flags are set, and a PD_NO... flag overrides
        // its choice. With neither left, all pages are chosen.
        const int nRange = (m_pd.Flags & PD_PAGENUMS) && !(m_pd.Flags & PD_NOPAGENUMS) ? AFX_IDC_PRINT_PAGES
                         : (m_pd.Flags & PD_SELECTION) && !(m_pd.Flags & PD_NOSELECTION) ? AFX_IDC_PRINT_SELECTION
                                                                                          : AFX_IDC_PRINT_ALL;
        CheckRadioButton(AFX_IDC_PRINT_ALL, AFX_IDC_PRINT_SELECTION, nRange);
        ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_PRINT_PAGES), !(m_pd.Flags & PD_NOPAGENUMS));
        ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_PRINT_SELECTION), !(m_pd.Flags & PD_NOSELECTION));
        // A page of 0 counts as not set and shows the limit instead: the minimum for the first
        // page, the maximum for the last.
        SetDlgItemInt(AFX_IDC_PRINT_FROM, m_pd.nFromPage ? m_pd.nFromPage : m_pd.nMinPage, FALSE);
        SetDlgItemInt(AFX_IDC_PRINT_TO, m_pd.nToPage ? m_pd.nToPage : m_pd.nMaxPage, FALSE);
        int nCopies = m_pd.nCopies;
        if ((m_pd.Flags & PD_USEDEVMODECOPIES) && dm.dmCopies > 0)
            nCopies = dm.dmCopies;
        SetDlgItemInt(AFX_IDC_PRINT_COPIES, nCopies > 0 ? static_cast<UINT>(nCopies) : 1u, FALSE);
        // Needed once here because the handler runs only on clicks, not for the button checked
        // above.
        EnableRange();
    }
    return TRUE;
}

// The page fields accept input only while the Pages button is checked.
void CPrintDialog::EnableRange()
{
    const BOOL bPages = IsDlgButtonChecked(AFX_IDC_PRINT_PAGES) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_PRINT_FROM), bPages);
    ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_PRINT_TO), bPages);
}

void CPrintDialog::OnRangeClicked()
{
    EnableRange();
}

// The dialog stays open when a control's value is refused, so the user can correct it.
void CPrintDialog::OnOK()
{
    if (SaveControls())
        EndDialog(IDOK);
}

// Works in two stages: every check and allocation is done on local values first, and m_pd changes
// only at the end. A refused value therefore leaves m_pd as it was, and the user can still cancel.
BOOL CPrintDialog::SaveControls()
{
    // Shows the message, then puts the focus on the control with its text selected, ready to be
    // typed over. Returning FALSE lets callers report and leave in one statement.
    auto fail = [&](int nID, LPCTSTR lpszText) {
        AfxMessageBox(lpszText, MB_OK | MB_ICONEXCLAMATION);
        if (HWND hCtl = ::GetDlgItem(m_hWnd, nID)) {
            GotoDlgCtrl(CWnd::FromHandle(hCtl));
            ::SendMessageW(hCtl, EM_SETSEL, 0, -1);
        }
        return FALSE;
    };
    // The output file: its folder must exist; a relative name is kept as
    // typed (it is the current folder's).
    CString output;
    GetDlgItemText(AFX_IDC_PRINT_OUTPUT, output);
    output.Trim();
    if (output.IsEmpty())
        return fail(AFX_IDC_PRINT_OUTPUT, L"Enter the name of the file to print to.");
    {
        // With an error_code, is_directory answers false on failure instead of throwing. A bare
        // "out.pdf" has no parent, so "." is checked; "docs/" has no file name and is refused.
        std::error_code ec;
        const std::filesystem::path path(output.GetString());
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        if (!path.has_filename() || std::filesystem::is_directory(path, ec))
            return fail(AFX_IDC_PRINT_OUTPUT, L"The output file name names a folder. Enter a file name.");
        if (!std::filesystem::is_directory(folder, ec))
            return fail(AFX_IDC_PRINT_OUTPUT, L"The folder of the output file does not exist.");
    }
    WORD nFrom = m_pd.nFromPage, nTo = m_pd.nToPage, nCopies = 1;
    DWORD dwRange = m_pd.Flags & (PD_PAGENUMS | PD_SELECTION);
    if (!m_bSetupOnly) {
        dwRange = 0;
        if (IsDlgButtonChecked(AFX_IDC_PRINT_PAGES) == BST_CHECKED) {
            CString text;
            text.Format(L"Enter a page number between %u and %u.", m_pd.nMinPage, m_pd.nMaxPage);
            BOOL bOk = FALSE;
            const UINT from = GetDlgItemInt(AFX_IDC_PRINT_FROM, &bOk, FALSE);
            // bOk is FALSE for empty or overflowing text. The limits are WORDs, so a page that
            // passes fits the casts to WORD below. A range of one page, such as 4 to 4, is
            // accepted.
            if (!bOk || from < m_pd.nMinPage || from > m_pd.nMaxPage)
                return fail(AFX_IDC_PRINT_FROM, text);
            const UINT to = GetDlgItemInt(AFX_IDC_PRINT_TO, &bOk, FALSE);
            if (!bOk || to < m_pd.nMinPage || to > m_pd.nMaxPage)
                return fail(AFX_IDC_PRINT_TO, text);
            if (to < from)
                return fail(AFX_IDC_PRINT_TO, L"The last page comes before the first. Enter a range from the first page to the last.");
            nFrom = static_cast<WORD>(from);
            nTo = static_cast<WORD>(to);
            dwRange = PD_PAGENUMS;
        } else if (IsDlgButtonChecked(AFX_IDC_PRINT_SELECTION) == BST_CHECKED) {
            dwRange = PD_SELECTION;
        }
        BOOL bOk = FALSE;
        const UINT copies = GetDlgItemInt(AFX_IDC_PRINT_COPIES, &bOk, FALSE);
        if (!bOk || copies < 1 || copies > 999)
            return fail(AFX_IDC_PRINT_COPIES, L"Enter a number of copies between 1 and 999.");
        nCopies = static_cast<WORD>(copies);
    }

    // The new printer blocks: the old ones are replaced (the caller's
    // handles stay valid only when unchanged, as with the system dialog).
    DEVMODEW dm{};
    // Starting from the current settings keeps the fields that this dialog does not show.
    if (LPDEVMODEW p = GetDevMode())
        dm = *p;
    else
        PlatformGetDefaultDevMode(nullptr, &dm);
    const int nPaper = static_cast<int>(SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_GETCURSEL));
    if (nPaper >= 0) {
        dm.dmPaperSize = static_cast<short>(SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_GETITEMDATA, static_cast<WPARAM>(nPaper)));
        // An explicit paper length or width would take precedence over the paper id, so their bits
        // are cleared.
        dm.dmFields = (dm.dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    dm.dmOrientation = IsDlgButtonChecked(AFX_IDC_PRINT_LANDSCAPE) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm.dmFields |= DM_ORIENTATION;
    // The file printer makes no copies itself: the count goes back in
    // nCopies and the application prints each copy.
    dm.dmCopies = 1;
    HGLOBAL hDevMode = AfxCreateDevMode(dm);
    HGLOBAL hDevNames = AfxCreateDevNames(PLATFORM_PDF_PRINTER_DRIVER, PlatformDefaultPrinterName(), output);
    if (!hDevMode || !hDevNames) {
        FreeBlock(hDevMode);
        FreeBlock(hDevNames);
        return fail(AFX_IDC_PRINT_OUTPUT, L"There is not enough memory to keep the printer settings.");
    }
    // The old blocks are freed only now that both new ones exist. Addresses from an earlier
    // GetDevMode end here.
    FreeBlock(m_pd.hDevMode);
    FreeBlock(m_pd.hDevNames);
    m_pd.hDevMode = hDevMode;
    m_pd.hDevNames = hDevNames;
    if (!m_bSetupOnly) {
        // dwRange holds at most one of the two range bits; with neither, the job prints all pages.
        // PD_USEDEVMODECOPIES is cleared so that GetCopies reads nCopies.
        m_pd.Flags = (m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_USEDEVMODECOPIES)) | dwRange;
        m_pd.nFromPage = nFrom;
        m_pd.nToPage = nTo;
        m_pd.nCopies = nCopies;
    }
    return TRUE;
}
