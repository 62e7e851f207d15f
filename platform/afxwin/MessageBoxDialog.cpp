/*
 * Shows a message box as a dialog built at run time from MSGBOXPARAMSW. AfxInstallMessageBoxWindow
 * registers AfxShowMessageBoxWindow, which constructs the dialog and runs DoModal. The constructor
 * fixes the texts and the button list, DoModal settles the owner, OnInitDialog creates the
 * controls, and Layout then sizes them and the frame. The button list drives the rest: its ids are
 * the answers, and CancelAnswer derives from it what Escape and the close box may return.
 */
#include "MessageBoxDialog.h"
#include "CloseSignals.h"

#include "DialogIndirect.h"
#include "WinApp.h"

#include "GlobalMemory.h"
#include "Resources.h"
#include "ShellApi.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CMessageBoxDialog, CDialog)

namespace {

// Layout in pixels at 96 DPI.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextToButtons = 16;

// Layout measures with these flags. They must wrap and treat ampersands as the static control does
// with SS_EDITCONTROL and SS_NOPREFIX, or the measured height would not fit the drawn text.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;

// A resource id travels as a pointer whose value fits in 16 bits: id 100 is the pointer value 100,
// and shifting it right by 16 leaves 0. Null does not count as an id.
bool IsResourceId(LPCWSTR p)
{
    return p && (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0;
}

// Text given directly or as a string resource id.
std::wstring TextOrStringResource(HINSTANCE hInstance, LPCWSTR p)
{
    if (!p)
        return {};
    if (!IsResourceId(p))
        return p;
    // A string resource longer than 1023 characters is cut; a missing one gives an empty text.
    wchar_t buf[1024] = {};
    const int n = ::LoadStringW(hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(p)), buf, 1024);
    return std::wstring(buf, static_cast<size_t>(std::max(n, 0)));
}

// Drops the ampersand that marks a shortcut letter: "&Yes" becomes "Yes". An ampersand at the very
// end is kept, as no letter follows it.
std::wstring WithoutMnemonic(const wchar_t* psz)
{
    std::wstring out;
    for (const wchar_t* p = psz; *p; ++p) {
        if (*p == L'&' && p[1] != 0)
            ++p; // "&&" stays one ampersand
        out += *p;
    }
    return out;
}

} // namespace

CMessageBoxDialog::CMessageBoxDialog(const MSGBOXPARAMSW& params) : m_params(params)
{
    m_strText = TextOrStringResource(params.hInstance, params.lpszText);
    // Only a null caption becomes "Error"; an empty one stays empty.
    m_strCaption = params.lpszCaption ? TextOrStringResource(params.hInstance, params.lpszCaption) : std::wstring(L"Error");
    switch (params.dwStyle & MB_TYPEMASK) {
    case MB_OKCANCEL: m_buttons = {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}}; break;
    case MB_ABORTRETRYIGNORE: m_buttons = {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}}; break;
    case MB_YESNOCANCEL: m_buttons = {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}}; break;
    case MB_YESNO: m_buttons = {{IDYES, L"&Yes"}, {IDNO, L"&No"}}; break;
    case MB_RETRYCANCEL: m_buttons = {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}}; break;
    case MB_CANCELTRYCONTINUE:
        m_buttons = {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"&Try Again"}, {IDCONTINUE, L"&Continue"}};
        break;
    default: m_buttons = {{IDOK, L"OK"}}; break;
    }
    // Help goes last, so m_buttons.front() is an answer button and the default-button index counts
    // the answers first.
    if (params.dwStyle & MB_HELP)
        m_buttons.push_back({IDHELP, L"Help"});
}

// The window goes first, because its controls still use the font and the icon, which they do not
// own.
CMessageBoxDialog::~CMessageBoxDialog()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_hMessageFont)
        ::DeleteObject(m_hMessageFont);
    if (m_bOwnIcon)
        ::DestroyIcon(m_hIcon);
}

// The answer for Escape and the close box: IDCANCEL if there is a Cancel button, IDOK if OK is the
// only answer, else 0 for none. Help does not count, so OK with Help still gives IDOK, while Yes
// and No give 0.
int CMessageBoxDialog::CancelAnswer() const
{
    int nAnswers = 0;
    for (const BUTTON& b : m_buttons) {
        if (b.nId == IDCANCEL)
            return IDCANCEL;
        if (b.nId != IDHELP)
            ++nAnswers;
    }
    return nAnswers == 1 && m_buttons.front().nId == IDOK ? IDOK : 0;
}

