/*
 * Runs a colour-choosing dialog with two pages in a property sheet, a sample of the original and
 * new colours, and a mode that reads a colour from anywhere on the screen. SetNewColor is the path
 * by which a picked colour reaches m_NewColor and the sample; the two Sync methods push a colour
 * into the pages. Picking runs a nested message loop in OnColorSelect while m_bPickerMode is set,
 * and WindowProc clears that flag on a click or an application switch. A transparent cover window
 * forwards mouse messages to the dialog during picking. Below 8 bits per pixel the system colour
 * dialog replaces all of this.
 */
#include "VizoColorDialog.h"

#include "VizoColorPage1.h"
#include "VizoColorPage2.h"
#include "VizoScreenWnd.h"

#include "VizoGlobalData.h"
#include "VizoPropertySheet.h"
#include "toolkit_resource.h"

#include "CommDlg.h"
#include "DC.h"
#include "DataExchange.h"
#include "GlobalMemory.h"
#include "WinKeys.h"
#include "ScreenCompose.h"
#include "WinThread.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CVizoColorDialog, CVizoDialog)

void (*CVizoColorDialog::s_pfnPickIdle)(CVizoColorDialog* pDlg) = nullptr;

namespace {

constexpr DWORD kColorDlgSystemFlags = 0x0102; // full open, any colour

// Fills the palette with 256 entries taken from the screen, or computed ones when the device gives
// none. It works on a new palette object and on one already in use.
BOOL ColorDlgMakeSystemPalette(CPalette& palette)
{
    // LOGPALETTE already contains one entry, so the buffer has room for one more than the 256
    // used.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256);
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    CClientDC dc(nullptr);
    if (::GetSystemPaletteEntries(dc.GetSafeHdc(), 0, 256, pLog->palPalEntry) == 0) {
        // No system palette: a 6 x 6 x 6 cube and a grey ramp.
        for (int i = 0; i < 256; ++i) {
            BYTE r = 0, g = 0, b = 0;
            if (i < 216) {
                // The index is read as three base-6 digits, each scaled by 51 to span 0 to 255.
                // Entry 100 has digits 2, 4, 4 and becomes (102, 204, 204).
                r = static_cast<BYTE>((i / 36) * 51);
                g = static_cast<BYTE>(((i / 6) % 6) * 51);
                b = static_cast<BYTE>((i % 6) * 51);
            } else {
                // The last 40 entries run from black at 216 to white at 255; entry 235 gives 19 *
                // 255 / 39 = 124.
                r = g = b = static_cast<BYTE>((i - 216) * 255 / 39);
            }
            pLog->palPalEntry[i] = PALETTEENTRY{r, g, b, 0};
        }
    }
    for (int i = 0; i < 256; ++i)
        pLog->palPalEntry[i].peFlags = 0;
    // RebuildPalette passes a palette that already has a handle, which must go before a new one
    // can be attached.
    if (palette.GetSafeHandle() != nullptr)
        palette.DeleteObject();
    return palette.CreatePalette(pLog);
}

} // namespace

CVizoColorDialog::CVizoColorDialog(COLORREF clrInit, DWORD /*dwFlags*/, CWnd* pParentWnd, HPALETTE hPal)
    : CVizoDialog(IDD_VIZO_COLOR_DIALOG, pParentWnd), m_CurrentColor(clrInit), m_NewColor(clrInit)
{
    // A palette handed in stays the caller's: with m_bIsMyPalette FALSE it is neither deleted nor
    // rebuilt here. Without one, OnInitDialog makes its own.
    if (hPal != nullptr) {
        m_pPalette = CPalette::FromHandle(hPal);
        m_bIsMyPalette = FALSE;
    }
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}

CVizoColorDialog::~CVizoColorDialog()
{
    delete m_pColourSheetOne;
    delete m_pColourSheetTwo;
    delete m_pPropSheet;
    // After WM_DESTROY the pointer is already null, so this delete then does nothing.
    if (m_bIsMyPalette)
        delete m_pPalette;
}

void CVizoColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_COLOR_SELECT, m_btnColorSelect);
    DDX_Control(pDX, IDC_VIZO_COLOR_PLACEHOLDER, m_wndStaticPlaceHolder);
    DDX_Control(pDX, IDC_VIZO_COLOR_SAMPLE, m_wndColors);
}

