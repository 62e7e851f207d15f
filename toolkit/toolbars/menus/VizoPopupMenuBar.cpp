#include "VizoPopupMenuBar.h"

#include "VizoPopupMenu.h"

#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoMenuHash.h"
#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarServices.h"

#include "Collections.h"
#include "DC.h"
#include "Resources.h"
#include "WinKeys.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNCREATE(CVizoPopupMenuBar, CVizoBaseControlBar)

int* CVizoPopupMenuBar::s_pTrackedCommand = nullptr;

namespace {

// The separator bit of a button's style word.
constexpr UINT kPopupSeparatorStyle = 0x0001u;
// A menu, however damaged, is read only this far: more items than any
// screen can show.
constexpr int kPopupMaxMenuItems = 1024;
constexpr int kPopupSeparatorHeight = 8;
// Bounds the items read back from saved state (as kPopupMaxMenuItems).
constexpr INT_PTR kPopupMaxSavedItems = kPopupMaxMenuItems;

CVizoToolbarMenuButton* PopupItemFromMenu(HMENU hMenu, int nPos)
{
    wchar_t szText[512] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = szText;
    mii.cch = static_cast<UINT>(std::size(szText) - 1);
    if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPos), TRUE, &mii))
        return nullptr;
    auto* pItem = new CVizoToolbarMenuButton;
    pItem->m_bMenuMode = TRUE;
    if (mii.fType & MFT_SEPARATOR) {
        pItem->m_nStyle |= kPopupSeparatorStyle;
        return pItem;
    }
    pItem->m_strText = szText;
    pItem->m_hSubMenu = mii.hSubMenu;
    // A submenu item carries no command of its own.
    pItem->m_nID = mii.hSubMenu != nullptr ? static_cast<UINT>(-1) : mii.wID;
    if (mii.fState & MFS_CHECKED)
        pItem->m_nStyle |= TBBS_VIZO_CHECKED;
    if (mii.fState & (MFS_DISABLED | MFS_GRAYED))
        pItem->m_nStyle |= TBBS_VIZO_DISABLED;
    return pItem;
}

void PopupDeleteButtons(std::vector<CVizoToolbarButton*>& buttons)
{
    for (CVizoToolbarButton* p : buttons)
        delete p;
    buttons.clear();
}

CString PopupStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strKey;
    strKey.Format(L"%sZUZPopupMenuBar-%d", VIZOGetRegPath(L"ZUZPopupMenuBars", lpszProfileName).GetString(),
                  uiID == static_cast<UINT>(-1) ? nIndex : static_cast<int>(uiID));
    return strKey;
}

} // namespace

// ---------------------------------------------------------------- the bar

CVizoPopupMenuBar::CVizoPopupMenuBar() = default;

CVizoPopupMenuBar::~CVizoPopupMenuBar()
{
    RemoveAllButtons();
    PopupDeleteButtons(m_OrigButtons);
}

BOOL CVizoPopupMenuBar::CreateBar(CWnd* pParent, DWORD dwStyle, const RECT& rect, UINT nID)
{
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", dwStyle | WS_CHILD, rect, pParent, nID);
}

int CVizoPopupMenuBar::InsertButton(CVizoToolbarButton* pButton, int iInsertAt)
{
    if (!pButton)
        return -1;
    pButton->m_pWndParent = this;
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    return iInsertAt;
}

void CVizoPopupMenuBar::RemoveAllButtons()
{
    for (CVizoToolbarButton* p : m_Buttons)
        delete p;
    m_Buttons.clear();
    m_iHighlighted = m_iPressed = -1;
}

CVizoToolbarButton* CVizoPopupMenuBar::GetButton(int i) const
{
    return i >= 0 && i < GetCount() ? m_Buttons[static_cast<size_t>(i)] : nullptr;
}

int CVizoPopupMenuBar::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Buttons[static_cast<size_t>(i)]->m_rect.PtInRect(pt))
            return i;
    return -1;
}

