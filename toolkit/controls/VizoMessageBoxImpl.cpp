/*
 * Implements the behaviour of the message box on top of a dialog it does not own. Initialize turns
 * the record into an owner, icon, strings and default button before the window exists;
 * OnInitDialog then lays the box out, places it and sets the focus. While the box runs,
 * OnBoxMessage and OnEraseBkgnd handle painting, help and the default button, and Ctrl+C copies
 * the content as text. OnButtonCommand and OnCloseRequest finish it: each stores the check result
 * before ending the dialog.
 */
#include "VizoMessageBox.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"

#include "GlobalMemory.h"
#include "WinApp.h"

#include <cstring>

// The two native defaults are read by VIZOShowMessageBoxEx. A record that a caller builds itself
// starts with FALSE from its constructor instead.
BOOL CVizoMessageBoxImpl::m_bDefaultNativeControls = FALSE;
BOOL CVizoMessageBoxImpl::m_bDefaultNativeCaption = FALSE;
BOOL CVizoMessageBoxImpl::m_bNoAutoIcon = FALSE;
BOOL CVizoMessageBoxImpl::m_bUseSystemIcons = FALSE;
BOOL CVizoMessageBoxImpl::m_bShowImmediately = FALSE;

namespace {

bool IsStringId(LPCWSTR p)
{
    // MAKEINTRESOURCE puts a 16-bit id in the pointer, so id 100 is 0x64 and leaves 0 after the
    // shift. Real strings never lie in the lowest 64 KB of the address space. Null counts as no
    // text, not as id 0.
    return p != nullptr && (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0;
}

} // namespace

VIZO_MSGBOXPARAMS::VIZO_MSGBOXPARAMS()
    : MSGBOXPARAMSW{}, bUseNativeControls(FALSE), bUseNativeCaption(FALSE), bShowButtonArea(TRUE),
      bShowCheckBox(FALSE), bIsChecked(FALSE), bShowSeparator(FALSE), lpszCheckBoxText(nullptr),
      puiAutoRespond(nullptr), hfontText(nullptr), hfontButtons(nullptr), lpszInstruction(nullptr),
      bIgnoreStandardButtons(FALSE), dwCentering(1), bWrapInstruction(TRUE), bWrapText(TRUE),
      lpszCustomButtons{}, uiCustomButtonIDs{}, bNoIdleMessages(FALSE), pRTIMessageBoxClass(nullptr)
{
    // This is the size of the system part; VIZOShowMessageBoxEx sets the size of the whole record
    // instead.
    cbSize = sizeof(MSGBOXPARAMSW);
}

CVizoMessageBoxImpl::CVizoMessageBoxImpl(CVizoDialog& dlg, const VIZO_MSGBOXPARAMS& params)
    : m_Dlg(dlg), m_Params(params)
{
    // During construction the virtual GetIconSize resolves to this class's version. An override
    // takes part in loading the icon only when SetParams runs Initialize again on the finished
    // object.
    Initialize();
}

CVizoMessageBoxImpl::~CVizoMessageBoxImpl()
{
    // The controls go before the fonts, so no control outlives a font it may still use.
    delete m_pMessageText;
    m_pMessageText = nullptr;
    for (CVizoButtonMB* pButton : m_arButtons)
        delete pButton;
    m_arButtons.clear();
    DeleteFonts();
}

void CVizoMessageBoxImpl::DeleteFonts()
{
    // Every handle in these members is destroyed, so a font that belongs to the caller must not be
    // stored here directly. Clearing the handle makes a second call harmless.
    for (HFONT* p : {&m_hfontInstruction, &m_hfontText, &m_hfontButtons}) {
        if (*p != nullptr)
            ::DeleteObject(*p);
        *p = nullptr;
    }
}

void CVizoMessageBoxImpl::SetParams(const VIZO_MSGBOXPARAMS& params)
{
    // The record is copied with its pointers, not with what they point to. The caption and texts
    // become own strings in Initialize, but puiAutoRespond is written when the box closes and must
    // stay valid until then.
    m_Params = params;
    Initialize();
}

CString CVizoMessageBoxImpl::LoadText(LPCWSTR lpszText, LPCWSTR lpszDefault) const
{
    // Only a null pointer selects the default: a null caption becomes the application's name,
    // while an empty string stays empty.
    if (lpszText == nullptr)
        return CString(lpszDefault != nullptr ? lpszDefault : L"");
    if (!IsStringId(lpszText))
        return CString(lpszText);
    // A missing string gives an empty text, not the default.
    HINSTANCE hInst = m_Params.hInstance != nullptr ? m_Params.hInstance : AfxGetInstanceHandle();
    // LoadStringW cuts a longer string to 4095 characters and the terminator.
    wchar_t buffer[4096] = {};
    const int n = ::LoadStringW(hInst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszText)), buffer, 4096);
    return CString(buffer, n > 0 ? n : 0);
}

