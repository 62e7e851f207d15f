/*
 * Lays out, paints and routes the input of the dialog inside a desktop alert. For the default
 * message dialog, CreateDefault makes the window and LayoutDefault measures the cut text and link,
 * creates or moves the controls and leaves the total in m_sizeOptimal; SetMessageText runs that
 * layout again. The alert is picked up during WM_CREATE, before OnInitDialog asks it for link
 * colours. Painting goes through OnDraw, which fills the background and draws the icons on it.
 * Commands and presses are offered to the alert, with the base class handling what is left over.
 */
#include "VizoPopupDlg.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoPopupWindow.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"

#include "DC.h"
#include "WinApp.h"
#include "WinControls.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoPopupDlg, CVizoDialog)

namespace {

// Over this many characters a text shows its first kPopupDlgKeep and "...".
CString PopupDlgCutText(const CString& str)
{
    // A text of exactly 512 characters stays whole; one of 600 becomes its first 511 characters
    // and three dots, 514 in all.
    if (str.GetLength() <= CVizoPopupDlg::kMaxText)
        return str;
    return str.Left(CVizoPopupDlg::kMaxText - 1) + L"...";
}

// FALSE for a null handle or a failed class query. The name is compared without regard to case,
// and a class name too long for the buffer is cut to 14 characters, which cannot match "Static" by
// accident.
BOOL PopupDlgIsStatic(HWND hWnd)
{
    wchar_t szClass[16] = {};
    return hWnd != nullptr && ::GetClassNameW(hWnd, szClass, 15) > 0 && ::wcscasecmp(szClass, L"Static") == 0;
}

} // namespace

CVizoPopupDlg::CVizoPopupDlg() = default;

CVizoPopupDlg::~CVizoPopupDlg() = default;

// m_bDefault is already set while the window is being made and is taken back if that fails. The
// record is copied after creation, so code that runs during creation must not read m_Params;
// LayoutDefault then builds the controls from it.
BOOL CVizoPopupDlg::CreateDefault(const CVizoPopupWndParams& params, CVizoPopupWindow* pParent)
{
    m_bDefault = TRUE;
    {
        // Lives for the template lookup alone: the inner block ends before the record is copied
        // and the controls are laid out.
        CVizoLocalResource locaRes;
        if (!Create(kDefaultTemplate, pParent)) {
            m_bDefault = FALSE;
            return FALSE;
        }
    }
    m_Params = params;
    LayoutDefault();
    return TRUE;
}