CSize CVizoPopupMenuBar::CalcSize(BOOL)
{
    if (m_bMenuMode) {
        // One pass lays the items out at their natural width.
        int cx = 0, cy = 0;
        CWindowDC dc(nullptr);
        CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        const int cyItem = std::max<int>(tm.tmHeight + 6, m_sizeMenuImage.cy + 6);
        for (CVizoToolbarButton* p : m_Buttons) {
            if (IsSeparator(p)) {
                cy += kPopupSeparatorHeight;
                continue;
            }
            CString strText = p->m_strText, strAccel;
            if (const int nTab = strText.Find(L'\t'); nTab >= 0) {
                strAccel = strText.Mid(nTab + 1);
                strText = strText.Left(nTab);
            }
            CRect rectText;
            dc.DrawText(strText, rectText, DT_SINGLELINE | DT_CALCRECT);
            int cxItem = rectText.Width();
            if (!strAccel.IsEmpty()) {
                CRect rectAccel;
                dc.DrawText(strAccel, rectAccel, DT_SINGLELINE | DT_CALCRECT);
                cxItem += rectAccel.Width() + 24;
            }
            cx = std::max(cx, cxItem);
            cy += cyItem;
        }
        dc.SelectObject(pOldFont);
        // The check strip on the left, room for the submenu arrow on the right.
        cx += m_sizeMenuImage.cx + 8 + 8 + 24;
        return CSize(std::max(cx, 80), std::max(cy, cyItem));
    }
    const int cols = std::max(1, m_nColumns);
    const int rows = (GetCount() + cols - 1) / cols;
    return CSize(cols * m_sizeButton.cx, std::max(1, rows) * m_sizeButton.cy);
}

void CVizoPopupMenuBar::RecalcLayout()
{
    if (m_bMenuMode) {
        CRect rectClient;
        if (GetSafeHwnd())
            GetClientRect(rectClient);
        CWindowDC dc(nullptr);
        CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        dc.SelectObject(pOldFont);
        const int cyItem = std::max<int>(tm.tmHeight + 6, m_sizeMenuImage.cy + 6);
        int y = 0;
        for (CVizoToolbarButton* p : m_Buttons) {
            const int cy = IsSeparator(p) ? kPopupSeparatorHeight : cyItem;
            p->m_rect = CRect(0, y, rectClient.Width(), y + cy);
            y += cy;
        }
        if (GetSafeHwnd())
            Invalidate();
        return;
    }
    const int cols = std::max(1, m_nColumns);
    for (int i = 0; i < GetCount(); ++i) {
        const int x = (i % cols) * m_sizeButton.cx, y = (i / cols) * m_sizeButton.cy;
        m_Buttons[static_cast<size_t>(i)]->m_rect = CRect(x, y, x + m_sizeButton.cx, y + m_sizeButton.cy);
    }
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CVizoPopupMenuBar::OnSendCommand(const CVizoToolbarButton* pButton)
{
    if (!pButton)
        return FALSE;
    CVizoPopupMenu* pPopup = GetPopup();
    if (m_bMenuMode) {
        if (!IsItemEnabled(pButton))
            return TRUE;
        const auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(pButton));
        if (pItem != nullptr && pItem->m_hSubMenu != nullptr) {
            const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
            if (it != m_Buttons.end())
                OpenSubMenu(static_cast<int>(it - m_Buttons.begin()), FALSE);
            return TRUE;
        }
    }
    if (pPopup != nullptr && pPopup->GetTopLevelPopup()->m_bTrackMode) {
        // The tracking loop hands the command back: nothing is sent.
        if (s_pTrackedCommand != nullptr)
            *s_pTrackedCommand = static_cast<int>(pButton->m_nID);
        StopTracking();
        pPopup->CloseChain();
        return TRUE;
    }
    if (m_bMenuMode && pPopup != nullptr) {
        CWnd* pOwner = GetMessageTarget();
        const HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
        const UINT nID = pButton->m_nID;
        StopTracking();
        pPopup->CloseChain();
        if (hOwner && ::IsWindow(hOwner))
            ::SendMessageW(hOwner, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        return TRUE;
    }
    CWnd* pOwner = GetMessageTarget();
    const UINT nID = pButton->m_nID;
    const HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    ClosePopup();
    if (hOwner && ::IsWindow(hOwner))
        ::SendMessageW(hOwner, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

CWnd* CVizoPopupMenuBar::GetMessageTarget() const
{
    if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()))
        return pPopup->GetOwnerWnd();
    return GetOwner();
}

void CVizoPopupMenuBar::ShowCommandPrompt(UINT nCommandId)
{
    UINT nPrompt = nCommandId;
    if (nCommandId == 0 || nCommandId == static_cast<UINT>(-1) || nCommandId == static_cast<UINT>(-20))
        nPrompt = AFX_IDS_IDLEMESSAGE;
    else if (nCommandId >= 0xF000 && nCommandId <= 0xF1EF)
        nPrompt = 0xEF00 + ((nCommandId - 0xF000) >> 4);
    else if (nCommandId >= 0xFF00 && nCommandId <= 0xFF32)
        nPrompt = 0xEF1F;
    if (CWnd* pTarget = GetMessageTarget(); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING, nPrompt);
}

void CVizoPopupMenuBar::OnFillBackground(CDC* pDC, CRect rectClient)
{
    pDC->FillSolidRect(rectClient, ::GetSysColor(m_bIsWindowBackground ? COLOR_WINDOW : COLOR_MENU));
}

void CVizoPopupMenuBar::DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState)
{
    if (!pButton)
        return;
    if (m_bMenuMode) {
        DrawMenuItem(pDC, pButton, nState != 0);
        return;
    }
    CRect rect = pButton->m_rect;
    if (nState == 1)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (nState == 2)
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

BOOL CVizoPopupMenuBar::IsPopupDismissal() const
{
    return DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()) != nullptr;
}

