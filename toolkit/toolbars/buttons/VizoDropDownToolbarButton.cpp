/*
 * Runs a toolbar button that gives its default command on a quick click and opens a frame with its
 * source toolbar when held. The first OnClick starts a timer; when it fires, the callback calls
 * OnClick again, and the running timer makes that call open the frame or close an open one.
 * OnClickUp before that cancels the timer. Button and frame point at each other, so both links are
 * cut before the frame is destroyed. A list of live buttons lets a dying source clear the pointers
 * to it. Image and label come from the source and are lent to the base class while it measures and
 * draws.
 */
#include "VizoDropDownToolbarButton.h"

#include "VizoDropDownFrame.h"
#include "VizoDropDownToolBar.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "DC.h"
#include "Menu.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoDropDownToolbarButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

UINT CVizoDropDownToolbarButton::m_uiShowBarDelay = 500;
// The timer callback receives no button pointer, so the pending button is kept here, one for the
// whole class.
CVizoDropDownToolbarButton* CVizoDropDownToolbarButton::g_pButtonDown = nullptr;
// Holds each button from constructor to destructor, so ForgetSource can reach buttons on whatever
// bar they sit.
std::vector<CVizoDropDownToolbarButton*> CVizoDropDownToolbarButton::s_liveButtons;

namespace {

// The corner triangle's base size, before scaling.
constexpr int kDropTriangle = 7;

BOOL DropButtonIsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

// The part of a command's string after the first newline.
CString DropButtonCommandLabel(UINT uiCmd)
{
    CString str;
    if (!str.LoadString(uiCmd))
        return CString();
    // "Save the file\nSave" gives "Save"; a string without a newline gives an empty label.
    const int i = str.Find(L'\n');
    return i >= 0 ? str.Mid(i + 1) : CString();
}

} // namespace

CVizoDropDownToolbarButton::CVizoDropDownToolbarButton()
{
    m_bLocked = TRUE;
    s_liveButtons.push_back(this);
}

CVizoDropDownToolbarButton::CVizoDropDownToolbarButton(LPCTSTR lpszName, CVizoDropDownToolBar* pToolBar)
    : m_pToolBar(pToolBar), m_strName(lpszName != nullptr ? lpszName : L"")
{
    m_bLocked = TRUE;
    s_liveButtons.push_back(this);
}

CVizoDropDownToolbarButton::~CVizoDropDownToolbarButton()
{
    // Leaves the list first, so ForgetSource can no longer reach a button that is being destroyed.
    s_liveButtons.erase(std::remove(s_liveButtons.begin(), s_liveButtons.end(), this), s_liveButtons.end());
    KillPendingTimer();
    if (m_pPopupMenu != nullptr) {
        CVizoDropDownFrame* pFrame = m_pPopupMenu;
        // Both links are cleared before DestroyWindow, so the frame's teardown finds no way back
        // to this button.
        m_pPopupMenu = nullptr;
        pFrame->m_pParentBtn = nullptr;
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
    }
}

void CVizoDropDownToolbarButton::KillPendingTimer()
{
    if (m_uiTimer != 0) {
        // The timer is killed on the window it was set on, which need not be the current parent
        // any more.
        if (m_hWndTimer != nullptr && ::IsWindow(m_hWndTimer))
            ::KillTimer(m_hWndTimer, m_uiTimer);
        m_uiTimer = 0;
        m_hWndTimer = nullptr;
    }
    // Another button may have become the pending one, so only this button's own claim is cleared.
    if (g_pButtonDown == this)
        g_pButtonDown = nullptr;
}

void CVizoDropDownToolbarButton::OnSourceDestroyed()
{
    m_pToolBar = nullptr;
}

void CVizoDropDownToolbarButton::ForgetSource(const CVizoDropDownToolBar* pToolBar)
{
    // The source is compared by address only, which makes this callable from its destructor.
    for (CVizoDropDownToolbarButton* pButton : s_liveButtons)
        if (pButton->m_pToolBar == pToolBar)
            pButton->OnSourceDestroyed();
}