INT_PTR CMessageBoxDialog::DoModal()
{
    // 1. The owner: the given window's top-level window, else the active one.
    // A task-modal box without an owner disables all of the thread's
    // top-level windows instead.
    const DWORD dwMode = m_params.dwStyle & MB_MODEMASK;
    // A child window given as owner is replaced by its top-level window, since that is the one to
    // be disabled. A handle that is no longer a window counts as no owner.
    HWND hOwner = m_params.hwndOwner && ::IsWindow(m_params.hwndOwner) ? ::GetAncestor(m_params.hwndOwner, GA_ROOT) : nullptr;
    std::vector<HWND> disabled;
    if (!hOwner && dwMode == MB_TASKMODAL) {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND h, LPARAM lParam) -> BOOL {
                // Only windows that are enabled now are listed, so one that was already disabled
                // stays so after the box closes.
                if (::IsWindowEnabled(h) && ::IsWindowVisible(h))
                    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&disabled));
        for (HWND h : disabled)
            ::EnableWindow(h, FALSE);
    } else if (!hOwner) {
        hOwner = ::GetActiveWindow();
    }
    // Kept for later: Layout picks the monitor from it and AskForHelp sends WM_HELP to it.
    m_hWndOwner = hOwner;
    m_pParentWnd = hOwner ? CWnd::FromHandle(hOwner) : nullptr;

    // 2. The dialog: its parts are laid out in pixels by OnInitDialog.
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(m_strCaption.c_str(), 10, 10);
    if (m_params.dwStyle & (MB_TOPMOST | MB_SYSTEMMODAL))
        t.dwExStyle |= WS_EX_TOPMOST;
    if (m_params.dwStyle & MB_RTLREADING)
        t.dwExStyle |= WS_EX_RTLREADING;
    const INT_PTR nResult = AfxDoModalIndirect(this, t, hOwner);

    // A listed window may have been destroyed while the box was open.
    for (HWND h : disabled)
        if (::IsWindow(h))
            ::EnableWindow(h, TRUE);
    return nResult;
}

BOOL CMessageBoxDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    // Must live as long as the controls, as WM_SETFONT passes the handle without handing over
    // ownership; the destructor deletes it.
    m_hMessageFont = ::CreateFontIndirectW(&ncm.lfMessageFont);
    const WPARAM wFont = reinterpret_cast<WPARAM>(m_hMessageFont);
    HINSTANCE hInst = AfxGetInstanceHandle();

    // The icon.
    switch (m_params.dwStyle & (MB_ICONMASK | MB_USERICON)) {
    case MB_ICONHAND: m_hIcon = ::LoadIconW(nullptr, IDI_HAND); break;
    case MB_ICONQUESTION: m_hIcon = ::LoadIconW(nullptr, IDI_QUESTION); break;
    case MB_ICONEXCLAMATION: m_hIcon = ::LoadIconW(nullptr, IDI_EXCLAMATION); break;
    case MB_ICONASTERISK: m_hIcon = ::LoadIconW(nullptr, IDI_ASTERISK); break;
    case MB_USERICON:
        // The caller's icon from its module; a standard one without a module.
        if (m_params.lpszIcon && m_params.hInstance) {
            m_hIcon = static_cast<HICON>(::LoadImageW(m_params.hInstance, m_params.lpszIcon, IMAGE_ICON,
                                                      ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0));
            // An icon loaded from a module without LR_SHARED has to be destroyed by this object.
            // The ones from LoadIconW are shared and must not be.
            m_bOwnIcon = m_hIcon != nullptr;
        } else if (m_params.lpszIcon) {
            m_hIcon = ::LoadIconW(nullptr, m_params.lpszIcon);
        }
        break;
    default: break;
    }
    if (m_hIcon) {
        HWND hIcon = ::CreateWindowExW(0, L"Static", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, kIconSize,
                                       kIconSize, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIconId)),
                                       hInst, nullptr);
        ::SendMessageW(hIcon, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
    }

    // The text and the buttons, the default one taking the focus.
    const DWORD dwAlign = (m_params.dwStyle & MB_RIGHT) ? SS_RIGHT : SS_LEFT;
    // Created one pixel in size; Layout finds it by kTextId and gives it its real place.
    HWND hText = ::CreateWindowExW(0, L"Static", m_strText.c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_GROUP | dwAlign | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 1,
                                   1, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTextId)), hInst, nullptr);
    ::SendMessageW(hText, WM_SETFONT, wFont, FALSE);
    // The default-button bits hold an index: MB_DEFBUTTON3 is 0x200, which gives 2. In a Yes/No
    // box 2 is out of range, so the first button is used.
    size_t nDefault = ((m_params.dwStyle & MB_DEFMASK) >> 8);
    if (nDefault >= m_buttons.size())
        nDefault = 0;
    HWND hDefault = nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                              (i == nDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND h = ::CreateWindowExW(0, L"Button", m_buttons[i].pszText, dwStyle, 0, 0, kButtonWidth, kButtonHeight,
                                   m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_buttons[i].nId)), hInst,
                                   nullptr);
        ::SendMessageW(h, WM_SETFONT, wFont, FALSE);
        if (i == nDefault)
            hDefault = h;
    }
    m_nDefID = static_cast<UINT>(m_buttons[nDefault].nId);

    // Where Escape answers nothing, the close box does nothing either.
    if (!CancelAnswer())
        if (HMENU hSys = ::GetSystemMenu(m_hWnd, FALSE))
            ::EnableMenuItem(hSys, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    // Has to follow the creation of the font, icon and controls, which it measures and moves, and
    // precede showing the window.
    Layout();
    ShowWindow(SW_SHOWNORMAL);
    if (m_params.dwStyle & MB_SETFOREGROUND)
        ::SetForegroundWindow(m_hWnd);
    if (!(m_params.dwStyle & MB_NOFOCUS) && hDefault)
        ::SetFocus(hDefault);

    // The system's sound for the icon.
    const UINT nIcon = m_params.dwStyle & MB_ICONMASK;
    // MB_USERICON lies within MB_ICONMASK, so it needs its own test to keep a custom icon silent.
    if (nIcon && !(m_params.dwStyle & MB_USERICON))
        ::MessageBeep(nIcon);
    // FALSE tells the dialog manager to leave the focus alone: it was set above, or MB_NOFOCUS
    // asked for no change.
    return FALSE;
}

