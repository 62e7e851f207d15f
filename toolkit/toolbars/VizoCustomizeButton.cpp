/*
 * Sizes, paints and serves the button that stands at the end of a toolbar for what did not fit.
 * The bar fills the hidden list through AddHiddenButton; painting shows a second glyph while that
 * list has entries, and CreatePopupMenu turns it into menu items. When an item is chosen,
 * OnChooseHiddenItem maps its position in the popup back to a position in the same list and runs
 * the bar's own button. The two methods therefore have to agree on which separators are skipped,
 * and the list must not change while the popup is open. The hidden buttons are borrowed pointers;
 * the popup holds copies.
 */
#include "VizoCustomizeButton.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDockBarRow.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoPopupMenuLink.h"
#include "VizoToolbarServices.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "DC.h"

IMPLEMENT_SERIAL(CCustomizeButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton() = default;

// An id of 0 or below leaves out both the arrow in OnDraw and the customise entries in
// CreatePopupMenu; the hidden buttons are still listed.
CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(uiCustomizeCmdId), m_strCustomizeText(strCustomizeText)
{
}

CCustomizeButton::~CCustomizeButton() = default;

// Copies the customise command, its text and the popup alignment. The parent bar, the hidden list
// and the collapsed flag belong to one place on one bar, so the target keeps its own.
void CCustomizeButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarMenuButton::CopyFrom(src);
    if (const auto* p = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CVizoToolbarButton*>(&src))) {
        m_iCustomizeCmdId = p->m_iCustomizeCmdId;
        m_strCustomizeText = p->m_strCustomizeText;
        m_bIsPipeStyle = p->m_bIsPipeStyle;
    }
}

void CCustomizeButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarMenuButton::OnParentChanged(pWndParent);
    // Stays null for a parent that is not a CVizoToolBar. CalcSize then skips its docked test, and
    // CreatePopupMenu returns a popup without items.
    m_pWndParentToolbar = pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pWndParent) : nullptr;
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

// Works along the bar's direction: the glyph plus a margin on both sides, with the default size
// kept across it. With a glyph 9 wide and a margin of 2, a horizontal bar gets a width of 13, or
// 22 with large icons (2 * 9 + 4).
SIZE CCustomizeButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz)
{
    // A collapsed button, or one on a bar that is not docked, takes no room at all.
    if (m_bIsEmpty || (m_pWndParentToolbar != nullptr && !m_pWndParentToolbar->IsDocked()))
        return CSize(0, 0);
    // The text is loaded on the first call that gets this far; a text set earlier is left alone.
    if (m_strText.IsEmpty()) {
        CVizoLocalResource local;
        if (!m_strText.LoadString(IDS_VIZO_TOOLBAR_OPTIONS))
            m_strText = L"Toolbar Options";
    }
    const int nFactor = CVizoToolBar::IsLargeIcons() ? 2 : 1;
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const int nMargin = CVizoVisualManager::GetActive()->GetCustomizeButtonMargin();
    if (bHorz)
        return CSize(nFactor * sizeGlyph.cx + 2 * nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, 2 * nMargin + nFactor * sizeGlyph.cy);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                              BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr || m_bMenuMode)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clr = bCustomizeMode ? gd.m_clrBarText
                                        : pVM->GetToolbarButtonTextColor(this, gd.IsHighContrastMode() && bHighlight ? 2 : 0);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    // All three channels must exceed 192 for the white glyphs, so RGB(255, 255, 192) still draws
    // black ones. On glass the black ones are used whatever the colour.
    if (!m_bOnGlass && GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
        state = CVizoMenuImages::ImageWhite;

    // Asked afresh at every paint: a look whose face carries the glyphs
    // clears it, and the next look (or the same one in another state) may not.
    m_bDefaultDraw = TRUE;
    // Has to stay between the reset above and the test of m_bDefaultDraw below, because the look
    // can clear the flag during the fill.
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());

    const int nFactor = CVizoToolBar::IsLargeIcons() ? 2 : 1;
    const CSize sizeGlyph(CVizoMenuImages::GetImageSize().cx * nFactor, CVizoMenuImages::GetImageSize().cy * nFactor);
    const int nMargin = pVM->GetCustomizeButtonMargin();
    const BOOL bPushed = (m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) != 0 || IsDroppedDown();
    const int nOffset = bPushed && pVM->IsOffsetPressedButton() ? 1 : 0;

    if (m_bDefaultDraw) {
        if (m_iCustomizeCmdId > 0) {
            // The arrow sits in a strip at the bottom of a horizontal bar or at the left of a
            // vertical one. In a rectangle from 0 to 24 with a glyph 9 high and a margin of 2, the
            // strip starts at 24 - 13 = 11.
            CRect rectCustomize = rect;
            if (bHorz)
                rectCustomize.top = rectCustomize.bottom - (2 * nMargin + sizeGlyph.cy);
            else
                rectCustomize.right = rectCustomize.left + 2 * nMargin + sizeGlyph.cx;
            rectCustomize.OffsetRect(nOffset, nOffset);
            CVizoMenuImages::DrawCentered(pDC, bHorz ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowRight,
                                          rectCustomize, state, sizeGlyph);
        }
        if (!m_lstInvisibleButtons.empty()) {
            // The sign for hidden buttons takes the opposite end, top or right, so that both
            // glyphs can show together.
            CRect rectMore = rect;
            if (bHorz) {
                rectMore.bottom = rectMore.top + 2 * nMargin + sizeGlyph.cy;
                rectMore.DeflateRect(1, 0);
            } else {
                rectMore.left = rectMore.right - (2 * nMargin + sizeGlyph.cx);
                rectMore.DeflateRect(0, 1);
            }
            rectMore.OffsetRect(nOffset, nOffset);
            CVizoMenuImages::DrawCentered(pDC,
                                          bHorz ? CVizoMenuImages::IdCustomizeMoreButtonsHorz
                                                : CVizoMenuImages::IdCustomizeMoreButtonsVert,
                                          rectMore, state, sizeGlyph);
        }
    }

    if (!bCustomizeMode) {
        // Pushed wins over highlighted, so an open popup keeps the pressed border while the mouse
        // is over the button. A disabled or indeterminate button gets no highlight border.
        if (bPushed)
            pVM->OnDrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_INDETERMINATE)))
            pVM->OnDrawButtonBorder(pDC, this, rect, 2);
    }
}