CSize CVizoPopupDlg::SetMessageText(LPCTSTR lpszText)
{
    if (!m_bDefault || m_wndText.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    // A null text counts as an empty one. The full text is kept in the record; LayoutDefault cuts
    // it for display.
    m_Params.m_strText = lpszText != nullptr ? lpszText : L"";
    LayoutDefault();
    return m_sizeOptimal;
}

// Grows a box in fixed steps until the wrapped text is no taller than the box. With a text height
// of 16 it tries 48 x 16, 96 x 32, 144 x 48 and so on. An empty text, or a dialog without a
// window, measures (0, 0).
CSize CVizoPopupDlg::MeasureText(const CString& strText)
{
    if (strText.IsEmpty() || GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rectDlg;
    GetWindowRect(rectDlg);
    RECT work{};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The limit is the work area of the monitor under the dialog's top left corner; the primary
    // work area stands in when that query fails.
    if (::GetMonitorInfoW(::MonitorFromPoint(rectDlg.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int cxWork = work.right - work.left, cyWork = work.bottom - work.top;

    CVizoGlobalData& gd = VIZOGetGlobalData();
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&gd.m_fontRegular);
    // A zero height would never grow the box.
    const int h = std::max(1, gd.m_nTextHeightHorz);
    CSize box(3 * h, h);
    CRect rectText(0, 0, box.cx, box.cy);
    // DT_CALCRECT draws nothing and changes rectText to the size needed, so the rectangle must be
    // set to the new box before each further measurement.
    dc.DrawText(strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    while (rectText.Height() > box.cy) {
        box.cx += 3 * h;
        box.cy += h;
        if (box.cx > cxWork || box.cy > cyWork)
            break;
        rectText = CRect(0, 0, box.cx, box.cy);
        dc.DrawText(strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }
    dc.SelectObject(pOldFont);
    return CSize(box.cx + m_Params.m_nMarginVert / 2, rectText.Height() + m_Params.m_nMarginHorz / 2);
}

// Can run again on a laid-out dialog: a control that has its window is moved and refilled,
// otherwise it is created. Text and link share the wider of their two widths.
void CVizoPopupDlg::LayoutDefault()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int mx = CVizoGlobalUtils::ScaleByDPI(m_Params.m_nMarginHorz);
    const int my = CVizoGlobalUtils::ScaleByDPI(m_Params.m_nMarginVert);
    CFont* pFont = &VIZOGetGlobalData().m_fontRegular;

    const CString strText = PopupDlgCutText(m_Params.m_strText);
    const CString strURL = PopupDlgCutText(m_Params.m_strURL);
    const CSize sizeText = MeasureText(strText);
    const CSize sizeURL = MeasureText(strURL);
    const int w = std::max(sizeText.cx, sizeURL.cx);

    int x = mx, cxIconColumn = 0, cyIconBlock = 0;
    if (m_Params.m_hIcon != nullptr) {
        const SIZE sizeIcon = CVizoGlobalUtils::GetIconSize(m_Params.m_hIcon);
        const CRect rectIcon(mx, my, mx + sizeIcon.cx, my + sizeIcon.cy);
        if (m_wndIcon.GetSafeHwnd() != nullptr)
            m_wndIcon.MoveWindow(rectIcon);
        else
            m_wndIcon.Create(L"", WS_CHILD | SS_ICON, rectIcon, this, 0xFFFF);
        m_wndIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_Params.m_hIcon));
        // Example with unscaled margins of 10 and a 32 x 32 icon: the column is 32 + 10 = 42 wide,
        // the text starts at x = 52 and the icon block is 32 + 20 = 52 high.
        cxIconColumn = sizeIcon.cx + CVizoGlobalUtils::ScaleByDPI(10);
        x += cxIconColumn;
        cyIconBlock = sizeIcon.cy + 2 * my;
    }

    int y = my;
    if (!strText.IsEmpty()) {
        const CRect rect(x, y, x + w, y + sizeText.cy);
        if (m_wndText.GetSafeHwnd() != nullptr) {
            m_wndText.SetWindowText(strText);
            m_wndText.MoveWindow(rect);
        } else {
            m_wndText.Create(strText, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rect, this, 0xFFFF);
        }
        m_wndText.SetFont(pFont);
        y += sizeText.cy;
    }
    if (!strURL.IsEmpty()) {
        const CRect rect(x, y, x + w, y + sizeURL.cy);
        if (m_btnURL.GetSafeHwnd() != nullptr) {
            m_btnURL.SetWindowText(strURL);
            m_btnURL.MoveWindow(rect);
        } else {
            m_btnURL.Create(strURL, WS_CHILD | WS_VISIBLE, rect, this, m_Params.m_nURLCmdID);
        }
        // A message link: wrapped, underlined only while hot; a command link
        // reaches the dialog as a click, a URL opens.
        m_btnURL.m_bMultilineText = TRUE;
        m_btnURL.m_bAlwaysUnderlineText = FALSE;
        m_btnURL.m_bDefaultClickProcess = m_Params.m_bURLCommand;
        m_btnURL.m_bDrawFocus = FALSE;
        m_btnURL.SetFont(pFont);
        if (m_pAlert != nullptr)
            m_btnURL.SetColors(m_pAlert->GetLinkColor(this, FALSE), m_pAlert->GetLinkColor(this, TRUE));
        y += sizeURL.cy + my;
    }
    // The taller side decides. Next to a 52 high icon block, a text of height 16 ends at y = 26
    // and the dialog is 52 high; a text of height 48 ends at 58 and sets the height itself.
    m_sizeOptimal = CSize(w + 2 * mx + cxIconColumn, std::max(cyIconBlock, y));
}

// m_bActive wins at once. Otherwise the main window must be visible, not minimised and in the
// foreground, and the focus must be on the dialog or a window inside it.
BOOL CVizoPopupDlg::IsInUse() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_bActive)
        return TRUE;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || !pMain->IsWindowVisible() || pMain->IsIconic() ||
        ::GetForegroundWindow() != pMain->GetSafeHwnd())
        return FALSE;
    const HWND hFocus = ::GetFocus();
    return hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

// Asks in turn the alert, the visual manager and, without one, the system's button face colour.
// The alert's answer ends the search when it returns non-zero.
void CVizoPopupDlg::DrawBackground(CDC* pDC, const CRect& rect)
{
    if (m_pAlert != nullptr && m_pAlert->OnFillDialogBackground(pDC, this, rect))
        return;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillPopupWindowBackground(pDC, rect);
    else
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
}

void CVizoPopupDlg::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    DrawBackground(pDC, rectClient);
    // Icon statics stay hidden: their icons are drawn here, on the background.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!PopupDlgIsStatic(h) || (::GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
        const HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(h, STM_GETICON, 0, 0));
        if (hIcon == nullptr)
            continue;
        CRect rect;
        ::GetWindowRect(h, rect);
        ScreenToClient(rect);
        pDC->DrawIcon(rect.TopLeft(), hIcon);
    }
}