// Sizes everything from the measured text, in pixels scaled to the screen's DPI: at 120 DPI a
// margin of 12 becomes 15.
void CMessageBoxDialog::Layout()
{
    HDC hdc = ::GetDC(m_hWnd);
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSX) > 0 ? ::GetDeviceCaps(hdc, LOGPIXELSX) : 96;
    auto px = [dpi](int n) { return ::MulDiv(n, dpi, 96); };
    const int margin = px(kMargin);
    const int iconSize = m_hIcon ? px(kIconSize) : 0;
    const int iconColumn = m_hIcon ? iconSize + px(kIconGap) : 0;

    // 1. The work area of the owner's monitor (the primary one without owner).
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWndOwner, MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect rcWork(mi.rcWork);

    // 2. The text wraps so that the box takes at most about two thirds of
    // the work area's width.
    const int maxText = std::max(px(100), rcWork.Width() * 2 / 3 - iconColumn - 2 * margin);
    // The font must be selected before measuring, or the sizes would be those of the DC's default
    // font.
    HGDIOBJ hOld = ::SelectObject(hdc, m_hMessageFont);
    CRect rcText(0, 0, maxText, 0);
    if (!m_strText.empty())
        ::DrawTextW(hdc, m_strText.c_str(), static_cast<int>(m_strText.size()), &rcText, kTextFormat | DT_CALCRECT);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    // DT_CALCRECT can widen the rectangle for a word that does not fit, so the width is capped
    // again.
    const int textW = std::min(rcText.Width(), maxText);
    // At least one line high, even when the text is empty.
    const int textH = std::max(static_cast<int>(rcText.Height()), static_cast<int>(tm.tmHeight));
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);

    // 3. Icon and text side by side (a short text centred on the icon, a
    // long one from the top), the
    // buttons centred below.
    const int n = static_cast<int>(m_buttons.size());
    const int buttonW = px(kButtonWidth), buttonH = px(kButtonHeight), buttonGap = px(kButtonGap);
    const int rowW = n * buttonW + (n - 1) * buttonGap;
    const int contentH = std::max(iconSize, textH);
    // The wider of the text row and the button row decides. With an icon, 200 pixels of text and
    // two buttons at 96 DPI: max(44 + 200, 156) + 24 = 268, and the buttons start at (268 - 156) /
    // 2 = 56.
    const int clientW = std::max(iconColumn + textW, rowW) + 2 * margin;
    const int clientH = margin + contentH + px(kTextToButtons) + buttonH + margin;
    if (HWND hIcon = ::GetDlgItem(m_hWnd, kIconId))
        ::SetWindowPos(hIcon, nullptr, margin, margin, iconSize, iconSize,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(::GetDlgItem(m_hWnd, kTextId), nullptr, margin + iconColumn, margin + (contentH - textH) / 2,
                   textW, textH, SWP_NOZORDER | SWP_NOACTIVATE);
    int x = (clientW - rowW) / 2;
    const int y = margin + contentH + px(kTextToButtons);
    for (const BUTTON& b : m_buttons) {
        ::SetWindowPos(::GetDlgItem(m_hWnd, b.nId), nullptr, x, y, buttonW, buttonH, SWP_NOZORDER | SWP_NOACTIVATE);
        x += buttonW + buttonGap;
    }

    // 4. The frame around it, centred in the work area and kept inside it.
    CRect rc(0, 0, clientW, clientH);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    int left = rcWork.left + (rcWork.Width() - rc.Width()) / 2;
    int top = rcWork.top + (rcWork.Height() - rc.Height()) / 2;
    // A box larger than the work area runs over the right or bottom edge, so that its caption
    // stays in reach.
    left = std::max(static_cast<int>(rcWork.left), left);
    top = std::max(static_cast<int>(rcWork.top), top);
    SetWindowPos(nullptr, left, top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Caption, text and button names between ruled lines, with shortcut marks removed; a Yes/No box
// ends with "Yes   No   ".
std::wstring CMessageBoxDialog::GetCopyText() const
{
    static const wchar_t kRule[] = L"---------------------------\r\n";
    std::wstring s = kRule;
    s += m_strCaption + L"\r\n";
    s += kRule;
    s += m_strText + L"\r\n";
    s += kRule;
    for (const BUTTON& b : m_buttons)
        s += WithoutMnemonic(b.pszText) + L"   ";
    s += L"\r\n";
    s += kRule;
    return s;
}

void CMessageBoxDialog::CopyToClipboard() const
{
    const std::wstring s = GetCopyText();
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // The clipboard needs movable memory, and the size includes the terminator that CF_UNICODETEXT
    // relies on.
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(wchar_t))) {
        if (auto* p = static_cast<wchar_t*>(::GlobalLock(hMem))) {
            std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
            ::GlobalUnlock(hMem);
            // On success the system owns the memory, so it is freed here only when the call fails.
            if (!::SetClipboardData(CF_UNICODETEXT, hMem))
                ::GlobalFree(hMem);
        } else {
            ::GlobalFree(hMem);
        }
    }
    ::CloseClipboard();
}

