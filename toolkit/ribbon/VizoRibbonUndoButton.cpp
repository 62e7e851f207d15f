// The undo button: its actions, the lit rows and the label's count.
#include "VizoRibbonUndoButton.h"

#include "VizoRibbonEdit.h"
#include "VizoRibbonUndoLabel.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "VizoGlobalData.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

// Keeps a list of action texts and shows them as a one-column palette popup in which row i stands
// for undoing i + 1 actions. Hovering a row reaches NotifyHighlightListItem, which turns the row
// into m_nActionNumber, rewrites the label and repaints the list; OnDrawPaletteIcon then lights
// the rows whose index lies below that count. The count goes back to -1, no choice, when the popup
// opens and when the button itself is clicked. Texts have to be added before the popup opens,
// because OnShowPopupMenu measures them and takes the row count from them.
IMPLEMENT_DYNCREATE(CVizoRibbonUndoButton, CVizoRibbonPaletteButton)

namespace {

// The fallback covers a module whose resources lack the string, so the label still has a text.
CString UndoLoadString(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID))
        str = lpszFallback;
    return str;
}

} // namespace

CVizoRibbonUndoButton::CVizoRibbonUndoButton()
{
    CommonInit(nullptr, nullptr, nullptr);
}

CVizoRibbonUndoButton::CVizoRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                             LPCTSTR lpszCancelText, LPCTSTR lpszSingleText,
                                             LPCTSTR lpszMultipleText)
    : CVizoRibbonPaletteButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex, CSize(0, 0), 0, FALSE)
{
    CommonInit(lpszCancelText, lpszSingleText, lpszMultipleText);
}

CVizoRibbonUndoButton::~CVizoRibbonUndoButton() = default;

void CVizoRibbonUndoButton::CommonInit(LPCTSTR lpszCancelText, LPCTSTR lpszSingleText, LPCTSTR lpszMultipleText)
{
    // Only a null pointer takes the default; an empty string from the caller is kept as given.
    m_strCancel = lpszCancelText != nullptr ? CString(lpszCancelText)
                                            : UndoLoadString(IDS_VIZO_RIBBON_UNDO_CANCEL, L"Cancel");
    m_strUndoOne = lpszSingleText != nullptr ? CString(lpszSingleText)
                                             : UndoLoadString(IDS_VIZO_RIBBON_UNDO_ACTION, L"Undo 1 Action");
    m_strUndoFmt = lpszMultipleText != nullptr ? CString(lpszMultipleText)
                                               : UndoLoadString(IDS_VIZO_RIBBON_UNDO_ACTIONS, L"Undo %d Actions");
    // With -1 the test "index < count" fails even for row 0, so no row is lit.
    m_nActionNumber = -1;
    m_bIsButtonMode = TRUE;
    m_nPopupIconsInRow = 1;
    m_bIsDefaultCommand = TRUE; // a click on the button itself runs the command
    m_sizeMaxText = CSize(0, 0);
    // The label takes its text from m_strCancel, so this has to follow the assignments above.
    AddSubItem(new CVizoRibbonUndoLabel(m_strCancel), -1, FALSE);
}

// Both arguments are dropped and the base gets FALSE twice, so a container cannot switch the
// button to a list look.
void CVizoRibbonUndoButton::SetMenuLook(BOOL, BOOL)
{
    CVizoRibbonPaletteButton::SetMenuLook(FALSE, FALSE);
}

BOOL CVizoRibbonUndoButton::OnClickPaletteSubItem(CVizoRibbonButton* pButton, CVizoRibbonPanelMenuBar* pMenuBar)
{
    if (DYNAMIC_DOWNCAST(CVizoRibbonUndoLabel, pButton) == nullptr)
        return CVizoRibbonPaletteButton::OnClickPaletteSubItem(pButton, pMenuBar);
    // "Cancel": the popup closes and nothing is undone.
    if (pButton != nullptr)
        pButton->CloseParentPopup();
    ClosePopupMenu();
    return TRUE;
}

void CVizoRibbonUndoButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CVizoRibbonPaletteIcon* pIcon,
                                              COLORREF clrText)
{
    // An index with no text behind it draws nothing, which also keeps the array accesses below in
    // range.
    if (pDC == nullptr || nIconIndex < 0 || nIconIndex >= m_arLabels.GetSize())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF clr = clrText;
    if (pIcon != nullptr && pVM != nullptr) {
        // The visual manager is handed the icon itself, so the icon's own state is replaced for
        // the length of the paint and put back at the end.
        const BOOL bHot = pIcon->m_bIsHighlighted, bPressed = pIcon->m_bIsPressed;
        const int nCheck = pIcon->m_nCheckState;
        // A count of 3 lights rows 0, 1 and 2; a count of 0 or -1 lights none. The icon's own
        // hover state does not matter here, since rows above the mouse must light too.
        pIcon->m_bIsHighlighted = nIconIndex < m_nActionNumber;
        pIcon->m_bIsPressed = FALSE;
        pIcon->m_nCheckState = 0;
        const COLORREF clrFill = pVM->OnFillRibbonButton(pDC, pIcon);
        // A colour of -1 means the caller chose none; a lit row then takes the text colour the
        // fill answered, while a colour given by the caller wins.
        if (clr == static_cast<COLORREF>(-1) && pIcon->m_bIsHighlighted)
            clr = clrFill;
        CRect rectText = rectIcon;
        rectText.DeflateRect(5, 0);
        DoDrawText(pDC, m_arLabels[nIconIndex], rectText, DT_SINGLELINE | DT_VCENTER, clr);
        pVM->OnDrawRibbonButtonBorder(pDC, pIcon);
        pIcon->m_bIsHighlighted = bHot;
        pIcon->m_bIsPressed = bPressed;
        pIcon->m_nCheckState = nCheck;
        return;
    }
    // Without an icon or a visual manager the row is text only, with no fill or border.
    CRect rectText = rectIcon;
    rectText.DeflateRect(5, 0);
    DoDrawText(pDC, m_arLabels[nIconIndex], rectText, DT_SINGLELINE | DT_VCENTER, clr);
}

CString CVizoRibbonUndoButton::GetLabelText(int nCount) const
{
    if (nCount <= 0)
        return m_strCancel;
    if (nCount == 1)
        return m_strUndoOne;
    // The format is the application's text: only its first %d is filled,
    // any other conversion is shown as written.
    CString str = m_strUndoFmt;
    // For "Undo %d Actions" and a count of 3, nAt is 5: "Undo " + "3" + " Actions". Handing the
    // text to Format instead would make any further conversion in it read an argument that was not
    // passed.
    const int nAt = str.Find(L"%d");
    if (nAt < 0)
        return str;
    CString strCount;
    strCount.Format(L"%d", nCount);
    CString strOut = str.Left(nAt) + strCount + str.Mid(nAt + 2);
    strOut.Replace(L"%%", L"%");
    return strOut;
}

void CVizoRibbonUndoButton::SetActionNumber(int nActionNumber)
{
    m_nActionNumber = nActionNumber;
    // A popup may work on a copy of the button, so the count also climbs the m_pOriginal chain;
    // the test against this stops a button that is its own original from recursing forever.
    if (auto* pOriginal = DYNAMIC_DOWNCAST(CVizoRibbonUndoButton, m_pOriginal); pOriginal != nullptr && pOriginal != this)
        pOriginal->SetActionNumber(nActionNumber);
    // The same-id undo buttons of the ribbon (quick access, floaty) keep the count too.
    if (m_bPropagating)
        return;
    CVizoRibbonElementArray ar;
    VIZOGetRibbonSameIdElements(*this, ar);
    for (int i = 0; i < ar.GetSize(); ++i) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoRibbonUndoButton, ar[i]);
        if (pOther == nullptr || pOther == this || pOther->m_bPropagating)
            continue;
        pOther->m_bPropagating = TRUE;
        // Written straight to the field: calling SetActionNumber here would make each sibling
        // start its own walk over the same-id elements.
        pOther->m_nActionNumber = nActionNumber;
        pOther->m_bPropagating = FALSE;
    }
}

// The first text added becomes row 0, which every count of 1 or more includes. A null label
// becomes an empty row, not a skipped one.
void CVizoRibbonUndoButton::AddUndoAction(LPCTSTR lpszLabel)
{
    m_arLabels.Add(lpszLabel != nullptr ? CString(lpszLabel) : CString());
    m_nIcons = static_cast<int>(m_arLabels.GetSize());
    // A zero size marks the measurement as stale; OnShowPopupMenu measures again when it sees it.
    m_sizeMaxText = CSize(0, 0);
}