void CALLBACK CVizoDropDownToolbarButton::OnShowBarTimer(HWND hWnd, UINT /*uMsg*/, UINT_PTR idEvent, DWORD /*dwTime*/)
{
    CVizoDropDownToolbarButton* pButton = g_pButtonDown;
    // A tick without a pending press is stray; killing the timer stops it from repeating.
    if (pButton == nullptr || pButton->m_uiTimer == 0) {
        ::KillTimer(hWnd, idEvent);
        return;
    }
    // m_uiTimer is still set here, and that is what sends OnClick down its second path. Passing
    // FALSE for bDelay keeps the popup menu test there from blocking the frame.
    pButton->OnClick(CWnd::FromHandle(hWnd), FALSE);
}

// ---- press and hold ----

BOOL CVizoDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    // No timer is running, so this is a fresh press, even when a frame is already open: holding
    // the button again closes that frame.
    if (m_uiTimer == 0) {
        // The press: the frame opens when the press is held.
        if (g_pButtonDown != nullptr && g_pButtonDown != this)
            g_pButtonDown->KillPendingTimer();
        if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
            m_hWndTimer = m_pWndParent->GetSafeHwnd();
            // All these buttons use the same timer id, so a second one on the same window would
            // replace the first one's timer. That is why another pending button is dropped
            // beforehand.
            m_uiTimer = ::SetTimer(m_hWndTimer, kShowBarTimer, m_uiShowBarDelay, OnShowBarTimer);
        }
        g_pButtonDown = this;
        return FALSE;
    }

    // A window timer repeats until killed. Clearing it also makes the coming OnClickUp see a press
    // that has already been held.
    KillPendingTimer();
    if (m_pPopupMenu != nullptr) {
        CVizoDropDownFrame* pFrame = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        pFrame->m_pParentBtn = nullptr;
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
    } else {
        const BOOL bInPopup =
            m_pWndParent != nullptr && DYNAMIC_DOWNCAST(CVizoPopupMenuBar, m_pWndParent) != nullptr;
        // Inside a popup menu a delayed click opens nothing, except in customize mode; the timer's
        // own call always gets through.
        if (!(bDelay && bInPopup && !CVizoToolBar::IsCustomizeMode()))
            DropDownToolbar(pWnd);
    }
    // The border depends on whether a frame is open, so the button is repainted after either
    // change.
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        m_pWndParent->InvalidateRect(m_rect, TRUE);
    return FALSE;
}

BOOL CVizoDropDownToolbarButton::OnClickUp()
{
    if (m_uiTimer != 0) {
        // Released before the delay: the default command runs.
        KillPendingTimer();
        return FALSE;
    }
    // The hold has already expired, so a release on the button itself closes the frame and returns
    // TRUE, with no command chosen.
    if (m_pPopupMenu != nullptr) {
        CVizoDropDownFrame* pFrame = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        pFrame->m_pParentBtn = nullptr;
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
    }
    return TRUE;
}

void CVizoDropDownToolbarButton::DefaultNoOpHook()
{
    // Released away from the button: the frame must not open later.
    KillPendingTimer();
}