namespace {

// A command's name from its string resource: the part after the first line
// break, up to the next one.
CString ChevronCommandName(UINT uiCmd)
{
    // For "Opens a file\nOpen\nMore" the result is "Open". A text without a line break gives an
    // empty string, as do id 0 and a missing resource.
    CString strText;
    if (uiCmd == 0 || !strText.LoadString(uiCmd))
        return CString();
    const int nBreak = strText.Find(L'\n');
    if (nBreak < 0)
        return CString();
    strText = strText.Mid(nBreak + 1);
    if (const int nNext = strText.Find(L'\n'); nNext >= 0)
        strText = strText.Left(nNext);
    return strText;
}

CString ChevronLoadString(UINT uiID, LPCTSTR lpszDefault)
{
    CVizoLocalResource local;
    CString str;
    if (!str.LoadString(uiID))
        str = lpszDefault;
    return str;
}

BOOL ChevronIsComboBox(const CVizoToolbarButton* pButton)
{
    // Looked up by class name once and kept for the whole run, a null result included; with null,
    // no button counts as a combo box.
    static CRuntimeClass* s_pCombo = CRuntimeClass::FromName(L"CVizoToolbarComboBoxButton");
    return s_pCombo != nullptr && const_cast<CVizoToolbarButton*>(pButton)->IsKindOf(s_pCombo);
}

} // namespace

