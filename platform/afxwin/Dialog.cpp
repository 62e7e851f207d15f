/*
 * Turns parsed dialog templates into windows with controls and runs them modally or modelessly.
 * Both Create overloads and DoModal load a template and meet in CreateIndirect, where each step
 * needs the one before: the font gives the dialog units, the units size the window, the window
 * holds the controls, and WM_INITDIALOG goes out once they exist. AfxRunModalWindow wraps such a
 * creation in disabling the owner, running the loop and handing the activation back.
 * CWnd::CreateFromTemplateIndirect reuses the same helpers for windows of other classes and keeps
 * the font in a window property instead of m_hFont.
 */
#include "Dialog.h"

#include "DataExchange.h"
#include "Font.h"
#include "ThreadState.h"
#include "WinApp.h"

#include "ControlDefs.h"
#include "ResourceTemplates.h"
#include "Resources.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <mutex>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(DM_GETDEFID, OnGetDefID)
    ON_MESSAGE(DM_SETDEFID, OnSetDefIDMessage)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
END_MESSAGE_MAP()

namespace {

const LPCWSTR kRtDialog = MAKEINTRESOURCEW(5);

} // namespace

// The dialog class and the standard controls, once per process.
void AfxRegisterDialogClasses()
{
    static std::once_flag once;
    // A second thread arriving here waits until the first has finished, so no caller goes on to
    // create a window of a class not yet registered.
    std::call_once(once, [] {
        PlatformRegisterStandardControls();
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A class background may be a system colour index plus one; the one keeps index 0 apart
        // from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = AFX_WC_DIALOG;
        AfxRegisterClass(&wc);
    });
}

HFONT AfxCreateDialogFont(const RES_DIALOG_TEMPLATE& t)
{
    if (!t.bHasFont)
        return nullptr;
    HDC hdc = ::GetDC(nullptr);
    LOGFONTW lf{};
    // Points become pixels, and the minus sign asks for character height rather than cell height:
    // 9 points at 96 dpi give 9 * 96 / 72 = 12, so -12.
    lf.lfHeight = -::MulDiv(t.wPointSize, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hdc);
    lf.lfWeight = t.wWeight;
    lf.lfItalic = t.bItalic;
    lf.lfCharSet = t.bCharSet;
    // At most 31 characters are copied, so a longer name is cut and the zeroed structure still
    // supplies the terminator.
    wcsncpy(lf.lfFaceName, t.strFaceName.c_str(), 31);
    return ::CreateFontIndirectW(&lf);
}

// A null name, a resource that isn't found and a failed parse all answer FALSE, so callers cannot
// tell them apart.
BOOL AfxLoadDialogTemplate(LPCTSTR lpszTemplateName, RES_DIALOG_TEMPLATE& dialogTemplate)
{
    if (!lpszTemplateName)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, kRtDialog);
    const RESOURCE_BYTES bytes = PlatformLoadResourceBytes(hInst, lpszTemplateName, kRtDialog);
    if (!bytes.pData)
        return FALSE;
    return ParseDialogTemplate(bytes.pData, bytes.nSize, dialogTemplate);
}

