/*
 * Implements a toolbar button that holds a date and drops a calendar popup instead of a list of
 * commands. A picked date enters through SetDate, which stores it, records it by command id and
 * passes it to the other buttons and calendar bars with the same id. OnClick opens or closes the
 * popup, and OnParentChanged decides whether OnDraw paints a menu item or a bar button with an
 * arrow. The table of picked dates is shared by all instances.
 */
#include "VizoCalendarMenuButton.h"

#include "VizoCalendarBar.h"
#include "VizoCalendarPopup.h"
#include "VizoMenuBar.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoCalendarMenuButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

CVizoPopupMenuBar* CalendarParentPopupBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pWnd) : nullptr;
}

CVizoMenuBar* CalendarParentMenuBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoMenuBar, pWnd) : nullptr;
}

} // namespace

std::map<UINT, COleDateTime>& CVizoCalendarMenuButton::GetPickedDates()
{
    // A local static, so the map is built on first use and every button works on the same one.
    static std::map<UINT, COleDateTime> s_dates;
    return s_dates;
}

BOOL CVizoCalendarMenuButton::GetPickedDate(UINT uiCmd, COleDateTime& date)
{
    // Uses find rather than the index operator, which would insert an entry for a command that has
    // no date. On FALSE the caller's date is unchanged.
    const auto it = GetPickedDates().find(uiCmd);
    if (it == GetPickedDates().end())
        return FALSE;
    date = it->second;
    return TRUE;
}

CVizoCalendarMenuButton::CVizoCalendarMenuButton() : m_Calendar(COleDateTime::GetCurrentTime()) {}

CVizoCalendarMenuButton::CVizoCalendarMenuButton(UINT uiID, int iImage, LPCTSTR lpszText)
    : CVizoToolbarMenuButton(uiID, nullptr, iImage, lpszText), m_Calendar(COleDateTime::GetCurrentTime())
{
}

CVizoCalendarMenuButton::~CVizoCalendarMenuButton() = default;

HMENU CVizoCalendarMenuButton::CreateMenu() const
{
    // The popup shows the calendar, not items: an empty menu lets it open.
    return ::CreatePopupMenu();
}

CVizoPopupMenu* CVizoCalendarMenuButton::CreatePopupMenu()
{
    auto* pPopup = new CCalendarPopup(m_Calendar, m_nID);
    pPopup->m_bEnabledInCustomize = FALSE;
    return pPopup;
}

// With bNotify TRUE the date is recorded and spread; with FALSE only this button changes. Peers
// are called with FALSE, which ends the recursion: of three buttons with one id, the first updates
// the other two and neither calls back.
void CVizoCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bNotify)
{
    m_Calendar = date;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        m_pWndParent->InvalidateRect(m_rect, TRUE);
    if (!bNotify)
        return;
    GetPickedDates()[m_nID] = date;

    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, listButtons.GetNext(pos));
            if (pOther != nullptr && pOther != this)
                pOther->SetDate(date, FALSE);
        }
    }
    // A copy: a bar may go away while the dates are handed round.
    const std::vector<CVizoCalendarBar*> bars = CVizoCalendarBar::GetAllCalendarBars();
    for (CVizoCalendarBar* pBar : bars) {
        // The live list is fetched again for each bar, since the previous SetDate may have
        // destroyed some. The search compares pointer values only, and it must come before
        // GetCommandID, which would otherwise be called on a deleted bar.
        const auto& live = CVizoCalendarBar::GetAllCalendarBars();
        if (std::find(live.begin(), live.end(), pBar) != live.end() && pBar->GetCommandID() == m_nID)
            pBar->SetDate(date);
    }
}

// Works as a toggle: an open popup is closed, otherwise one is opened, at once or after a delay.
// FALSE is returned only when the popup could not be opened, and then the button is not repainted.
BOOL CVizoCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    CVizoToolBar* pBar = m_pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, m_pWndParent) : nullptr;
    if (m_pPopupMenu != nullptr) {
        // Both links are cut before WM_CLOSE is sent. SendMessage returns only after the popup has
        // handled the message, so during the close neither object can reach the other through
        // these pointers.
        CVizoPopupMenu* pPopup = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        pPopup->m_pParentButton = nullptr;
        pPopup->m_bCloseParentOnDestroy = FALSE;
        if (::IsWindow(pPopup->GetSafeHwnd()))
            pPopup->SendMessage(WM_CLOSE);
    } else {
        CVizoPopupMenuBar* pPopupBar = CalendarParentPopupBar(m_pWndParent);
        // On a popup menu a delayed click only registers the button with its bar. OnOpenPopup
        // passes FALSE for bDelay and so takes the immediate path below.
        if (bDelay && pPopupBar != nullptr && !CVizoToolBar::IsCustomizeMode()) {
            pPopupBar->SetDelayedOpen(this);
        } else {
            if (CalendarParentMenuBar(m_pWndParent) != nullptr && pBar != nullptr) {
                // On a menu bar, another button's open menu is cancelled first, so that two are
                // not down together.
                if (CVizoToolbarMenuButton* pDropped = pBar->GetDroppedDownMenu())
                    if (pDropped != this)
                        pDropped->OnCancelMode();
            }
            // The calendar popup never opens while customising; asking
            // would only make a popup object that no window takes over.
            if (CVizoToolBar::IsCustomizeMode() || !OpenPopupMenu(pWnd))
                return FALSE;
        }
    }
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
        // Works on a copy, so m_rect keeps its size. The 4 pixel margin turns 10,10,33,32 into
        // 6,6,37,36.
        CRect rect = m_rect;
        rect.InflateRect(4, 4);
        m_pWndParent->InvalidateRect(rect, TRUE);
    }
    return TRUE;
}