void CVizoMessageBoxImpl::Initialize()
{
    // 1.
    m_Icon.Clear();
    m_rectIcon.SetRectEmpty();
    m_pMessageText = nullptr;

    // 2. The owner.
    if (m_Params.hwndOwner != nullptr && ::IsWindow(m_Params.hwndOwner)) {
        // A valid window from the record is used as it is, without looking for its popups.
        m_hwndOwner = m_Params.hwndOwner;
    } else {
        // Without a usable owner the active window stands in, or the popup it last had active, so
        // the box does not open behind another dialog. With no active window the owner stays null.
        m_hwndOwner = ::GetActiveWindow();
        if (m_hwndOwner != nullptr)
            if (HWND hPopup = ::GetLastActivePopup(m_hwndOwner))
                m_hwndOwner = hPopup;
    }

    // 3-4. The icon.
    LoadIcon();

    // 5. Strings.
    CWinApp* pApp = AfxGetApp();
    const wchar_t* pszAppName = pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : L"";
    m_strCaption = LoadText(m_Params.lpszCaption, pszAppName);
    m_strInstruction = LoadText(m_Params.lpszInstruction, L"");
    m_strText = LoadText(m_Params.lpszText, L"");
    m_strCheckBox = LoadText(m_Params.lpszCheckBoxText, L"");

    // 6.
    switch (m_Params.dwStyle & MB_DEFMASK) {
    // The value is an index into m_arButtons, so MB_DEFBUTTON3 gives 2. With -1 no button is
    // chosen, and OnInitDialog leaves the focus to the dialog.
    case MB_DEFBUTTON1: m_nDefaultButton = 0; break;
    case MB_DEFBUTTON2: m_nDefaultButton = 1; break;
    case MB_DEFBUTTON3: m_nDefaultButton = 2; break;
    case MB_DEFBUTTON4: m_nDefaultButton = 3; break;
    default: m_nDefaultButton = -1; break;
    }
    m_bRightAlignment = (m_Params.dwStyle & MB_RIGHT) != 0;

    // 7.
    m_Metrics = METRICS();

    // 8.
    m_Dlg.m_bSwitchResources = TRUE;
    // The record asks for the plain look and the dialog for the themed one, so both flags are
    // inverted.
    m_Dlg.EnableVisualManagerStyle(!m_Params.bUseNativeControls, !m_Params.bUseNativeCaption);
    if (!m_Dlg.IsLightBox())
        m_Dlg.EnableDragClientArea(TRUE);
    m_Dlg.EnableActiveAccessibility();
}