BOOL AfxCreateDialogControls(CWnd* pParent, const RES_DIALOG_TEMPLATE& t, HFONT hFont, CSize base, UINT* pnDefID)
{
    // Four horizontal units make one base width and eight vertical units one base height. With a
    // base of 6 by 13, a 50 by 14 button becomes 75 by 23 pixels, since MulDiv rounds 22.75 up.
    auto dux = [&](int x) { return ::MulDiv(x, base.cx, 4); };
    auto duy = [&](int y) { return ::MulDiv(y, base.cy, 8); };
    HINSTANCE hInst = AfxGetInstanceHandle();
    // In template order, which is the tab order.
    for (const RES_DIALOG_ITEM& item : t.items) {
        const std::wstring cls = item.ClassName();
        LPCWSTR title = L"";
        // An ordinal title travels as a number in the pointer, which lets a static control name
        // its icon or bitmap resource; it must not be read as text.
        if (item.title.bPresent)
            title = item.title.bOrdinal ? MAKEINTRESOURCEW(item.title.wOrdinal) : item.title.strName.c_str();
        // Points into the template's own storage, so the template has to stay alive while the
        // control is being created.
        void* pCreateData = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
        DWORD dwStyle = item.dwStyle, dwExStyle = item.dwExStyle;
        // The 3D look (DS_3DLOOK, always on): a bordered edit or list box gets
        // the sunken client edge in place of its flat line.
        auto isClass = [&cls](const wchar_t* name) {
            // Window class names ignore case. Both ranges have explicit ends, so a name that
            // merely begins with "Edit" doesn't match.
            return std::equal(cls.begin(), cls.end(), name, name + std::wcslen(name),
                              [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
        };
        if ((dwStyle & WS_BORDER) && (isClass(L"Edit") || isClass(L"ListBox"))) {
            dwStyle &= ~static_cast<DWORD>(WS_BORDER);
            dwExStyle |= WS_EX_CLIENTEDGE;
        }
        // For a child window the menu argument carries the control id, cut to 16 bits because
        // WM_COMMAND has room for no more.
        HWND hCtl = ::CreateWindowExW(dwExStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), title, dwStyle | WS_CHILD,
                                      dux(item.x), duy(item.y), dux(item.cx), duy(item.cy), pParent->m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.dwId & 0xFFFF)), hInst,
                                      pCreateData);
        // On FALSE the controls made so far remain; the callers destroy the parent, which takes
        // them along.
        if (!hCtl) {
            if (t.dwStyle & DS_NOFAILCREATE)
                continue;
            return FALSE;
        }
        ::SendMessageW(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        // The first default button wins because the id is written only while it is still 0. The
        // caller must therefore zero it beforehand, and null means the id isn't wanted.
        if (pnDefID && !*pnDefID && (::SendMessageW(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            *pnDefID = item.dwId & 0xFFFF;
    }
    return TRUE;
}

CSize AfxGetDialogBaseUnits(HFONT hFont)
{
    // The average width of the letters (rounded) and the character height,
    // as the system measures them for dialog units.
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    SIZE size{0, 0};
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32W(hdc, kLetters, 52, &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    // Dividing 52 letters' width by 26 gives twice the average, and adding one before halving
    // rounds it. A width of 340 gives 13, then 14 / 2 = 7; 330 gives 12, then 13 / 2 = 6.
    const int cx = (size.cx / 26 + 1) / 2;
    // If measuring yields nothing, 4 by 8 makes one dialog unit equal one pixel.
    return CSize(cx > 0 ? cx : 4, tm.tmHeight > 0 ? tm.tmHeight : 8);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach CDialog's overrides.
    if (m_hWnd)
        DestroyWindow();
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

void CDialog::PostNcDestroy()
{
    // WM_SETFONT doesn't hand over ownership, so the font is deleted here, when the window is
    // gone. Clearing the member keeps the destructor from deleting it again.
    if (m_hFont) {
        ::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
}

BOOL CDialog::LoadTemplate(RES_DIALOG_TEMPLATE& dialogTemplate) const
{
    // Create and DoModal both load through this virtual method, so one override can supply the
    // template for either.
    return AfxLoadDialogTemplate(m_lpszTemplateName, dialogTemplate);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    // Calls the virtual overload taking a name, so a subclass that overrides that one also sees
    // creation by id.
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Only the pointer is kept, so a name given as a string must outlive later uses such as
    // DoModal.
    m_lpszTemplateName = lpszTemplateName;
    RES_DIALOG_TEMPLATE t;
    if (!LoadTemplate(t))
        return FALSE;
    return CreateIndirect(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const RES_DIALOG_TEMPLATE& t, CWnd* pParentWnd)
{
    AfxRegisterDialogClasses();
    if (!pParentWnd)
        pParentWnd = m_pParentWnd;
    HWND hWndParent = AfxGetSafeHwnd(pParentWnd);
    if (!hWndParent && !(t.dwStyle & WS_CHILD))
        hWndParent = AfxGetSafeHwnd(AfxGetMainWnd());

    // 1. The font and its dialog units.
    if (m_hFont) {
        ::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
    // The member holds only a font created here. The stock fallback stays in the local variable,
    // so it is never deleted as if owned.
    HFONT hFont = m_hFont = AfxCreateDialogFont(t);
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_sizeBaseUnits = AfxGetDialogBaseUnits(hFont);
    auto dux = [&](int x) { return ::MulDiv(x, m_sizeBaseUnits.cx, 4); };
    auto duy = [&](int y) { return ::MulDiv(y, m_sizeBaseUnits.cy, 8); };

    // 2. The window: the template's size is the client area's.
    DWORD dwStyle = t.dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD dwExStyle = t.dwExStyle;
    if (dwStyle & DS_CONTROL) {
        // A dialog made to live inside another one: no frame of its own, and
        // its controls join the outer dialog's tab order.
        dwStyle &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
        dwExStyle |= WS_EX_CONTROLPARENT;
    }
    if ((dwStyle & DS_MODALFRAME) && !(dwStyle & WS_CHILD))
        dwExStyle |= WS_EX_DLGMODALFRAME;
    // The adjustment grows the client rectangle outwards. With a frame of 3 and a caption of 23
    // pixels, (0, 0, 300, 200) becomes (-3, -26, 303, 203); adding that negative left and top
    // below puts the client corner, not the frame's, on the template position.
    CRect rc(0, 0, dux(t.cx), duy(t.cy));
    ::AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
    POINT pt{dux(t.x), duy(t.y)};
    if (!(dwStyle & WS_CHILD) && hWndParent && !(dwStyle & DS_ABSALIGN))
        ::ClientToScreen(hWndParent, &pt); // positions count from the owner's client area
    // Must be 0 before the controls are made, or AfxCreateDialogControls would keep the default
    // button of an earlier creation.
    m_nDefID = 0;
    if (!CreateEx(dwExStyle, t.windowClass.bPresent && !t.windowClass.bOrdinal ? t.windowClass.strName.c_str() : AFX_WC_DIALOG,
                  t.strTitle.c_str(), dwStyle, pt.x + rc.left, pt.y + rc.top, rc.Width(), rc.Height(), hWndParent,
                  nullptr))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

    // 3. The controls.
    if (!AfxCreateDialogControls(this, t, hFont, m_sizeBaseUnits, &m_nDefID)) {
        DestroyWindow();
        return FALSE;
    }

    // 4. WM_INITDIALOG; TRUE asks for the focus on the first tab stop. A
    // child dialog made hidden leaves the focus to whoever shows it.
    CWnd* pFirst = GetNextDlgTabItem(nullptr);
    // OnInitDialog may destroy the window, and perhaps the object with it. The check after the
    // message uses this copy, so it touches no member.
    HWND hWndSelf = m_hWnd;
    CRect rcBefore;
    GetWindowRect(&rcBefore);
    const LRESULT bFocus = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pFirst)), 0);
    if (!::IsWindow(hWndSelf))
        return FALSE;
    // A modeless dialog whose template gives no place opens over the middle
    // of its owner, not at the owner's corner (modal ones are centred by
    // their WM_INITDIALOG already).
    CRect rcAfter;
    GetWindowRect(&rcAfter);
    // An enabled owner marks the modeless case, because AfxRunModalWindow disables the owner
    // before creation. A dialog that was moved or shown during WM_INITDIALOG is left where it is.
    if (t.x == 0 && t.y == 0 && !(dwStyle & WS_CHILD) && hWndParent && ::IsWindowEnabled(hWndParent) &&
        !(GetStyle() & WS_VISIBLE) && rcBefore.TopLeft() == rcAfter.TopLeft())
        CenterWindow();
    if (bFocus && (!(dwStyle & WS_CHILD) || (t.dwStyle & WS_VISIBLE))) {
        // Looked up again because OnInitDialog may have disabled, hidden or added controls since
        // the first search.
        pFirst = GetNextDlgTabItem(nullptr);
        if (pFirst) {
            pFirst->SetFocus();
            // EM_SETSEL from 0 to -1 selects the whole text; it goes only to controls that say
            // they understand it.
            if (pFirst->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                pFirst->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    // WS_VISIBLE was held back at creation, so the dialog first appears with its controls filled
    // and placed.
    if (t.dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    CRect rcBefore;
    GetWindowRect(&rcBefore);
    PreInitDialog();
    const BOOL bResult = OnInitDialog();
    // Modal and unowned dialogs that stayed where they were are centred.
    CRect rcAfter;
    GetWindowRect(&rcAfter);
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // A disabled owner is the sign of a modal run, while DS_CENTER asks for centring with an
    // enabled owner too. When this moves the window, CreateIndirect sees the new position and
    // skips its own centring.
    if (!(GetStyle() & (WS_VISIBLE | WS_CHILD)) && rcBefore.TopLeft() == rcAfter.TopLeft() &&
        (!hOwner || !::IsWindowEnabled(hOwner) || (GetStyle() & DS_CENTER)))
        CenterWindow();
    return bResult;
}

BOOL CDialog::OnInitDialog()
{
    // Members to controls; a failure here is the program's, not the user's.
    UpdateData(FALSE);
    // TRUE lets CreateIndirect set the focus; an override that has set it itself answers FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // a check failed: the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // AfxRunModalWindow sets WF_CONTINUEMODAL before creating the window, so a call from
    // OnInitDialog already counts as modal although no loop is running yet.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    else
        ShowWindow(SW_HIDE); // a modeless dialog is hidden; its owner destroys it
    m_nModalResult = nResult;
}

BOOL CDialog::ContinueModal()
{
    return CWnd::ContinueModal();
}

HWND CDialog::PreModal()
{
    // The owner: the given parent's top-level window, else the main window.
    CWnd* pWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hWnd = AfxGetSafeHwnd(pWnd);
    // Only a top-level window can be an owner, and disabling a mere child would leave the rest of
    // its frame open to input.
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    RES_DIALOG_TEMPLATE t;
    // Loading comes before the owner is disabled, so a missing template answers -1 with nothing to
    // undo.
    if (!LoadTemplate(t))
        return -1;
    HWND hWndParent = PreModal();
    // Clears the result of an earlier run of the same object.
    m_nModalResult = -1;
    const BOOL bCreated =
        AfxRunModalWindow(this, hWndParent, [&] { return CreateIndirect(t, CWnd::FromHandle(hWndParent)); });
    return bCreated ? m_nModalResult : -1;
}

BOOL AfxEraseDialogFace(HWND hWnd, HDC hdc)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // Nonzero tells Windows the background is done. The system colour brush belongs to the system
    // and is not deleted.
    return TRUE;
}

BOOL AfxRunModalWindow(CWnd* pWnd, HWND hWndOwner, const std::function<BOOL()>& fnCreate)
{
    // Remembers whether this call did the disabling. An owner already disabled by an outer modal
    // run stays disabled afterwards.
    BOOL bEnableOwner = FALSE;
    if (hWndOwner && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = TRUE;
    }
    // Paired with the TRUE below; a failed fnCreate takes the same path down, so the two calls
    // stay balanced.
    if (CWinApp* pApp = AfxGetApp())
        pApp->EnableModeless(FALSE);
    pWnd->m_nFlags |= WF_CONTINUEMODAL;
    const BOOL bCreated = fnCreate();
    // The loop is skipped if the flag set above did not survive creation, which leaves room for a
    // window that ends itself during WM_INITDIALOG.
    if (bCreated && (pWnd->m_nFlags & WF_CONTINUEMODAL)) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (pWnd->GetStyle() & DS_NOIDLEMSG)
            dwFlags |= MLF_NOIDLEMSG;
        pWnd->RunModalLoop(dwFlags);
    }
    pWnd->m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled while the window is still there, so that the
    // activation (and with it the focus the owner had) can go back to it.
    // Hiding with SetWindowPos leaves the window active; the owner then takes
    // over from it, hearing WM_ACTIVATE with the window as the other one.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (pWnd->m_hWnd)
        pWnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    const HWND hWndActive = ::GetActiveWindow();
    // The owner is activated only if this thread has no active window or the closing one still is.
    // Another window that has become active meanwhile keeps its place.
    if (hWndOwner && ::IsWindowEnabled(hWndOwner) && (!hWndActive || (pWnd->m_hWnd && hWndActive == pWnd->m_hWnd)))
        ::SetActiveWindow(hWndOwner);
    if (CWinApp* pApp = AfxGetApp())
        pApp->EnableModeless(TRUE);
    // Only the window goes here. The object must outlive it, since DoModal reads m_nModalResult
    // after this function returns, so a class that deletes itself in PostNcDestroy doesn't fit.
    if (pWnd->m_hWnd)
        pWnd->DestroyWindow();
    return bCreated;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages for the dialog or its descendants are offered to the dialog keyboard
    // interface; mouse and other messages go on to normal dispatch.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return IsDialogMessage(pMsg);
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Sending the Cancel command leads through the message map to the virtual OnCancel, and
    // answering 0 keeps the default handling from destroying the window.
    case WM_CLOSE:
        // Closing a dialog is cancelling it.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
        return 0;
    case WM_GETFONT:
        if (m_hFont)
            return reinterpret_cast<LRESULT>(m_hFont);
        break;
    case WM_ERASEBKGND:
        return AfxEraseDialogFace(m_hWnd, reinterpret_cast<HDC>(wParam));
    case WM_SETFOCUS: {
        // Focus on the dialog goes to its first control, an edit's text
        // selected as tabbing there would. A modal dialog gets its first
        // focus here: its controls were hidden when it was made.
        CWnd* pFirst = GetNextDlgTabItem(nullptr);
        // With no tab stop to pass it to, the focus stays on the dialog itself.
        if (pFirst) {
            pFirst->SetFocus();
            if (pFirst->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
                pFirst->SendMessage(EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT CDialog::OnGetDefID(WPARAM, LPARAM)
{
    // The id is in the low word and the marker in the high word: id 1 answers 0x534B0001. Plain 0
    // means there is no default button.
    return m_nDefID ? MAKELRESULT(m_nDefID, DC_HASDEFID) : 0;
}

LRESULT CDialog::OnSetDefIDMessage(WPARAM wParam, LPARAM)
{
    // The old default loses the bold frame, the new one gets it.
    const UINT nOld = m_nDefID;
    m_nDefID = static_cast<UINT>(wParam);
    // The dialog code is checked first because BM_SETSTYLE would turn another kind of button, such
    // as a check box, into a push button.
    if (nOld && nOld != m_nDefID)
        if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(nOld)); h && (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            ::SendMessageW(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(m_nDefID)); h && (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        ::SendMessageW(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

DWORD CDialog::GetDefID() const
{
    // The marker is still in the high word, so callers take LOWORD for the id.
    return static_cast<DWORD>(const_cast<CDialog*>(this)->SendMessage(DM_GETDEFID));
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}

LRESULT CDialog::OnNextDlgCtl(WPARAM wParam, LPARAM lParam)
{
    // lParam TRUE: wParam is the control; else wParam chooses previous/next.
    CWnd* pTarget = nullptr;
    if (LOWORD(lParam))
        pTarget = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    else
        pTarget = GetNextDlgTabItem(CWnd::FromHandle(::GetFocus()), wParam != 0);
    if (pTarget) {
        pTarget->SetFocus();
        if (pTarget->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
            pTarget->SendMessage(EM_SETSEL, 0, -1);
    }
    return 0;
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // The TRUE in lParam makes OnNextDlgCtl read wParam as a window handle instead of a direction.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWndCtrl)), TRUE);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    // Each edge is rounded by itself, so a width can differ from one converted alone: with a base
    // width of 6, edges 1 and 2 become 2 and 3, one pixel apart, while a width of 1 gives 2.
    // Before creation the base of 4 by 8 leaves the rectangle unchanged.
    lpRect->left = ::MulDiv(lpRect->left, m_sizeBaseUnits.cx, 4);
    lpRect->right = ::MulDiv(lpRect->right, m_sizeBaseUnits.cx, 4);
    lpRect->top = ::MulDiv(lpRect->top, m_sizeBaseUnits.cy, 8);
    lpRect->bottom = ::MulDiv(lpRect->bottom, m_sizeBaseUnits.cy, 8);
}

namespace {
const wchar_t kTemplateFontProp[] = L"LumbrTemplateFont";
} // namespace

BOOL CWnd::CreateFromTemplate(LPCTSTR lpszTemplateName, DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                              DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RES_DIALOG_TEMPLATE t;
    if (!AfxLoadDialogTemplate(lpszTemplateName, t))
        return FALSE;
    return CreateFromTemplateIndirect(t, dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateFromTemplateIndirect(const RES_DIALOG_TEMPLATE& t, DWORD dwExStyle, LPCTSTR lpszClassName,
                                      LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxRegisterDialogClasses();
    HFONT hFont = AfxCreateDialogFont(t);
    // Tells a created font from the stock one, which must not be deleted.
    const bool bOwnFont = hFont != nullptr;
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const CSize base = AfxGetDialogBaseUnits(hFont);
    CRect rc(rect);
    // An empty rectangle takes its size from the template and keeps its left and top, here as the
    // corner of the frame rather than of the client area.
    if (rc.IsRectEmpty()) {
        CRect client(0, 0, ::MulDiv(t.cx, base.cx, 4), ::MulDiv(t.cy, base.cy, 8));
        ::AdjustWindowRectEx(&client, dwStyle, FALSE, dwExStyle);
        rc = CRect(rect.left, rect.top, rect.left + client.Width(), rect.top + client.Height());
    }
    const DWORD dwShow = dwStyle & WS_VISIBLE;
    // This argument is the control id for a child but a menu for a top-level window, so nID is
    // ignored without WS_CHILD.
    HMENU hMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE, rc.left, rc.top, rc.Width(), rc.Height(),
                  AfxGetSafeHwnd(pParentWnd), hMenu)) {
        // There is no window yet to carry the font property, so the font is deleted directly.
        if (bOwnFont)
            ::DeleteObject(hFont);
        return FALSE;
    }
    // From here the property owns the font, so the later failure paths don't delete it themselves.
    if (bOwnFont)
        ::SetPropW(m_hWnd, kTemplateFontProp, hFont);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (!AfxCreateDialogControls(this, t, hFont, base, nullptr)) {
        DestroyWindow();
        return FALSE;
    }
    HWND hWndSelf = m_hWnd;
    CWnd* pFirst = GetNextDlgTabItem(nullptr);
    // The answer is ignored: unlike CreateIndirect, this path never moves the focus, and SW_SHOWNA
    // below shows the window without activating it.
    SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pFirst)), 0);
    if (!::IsWindow(hWndSelf))
        return FALSE;
    if (dwShow)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

void AfxReleaseTemplateFont(HWND hWnd)
{
    // Call this while the handle is still valid. Removing the property also gives up its handle,
    // so a second call, or a window that used the stock font, finds nothing to delete.
    if (HANDLE h = ::RemovePropW(hWnd, kTemplateFontProp))
        ::DeleteObject(static_cast<HGDIOBJ>(h));
}