void CVizoPopupMenuBar::ClosePopup()
{
    StopTracking();
    // Posted: the popup deletes itself, and this bar with it, while the
    // message that asked for the close may still be running here.
    if (auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent()))
        if (pPopup->GetSafeHwnd())
            pPopup->PostMessage(WM_CLOSE);
}

void CVizoPopupMenuBar::StopTracking()
{
    m_iPressed = -1;
    SetHighlighted(-1);
    if (m_bPressCapture && GetSafeHwnd() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bPressCapture = FALSE;
}

void CVizoPopupMenuBar::InvalidateButton(int i)
{
    if (CVizoToolbarButton* p = GetButton(i))
        if (GetSafeHwnd())
            InvalidateRect(p->m_rect);
}

void CVizoPopupMenuBar::SetHighlighted(int i)
{
    if (i == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
        p->m_bHot = FALSE;
    m_iHighlighted = i;
    CVizoToolbarButton* pHot = GetButton(i);
    if (pHot != nullptr)
        pHot->m_bHot = TRUE;
    InvalidateButton(i);
    // The status bar follows the hot button; with none it shows the idle prompt.
    if (GetSafeHwnd() != nullptr) {
        if (pHot != nullptr)
            ShowCommandPrompt(pHot->m_nID);
        else if (CWnd* pTarget = GetMessageTarget(); pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
}

BOOL CVizoPopupMenuBar::OnKey(UINT nChar, BOOL bKeyDown)
{
    if (!bKeyDown)
        return FALSE;
    if (m_bMenuMode) {
        switch (nChar) {
        case VK_UP:
        case VK_DOWN: {
            const int i = NextSelectable(m_iHighlighted, nChar == VK_UP ? -1 : 1);
            if (i >= 0)
                SetHighlighted(i);
            return TRUE;
        }
        case VK_RIGHT:
            OpenSubMenu(m_iHighlighted, TRUE);
            return TRUE;
        case VK_LEFT:
            // Back to the parent popup; the top one stays open.
            if (CVizoPopupMenu* pPopup = GetPopup(); pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr)
                ClosePopup();
            return TRUE;
        case VK_RETURN:
        case VK_SPACE:
            if (CVizoToolbarButton* p = GetButton(m_iHighlighted)) {
                const auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, p);
                if (pItem != nullptr && pItem->m_hSubMenu != nullptr)
                    OpenSubMenu(m_iHighlighted, TRUE);
                else
                    OnSendCommand(p);
            }
            return TRUE;
        default:
            break;
        }
    }
    const int n = GetCount();
    const int cols = std::max(1, m_nColumns);
    switch (nChar) {
    case VK_ESCAPE:
        if (!IsPopupDismissal())
            return FALSE;
        ClosePopup();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (n == 0)
            return TRUE;
        int i = m_iHighlighted < 0 ? 0 : m_iHighlighted;
        if (m_iHighlighted >= 0) {
            const int step = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -cols : cols;
            i = ((i + step) % n + n) % n;
        }
        SetHighlighted(i);
        return TRUE;
    }
    case VK_RETURN:
    case VK_SPACE:
        if (CVizoToolbarButton* p = GetButton(m_iHighlighted))
            OnSendCommand(p);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CVizoPopupMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CRect rectClient;
    if (GetSafeHwnd())
        GetClientRect(rectClient);
    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) {
            CRect rect;
            GetClientRect(rect);
            OnFillBackground(pDC, rect);
            for (int i = 0; i < GetCount(); ++i)
                DrawButton(pDC, m_Buttons[static_cast<size_t>(i)], i == m_iPressed ? 1 : i == m_iHighlighted ? 2 : 0);
            OnDrawBarBorder(pDC, rect);
        });
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SIZE:
        RecalcLayout();
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        if (IsPopupDismissal()) {
            ClosePopup();
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsPopupDismissal() && !rectClient.PtInRect(pt)) {
            ClosePopup();
            return 0;
        }
        const int i = HitTest(pt);
        if (i >= 0) {
            m_iPressed = i;
            SetHighlighted(i);
            if (::GetCapture() != m_hWnd) {
                SetCapture();
                m_bPressCapture = TRUE;
            }
            InvalidateButton(i);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (m_iPressed < 0)
            return 0;
        const int iPressed = m_iPressed;
        m_iPressed = -1;
        InvalidateButton(iPressed);
        if (m_bPressCapture && ::GetCapture() == m_hWnd) {
            m_bPressCapture = FALSE;
            ::ReleaseCapture();
        }
        // Last: the command may close the popup and this bar with it.
        if (HitTest(pt) == iPressed)
            OnSendCommand(GetButton(iPressed));
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int i = HitTest(pt);
        if (m_bMenuMode) {
            // Separators take no highlight; an item with a submenu opens it.
            const int iHot = IsSeparator(GetButton(i)) ? -1 : i;
            if (iHot >= 0 || m_iPressed < 0)
                SetHighlighted(iHot);
            if (iHot >= 0 && !OpenSubMenu(iHot, FALSE))
                CloseSubMenu();
        } else if (m_iPressed < 0 || i == m_iPressed)
            SetHighlighted(i);
        if (::GetCapture() != m_hWnd) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::TrackMouseEvent(&tme);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        if (::GetCapture() != m_hWnd) {
            // The item whose submenu is open keeps its highlight.
            CVizoPopupMenu* pPopup = GetPopup();
            const BOOL bSubOpen = m_bMenuMode && pPopup != nullptr && pPopup->m_pChildPopup != nullptr;
            if (!bSubOpen)
                SetHighlighted(-1);
        }
        return 0;
    case WM_CANCELMODE:
        StopTracking();
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_iPressed >= 0) {
            InvalidateButton(m_iPressed);
            m_iPressed = -1;
            m_bPressCapture = FALSE;
        }
        break;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), TRUE))
            return 0;
        break;
    case WM_CHAR:
        if (OnKey(static_cast<UINT>(wParam), FALSE))
            return 0;
        break;
    default:
        break;
    }
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}