void CVizoMessageBoxImpl::LoadIcon()
{
    // The style is read without being changed, because OnInitDialog takes the sound from it and
    // GetIconSize looks at it again.
    DWORD dwIcon = m_Params.dwStyle & (MB_ICONMASK | MB_USERICON);
    // The buttons choose an icon; the style itself stays as given.
    if ((m_Params.dwStyle & MB_ICONMASK) == 0 && !m_bNoAutoIcon) {
        // MB_YESNO without an icon bit gets the question mark. Types not listed here, such as
        // MB_RETRYCANCEL, stay without an icon.
        switch (m_Params.dwStyle & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL: dwIcon = MB_ICONEXCLAMATION; break;
        case MB_YESNOCANCEL:
        case MB_YESNO: dwIcon = MB_ICONQUESTION; break;
        default: break;
        }
    }
    HICON hIcon = nullptr;
    BOOL bOwnIcon = FALSE;
    if (dwIcon == MB_USERICON) {
        if (m_Params.lpszIcon != nullptr) {
            HINSTANCE hInst = m_Params.hInstance != nullptr ? m_Params.hInstance : AfxGetInstanceHandle();
            hIcon = static_cast<HICON>(
                ::LoadImageW(hInst, m_Params.lpszIcon, IMAGE_ICON, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
            // Only this icon is loaded without LR_SHARED and has to be destroyed here. The others
            // are shared and must not be.
            bOwnIcon = hIcon != nullptr;
        }
    } else {
        LPCWSTR lpszId = nullptr;
        switch (dwIcon) {
        case MB_ICONHAND: lpszId = IDI_HAND; break;
        case MB_ICONQUESTION: lpszId = IDI_QUESTION; break;
        case MB_ICONEXCLAMATION: lpszId = IDI_EXCLAMATION; break;
        case MB_ICONASTERISK: lpszId = IDI_ASTERISK; break;
        default: break;
        }
        if (lpszId != nullptr) {
            // The toolkit's own icon comes first; the system's is loaded when system icons are
            // preferred or the toolkit has none.
            if (!m_bUseSystemIcons)
                hIcon = VIZOGetGlobalData().GetMessageBoxIcon(lpszId);
            if (hIcon == nullptr)
                hIcon = static_cast<HICON>(::LoadImageW(nullptr, lpszId, IMAGE_ICON, 0, 0,
                                                        LR_SHARED | LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
        }
    }
    if (hIcon == nullptr)
        return;
    const CSize sizeIcon = GetIconSize();
    ICONINFO info{};
    // An icon without a colour bitmap keeps this size and is therefore not scaled below.
    CSize sizeBitmap = sizeIcon;
    BOOL bAlpha = FALSE;
    // GetIconInfo creates copies of both bitmaps that the caller must delete, whether or not their
    // size could be read.
    if (::GetIconInfo(hIcon, &info)) {
        BITMAP bm{};
        if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0) {
            sizeBitmap = CSize(bm.bmWidth, bm.bmHeight);
            // A 32-bit colour bitmap is taken to carry an alpha channel.
            bAlpha = bm.bmBitsPixel == 32;
        }
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    m_Icon.SetImageSize(SIZE{sizeBitmap.cx, sizeBitmap.cy});
    m_Icon.AddIcon(hIcon, bAlpha);
    // A 48-pixel image on a system with 32-pixel icons is scaled by 32 / 48, about 0.67. Without
    // the cast the integer division would give 0.
    if (sizeBitmap.cx > 0 && sizeIcon.cx != sizeBitmap.cx)
        m_Icon.SmoothResize(static_cast<double>(sizeIcon.cx) / sizeBitmap.cx);
    if (bOwnIcon)
        ::DestroyIcon(hIcon);
    // The rectangle has a size but no place yet. If it stays empty, OnPaint draws no icon.
    if (m_Icon.GetCount() > 0)
        m_rectIcon.SetRect(0, 0, sizeIcon.cx, sizeIcon.cy);
}

CSize CVizoMessageBoxImpl::GetIconSize()
{
    // Asked before the image exists: the style decides.
    if ((m_Params.dwStyle & (MB_ICONMASK | MB_USERICON)) == 0 && m_Icon.GetCount() == 0 && m_bNoAutoIcon)
        return CSize(0, 0);
    return CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
}

void CVizoMessageBoxImpl::DrawIcon(CDC* pDC)
{
    if (m_Icon.GetCount() == 0)
        return;
    CVizoDrawState ds;
    m_Icon.PrepareDrawImage(ds, m_rectIcon.Size());
    m_Icon.DrawEx(pDC, m_rectIcon, 0, CVizoToolBarImages::ImageAlignHorzStretch,
                  CVizoToolBarImages::ImageAlignVertStretch);
    m_Icon.EndDrawImage(ds);
}

BOOL CVizoMessageBoxImpl::OnInitDialog()
{
    // 1.
    if (m_Params.bNoIdleMessages)
        m_Dlg.ModifyStyle(0, DS_NOIDLEMSG);
    // The layout runs before the base class initialises the dialog and before centring, which
    // needs the final size.
    LayoutDialog();
    // 3.
    if (!m_Dlg.CVizoDialog::OnInitDialog())
        return FALSE;
    // 4. Centring; the box stays within the work area either way.
    CWnd* pOwner = m_hwndOwner != nullptr ? CWnd::FromHandle(m_hwndOwner) : nullptr;
    if (m_Params.dwCentering == 2 && pOwner != nullptr)
        m_Dlg.CenterWindow(pOwner);
    else if (m_Params.dwCentering != 0)
        m_Dlg.CenterWindow();
    CRect rectWindow;
    m_Dlg.GetWindowRect(&rectWindow);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromWindow(m_Dlg.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi)) {
        const CRect rectWork(mi.rcWork);
        CPoint pt = rectWindow.TopLeft();
        // With a work area from 0 to 1920, a box 400 wide at 1700 moves to 1520. The left and top
        // limits are applied last, so a box larger than the work area keeps its top left corner
        // visible.
        pt.x = std::max(rectWork.left, std::min(pt.x, rectWork.right - rectWindow.Width()));
        pt.y = std::max(rectWork.top, std::min(pt.y, rectWork.bottom - rectWindow.Height()));
        if (pt != rectWindow.TopLeft())
            m_Dlg.SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // 5. The sound of the style as given (an automatic icon is silent).
    ::MessageBeep(m_Params.dwStyle & MB_ICONMASK);
    // 6.
    BOOL bResult = TRUE;
    // FALSE tells the dialog manager that the focus is already set. An index past the last button,
    // such as 2 in a box with Yes and No, is ignored and the dialog manager picks the control.
    if (m_nDefaultButton >= 0 && m_nDefaultButton < static_cast<int>(m_arButtons.size())) {
        m_arButtons[static_cast<size_t>(m_nDefaultButton)]->SetFocus();
        bResult = FALSE;
    }
    // 7.
    if (m_bShowImmediately) {
        m_Dlg.ShowWindow(SW_SHOWNORMAL);
        m_Dlg.UpdateWindow();
    }
    return bResult;
}

void CVizoMessageBoxImpl::WriteCheckResult(UINT nID)
{
    if (m_Params.puiAutoRespond == nullptr)
        return;
    // A box without a check box has no window handle here and counts as unchecked, so the result
    // is 0.
    const BOOL bChecked = m_wndCheckBox.GetSafeHwnd() != nullptr && m_wndCheckBox.GetCheck() == BST_CHECKED;
    *m_Params.puiAutoRespond = bChecked ? static_cast<int>(nID) : 0;
}

BOOL CVizoMessageBoxImpl::OnButtonCommand(UINT nID)
{
    // Help does not close the box.
    if (nID == IDHELP) {
        OnHelp();
        return TRUE;
    }
    if (nID == 0xFFFF)
        return TRUE; // the check box
    // Escape arrives as IDCANCEL, just like a Cancel button. m_bCanClose starts as FALSE, and
    // until it is set the command is swallowed.
    if (nID == IDCANCEL && !m_bCanClose)
        return TRUE;
    WriteCheckResult(nID);
    // A box with a single OK answers IDOK however it was closed, so Escape there returns 1 and not
    // 2.
    if ((m_Params.dwStyle & MB_TYPEMASK) == MB_OK && m_arButtons.size() == 1)
        nID = IDOK;
    OnBeforeClose();
    m_Dlg.EndDialog(static_cast<int>(nID));
    return TRUE;
}

void CVizoMessageBoxImpl::OnCloseRequest()
{
    // Escape's answer; where Escape answers nothing, the one that goes ahead
    // with nothing.
    UINT nID = IDCANCEL;
    // This path does not go through OnButtonCommand, which would swallow IDCANCEL while
    // m_bCanClose is FALSE and leave the box open. A Yes/No box in that state gets its answer from
    // the platform function, based on the style.
    if ((m_Params.dwStyle & MB_TYPEMASK) == MB_OK && m_arButtons.size() == 1)
        nID = IDOK;
    else if (!m_bCanClose)
        nID = static_cast<UINT>(PlatformMessageBoxCloseAnswer(m_Params.dwStyle));
    WriteCheckResult(nID);
    OnBeforeClose();
    m_Dlg.EndDialog(static_cast<int>(nID));
}

BOOL CVizoMessageBoxImpl::OnHelp()
{
    // A context id is sent to the dialog itself as a help command. Without one, the record's
    // callback gets the help data, and the owner gets it as WM_HELP only when there is no
    // callback.
    if (m_Params.dwContextHelpId != 0) {
        m_Dlg.SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(m_Params.dwContextHelpId));
        return TRUE;
    }
    HELPINFO hi{};
    hi.cbSize = sizeof(hi);
    hi.iContextType = HELPINFO_WINDOW;
    hi.iCtrlId = ::GetDlgCtrlID(::GetFocus());
    hi.hItemHandle = m_Dlg.GetSafeHwnd();
    hi.dwContextId = m_Dlg.m_nIDHelp;
    ::GetCursorPos(&hi.MousePos);
    if (m_Params.lpfnMsgBoxCallback != nullptr)
        m_Params.lpfnMsgBoxCallback(&hi);
    else if (m_hwndOwner != nullptr && ::IsWindow(m_hwndOwner))
        ::SendMessageW(m_hwndOwner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
    return TRUE;
}

CString CVizoMessageBoxImpl::GetCopyText() const
{
    const CString strLine = L"---------------------------\r\n";
    CString str = strLine + m_strCaption + L"\r\n" + strLine;
    if (!m_strInstruction.IsEmpty())
        str += m_strInstruction + L"\r\n\r\n";
    str += m_strText + L"\r\n" + strLine;
    // The line appears only if the check box window was created, not merely because the record has
    // a text for it.
    if (m_wndCheckBox.GetSafeHwnd() != nullptr) {
        // Works on a copy, so the label in the member keeps its mnemonic.
        CString strCheck = m_strCheckBox;
        VIZOGetGlobalUtils().StripMnemonics(strCheck, TRUE);
        str += (m_wndCheckBox.GetCheck() == BST_CHECKED ? L"[X] " : L"[ ] ") + strCheck + L"\r\n" + strLine;
    }
    for (const CVizoButtonMB* pButton : m_arButtons) {
        CString strButton;
        pButton->GetWindowText(strButton);
        VIZOGetGlobalUtils().StripMnemonics(strButton, TRUE);
        str += L"[ " + strButton + L" ] ";
    }
    str += L"\r\n" + strLine;
    return str;
}

BOOL CVizoMessageBoxImpl::CopyToClipboard()
{
    const CString str = GetCopyText();
    // A clipboard held elsewhere skips the copy.
    if (!::OpenClipboard(m_Dlg.GetSafeHwnd()))
        return FALSE;
    ::EmptyClipboard();
    // The size is in bytes and includes the terminator: 10 characters need 22 bytes.
    const size_t cb = (static_cast<size_t>(str.GetLength()) + 1) * sizeof(wchar_t);
    BOOL bDone = FALSE;
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, cb)) {
        if (auto* p = static_cast<wchar_t*>(::GlobalLock(hMem))) {
            std::memcpy(p, static_cast<LPCWSTR>(str), cb);
            ::GlobalUnlock(hMem);
            // On success the memory belongs to the system and must not be freed; only a failed
            // hand-over leaves it to the code below. The block is unlocked before it is handed
            // over.
            bDone = ::SetClipboardData(CF_UNICODETEXT, hMem) != nullptr;
        }
        if (!bDone)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
    return bDone;
}

BOOL CVizoMessageBoxImpl::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Insert copies as well as Ctrl+C. The high bit of the key state means that the key is
    // down.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        CopyToClipboard();
    return FALSE; // the key goes on to the dialog
}

void CVizoMessageBoxImpl::OnEraseBkgnd(CDC* pDC)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // In the themed look the dialog has already painted its background, so just the band is added,
    // and not at all with 256 colours or fewer or in high contrast.
    if (m_Dlg.IsVisualManagerStyle()) {
        // The light, shaded band: the plain one is the bar shadow, which
        // weighs more than the message above it.
        if (!m_rectButtonsArea.IsRectEmpty() && gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode())
            CVizoVisualManager::GetActive()->OnFillDialogBottomAreaShaded(pDC, &m_Dlg, m_rectButtonsArea);
        return;
    }
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    // The plain look fills the whole client area first and then lays the band over it.
    pDC->FillRect(rectClient, &gd.m_brWindow);
    if (!m_rectButtonsArea.IsRectEmpty())
        pDC->FillRect(m_rectButtonsArea, &gd.m_brBtnFace);
}

void CVizoMessageBoxImpl::OnPaint()
{
    // Must be created even when there is nothing to draw: it validates the window, and without
    // that WM_PAINT would keep coming.
    CPaintDC dc(&m_Dlg);
    if (!m_rectIcon.IsRectEmpty())
        DrawIcon(&dc);
    if (m_nSeparatorY < 0 || !m_Params.bShowSeparator)
        return;
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    const int nLeft = ::MulDiv(m_Metrics.rectMargins.left, 1, 1);
    CRect rectLine(nLeft, m_nSeparatorY, rectClient.right - m_Metrics.rectMargins.right, m_nSeparatorY + 2);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_Dlg.IsVisualManagerStyle() && pVM->HasOwnControlBorder(&m_Dlg)) {
        pVM->OnDrawOwnControlBorder(&dc, &m_Dlg, rectLine);
    } else {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // A rectangle two pixels high with a dark upper and a light lower edge looks like an
        // engraved line.
        dc.Draw3dRect(rectLine, gd.m_clrBarShadow, gd.m_clrBarHilite);
    }
}

BOOL CVizoMessageBoxImpl::OnBoxMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        *pResult = 0;
        return TRUE;
    case WM_HELP:
        *pResult = OnHelp();
        return TRUE;
    case DM_GETDEFID:
        *pResult = 0;
        // Hidden buttons cannot be the default. For a marked button with id 6 the answer holds 6
        // in the low word and DC_HASDEFID in the high word; 0 means no default.
        for (CVizoButtonMB* pButton : m_arButtons)
            if ((pButton->GetStyle() & WS_VISIBLE) && pButton->m_bDefaultButton) {
                *pResult = MAKELRESULT(pButton->GetDlgCtrlID(), DC_HASDEFID);
                break;
            }
        return TRUE;
    case DM_SETDEFID:
        // A single button keeps its mark whatever id is sent. With several, the visible button
        // with that id is marked and the other visible ones are cleared, so an id that matches
        // none leaves no default.
        if (m_arButtons.size() > 1)
            for (CVizoButtonMB* pButton : m_arButtons)
                if (pButton->GetStyle() & WS_VISIBLE)
                    pButton->SetDefault(pButton->GetDlgCtrlID() == static_cast<int>(wParam));
        *pResult = TRUE;
        return TRUE;
    default: return FALSE;
    }
}