// Builds a new popup at each call and hands it to the caller. In either customise mode it returns
// null, so nothing drops down.
CVizoPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    if (CVizoToolbarState::s_bAltCustomizeMode || CVizoToolBar::IsCustomizeMode())
        return nullptr;
    auto* pPopup = new CVizoPopupMenu;
    CVizoToolBar* pBar = m_pWndParentToolbar;
    if (pBar == nullptr)
        return pPopup;
    CVizoPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    if (pBar->IsLocked())
        pMenuBar->m_pRelatedToolbar = pBar;
    // Right alignment is dropped when the bar's window has a right-to-left layout.
    pPopup->m_bRightAlign = m_bIsPipeStyle && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) == 0;

    // The buttons that did not fit, leading and closing separators left out.
    const size_t nHidden = m_lstInvisibleButtons.size();
    for (size_t i = 0; i < nHidden; ++i) {
        CVizoToolbarButton* pButton = m_lstInvisibleButtons[i];
        if (pButton->IsSeparator()) {
            // Only the first and last entries are tested. OnChooseHiddenItem makes up for the
            // skipped first one by shifting its index, so a change here needs the same change
            // there.
            if (i == 0 || i + 1 == nHidden)
                continue;
            auto* pSeparator = new CVizoToolbarMenuButton;
            pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
            // A negative result means the menu bar did not take the button, so it is still ours to
            // delete. The same holds for each insertion below.
            if (pMenuBar->InsertButton(pSeparator) < 0)
                delete pSeparator;
            continue;
        }
        CVizoToolbarMenuButton* pItem = nullptr;
        if (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton))) {
            // Creating the object from the button's runtime class keeps its derived type in the
            // popup, where a plain menu button would lose it. CreateObject gives null for a class
            // that cannot be created dynamically, and such a button is passed over.
            pItem = static_cast<CVizoToolbarMenuButton*>(pButton->GetRuntimeClass()->CreateObject());
            if (pItem != nullptr)
                pItem->CopyFrom(*pButton);
        } else {
            pItem = new CVizoToolbarMenuButton(pButton->m_nID, nullptr, pButton->GetImage(), pButton->m_strText,
                                               pButton->m_bUserButton);
        }
        if (pItem == nullptr)
            continue;
        // An item without text, or one standing for a combo box, is labelled with its command's
        // name from the resources.
        if ((pItem->m_strText.IsEmpty() || ChevronIsComboBox(pButton)) && pItem->m_nID != 0)
            pItem->m_strText = ChevronCommandName(pItem->m_nID);
        pItem->m_bText = TRUE;
        if (pMenuBar->InsertButton(pItem) < 0)
            delete pItem;
    }

    if (m_iCustomizeCmdId > 0) {
        if (nHidden > 0) {
            auto* pSeparator = new CVizoToolbarMenuButton;
            pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
            if (pMenuBar->InsertButton(pSeparator) < 0)
                delete pSeparator;
        }
        // Inserted directly only in the plain form below. With quick customising, the same id and
        // text go into the sub-menu as an ordinary entry, and this object is deleted unused.
        auto* pCustomize = new CVizoToolbarMenuButton(static_cast<UINT>(m_iCustomizeCmdId), nullptr, -1,
                                                      m_strCustomizeText);
        if (pBar->IsAddRemoveQuickCustomize()) {
            // One sub-menu per expanded bar of the dock row; the frame fills
            // each from its placeholder when it opens.
            HMENU hAddRemove = ::CreatePopupMenu();
            std::vector<CVizoToolBar*> bars;
            if (CVizoDockBarRow* pRow = pBar->GetDockBarRow()) {
                for (CVizoControlBar* pRowBar : pRow->GetBars()) {
                    auto* pToolBar = DYNAMIC_DOWNCAST(CVizoToolBar, pRowBar);
                    // Hidden bars and bars whose own end button is collapsed or absent get no
                    // sub-menu.
                    if (pToolBar == nullptr || (pToolBar->GetStyle() & WS_VISIBLE) == 0)
                        continue;
                    CCustomizeButton* pChevron = pToolBar->GetCustomizeButton();
                    if (pChevron != nullptr && !pChevron->IsCollapsed())
                        bars.push_back(pToolBar);
                }
            }
            // Guarantees at least one sub-menu, for instance when the bar has no dock row.
            if (bars.empty())
                bars.push_back(pBar);
            for (CVizoToolBar* pRowBar : bars) {
                CString strName;
                pRowBar->GetWindowText(strName);
                strName.Trim();
                if (strName.IsEmpty())
                    strName = ChevronLoadString(IDS_VIZO_TOOLBAR_UNTITLED, L"<Untitled>");
                // Once attached with MF_POPUP this menu belongs to hAddRemove, and destroying that
                // one destroys it too.
                HMENU hEntries = ::CreatePopupMenu();
                CString strId;
                // The placeholder's text is the bar's control id in decimal: a bar with id 120
                // gets the single entry "120". The id is how the bar is found again later, so the
                // format must not change alone.
                strId.Format(L"%d", pRowBar->GetDlgCtrlID());
                ::AppendMenuW(hEntries, MF_STRING, 1, strId);
                ::AppendMenuW(hAddRemove, MF_POPUP, reinterpret_cast<UINT_PTR>(hEntries), strName);
            }
            ::AppendMenuW(hAddRemove, MF_STRING, static_cast<UINT>(m_iCustomizeCmdId), m_strCustomizeText);
            auto* pAddRemove = new CVizoToolbarMenuButton(static_cast<UINT>(-1), hAddRemove, -1,
                                                          ChevronLoadString(IDS_VIZO_ADD_REMOVE_BUTTONS,
                                                                            L"&Add or Remove Buttons"));
            ::DestroyMenu(hAddRemove);
            pAddRemove->m_bDrawDownArrow = TRUE;
            pAddRemove->m_bText = TRUE;
            if (pBar->IsSiblingOnSameDockBar()) {
                // The label names the change on offer, not the present state: bars sharing one row
                // are offered two rows.
                const BOOL bOneRow = pBar->IsSiblingOnSameRow();
                auto* pRowToggle = new CVizoCustomizeMenuButton(
                    CVizoCustomizeMenuButton::kEntryCommand, nullptr, -1,
                    bOneRow ? ChevronLoadString(IDS_VIZO_TOOLBAR_TWO_ROWS, L"S&how Buttons on Two Rows")
                            : ChevronLoadString(IDS_VIZO_TOOLBAR_ONE_ROW, L"S&how Buttons on One Row"));
                pRowToggle->m_bBrothersBtn = TRUE;
                pRowToggle->m_bText = TRUE;
                if (pMenuBar->InsertButton(pRowToggle) < 0)
                    delete pRowToggle;
                CVizoCustomizeMenuButton::SetCustomisedToolbar(pBar);
            }
            if (pMenuBar->InsertButton(pAddRemove) < 0)
                delete pAddRemove;
            VIZOPopupShowAllWhileOpen(pPopup);
            VIZOPopupSetImageColumnMode(pPopup, 1);
            delete pCustomize;
        } else {
            pCustomize->m_bText = TRUE;
            if (pMenuBar->InsertButton(pCustomize) < 0)
                delete pCustomize;
        }
    }
    // The owner gets the commands if there is one, otherwise the parent window. OnChooseHiddenItem
    // picks its target in the same way.
    CWnd* pOwner = pBar->GetOwner() != nullptr ? pBar->GetOwner() : pBar->GetParent();
    VIZOPopupSetReceiver(pPopup, pOwner);
    return pPopup;
}