CVizoPopupMenu* CVizoPopupMenuBar::GetPopup() const
{
    return DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent());
}

BOOL CVizoPopupMenuBar::IsSeparator(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && (pButton->m_nStyle & kPopupSeparatorStyle) != 0;
}

BOOL CVizoPopupMenuBar::IsItemEnabled(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && !IsSeparator(pButton) && (pButton->m_nStyle & TBBS_VIZO_DISABLED) == 0;
}

BOOL CVizoPopupMenuBar::ImportFromMenu(HMENU hMenu)
{
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return FALSE;
    RemoveAllButtons();
    m_bMenuMode = TRUE;
    const int nCount = std::min(::GetMenuItemCount(hMenu), kPopupMaxMenuItems);
    for (int i = 0; i < nCount; ++i)
        if (CVizoToolbarMenuButton* pItem = PopupItemFromMenu(hMenu, i))
            InsertButton(pItem);
    // The user's customised contents of this menu, when there are any.
    g_menuHash.LoadMenuBar(hMenu, this);
    if (GetSafeHwnd())
        RecalcLayout();
    return TRUE;
}

void CVizoPopupMenuBar::SetOrigButtons(std::vector<CVizoToolbarButton*> buttons)
{
    PopupDeleteButtons(m_OrigButtons);
    m_OrigButtons = std::move(buttons);
}