BOOL CVizoColorDialog::RunSystemColorDialog(CWnd* pParent, COLORREF clrInit, COLORREF& clrResult)
{
    // Static, so custom colours the user defines last from one call to the next while the process
    // runs.
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    cc.rgbResult = clrInit;
    cc.lpCustColors = s_custom;
    cc.Flags = kColorDlgSystemFlags | CC_RGBINIT;
    // On cancel or failure clrResult is left untouched, which is why callers also look at the
    // return value.
    if (!::ChooseColorW(&cc))
        return FALSE;
    clrResult = cc.rgbResult;
    return TRUE;
}

BOOL CVizoColorDialog::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; they have no windows
    // before it.
    CVizoDialog::OnInitDialog();
    // A right-to-left main window makes the dialog mirrored as well.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr &&
                                        (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (VIZOGetGlobalData().m_nBitsPerPixel < 8) {
        // Too few colours for the pages: the platform's dialog chooses.
        COLORREF color = m_CurrentColor;
        const BOOL bOK = RunSystemColorDialog(GetParent(), m_CurrentColor, color);
        m_NewColor = bOK ? color : m_CurrentColor;
        // Ending here skips the creation of the pages and sheet, so those pointers stay null and
        // the Sync methods must tolerate that.
        EndDialog(bOK ? IDOK : IDCANCEL);
        return TRUE;
    }
    if (m_pPalette == nullptr) {
        m_pPalette = new CPalette;
        m_bIsMyPalette = TRUE;
        ColorDlgMakeSystemPalette(*m_pPalette);
    }
    m_wndColors.SetType(CVizoColorPickerCtrl::CURRENT);
    m_wndColors.SetPalette(m_pPalette);
    m_wndColors.SetOriginalColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pPropSheet = new CVizoPropertySheetCtrl;
    m_pPropSheet->EnableVisualManagerStyle(IsVisualManagerStyle(), FALSE);
    if (IsVisualManagerStyle())
        m_pPropSheet->SetLook(3, 100);
    m_pColourSheetOne = new CVizoColorPage1;
    // Each page gets its back pointer before the sheet is created, so it is in place for whatever
    // the page does on creation.
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo = new CVizoColorPage2;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne);
    m_pPropSheet->AddPage(m_pColourSheetTwo);
    if (!m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)) {
        // Without a sheet the dialog ends as cancelled; the pages and the sheet object are still
        // freed by the destructor.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The hidden placeholder control marks where the sheet goes, in client coordinates after the
    // conversion.
    CRect rectPlace;
    m_wndStaticPlaceHolder.GetWindowRect(&rectPlace);
    ScreenToClient(&rectPlace);
    m_wndStaticPlaceHolder.ShowWindow(SW_HIDE);
    CRect rectSheet;
    // Read before the sheet is moved, so rectSheet keeps the height it was created with for the
    // comparison below.
    m_pPropSheet->GetWindowRect(&rectSheet);
    m_pPropSheet->SetWindowPos(nullptr, rectPlace.left, rectPlace.top, rectPlace.Width(), rectPlace.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    SyncStandardPage(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    SyncCustomPage(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));

    BOOL bScale = FALSE;
    if (HBITMAP hbmp = m_btnColorSelect.LoadImageResource(IDB_VIZO_COLOR_SELECT, bScale))
        m_btnColorSelect.SetImage(hbmp);
    if (rectSheet.Height() > rectPlace.Height()) {
        // A sheet needing more height than the placeholder enlarges both windows equally: 300
        // against 280 adds 20 to the dialog and to the sheet.
        const int nDelta = rectSheet.Height() - rectPlace.Height();
        CRect rectDlg;
        GetWindowRect(&rectDlg);
        SetWindowPos(nullptr, 0, 0, rectDlg.Width(), rectDlg.Height() + nDelta,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pPropSheet->SetWindowPos(nullptr, 0, 0, rectPlace.Width(), rectPlace.Height() + nDelta,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_hcurPicker = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_VIZO_COLOR_PICKER_CURSOR));
    return TRUE;
}

// Stores the exact colour but, on an 8-bit display, shows the nearest palette entry in the sample.
// OnNewColorChanged receives the exact value too, not the rounded one.
void CVizoColorDialog::SetNewColor(COLORREF rgb)
{
    const COLORREF clrOld = m_NewColor;
    m_NewColor = rgb;
    COLORREF shown = rgb;
    if (VIZOGetGlobalData().m_nBitsPerPixel == 8 && m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr) {
        const UINT nIndex = m_pPalette->GetNearestPaletteIndex(rgb);
        PALETTEENTRY entry{};
        if (m_pPalette->GetPaletteEntries(nIndex, 1, &entry) == 1)
            shown = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    m_wndColors.SetColor(shown);
    if (m_wndColors.GetSafeHwnd() != nullptr) {
        m_wndColors.Invalidate();
        // Paints at once, so the sample keeps up with the mouse during picking.
        m_wndColors.UpdateWindow();
    }
    OnNewColorChanged(clrOld, rgb);
}

void CVizoColorDialog::SyncStandardPage(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetOne == nullptr)
        return;
    m_pColourSheetOne->m_hexpicker.SetRGB(R, G, B);
    m_pColourSheetOne->m_hexpicker_greyscale.SetRGB(R, G, B);
}

void CVizoColorDialog::SyncCustomPage(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetTwo != nullptr)
        m_pColourSheetTwo->SetRGB(R, G, B);
}

BOOL CVizoColorDialog::CopyColorToClipboard()
{
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    ::EmptyClipboard();
    wchar_t text[64];
    std::swprintf(text, 64, L"RGB(%d, %d, %d)", GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    // The size counts the terminating zero: "RGB(255, 128, 0)" has 16 characters, so 17 are
    // copied.
    const size_t nBytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes)) {
        if (void* p = ::GlobalLock(hMem)) {
            std::memcpy(p, text, nBytes);
            ::GlobalUnlock(hMem);
            // Once the clipboard accepts the block the system owns it, so it is freed here only
            // when the call fails.
            if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
                ::GlobalFree(hMem);
        } else {
            ::GlobalFree(hMem);
        }
    }
    ::CloseClipboard();
    return TRUE;
}