BOOL CVizoDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    // One frame at a time: the open one is tracked by m_pPopupMenu alone, so a second would
    // overwrite that link.
    if (m_pToolBar == nullptr || m_pPopupMenu != nullptr)
        return FALSE;
    if (pWnd == nullptr)
        pWnd = m_pWndParent;
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return FALSE;
    // In a right-to-left window client x runs leftwards, so the edges swap to reach the same side
    // on screen. Left to right, a button at (10, 0, 40, 22) opens its frame at (9, 22) on a
    // horizontal bar and at (41, 0) on a vertical one.
    const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CVizoToolBar* pParentBar = m_pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, m_pWndParent) : nullptr;
    CPoint point;
    if (pParentBar == nullptr || pParentBar->IsHorizontal())
        point = CPoint(bRTL ? m_rect.right + 1 : m_rect.left - 1, m_rect.bottom);
    else
        point = CPoint(bRTL ? m_rect.left - 1 : m_rect.right + 1, m_rect.top);
    pWnd->ClientToScreen(&point);

    auto* pFrame = new CVizoDropDownFrame;
    // Both links are in place before Create, so the frame already knows its button while it is
    // being built.
    pFrame->m_pParentBtn = this;
    m_pPopupMenu = pFrame;
    if (!pFrame->Create(pWnd, point.x, point.y, m_pToolBar)) {
        // A failed creation deletes the frame with its window.
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CVizoDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    // -1 marks "not found yet" for the test after the loop.
    m_iSelectedImage = -1;
    if (m_pToolBar != nullptr) {
        // Counts images rather than buttons, as separators have none. With New, a separator and
        // Open, Open is button 2 but image 1. The first button with the command wins, and a user
        // button brings its own index into the user images instead.
        int iImage = 0;
        for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
            CVizoToolbarButton* pButton = m_pToolBar->GetButton(i);
            if (pButton == nullptr || pButton->IsSeparator())
                continue;
            if (pButton->m_nID == uiCmd) {
                m_bLocalUserButton = pButton->m_bUserButton;
                m_strSelectedText = pButton->m_strText;
                m_iSelectedImage = pButton->m_bUserButton ? pButton->m_iUserImage : iImage;
                break;
            }
            ++iImage;
        }
    }
    // Not found, or no source (its bar is gone): the first image.
    if (m_iSelectedImage == -1)
        m_iSelectedImage = 0;
}

// ---- size and painting ----

SIZE CVizoDropDownToolbarButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // A button without a command takes that of the source's first button the first time it is
    // measured.
    if (m_nID == 0 && m_pToolBar != nullptr && m_pToolBar->GetCount() > 0)
        SetDefaultCommand(m_pToolBar->GetButtonCommand(0));
    // The base class measures from these fields, so the default command's image is put in them for
    // the call and the old values come back afterwards.
    const BOOL bSavedImage = m_bImage;
    const int iSavedImage = m_iImage;
    const BOOL bSavedUser = m_bUserButton;
    m_bUserButton = FALSE;
    m_iImage = m_iSelectedImage;
    m_bImage = TRUE;
    CSize size = CVizoToolbarButton::CalcSize(pDC, sizeDefault, bHorz);
    m_iImage = iSavedImage;
    m_bImage = bSavedImage;
    m_bUserButton = bSavedUser;
    const int s = CVizoGlobalUtils::ScaleByDPI(kDropTriangle);
    // Room for the corner triangle: with an unscaled size of 7 this adds 9 pixels for large icons
    // and 4 for small ones.
    size.cx += CVizoToolBar::IsLargeIcons() ? s + 2 : s / 2 + 1;
    return size;
}