// OK or Cancel without a control handle comes from the keyboard; a real button passes its handle
// and goes on to ProcessCommand. The close is posted, so the alert is not destroyed while this
// handler still runs inside it.
BOOL CVizoPopupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (m_pAlert != nullptr && m_pAlert->GetSafeHwnd() != nullptr) {
        // Enter and Escape close the alert.
        if ((nID == IDOK || nID == IDCANCEL) && hWndCtrl == nullptr) {
            m_pAlert->PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (m_pAlert->ProcessCommand(hWndCtrl))
            return TRUE;
        if (hWndCtrl != nullptr && hWndCtrl == m_btnURL.GetSafeHwnd() &&
            nID == static_cast<UINT>(m_btnURL.GetDlgCtrlID()) && m_pAlert->OnClickLinkButton(nID))
            return TRUE;
    }
    return CVizoDialog::OnCommand(wParam, lParam);
}

BOOL CVizoPopupDlg::PreTranslateMessage(MSG* pMsg)
{
    // A press on the background or on a text moves the alert.
    if (pMsg->message == WM_LBUTTONDOWN && m_pAlert != nullptr && m_pAlert->GetSafeHwnd() != nullptr &&
        (pMsg->hwnd == m_hWnd || (::IsChild(m_hWnd, pMsg->hwnd) && PopupDlgIsStatic(pMsg->hwnd))))
        m_pAlert->StartWindowMove();
    return CVizoDialog::PreTranslateMessage(pMsg);
}

BOOL CVizoPopupDlg::OnInitDialog()
{
    CVizoDialog::OnInitDialog();
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Null for a child without a permanent C++ object, so a plain Windows button is left alone
        // and a plain static still reaches the icon test below.
        CWnd* pChild = CWnd::FromHandlePermanent(h);
        if (auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, pChild)) {
            // No focus frame on an alert.
            pButton->m_bDrawFocus = FALSE;
            if (auto* pLink = DYNAMIC_DOWNCAST(CVizoURLLinkButton, pButton); pLink != nullptr && m_pAlert != nullptr)
                pLink->SetColors(m_pAlert->GetLinkColor(this, FALSE), m_pAlert->GetLinkColor(this, TRUE));
        } else if (PopupDlgIsStatic(h) && (::GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            ::ShowWindow(h, SW_HIDE);
        }
    }
    return TRUE;
}

LRESULT CVizoPopupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CVizoDialog::WindowProc(message, wParam, lParam);
        // Must happen during WM_CREATE: WM_INITDIALOG follows it, and OnInitDialog uses the alert.
        // It stays null when the parent is no CVizoPopupWindow.
        m_pAlert = DYNAMIC_DOWNCAST(CVizoPopupWindow, GetParent());
        return r;
    }
    case WM_CTLCOLORSTATIC: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        pDC->SetBkMode(TRANSPARENT);
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // In high contrast this system colour stands. Otherwise the visual manager's colour
        // replaces it, and the alert's own colour replaces that unless it answers -1.
        COLORREF clrText = gd.m_clrBtnText;
        if (!gd.IsHighContrastMode()) {
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                clrText = pVM->GetPopupWindowTextColor(m_pAlert);
            if (m_pAlert != nullptr)
                if (const COLORREF clr = m_pAlert->GetTextColor(this, FALSE); clr != static_cast<COLORREF>(-1))
                    clrText = clr;
        }
        pDC->SetTextColor(clrText);
        // A null brush leaves the control's area unpainted, so the background that OnDraw put
        // there shows behind the text.
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    }
    case WM_ERASEBKGND:
        if (!VIZOGetGlobalData().m_bTransparentPopupDialogs) {
            CRect rect;
            GetClientRect(rect);
            DrawBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rect);
        }
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CVizoMemDC memDC(dc, this);
        OnDraw(&memDC.GetDC());
        return 0;
    }
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT)
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    case WM_LBUTTONDOWN: {
        const LRESULT r = CVizoDialog::WindowProc(message, wParam, lParam);
        if (CWnd* pParent = GetParent()) {
            // The coordinates are signed 16-bit values, so they are widened as short before being
            // mapped into the parent's client area; the parent then handles the press as if it had
            // been hit itself.
            CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            MapWindowPoints(pParent, &pt, 1);
            pParent->SendMessage(WM_LBUTTONDOWN, wParam, MAKELPARAM(pt.x, pt.y));
        }
        SetFocus();
        return r;
    }
    case WM_SETFOCUS:
        // wParam is the window that lost the focus. It gets the focus back and the base class does
        // not see the message; without a valid previous window the dialog keeps the focus.
        if (m_bDontSetFocus && wParam != 0 && ::IsWindow(reinterpret_cast<HWND>(wParam))) {
            ::SetFocus(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}