// The caller's callback takes precedence over WM_HELP to the owner; with neither, nothing happens.
// The box stays open in each case.
void CMessageBoxDialog::AskForHelp()
{
    HELPINFO hi{};
    hi.cbSize = sizeof(hi);
    hi.iContextType = HELPINFO_WINDOW;
    hi.iCtrlId = ::GetDlgCtrlID(::GetFocus());
    hi.hItemHandle = m_hWnd;
    hi.dwContextId = m_params.dwContextHelpId;
    ::GetCursorPos(&hi.MousePos);
    if (m_params.lpfnMsgBoxCallback)
        m_params.lpfnMsgBoxCallback(&hi);
    else if (m_hWndOwner)
        ::SendMessageW(m_hWndOwner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
}

BOOL CMessageBoxDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keys are caught before the dialog handles them, whichever control has the focus, but only
    // for this box and its children.
    if (pMsg->message == WM_KEYDOWN && m_hWnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (bCtrl && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT)) {
            CopyToClipboard();
            return TRUE;
        }
        if (pMsg->wParam == VK_F1 && (m_params.dwStyle & MB_HELP)) {
            AskForHelp();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    // A control also sends other notifications, such as focus changes; only clicks count. Commands
    // with a zero lParam, such as Escape, pass.
    if (lParam && HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    // Must come before the loop: Help is in m_buttons too, and the loop would close the box with
    // IDHELP.
    if (nId == IDHELP && (m_params.dwStyle & MB_HELP)) {
        AskForHelp();
        return TRUE;
    }
    for (const BUTTON& b : m_buttons)
        if (b.nId == nId) {
            EndDialog(nId);
            return TRUE;
        }
    // Reached only without a Cancel button. OnCancel then answers IDOK for a lone OK and ignores
    // the key otherwise.
    if (nId == IDCANCEL) // Escape or the close box
        OnCancel();
    return TRUE;
}

LRESULT CMessageBoxDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The program is closing: answered as Escape would, or with the answer
    // that goes ahead with nothing where Escape cannot answer.
    if (message == PlatformCloseRequestMessage()) {
        const int nAnswer = CancelAnswer();
        // The box has to end here even where CancelAnswer gives 0, or the modal loop would hold up
        // the closing program.
        EndDialog(nAnswer != 0 ? nAnswer : PlatformMessageBoxCloseAnswer(m_params.dwStyle));
        return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CMessageBoxDialog::OnOK()
{
    EndDialog(IDOK);
}

void CMessageBoxDialog::OnCancel()
{
    if (const int nAnswer = CancelAnswer())
        EndDialog(nAnswer);
}

// Returns false, leaving *pResult untouched, when there is no UI thread; true means the box was
// handled here, even if the result is 0.
bool AfxShowMessageBoxWindow(const MSGBOXPARAMSW& params, int* pResult)
{
    if (!PlatformGetUiThread())
        return false; // no window system: the console box
    CMessageBoxDialog box(params);
    const INT_PTR nResult = box.DoModal();
    // The box could not be made, or WM_QUIT ended it: no button was chosen.
    *pResult = nResult > 0 ? static_cast<int>(nResult) : 0;
    return true;
}

void AfxInstallMessageBoxWindow()
{
    PlatformSetWindowMessageBox(&AfxShowMessageBoxWindow);
}