BOOL CVizoColorDialog::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+C and Ctrl+Insert are seen here before the focused control gets them. The key is not
    // swallowed: the base class still handles it.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        ::GetKeyState(VK_CONTROL) < 0)
        CopyColorToClipboard();
    return CVizoDialog::PreTranslateMessage(pMsg);
}

COLORREF CVizoColorDialog::ReadScreenPixel(CPoint ptScreen)
{
    // All bits set serves as the failure value; it cannot be an RGB colour, whose top byte is
    // zero.
    COLORREF color = static_cast<COLORREF>(-1);
    if (!PlatformReadScreenPixel(POINT{ptScreen.x, ptScreen.y}, color))
        return static_cast<COLORREF>(-1);
    return color;
}

void CVizoColorDialog::StartPicking()
{
    OnColorSelect();
}

// Stays in its own message loop until picking ends, so the button's click handler returns only
// then. The colour itself changes in WindowProc, as mouse moves are dispatched from this loop.
void CVizoColorDialog::OnColorSelect()
{
    // The loop dispatches messages, so the button could be triggered again while picking; the flag
    // stops a second loop.
    if (m_bPickerMode || AfxGetThread() == nullptr)
        return;
    m_bPickerMode = TRUE;
    ::SetCursor(m_hcurPicker);
    CVizoScreenWnd* pCover = new CVizoScreenWnd;
    if (!pCover->CreateCover(this)) {
        // Picking stays on until a click on the dialog or an application switch.
        delete pCover;
        return;
    }
    SetForegroundWindow();
    BringWindowToTop();
    // With the capture, mouse moves outside the dialog also reach it.
    SetCapture();
    // Kept for Escape, which undoes whatever the mouse has passed over since picking began.
    const COLORREF colorSaved = m_NewColor;
    const HWND hWndThis = m_hWnd;
    BOOL bQuit = FALSE;
    while (m_bPickerMode && ::IsWindow(hWndThis)) {
        MSG msg{};
        // The message is only looked at first. Keys and buttons that end picking are then removed
        // without being dispatched, so Return or Escape does not also close the dialog; others are
        // left for AfxPumpMessage.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
            ::PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
            // Return keeps the colour read last.
            m_bPickerMode = FALSE;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            ::PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
            SetNewColor(colorSaved);
            m_bPickerMode = FALSE;
        } else if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
            ::PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
            m_bPickerMode = FALSE;
        } else if (!AfxPumpMessage()) {
            ::PostQuitMessage(0);
            // The pump has taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop to see.
            bQuit = TRUE;
            break;
        }
        // An optional hook, null by default, called after a handled message while picking is still
        // on.
        if (s_pfnPickIdle != nullptr && m_bPickerMode)
            s_pfnPickIdle(this);
    }
    if (bQuit)
        return;
    // The capture may have passed to another window during the loop, so it is released only if the
    // dialog still holds it.
    if (::IsWindow(hWndThis) && ::GetCapture() == hWndThis)
        ::ReleaseCapture();
    if (pCover->GetSafeHwnd() != nullptr)
        pCover->DestroyWindow();
    delete pCover;
    m_bPickerMode = FALSE;
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SetForegroundWindow();
}