// The image list passed in is not used; the picture comes from the source's locked images or from
// the user images. Without a source only the background, triangle and border are drawn.
void CVizoDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    if (pDC == nullptr)
        return;
    FillInterior(pDC, rect, bHighlight, FALSE);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bLarge = CVizoToolBar::IsLargeIcons();
    const int s = CVizoGlobalUtils::ScaleByDPI(kDropTriangle);
    // Unscaled, this gives 14 by 7 for large icons and 7 by 4 for small ones.
    const int w = bLarge ? 2 * s : s;
    const int h = bLarge ? s : s / 2 + 1;

    if (m_pToolBar != nullptr) {
        // Makes IsOnToolBar answer FALSE for as long as the base class is drawing.
        m_bInternalDraw = TRUE;
        CVizoToolBarImages* pList = nullptr;
        if (bLarge && m_pToolBar->GetLockedLargeImages()->GetCount() > 0)
            pList = m_pToolBar->GetLockedLargeImages();
        else
            pList = m_pToolBar->GetLockedImages();
        if (m_bLocalUserButton && CVizoToolBar::GetUserImages() != nullptr)
            pList = CVizoToolBar::GetUserImages();
        const double dblScale = gd.GetDPIScale();
        // The list is shared by every draw, so IsScaled keeps it from being enlarged again each
        // time.
        if (pList->GetCount() > 0 && dblScale != 1.0 && !pList->IsScaled())
            pList->SmoothResize(dblScale);

        CVizoDrawState ds;
        // EndDrawImage below must run exactly when this succeeded; if it did not, the base class
        // gets no image list.
        const BOOL bReady = pList->GetCount() > 0 && pList->PrepareDrawImage(ds, m_pToolBar->GetLockedImageSize(TRUE));

        // The base class draws from the button's own fields, so they are saved, pointed at the
        // default command and restored after the call. Returning early in between would leave the
        // button with borrowed values.
        const int iSavedImage = m_iImage, iSavedUserImage = m_iUserImage;
        const BOOL bSavedImage = m_bImage, bSavedFill = m_bDisableFill, bSavedUser = m_bUserButton;
        const CString strSavedText = m_strText;
        m_iImage = m_iSelectedImage;
        // Both indices get the same number, since m_iSelectedImage counts in whichever list
        // m_bLocalUserButton selected.
        m_iUserImage = m_iSelectedImage;
        m_bImage = TRUE;
        m_bDisableFill = TRUE;
        m_bUserButton = m_bLocalUserButton;
        CVizoToolBar* pParentBar = m_pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, m_pWndParent) : nullptr;
        if (bHorz && pParentBar != nullptr && pParentBar->AreTextLabels()) {
            // The label is looked up once and kept until SetDefaultCommand finds another button.
            if (m_strSelectedText.IsEmpty())
                m_strSelectedText = DropButtonCommandLabel(m_nID);
            m_strText = m_strSelectedText;
        }
        CRect rectButton = rect;
        // Keeps image and text clear of the triangle: 4 pixels for unscaled small icons, the same
        // amount CalcSize added.
        rectButton.right -= w / 2 + 1;
        CVizoToolbarButton::OnDraw(pDC, rectButton, bReady ? pList : nullptr, bHorz, bCustomizeMode, bHighlight,
                                   FALSE, bGrayDisabledButtons);
        m_iImage = iSavedImage;
        m_iUserImage = iSavedUserImage;
        m_bImage = bSavedImage;
        m_bDisableFill = bSavedFill;
        m_bUserButton = bSavedUser;
        m_strText = strSavedText;
        if (bReady)
            pList->EndDrawImage(ds);
        m_bInternalDraw = FALSE;
    }

    // The corner triangle, moved with a pressed button.
    const int e = (m_nStyle & TBBS_VIZO_PRESSED) != 0 ? 1 : 0;
    // A right triangle with its square corner at the lower right. For unscaled small icons and a
    // rect ending at (30, 20), the points are (22, 17), (27, 17) and (27, 12).
    POINT pts[3] = {{rect.right - w - 1 + e, rect.bottom - h + 1 + e},
                    {rect.right - h + 1 + e, rect.bottom - h + 1 + e},
                    {rect.right - h + 1 + e, rect.bottom - w - 1 + e}};
    const COLORREF clr = (m_nStyle & TBBS_VIZO_DISABLED) != 0 ? gd.m_clrBarShadow : gd.m_clrBarText;
    CBrush brush(clr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    pDC->Polygon(pts, 3);
    // The brush is a local object, so the old one has to be selected back before it is destroyed.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    if (bCustomizeMode || !bDrawBorder || pVM == nullptr)
        return;
    // An open frame counts like a pressed button, so the border stays while the frame is up, even
    // with no style bit set.
    if (m_pPopupMenu != nullptr || (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0)
        pVM->OnDrawButtonBorder(pDC, this, rect, DropButtonIsRealCommand(m_nID) ? 1 : 2);
    else if (bHighlight && !(m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_INDETERMINATE)))
        pVM->OnDrawButtonBorder(pDC, this, rect, 2);
}

// ---- the rest ----

void CVizoDropDownToolbarButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    m_bUserButton = FALSE;
    // The flags follow the image now in effect, as reading it back sets them.
    ResetImageFlags();
    // The button keeps no text of its own; OnDraw lends it the default command's label when the
    // bar shows labels.
    m_bText = FALSE;
    m_strText.Empty();
}

void CVizoDropDownToolbarButton::OnCancelMode()
{
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        m_pWndParent->InvalidateRect(m_rect, TRUE);
        m_pWndParent->UpdateWindow();
    }
}

