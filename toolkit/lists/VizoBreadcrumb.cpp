/*
 * Drives a breadcrumb bar whose items live in a separate implementation object, reached by sending
 * BCCM_ messages to the bar's own window. WindowProc creates that object on the first message and
 * offers it later messages before the Edit base class sees them, so tree calls need a live window.
 * Notifications reflected by the parent come back through OnChildNotify to HandleNotify, which
 * runs the hook methods. Paths are written by GetItemPath and read by SelectPath with the same
 * quoting, and the in-place editor uses both: it opens with the selected path, and Enter selects
 * the typed one.
 */
#include "VizoBreadcrumb.h"

#include "VizoBreadcrumbImpl.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "DC.h"
#include "WindowSystem.h"

IMPLEMENT_DYNAMIC(CVizoBreadcrumb, CEdit)

namespace {

constexpr UINT kCrumbInplaceEditId = 4097;
// Paths are walked one token a step; no real path has more parts than this.
constexpr int kCrumbMaxPathDepth = 100000;

// The next name of a path: up to the delimiter; a name that starts with a
// double quote runs to the closing one, a doubled quote inside standing for
// one (what AppendToQuotedList writes for empty names and names holding the
// delimiter or a quote). The position moves past the delimiter.
CString NextCrumbToken(const CString& strPath, wchar_t chDelimiter, int& nPos, bool& bQuoted)
{
    const int n = strPath.GetLength();
    CString strToken;
    // bQuoted lets a caller tell a quoted empty name from a missing one, as both give an empty
    // token. With a backslash as delimiter, "a\b"\c gives a\b and then c.
    bQuoted = nPos < n && strPath[nPos] == L'"';
    if (bQuoted) {
        ++nPos;
        while (nPos < n) {
            const wchar_t c = strPath[nPos++];
            if (c == L'"') {
                // Inside quotes "x""y" reads as x"y; a missing closing quote lets the name run to
                // the end of the path.
                if (nPos < n && strPath[nPos] == L'"') {
                    strToken += L'"';
                    ++nPos;
                    continue;
                }
                break;
            }
            strToken += c;
        }
    }
    // Reads a plain name, and also appends what stands between a closing quote and the delimiter:
    // "ab"cd gives abcd.
    while (nPos < n && strPath[nPos] != chDelimiter)
        strToken += strPath[nPos++];
    if (nPos < n)
        ++nPos;
    return strToken;
}

// Letters and digits as virtual keys: what a dialog would take as mnemonics.
bool IsCrumbMnemonicKey(WPARAM vk)
{
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9);
}

} // namespace

namespace {

// The hook is shared by the toolkit's popups, so an owner that is no breadcrumb, or a null one,
// gets a zero size.
CSize CrumbMenuImageSize(CWnd* pOwner)
{
    auto* pCrumb = dynamic_cast<CVizoBreadcrumb*>(pOwner);
    return pCrumb != nullptr ? pCrumb->GetMenuImageSize() : CSize(0, 0);
}

BOOL CrumbDrawMenuImage(CWnd* pOwner, CDC* pDC, UINT nCommand, const CRect& rect)
{
    auto* pCrumb = dynamic_cast<CVizoBreadcrumb*>(pOwner);
    return pCrumb != nullptr && pCrumb->OnDrawMenuImage(pDC, nCommand, rect);
}

} // namespace

CVizoBreadcrumb::CVizoBreadcrumb()
{
    // The toolkit's popups ask the bar for their items' images (no static
    // initialiser: the first bar registers them).
    CVizoPopupMenuBar::s_ownerImageHooks.pfnImageSize = &CrumbMenuImageSize;
    CVizoPopupMenuBar::s_ownerImageHooks.pfnDrawImage = &CrumbDrawMenuImage;
    m_bVisualManagerStyle = VIZOGetGlobalData().m_bDefaultVisualManagerStyle;
    if (VIZOGetGlobalData().m_bEnableAccessibility)
        EnableActiveAccessibility();
}