// Takes a fresh copy of the system palette after a colour change and repaints at once. A caller's
// palette is left alone.
void CVizoColorDialog::RebuildPalette()
{
    if (!m_bIsMyPalette || m_pPalette == nullptr)
        return;
    ColorDlgMakeSystemPalette(*m_pPalette);
    Invalidate();
    UpdateWindow();
}

LRESULT CVizoColorDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts keep the sign, as captured moves left of or above the client area are negative:
    // 0xFFF6 becomes -10. The value has meaning only for the mouse messages below.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_VIZO_COLOR_SELECT && HIWORD(wParam) == BN_CLICKED) {
            OnColorSelect();
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (m_bPickerMode) {
            ::SetCursor(m_hcurPicker);
            // TRUE stops further cursor handling, which would put the ordinary cursor back.
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bPickerMode) {
            CPoint pt = point;
            ClientToScreen(&pt);
            SetNewColor(ReadScreenPixel(pt));
        }
        break;
    case WM_LBUTTONDOWN:
        if (m_bPickerMode) {
            m_bPickerMode = FALSE;
            // The pages follow only at this click; during the moves before it just the sample and
            // m_NewColor change.
            SyncStandardPage(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
            SyncCustomPage(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
        }
        break;
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CVizoDialog::WindowProc(message, wParam, lParam);
        // Switching applications in either direction ends picking, and the loop in OnColorSelect
        // stops at its next test.
        m_bPickerMode = FALSE;
        return lResult;
    }
    case WM_SYSCOLORCHANGE: {
        const LRESULT lResult = CVizoDialog::WindowProc(message, wParam, lParam);
        VIZOGetGlobalData().UpdateSysColors();
        if (m_bIsMyPalette) {
            if (VIZOGetGlobalData().m_nBitsPerPixel >= 8) {
                RebuildPalette();
            } else {
                // The display has dropped below 8 bits per pixel while the dialog was open, so it
                // hides and lets the system dialog decide, as OnInitDialog does.
                ShowWindow(SW_HIDE);
                COLORREF color = m_CurrentColor;
                const BOOL bOK = RunSystemColorDialog(GetParent(), m_CurrentColor, color);
                m_NewColor = bOK ? color : m_CurrentColor;
                EndDialog(bOK ? IDOK : IDCANCEL);
            }
        }
        return lResult;
    }
    case WM_DESTROY:
        if (m_bIsMyPalette && m_pPalette != nullptr) {
            delete m_pPalette;
            // Nulled so that the destructor does not delete the palette a second time.
            m_pPalette = nullptr;
        }
        break;
    default:
        break;
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the cover window

CVizoScreenWnd::~CVizoScreenWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoScreenWnd::CreateCover(CVizoColorDialog* pOwner)
{
    m_pOwner = pOwner;
    CRect rectDesktop;
    ::GetWindowRect(::GetDesktopWindow(), &rectDesktop);
    // The picker cursor belongs to the window class, so it shows while the mouse is over the
    // cover.
    const LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, pOwner != nullptr ? pOwner->m_hcurPicker : nullptr,
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // Fully transparent but still taking the mouse: the screen read sees
    // what lies beneath it.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_LAYERED, cls, L"", WS_POPUP, rectDesktop.left, rectDesktop.top,
                  rectDesktop.Width(), rectDesktop.Height(), nullptr, nullptr))
        return FALSE;
    ::SetLayeredWindowAttributes(m_hWnd, 0, 0, LWA_ALPHA);
    // Shown without activation, so the cover does not take the keyboard from the dialog, whose
    // loop waits for Return and Escape.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

LRESULT CVizoScreenWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Moves and left clicks on the cover are handed to the owner, which does the reading and ends
    // the picking. A move also gets default handling first; a click does not.
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && m_pOwner != nullptr &&
        m_pOwner->GetSafeHwnd() != nullptr) {
        LRESULT lResult = 0;
        if (message == WM_MOUSEMOVE)
            lResult = CWnd::WindowProc(message, wParam, lParam);
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The owner expects its own client coordinates: with its client origin 300 right of the
        // cover's, x = 100 becomes -200. MAKELPARAM keeps the low 16 bits, and the owner's
        // WindowProc restores the sign.
        MapWindowPoints(m_pOwner, &pt, 1);
        m_pOwner->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
        return lResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