void CVizoCalendarMenuButton::OnParentChanged(CWnd* pWndParent)
{
    // Calls CVizoToolbarButton directly, passing over the menu button's own version; the flags are
    // set below instead. With a null parent, m_bMenuMode and m_bText keep their values.
    CVizoToolbarButton::OnParentChanged(pWndParent);
    if (pWndParent != nullptr) {
        if (CalendarParentMenuBar(pWndParent) != nullptr)
            m_bText = TRUE;
        if (CalendarParentPopupBar(pWndParent) != nullptr) {
            m_bMenuMode = TRUE;
            m_bText = TRUE;
        } else {
            m_bMenuMode = FALSE;
        }
    }
    m_bDrawDownArrow = TRUE;
    m_pWndParent = pWndParent;
}

void CVizoCalendarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL bGrayDisabledButtons)
{
    if (pDC == nullptr)
        return;
    if (m_bMenuMode) {
        DrawAsMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bDropped = m_pPopupMenu != nullptr;
    // The whole button is filled once here, and the base class later draws only the image part
    // with its own fill switched off. A dropped button is filled as if highlighted.
    FillInterior(pDC, rect, bHighlight || bDropped);

    CSize sizeArrow = CVizoMenuImages::GetImageSize();
    if (CVizoToolBar::IsLargeIcons())
        sizeArrow = CSize(sizeArrow.cx * 2, sizeArrow.cy * 2);
    const CSize sizeExtra = m_bExtraSize && pVM != nullptr ? pVM->GetButtonExtraSize() : CSize(0, 0);
    CRect rectArrow = rect;
    if (m_bExtraSize)
        rectArrow.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    CRect rectImage = rect;
    const int nMargin = pVM != nullptr ? pVM->GetMenuImageMargin() : 0;
    if (bHorz)
        rectImage.DeflateRect(nMargin, 0);
    else
        rectImage.DeflateRect(0, nMargin);

    if (m_bDrawDownArrow) {
        if (bHorz) {
            // Splits the button into image and arrow parts that overlap by one pixel. With rect
            // from 0 to 40, a margin of 2, an arrow 9 wide and m_bExtraSize off, the image part
            // runs from 2 to 27 and the arrow part from 26 to 40.
            rectImage.right -= sizeArrow.cx + 2;
            rectArrow.left = rectImage.right - 1;
            rectArrow.OffsetRect(-sizeExtra.cx / 2, -sizeExtra.cy / 2);
        } else {
            rectImage.bottom -= sizeArrow.cy + 2;
            rectArrow.top = rectImage.bottom - 1;
        }
    }

    // The style is changed only for the drawing below. With the flat menu look the checked and
    // pressed bits are removed; otherwise an open popup adds the pressed bit.
    const UINT uiSavedStyle = m_nStyle;
    const BOOL bWholePressed = pVM != nullptr && pVM->IsMenuFlatLook();
    if (bWholePressed)
        m_nStyle &= ~(TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED);
    else if (bDropped)
        m_nStyle |= TBBS_VIZO_PRESSED;

    const BOOL bSavedFill = m_bDisableFill;
    m_bDisableFill = TRUE;
    CVizoToolbarButton::OnDraw(pDC, rectImage, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bDisableFill = bSavedFill;

    if (m_bDrawDownArrow) {
        // The arrow moves one pixel right and down with a pressed or checked button, but stays put
        // in the flat look.
        if (!bWholePressed && ((m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0 || bDropped))
            rectArrow.OffsetRect(1, 1);
        // The down arrow is used only on a horizontal bar for a button that is not menu-only; all
        // other cases point right.
        const int nGlyph = bHorz && !m_bMenuOnly ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowRight;
        const BOOL bDisabled =
            bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & TBBS_VIZO_DISABLED) != 0;
        CVizoMenuImages::DrawCentered(pDC, nGlyph, rectArrow,
                                      bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack);
    }
    // Restored before the border is chosen, so the tests below see the button's real state. The
    // added pressed bit is gone by then, which is why bDropped is tested separately.
    m_nStyle = uiSavedStyle;

    if (bCustomizeMode || pVM == nullptr || !bDrawBorder)
        return;
    if ((m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0 || bDropped)
        pVM->OnDrawButtonBorder(pDC, this, rect, 1);
    else if (bHighlight && !(m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_INDETERMINATE)))
        pVM->OnDrawButtonBorder(pDC, this, rect, 2);
}

int CVizoCalendarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT uiID = m_nID;
    // The base class draws while the id is 0, so nothing it does can depend on this command's id.
    // The id must be put back before returning.
    m_nID = 0;
    const int nWidth = CVizoToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_nID = uiID;
    return nWidth;
}

void CVizoCalendarMenuButton::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarMenuButton::CopyFrom(s);
    // A source of another class gives null here; the base part is then copied, while the date and
    // settings stay as they were.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, const_cast<CVizoToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_Calendar = pSrc->m_Calendar;
    for (int i = 0; i < 4; ++i)
        m_nSettings[i] = pSrc->m_nSettings[i];
}

void CVizoCalendarMenuButton::Serialize(CArchive& ar)
{
    // The settings follow the base class data, in the same order for writing and reading. Changing
    // that order would make stored data unreadable.
    CVizoToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        for (int n : m_nSettings)
            ar << n;
        return;
    }
    for (int& n : m_nSettings)
        ar >> n;
    // The date is not stored: a live instance of the command gives it (the
    // last one found), else the button keeps its own.
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoCalendarMenuButton, listButtons.GetNext(pos));
            if (pOther != nullptr && pOther != this)
                m_Calendar = pOther->m_Calendar;
        }
    }
}
