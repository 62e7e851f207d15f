// The application menu's search box and the main panel's command search:
// two typed characters or more replace the command column by copies of the
// ribbon commands whose text or tooltip holds the text.
#include "VizoRibbonSearchBox.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCmdUI.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanelMenuBar.h"

#include "DC.h"
#include "FrameWnd.h"

IMPLEMENT_DYNCREATE(CVizoRibbonSearchBox, CVizoRibbonEdit)

CVizoRibbonSearchBox::CVizoRibbonSearchBox() : CVizoRibbonEdit(0, 0)
{
    // The menu gives the width already scaled.
    SetNoDPIScaling(TRUE);
}

CVizoRibbonSearchBox::~CVizoRibbonSearchBox() = default;

BOOL CVizoRibbonSearchBox::OnEditChange()
{
    // In a panel of another kind the text change has no effect.
    if (auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, GetParentPanel()))
        pPanel->RunCommandSearch(GetEditText());
    return FALSE;
}

BOOL CVizoRibbonSearchBox::OnProcessKey(UINT nChar)
{
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, GetParentPanel());
    if (pPanel == nullptr)
        return FALSE;
    CVizoBaseRibbonElement* pHighlighted = pPanel->GetHighlighted();
    // While the box itself is highlighted, or the highlighted element has its popup open, the key
    // is declined so that it does not also move through the results.
    if (pHighlighted == this || (pHighlighted != nullptr && pHighlighted->IsDroppedDown()))
        return FALSE;
    return pPanel->HandleSearchKey(nChar);
}

// ---------------------------------------------------------------- the main panel's search

void CVizoRibbonMainPanel::RunCommandSearch(LPCTSTR lpszText)
{
    CVizoBaseRibbonElement* pMainButton = FindMainButton();
    CVizoRibbonPanelMenuBar* pMenuBar = GetParentMenuBar();
    if (pMainButton == nullptr || pMenuBar == nullptr || pMenuBar->GetSafeHwnd() == nullptr)
        return;

    // The former results go, last first.
    for (int i = 0; i < m_nSearchResults; ++i) {
        // The results are always the last m_nSearchResults entries of m_arElements. Anything else
        // appended while they stand would be removed and deleted here in their place.
        CVizoBaseRibbonElement* pResult = m_arElements.back();
        m_arElements.pop_back();
        // Cleared before the delete, so the panel never keeps a highlight pointing at a destroyed
        // copy.
        if (m_pHighlighted == pResult)
            m_pHighlighted = nullptr;
        delete pResult;
    }
    m_nSearchResults = 0;
    m_bSearchMode = FALSE;

    const CString strText = lpszText != nullptr ? lpszText : L"";
    CVizoRibbonBar* pBar = pMainButton->GetParentRibbonBar();
    CVizoBaseRibbonElement* pFirst = nullptr;
    // With fewer than two characters nothing is searched, but the old results are already gone and
    // search mode is off, so deleting back to one character ends the search.
    if (strText.GetLength() >= 2 && pBar != nullptr) {
        m_bSearchMode = TRUE;
        CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arFound;
        pBar->GetElementsByName(strText, arFound);

        CFrameWnd* pTarget = nullptr;
        if (m_bHideDisabledInSearch) {
            // The command update needs a frame as its target: the bar's owner, or failing that its
            // parent, if it is a frame window, otherwise the frame above the bar. If none is
            // found, the disabled commands are not filtered out.
            CWnd* pOwner = pBar->GetOwner() != nullptr ? pBar->GetOwner() : pBar->GetParent();
            pTarget = DYNAMIC_DOWNCAST(CFrameWnd, pOwner);
            if (pTarget == nullptr)
                pTarget = pBar->GetParentFrame();
        }
        for (INT_PTR i = 0; i < arFound.GetSize(); ++i) {
            CVizoBaseRibbonElement* pElem = arFound[i];
            if (pElem == nullptr || pElem->IsHidden() || !pBar->DefaultTrueOptionG())
                continue;
            if (m_bHideDisabledInSearch && pTarget != nullptr) {
                CVizoRibbonCmdUI state;
                state.m_pOther = pMenuBar;
                // The update runs on the original element, so its enabled state is fresh before it
                // is tested and then copied.
                pElem->OnUpdateCmdUI(&state, pTarget, TRUE);
                if (pElem->IsDisabled())
                    continue;
            }
            // The copy gets the same runtime class as the original, so it draws and behaves like
            // it. A class that cannot be created dynamically yields null and is left out.
            auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pElem->GetRuntimeClass()->CreateObject());
            if (pCopy == nullptr)
                continue;
            // Set ahead of CopyFrom, so the copying code already sees that this element is a
            // search result.
            pCopy->m_bSearchResultMode = TRUE;
            pCopy->CopyFrom(*pElem);
            pCopy->SetParentMenu(pMenuBar);
            // The link back to the ribbon's element; the copy itself is deleted at the next
            // search.
            pCopy->SetOriginal(pElem);
            // A command found by its tooltip may have no text, such as an image-only button, and
            // would otherwise be a result without a label.
            if (pCopy->GetText().IsEmpty())
                pCopy->SetText(pCopy->GetToolTipText());
            m_arElements.push_back(pCopy);
            ++m_nSearchResults;
            if (pFirst == nullptr)
                pFirst = pCopy;
        }
    }

    // The menu keeps its size: only the results are laid out.
    m_bKeepRects = TRUE;
    {
        // The inner block releases this device context before the redraw. The bar's font is
        // selected so that the results are measured with it, and is put back before the context
        // goes.
        CClientDC dc(pBar != nullptr ? static_cast<CWnd*>(pBar) : pMenuBar);
        HFONT hFont = pBar != nullptr ? pBar->GetFont() : nullptr;
        HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
        Reposition(&dc, m_geo.rect);
        if (hOld != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    if (pFirst != nullptr) {
        // The first result is highlighted only after the layout, so Enter can run it without an
        // arrow key first.
        m_pHighlighted = pFirst;
        pFirst->m_bIsFocused = TRUE;
        pFirst->m_bIsHighlighted = TRUE;
    }
    // Reset as soon as the results are placed, or later layouts would also keep the old
    // rectangles.
    m_bKeepRects = FALSE;
    pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CVizoRibbonMainPanel::HandleSearchKey(UINT nChar)
{
    if (!m_bSearchMode)
        return FALSE;
    // Other keys are declined, so typing still reaches the edit box.
    if (nChar != VK_UP && nChar != VK_DOWN && nChar != VK_RETURN)
        return FALSE;
    // Navigation mode covers this single OnKey call. Keep it free of early returns, or the panel
    // would stay in that mode for ordinary keys.
    SetSearchNavigation(TRUE);
    const BOOL bResult = OnKey(nChar);
    SetSearchNavigation(FALSE);
    return bResult;
}