BOOL CVizoPopupMenuBar::SetOrigButtonsFromResource(UINT uiMenuResId)
{
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResId), RT_MENU);
    const HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == nullptr)
        return FALSE;
    std::vector<CVizoToolbarButton*> items;
    if (const HMENU hPopup = ::GetSubMenu(hMenu, 0)) {
        const int nCount = std::min(::GetMenuItemCount(hPopup), kPopupMaxMenuItems);
        for (int i = 0; i < nCount; ++i)
            if (CVizoToolbarMenuButton* pItem = PopupItemFromMenu(hPopup, i)) {
                pItem->m_hSubMenu = nullptr; // the loaded copy goes away below
                items.push_back(pItem);
            }
    }
    ::DestroyMenu(hMenu);
    SetOrigButtons(std::move(items));
    return TRUE;
}

BOOL CVizoPopupMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(PopupStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    CDWordArray ids, styles;
    CStringArray texts;
    if (!reg.Read(L"Commands", ids) || !reg.Read(L"Styles", styles) || !reg.Read(L"Texts", texts))
        return FALSE;
    // Damaged state: the three lists must agree, and stay within bounds.
    if (ids.GetSize() != styles.GetSize() || ids.GetSize() != texts.GetSize() || ids.GetSize() > kPopupMaxSavedItems)
        return FALSE;
    RemoveAllButtons();
    m_bMenuMode = TRUE;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        auto* pItem = new CVizoToolbarMenuButton;
        pItem->m_bMenuMode = TRUE;
        pItem->m_nID = ids[i];
        pItem->m_nStyle = styles[i] & (kPopupSeparatorStyle | TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED);
        pItem->m_strText = texts[i];
        InsertButton(pItem);
    }
    if (GetSafeHwnd())
        RecalcLayout();
    return TRUE;
}

BOOL CVizoPopupMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CDWordArray ids, styles;
    CStringArray texts;
    for (const CVizoToolbarButton* p : m_Buttons) {
        ids.Add(p->m_nID);
        styles.Add(p->m_nStyle);
        texts.Add(p->m_strText);
    }
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(PopupStateKey(lpszProfileName, nIndex, uiID)) && reg.Write(L"Commands", ids) &&
           reg.Write(L"Styles", styles) && reg.Write(L"Texts", texts);
}

int CVizoPopupMenuBar::NextSelectable(int i, int nStep) const
{
    const int n = GetCount();
    if (n == 0)
        return -1;
    int j = i < 0 ? (nStep > 0 ? -1 : n) : i;
    for (int k = 0; k < n; ++k) {
        j = ((j + nStep) % n + n) % n;
        if (!IsSeparator(GetButton(j)))
            return j;
    }
    return -1;
}