BOOL CVizoDropDownToolbarButton::IsOnToolBar() const
{
    return m_bInternalDraw ? FALSE : CVizoToolbarButton::IsOnToolBar();
}

void CVizoDropDownToolbarButton::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoDropDownToolbarButton, const_cast<CVizoToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    // The copy points at the same source and, being in the live list itself, is also told when
    // that source goes. The pending timer and the open frame stay with the original.
    m_pToolBar = pSrc->m_pToolBar;
    m_strName = pSrc->m_strName;
    m_iSelectedImage = pSrc->m_iSelectedImage;
}

BOOL CVizoDropDownToolbarButton::FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton)
{
    if (m_pToolBar == nullptr || pMenuButton == nullptr || !CVizoToolbarButton::FillCustomizeEntry(pMenuButton))
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
        CVizoToolbarButton* pButton = m_pToolBar->GetButton(i);
        if (pButton == nullptr)
            continue;
        if (pButton->IsSeparator()) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (DropButtonIsRealCommand(pButton->m_nID)) {
            // A source button without text falls back on the label part of its command string.
            CString strText = pButton->m_strText;
            if (strText.IsEmpty())
                strText = DropButtonCommandLabel(pButton->m_nID);
            menu.AppendMenu(MF_STRING, pButton->m_nID, strText);
        }
    }
    // The entry stands for the whole bar, so it carries the bar's name and a submenu but no
    // command or image.
    pMenuButton->m_nID = 0;
    pMenuButton->m_strText = m_strName;
    pMenuButton->SetImage(-1);
    pMenuButton->m_bImage = FALSE;
    pMenuButton->CreateFromMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
    return TRUE;
}

BOOL CVizoDropDownToolbarButton::OnFillContextMenu(CMenu* pMenu)
{
    if (pMenu == nullptr)
        return FALSE;
    // Image and text choices do not apply to a button standing for a bar.
    static const wchar_t* const kGreyed[] = {L"&Copy Button Image", L"&Button Appearance...", L"&Image", L"&Text",
                                             L"Image &and Text"};
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        // Items are matched by their exact text, ampersand included, so an item worded differently
        // stays enabled.
        CString strItem;
        pMenu->GetMenuString(static_cast<UINT>(i), strItem, MF_BYPOSITION);
        for (const wchar_t* psz : kGreyed)
            if (strItem == psz)
                pMenu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    }
    return TRUE;
}

int CVizoDropDownToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const CString strSaved = m_strText;
    // The name replaces the text only for this call, because the button's own text is normally
    // empty.
    m_strText = m_strName;
    const int nWidth = CVizoToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_strText = strSaved;
    return nWidth;
}

void CVizoDropDownToolbarButton::Serialize(CArchive& ar)
{
    CVizoToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // A pointer cannot be stored, so the source is saved as its resource id. Loading must read
        // the three values in this same order.
        const int nResID = m_pToolBar != nullptr ? m_pToolBar->GetResourceID() : 0;
        ar << nResID << m_strName << m_iSelectedImage;
        return;
    }
    int nResID = 0;
    ar >> nResID >> m_strName >> m_iSelectedImage;
    m_pToolBar = nullptr;
    // 0 was stored for a button without a source.
    for (CVizoToolBar* pBar : nResID != 0 ? CVizoToolBar::GetAllToolbars() : std::vector<CVizoToolBar*>()) {
        auto* pDropBar = pBar != nullptr ? DYNAMIC_DOWNCAST(CVizoDropDownToolBar, pBar) : nullptr;
        // Only a bar whose window already exists can match, so the source has to be created before
        // its buttons are loaded. The first match is taken.
        if (pDropBar != nullptr && pDropBar->GetSafeHwnd() != nullptr && pDropBar->GetResourceID() == nResID) {
            m_pToolBar = pDropBar;
            break;
        }
    }
    // Works the image out again from the command, which replaces the index just read: the source's
    // buttons may have moved since it was stored.
    SetDefaultCommand(m_nID);
}