// TRUE means that the item stands for a hidden button, not that a command ran. FALSE leaves the
// item to the caller.
BOOL CCustomizeButton::OnChooseHiddenItem(CVizoPopupMenuBar* pMenuBar, CVizoToolbarButton* pItem)
{
    if (pMenuBar == nullptr || pItem == nullptr)
        return FALSE;
    int iIndex = pMenuBar->ButtonToIndex(pItem);
    if (iIndex < 0)
        return FALSE;
    // CreatePopupMenu leaves out a leading separator, so popup positions run one behind the list.
    // With separator, A, B hidden, B is item 1 in the popup and entry 2 in the list.
    if (!m_lstInvisibleButtons.empty() && m_lstInvisibleButtons.front()->IsSeparator())
        ++iIndex;
    // The customise entries follow the hidden buttons. In the example above, the customise item
    // has position 3, becomes 4 and fails against a size of 3.
    if (iIndex >= static_cast<int>(m_lstInvisibleButtons.size()))
        return FALSE;
    CVizoToolbarButton* pButton = m_lstInvisibleButtons[static_cast<size_t>(iIndex)];
    CVizoToolBar* pBar = m_pWndParentToolbar;
    if (pButton == nullptr || pBar == nullptr)
        return TRUE;
    // From here the first taker wins: the bar's own handler, the button, the user tools, then the
    // owner window.
    if (pBar->OnUserButtonClick(pButton, FALSE))
        return TRUE;
    const UINT uiCmd = pButton->m_nID;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
        return TRUE;
    // Counted before the button gets its click, so a command the button handles itself also counts
    // as used. One taken by OnUserButtonClick does not.
    CVizoToolBar::AddCommandUsage(uiCmd);
    if (pButton->OnClickUp())
        return TRUE;
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd))
        return TRUE;
    CWnd* pOwner = pBar->GetOwner() != nullptr ? pBar->GetOwner() : pBar->GetParent();
    // Posted rather than sent, so the command runs only after this call has returned.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->PostMessage(WM_COMMAND, uiCmd, 0);
    return TRUE;
}