// The action count stays as it was until the next popup or click resets it.
void CVizoRibbonUndoButton::CleanUpUndoList()
{
    m_arLabels.RemoveAll();
    m_nIcons = 0;
    m_sizeMaxText = CSize(0, 0);
}

void CVizoRibbonUndoButton::OnShowPopupMenu()
{
    m_bSmallIcons = FALSE;
    if (m_sizeMaxText == CSize(0, 0)) {
        CWnd* pHost = GetParentWnd();
        CClientDC dc(pHost);
        CFont* pOld = nullptr;
        if (pHost != nullptr && pHost->GetFont() != nullptr)
            pOld = dc.SelectObject(pHost->GetFont());
        else
            pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        // Every row gets the same size, so the widest and the tallest text decide. The label's
        // texts count for the width only, and the format is measured with its "%d" unfilled.
        CSize sizeMax(0, 0);
        for (int i = 0; i < m_arLabels.GetSize(); ++i) {
            const CSize size = dc.GetTextExtent(m_arLabels[i]);
            sizeMax.cx = std::max(sizeMax.cx, size.cx);
            sizeMax.cy = std::max(sizeMax.cy, size.cy);
        }
        for (const CString* p : {&m_strCancel, &m_strUndoOne, &m_strUndoFmt})
            sizeMax.cx = std::max(sizeMax.cx, dc.GetTextExtent(*p).cx);
        // Makes up for the 5 pixels that drawing takes off each side: a widest text of 120 gives
        // rows of 130.
        sizeMax.cx += 10;
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        m_sizeMaxText = sizeMax;
    }
    // Taken from the list again, since m_arLabels is public and can change without AddUndoAction.
    m_nIcons = static_cast<int>(m_arLabels.GetSize());
    // Done before the base opens the popup, so that it does not come up with rows lit from the
    // last time.
    SetActionNumber(-1);
    CVizoRibbonPaletteButton::OnShowPopupMenu();
}

// Row 0 gives a count of 1 and row 2 a count of 3; an index of -1 gives 0, for which GetLabelText
// answers the cancel text. The count is set on this button alone, without the mirroring of
// SetActionNumber.
LRESULT CVizoRibbonUndoButton::NotifyHighlightListItem(int nIndex)
{
    if (IsDisabled())
        return 0;
    if (m_pPopupMenu != nullptr) {
        m_nActionNumber = nIndex + 1;
        const CString strLabel = GetLabelText(m_nActionNumber);
        for (int i = 0; i < m_arSubItems.GetSize(); ++i)
            if (auto* pLabel = DYNAMIC_DOWNCAST(CVizoRibbonUndoLabel, m_arSubItems[i]))
                pLabel->SetText(strLabel);
        // The label shown in the popup is a copy in the popup's panel.
        if (auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, m_pPopupMenu))
            if (CVizoRibbonPanel* pPanel = pMenu->GetPanel())
                if (CVizoBaseRibbonElement* pLabel = pPanel->FindByID(0)) {
                    // The label is found by id 0, the id its constructor passes to the base.
                    pLabel->SetText(strLabel);
                    pLabel->Redraw();
                }
        // All rows are repainted, as one move can change several: going from row 5 to row 2 puts
        // out rows 3, 4 and 5.
        RedrawIcons();
    }
    return CVizoRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

// A click on the button itself names no row, so the count is cleared before the base handles the
// click and a stale choice cannot be read.
void CVizoRibbonUndoButton::OnClick(CPoint point)
{
    SetActionNumber(-1);
    CVizoRibbonPaletteButton::OnClick(point);
}

void CVizoRibbonUndoButton::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonPaletteButton::CopyFrom(src);
    // The cast is needed because the macro takes a non-const pointer; nothing is written through
    // it. A source of another type gets only the base copy.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonUndoButton, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nActionNumber = pSrc->m_nActionNumber;
    // Emptied first, or the source's texts would be appended to the old ones.
    m_arLabels.RemoveAll();
    for (int i = 0; i < pSrc->m_arLabels.GetSize(); ++i)
        m_arLabels.Add(pSrc->m_arLabels[i]);
    m_sizeMaxText = pSrc->m_sizeMaxText;
    m_strCancel = pSrc->m_strCancel;
    m_strUndoOne = pSrc->m_strUndoOne;
    m_strUndoFmt = pSrc->m_strUndoFmt;
}