BOOL CVizoPopupMenuBar::OpenSubMenu(int i, BOOL bSelectFirst)
{
    auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, GetButton(i));
    CVizoPopupMenu* pPopup = GetPopup();
    if (pItem == nullptr || pItem->m_hSubMenu == nullptr || !IsItemEnabled(pItem) || pPopup == nullptr)
        return FALSE;
    if (pPopup->m_pChildPopup != nullptr && pPopup->m_pChildPopup->m_pParentButton == pItem)
        return TRUE; // already open
    CloseSubMenu();
    CRect rectItem = pItem->m_rect;
    ClientToScreen(rectItem);
    auto* pChild = new CVizoPopupMenu;
    pChild->m_pParentPopup = pPopup;
    pChild->m_pParentButton = pItem;
    pChild->m_bTrackMode = pPopup->m_bTrackMode;
    pChild->m_bOwnMessage = pPopup->m_bOwnMessage;
    pChild->m_bCloseOpenPopup = FALSE;
    pPopup->m_pChildPopup = pChild;
    pItem->m_pPopupMenu = pChild;
    if (!pChild->Create(pPopup->GetOwnerWnd(), rectItem.right, rectItem.top - 1, pItem->m_hSubMenu, FALSE,
                        pPopup->m_bOwnMessage)) {
        pPopup->m_pChildPopup = nullptr;
        pItem->m_pPopupMenu = nullptr;
        if (pChild->GetSafeHwnd() == nullptr)
            delete pChild;
        return FALSE;
    }
    if (bSelectFirst)
        pChild->GetMenuBar()->SetHighlighted(pChild->GetMenuBar()->NextSelectable(-1, 1));
    return TRUE;
}

void CVizoPopupMenuBar::CloseSubMenu()
{
    CVizoPopupMenu* pPopup = GetPopup();
    if (pPopup != nullptr && pPopup->m_pChildPopup != nullptr && pPopup->m_pChildPopup->GetSafeHwnd() != nullptr)
        pPopup->m_pChildPopup->DestroyWindow();
}

void CVizoPopupMenuBar::DrawMenuItem(CDC* pDC, CVizoToolbarButton* pButton, BOOL bHot)
{
    const CRect rect = pButton->m_rect;
    if (IsSeparator(pButton)) {
        const int y = rect.CenterPoint().y - 1;
        const int x = rect.left + m_sizeMenuImage.cx + 8;
        pDC->FillSolidRect(x, y, rect.right - 4 - x, 1, ::GetSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(x, y + 1, rect.right - 4 - x, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    const BOOL bEnabled = IsItemEnabled(pButton);
    COLORREF clrText = ::GetSysColor(bEnabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
    if (bHot) {
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_HIGHLIGHT));
        if (bEnabled)
            clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    const int cxStrip = m_sizeMenuImage.cx + 8;
    if (pButton->m_nStyle & TBBS_VIZO_CHECKED) {
        // A check mark drawn as two strokes, three pixels thick.
        const CPoint c(rect.left + cxStrip / 2, rect.CenterPoint().y);
        for (int d = 0; d < 3; ++d) {
            pDC->FillSolidRect(c.x - 4, c.y - 1 + d, 1, 1, clrText);
            for (int k = 0; k < 3; ++k)
                pDC->FillSolidRect(c.x - 3 + k, c.y + k - 1 + d, 1, 1, clrText);
            for (int k = 0; k < 5; ++k)
                pDC->FillSolidRect(c.x + k, c.y + 1 - k - 1 + d, 1, 1, clrText);
        }
    }
    CString strText = pButton->m_strText, strAccel;
    if (const int nTab = strText.Find(L'\t'); nTab >= 0) {
        strAccel = strText.Mid(nTab + 1);
        strText = strText.Left(nTab);
    }
    CFont* pOldFont = pDC->SelectObject(&VIZOGetGlobalData().m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rectText(rect.left + cxStrip + 8, rect.top, rect.right - 24, rect.bottom);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!strAccel.IsEmpty())
        pDC->DrawText(strAccel, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);
    const auto* pItem = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton);
    if (pItem != nullptr && pItem->m_hSubMenu != nullptr) {
        // The submenu arrow: a small triangle pointing right.
        const CPoint c(rect.right - 12, rect.CenterPoint().y);
        for (int k = 0; k < 4; ++k)
            pDC->FillSolidRect(c.x + k, c.y - 3 + k, 1, 7 - 2 * k, clrText);
    }
}