CVizoBreadcrumb::~CVizoBreadcrumb()
{
    // The window goes while this object is still whole; in the base destructor the overrides of
    // this class would no longer be called.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoBreadcrumb::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle)
{
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOBreadcrumb");
    // PreSubclassWindow also runs inside CreateEx; the flag makes it leave the styles given here
    // alone.
    m_bCreating = TRUE;
    const BOOL bResult = CWnd::CreateEx(dwExStyle, strClass, L"", dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    return bResult;
}

void CVizoBreadcrumb::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    if (m_bCreating)
        return;
    // A template's Edit control becomes a breadcrumb: its font from the
    // dialog, and only the styles that mean the same here.
    CVizoGlobalUtils::UpdateFontFromParentDialog(this, m_hParentFont);
    // An Edit's own style bits would be read as other flags by the breadcrumb, so just the listed
    // window styles carry over. ES_READONLY turns round: a read-only Edit lacks BCCS_EDITABLE, and
    // one that can be typed in gets it.
    const DWORD dwOld = GetStyle();
    DWORD dwNew = dwOld & (WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_GROUP | WS_TABSTOP);
    if (dwOld & ES_WANTRETURN)
        dwNew |= BCCS_WANTRETURN;
    if (!(dwOld & ES_READONLY))
        dwNew |= BCCS_EDITABLE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CVizoBreadcrumb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        EndInplaceEdit();
        m_hParentFont = nullptr;
    }
    if (m_pImpl == nullptr) {
        // The first message builds the implementation and goes on to the base class alone. m_pImpl
        // is set before OnInitRoot, so that BCCM_ messages sent from there come back to a ready
        // object. WM_NCDESTROY is left out, or a dying window would get a new one.
        if (message != WM_NCDESTROY && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
            m_pImpl = CVizoBreadcrumbImpl::Create(this);
            if (m_pImpl != nullptr)
                OnInitRoot();
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
    BOOL bHandled = FALSE;
    const LRESULT lResult = CVizoBreadcrumbImpl::ProcessMessage(m_pImpl, message, wParam, lParam, &bHandled);
    if (message == WM_NCDESTROY)
        m_pImpl = nullptr;
    if (bHandled)
        return lResult;
    // A message name that could not be registered has the number 0, the same as WM_NULL; the
    // second test keeps that from matching.
    if (message == VIZOMSG_DOVO_ONSETCONTROLAERO && message != 0) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        return 0;
    }
    switch (message) {
    case WM_SETCURSOR:
        if (m_pInplaceEdit == nullptr) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        // Losing the focus closes the editor without taking over its text.
        if (LOWORD(wParam) == kCrumbInplaceEditId && HIWORD(wParam) == EN_KILLFOCUS) {
            EndInplaceEdit();
            return 0;
        }
        break;
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CVizoBreadcrumb::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && lParam != 0) {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr->hwndFrom == m_hWnd)
            return HandleNotify(pHdr, pResult);
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

// FALSE lets the notification go on to the parent and TRUE ends it here. So a request for children
// is answered by the hook alone, and a key stops here just when OnKeyDown took it.
BOOL CVizoBreadcrumb::HandleNotify(const NMHDR* pHdr, LRESULT* pResult)
{
    // The hooks run first; the parent still hears what it may answer.
    switch (pHdr->code) {
    case BCCN_SELCHANGED: OnSelectionChanged(GetSelectedItem()); return FALSE;
    case BCCN_GETCHILDREN:
        OnGetChildren(reinterpret_cast<const NMBREADCRUMBITEM*>(pHdr)->hItem);
        if (pResult)
            *pResult = 1;
        return TRUE;
    case BCCN_BEGINEDIT: StartInplaceEdit(); return FALSE;
    case BCCN_INITROOT: OnInitRoot(); return FALSE;
    case NM_KEYDOWN: {
        const auto* pKey = reinterpret_cast<const NMKEY*>(pHdr);
        if (OnKeyDown(pKey->nVKey, pKey->uFlags)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case NM_CLICK:
    case NM_RCLICK: {
        const auto* pClick = reinterpret_cast<const NMBREADCRUMBCLICK*>(pHdr);
        if (pHdr->code == NM_CLICK)
            OnLeftClick(pClick->x, pClick->y, pClick->nHit, pClick->hItem);
        else
            OnRightClick(pClick->x, pClick->y, pClick->nHit, pClick->hItem);
        return FALSE;
    }
    case NM_RETURN: OnReturnKey(); return FALSE;
    default: return FALSE;
    }
}

BOOL CVizoBreadcrumb::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // 1. Letters and Space are the bar's, not the dialog's mnemonics.
        if (m_pInplaceEdit == nullptr && pMsg->hwnd == m_hWnd &&
            (IsCrumbMnemonicKey(pMsg->wParam) || pMsg->wParam == VK_SPACE)) {
            // Sent straight to the window procedure; returning TRUE then keeps the dialog from
            // seeing the key, and no WM_CHAR follows it.
            SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // 2. The editor's own keys.
        if (m_pInplaceEdit != nullptr && pMsg->hwnd == m_pInplaceEdit->GetSafeHwnd()) {
            BOOL bChanged = FALSE;
            if (CVizoGlobalUtils::ProcessEditShortcut(m_pInplaceEdit, static_cast<UINT>(pMsg->wParam), TRUE, bChanged))
                return TRUE;
            if (pMsg->wParam == VK_RETURN) {
                CString strText;
                m_pInplaceEdit->GetWindowText(strText);
                // Refused text leaves the editor open, and Enter is swallowed either way. The text
                // is copied out first, because EndInplaceEdit destroys the editor.
                if (ValidateInplaceEdit(strText) && CanSelectEditedPath(strText)) {
                    EndInplaceEdit();
                    SelectPath(strText, L'\\');
                }
                return TRUE;
            }
            if (pMsg->wParam == VK_ESCAPE) {
                EndInplaceEdit();
                if (CWnd* pParent = GetParent())
                    pParent->SetFocus();
                return TRUE;
            }
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

// ---- in-place editor ----

void CVizoBreadcrumb::StartInplaceEdit()
{
    if (m_pInplaceEdit != nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    SendMessage(BCCM_GETEDITRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // The bar's own font comes first, then the dialog's, then the stock GUI font, so the measuring
    // below has a font to select.
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (hFont == nullptr)
        hFont = m_hParentFont;
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const HDC hdc = ::GetDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    // Centres one line of text by lowering the top edge: with a text height of 16, an internal
    // leading of 3 and a rectangle 30 high, h is 20 and the top moves down by 10 / 2 + 1 = 6. A
    // rectangle no higher than h stays as it is.
    const int h = tm.tmHeight + tm.tmInternalLeading + 1;
    if (h < rect.Height())
        rect.top += (rect.Height() - h) / 2 + 1;
    m_pInplaceEdit = CreateInplaceEdit(this, rect, kCrumbInplaceEditId);
    if (m_pInplaceEdit == nullptr)
        return;
    m_pInplaceEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    m_pInplaceEdit->SetWindowText(GetSelectedPath(L'\\'));
    m_pInplaceEdit->SendMessage(EM_SETSEL, 0, -1);
    m_pInplaceEdit->SendMessage(EM_SCROLLCARET);
    // The editor is created without WS_VISIBLE, so font, text and selection are in place before it
    // shows.
    m_pInplaceEdit->ShowWindow(SW_SHOW);
    m_pInplaceEdit->SetFocus();
}

// The caller keeps the returned object in m_pInplaceEdit, and DeleteInplaceEdit frees it with
// delete, so the two have to agree on how it is allocated. Null means that no window could be
// made.
CVizoEdit* CVizoBreadcrumb::CreateInplaceEdit(CWnd* pParent, const CRect& rect, UINT nID)
{
    auto* pEdit = new CVizoEdit;
    if (!pEdit->Create(WS_CHILD | ES_WANTRETURN | ES_AUTOHSCROLL, rect, pParent, nID)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->m_bOnGlass = m_bOnGlass;
    pEdit->m_bVisualManagerStyle = m_bVisualManagerStyle;
    return pEdit;
}

void CVizoBreadcrumb::DeleteInplaceEdit(CVizoEdit* pEdit) { delete pEdit; }

void CVizoBreadcrumb::EndInplaceEdit()
{
    // Cleared first: destroying the editor takes its focus, which ends editing again.
    CVizoEdit* pEdit = m_pInplaceEdit;
    if (pEdit == nullptr)
        return;
    m_pInplaceEdit = nullptr;
    if (pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
    // The object goes last, after its window, which still gets messages while it is being
    // destroyed.
    DeleteInplaceEdit(pEdit);
}

// ---- the tree ----

HBREADCRUMBITEM CVizoBreadcrumb::GetRootItem() const
{
    return reinterpret_cast<HBREADCRUMBITEM>(SendMessage(BCCM_GETROOT));
}

HBREADCRUMBITEM CVizoBreadcrumb::GetSelectedItem() const
{
    return reinterpret_cast<HBREADCRUMBITEM>(SendMessage(BCCM_GETSELECTED));
}

void CVizoBreadcrumb::SelectItem(HBREADCRUMBITEM hItem)
{
    SendMessage(BCCM_SELECTITEM, 0, reinterpret_cast<LPARAM>(hItem));
}

BOOL CVizoBreadcrumb::DeleteItem(HBREADCRUMBITEM hItem)
{
    return static_cast<BOOL>(SendMessage(BCCM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}

int CVizoBreadcrumb::GetChildCount(HBREADCRUMBITEM hItem) const
{
    return static_cast<int>(SendMessage(BCCM_GETCHILDCOUNT, 0, reinterpret_cast<LPARAM>(hItem)));
}

HBREADCRUMBITEM CVizoBreadcrumb::GetChild(HBREADCRUMBITEM hParent, int nIndex) const
{
    // Cast to WPARAM, -1 would become a huge index.
    if (nIndex < 0)
        return nullptr;
    return reinterpret_cast<HBREADCRUMBITEM>(
        SendMessage(BCCM_GETCHILD, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(hParent)));
}

HBREADCRUMBITEM CVizoBreadcrumb::GetParentItem(HBREADCRUMBITEM hItem) const
{
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_PARENT;
    return SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info)) ? info.hParent
                                                                                                       : nullptr;
}

LPARAM CVizoBreadcrumb::GetItemParam(HBREADCRUMBITEM hItem) const
{
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_PARAM;
    return SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info)) ? info.lParam : 0;
}

BOOL CVizoBreadcrumb::IsItemDynamic(HBREADCRUMBITEM hItem) const
{
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_DYNAMIC;
    info.bDynamic = FALSE;
    return SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info)) ? info.bDynamic
                                                                                                       : FALSE;
}

BOOL CVizoBreadcrumb::SetItemText(HBREADCRUMBITEM hItem, const CString& strText)
{
    CString str = strText;
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_TEXT;
    info.pszText = str.GetBuffer();
    const BOOL bResult =
        static_cast<BOOL>(SendMessage(BCCM_SETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info)));
    str.ReleaseBuffer();
    return bResult;
}

HBREADCRUMBITEM CVizoBreadcrumb::InsertItem(HBREADCRUMBITEM hParent, LPCWSTR lpszText, int iImage, LPARAM lParam,
                                            BOOL bDynamic, LPCWSTR lpszTooltip)
{
    CVizoBreadcrumbItem info;
    info.mask = BCCIF_ALL;
    info.hParent = hParent;
    // The casts are needed because the same structure also serves GetItemText, which has text
    // written into the buffer.
    info.pszText = const_cast<LPWSTR>(lpszText);
    info.pszTooltip = const_cast<LPWSTR>(lpszTooltip);
    info.iImage = iImage;
    info.lParam = lParam;
    info.bDynamic = bDynamic;
    return reinterpret_cast<HBREADCRUMBITEM>(SendMessage(BCCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&info)));
}

CString CVizoBreadcrumb::GetItemText(HBREADCRUMBITEM hItem) const
{
    CVizoBreadcrumbItem info;
    // Asks twice: first for the length in cchTextMax, then for the text in a buffer of that size.
    // The count includes the terminator, so 1 or less means no text.
    info.mask = BCCIF_TEXT;
    if (!SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info)) ||
        info.cchTextMax <= 1)
        return CString();
    CString str;
    info.pszText = str.GetBuffer(info.cchTextMax);
    SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(hItem), reinterpret_cast<LPARAM>(&info));
    str.ReleaseBuffer();
    return str;
}

CImageList* CVizoBreadcrumb::GetImageList() const
{
    const auto h = reinterpret_cast<HIMAGELIST>(SendMessage(BCCM_GETIMAGELIST));
    return h != nullptr ? CImageList::FromHandle(h) : nullptr;
}

COLORREF CVizoBreadcrumb::GetBackColor() const { return static_cast<COLORREF>(SendMessage(BCCM_GETBKCOLOR)); }

CSize CVizoBreadcrumb::GetMenuImageSize() const
{
    // Images in a list share one size, so the first speaks for the rest; a missing or empty list
    // gives a zero size.
    const auto h = reinterpret_cast<HIMAGELIST>(SendMessage(BCCM_GETIMAGELIST));
    IMAGEINFO info{};
    if (h == nullptr || ::ImageList_GetImageCount(h) <= 0 || !::ImageList_GetImageInfo(h, 0, &info))
        return CSize(0, 0);
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

BOOL CVizoBreadcrumb::OnDrawMenuImage(CDC* pDC, UINT nCommand, const CRect& rect)
{
    BREADCRUMBMENUIMAGE rec{};
    rec.hdc = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    // Commands count from 1 and the index from 0, so command 3 asks for index 2.
    rec.nIndex = static_cast<int>(nCommand) - 1;
    rec.rect = rect;
    return static_cast<BOOL>(SendMessage(BCCM_DRAWMENUIMAGE, 0, reinterpret_cast<LPARAM>(&rec)));
}

// ---- paths ----

CString CVizoBreadcrumb::GetItemPath(HBREADCRUMBITEM hItem, wchar_t chDelimiter) const
{
    CStringW strPath;
    const HBREADCRUMBITEM hRoot = GetRootItem();
    int nDepth = 0;
    // The walk goes from the item up, but the path reads from the root down. An unnamed root is
    // left out: item B under A gives A\B there, and PC\A\B under a root called PC.
    for (HBREADCRUMBITEM h = hItem; h != nullptr && nDepth < kCrumbMaxPathDepth; h = GetParentItem(h), ++nDepth) {
        const CString strText = GetItemText(h);
        if (h == hRoot && strText.IsEmpty())
            break;
        CVizoGlobalUtils::AppendToQuotedList(strPath, strText, TRUE, chDelimiter, L'"');
        if (h == hRoot)
            break;
    }
    return strPath;
}

CString CVizoBreadcrumb::GetSelectedPath(wchar_t chDelimiter) const { return GetItemPath(GetSelectedItem(), chDelimiter); }

// Case is ignored and the first match in child order wins, so a later sibling with the same name
// is not found.
HBREADCRUMBITEM CVizoBreadcrumb::FindChildByText(HBREADCRUMBITEM hParent, const CString& strText) const
{
    const int nCount = GetChildCount(hParent);
    for (int i = 0; i < nCount; ++i) {
        const HBREADCRUMBITEM hChild = GetChild(hParent, i);
        if (hChild != nullptr && GetItemText(hChild).CompareNoCase(strText) == 0)
            return hChild;
    }
    return nullptr;
}

BOOL CVizoBreadcrumb::SelectPath(const CString& strPath, wchar_t chDelimiter)
{
    const HBREADCRUMBITEM hRoot = GetRootItem();
    const CString strRoot = GetItemText(hRoot);
    int nPos = 0;
    bool bQuoted = false;
    // The first token names the root exactly, or one of its children in any case.
    const CString strFirst = NextCrumbToken(strPath, chDelimiter, nPos, bQuoted);
    // An empty path or a leading delimiter fails; a quoted empty name goes on as a real name.
    if (strFirst.IsEmpty() && !bQuoted)
        return FALSE;
    HBREADCRUMBITEM hCurrent = nullptr;
    // With root PC the path pc is not the root but is looked for among its children. A child that
    // is also called PC is reached as PC\PC.
    if (strFirst == strRoot)
        hCurrent = hRoot;
    else if ((hCurrent = FindChildByText(hRoot, strFirst)) == nullptr)
        return FALSE;
    // Later tokens match children in any case; the first that matches none
    // ends the walk and the deepest item reached is selected.
    for (int nDepth = 0; nDepth < kCrumbMaxPathDepth && nPos < strPath.GetLength(); ++nDepth) {
        const CString strToken = NextCrumbToken(strPath, chDelimiter, nPos, bQuoted);
        if (strToken.IsEmpty() && !bQuoted)
            break;
        const HBREADCRUMBITEM hChild = FindChildByText(hCurrent, strToken);
        // TRUE does not mean that the whole path was found: if A has no child X, PC\A\X\C selects
        // A.
        if (hChild == nullptr)
            break;
        hCurrent = hChild;
    }
    SelectItem(hCurrent);
    return TRUE;
}

BOOL CVizoBreadcrumb::SelectRelativePath(const CString& strRelative)
{
    const HBREADCRUMBITEM hSelected = GetSelectedItem();
    if (hSelected == nullptr)
        return FALSE;
    if (strRelative.IsEmpty())
        return TRUE;
    // The selected item's path is extended and walked again from the root: PC\A and B become
    // PC\A\B. The qualified calls run this class's own methods even where a derived class
    // overrides them.
    CString strPath = CVizoBreadcrumb::GetItemPath(hSelected, L'\\');
    strPath += L'\\';
    strPath += strRelative;
    return CVizoBreadcrumb::SelectPath(strPath, L'\\');
}

// Only dynamic items are refilled. The child at index 0 is deleted until none is left, and then
// OnGetChildren can add new ones to an empty list. A refused delete returns FALSE at once, with
// the earlier children already gone and no refill.
BOOL CVizoBreadcrumb::RefreshChildren(HBREADCRUMBITEM hItem)
{
    if (hItem == nullptr || !IsItemDynamic(hItem))
        return FALSE;
    // Each pass deletes one child; a list cannot hold more records than this.
    for (int nGuard = 0; nGuard < 10000000 && GetChildCount(hItem) > 0; ++nGuard)
        if (!DeleteItem(GetChild(hItem, 0)))
            return FALSE;
    OnGetChildren(hItem);
    return TRUE;
}

// ---- accessibility ----

namespace {

bool IsCrumbSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

} // namespace

// Child IDs other than self are left to the base class, here and in the two methods below.
HRESULT CVizoBreadcrumb::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (!IsCrumbSelf(varChild))
        return CEdit::get_accName(varChild, pszName);
    *pszName = SysAllocString(L"Breadcrumb Control");
    return S_OK;
}

HRESULT CVizoBreadcrumb::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (!IsCrumbSelf(varChild))
        return CEdit::get_accValue(varChild, pszValue);
    *pszValue = nullptr;
    // The value is the selected item's name, not its path. Without a window there is nothing to
    // send to, so the result is S_FALSE with a null string.
    const HBREADCRUMBITEM hSelected = GetSafeHwnd() != nullptr ? GetSelectedItem() : nullptr;
    if (hSelected == nullptr)
        return S_FALSE;
    *pszValue = SysAllocString(static_cast<LPCWSTR>(GetItemText(hSelected)));
    return S_OK;
}

HRESULT CVizoBreadcrumb::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (!IsCrumbSelf(varChild))
        return CEdit::get_accRole(varChild, pvarRole);
    VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_TOOLBAR;
    return S_OK;
}
