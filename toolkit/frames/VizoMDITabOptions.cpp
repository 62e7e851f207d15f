/*
 * Keeps tab settings as plain integers and pushes them onto a tab strip. Get and Set reach a
 * setting by number through Slot, and ApplyParams overwrites some of them from a parameter block.
 * A strip sees none of these changes until ApplyTo copies the values over.
 */
#include "VizoMDITabOptions.h"

#include "VizoFrameServices.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager.h"

int* CVizoMDITabOptions::Slot(int nOption)
{
    // The position in this table is the option number callers pass, so reordering entries would
    // redirect Get and Set without any error.
    int* slots[kCount] = {&m_nLocation,      &m_nTabStyle,         &m_nActiveTabOption, &m_bShowIcons,
                          &m_nCreationOption, &m_bTabToolTips,      &m_bAutoColor,       &m_bDocumentsMenu,
                          &m_nDocumentsMenuOption, &m_nTabBaseOption, &m_nTabBorderSize, &m_nRedrawOption,
                          &m_nActiveTabFallback, &m_bReuseSpareGroups, &m_nTabOption14, &m_nTabOption15,
                          &m_nTabOption16,   &m_nTabOption17,      &m_nTabOption18};
    return nOption >= 0 && nOption < kCount ? slots[nOption] : nullptr;
}

int CVizoMDITabOptions::Get(int nOption) const
{
    // The cast only lets the const getter share Slot; nothing is written. An unknown number reads
    // as 0, just like a stored 0.
    const int* p = const_cast<CVizoMDITabOptions*>(this)->Slot(nOption);
    return p ? *p : 0;
}

BOOL CVizoMDITabOptions::Set(int nOption, int nValue)
{
    int* p = Slot(nOption);
    if (!p)
        return FALSE;
    *p = nValue;
    return TRUE;
}

// Settings not assigned here, such as m_nTabOption16 and the location, keep their earlier values.
void CVizoMDITabOptions::ApplyParams(const CVizoMDITabParams& params)
{
    m_nTabStyle = params.m_nTabStyle;
    m_nActiveTabOption = params.m_bOptionA;
    m_nTabOption14 = params.m_bOptionC;
    m_nTabOption15 = params.m_nAreaStyle;
    m_nTabOption17 = params.m_bOptionB;
    m_nTabOption18 = params.m_bOptionD;
}

void CVizoMDITabOptions::ApplyTo(CVizoTabWnd& wnd) const
{
    wnd.ModifyTabStyle(m_nTabStyle, FALSE);
    wnd.SetLocation(m_nLocation);
    wnd.m_nCreationOption = m_nCreationOption;
    // A non-zero option wins; otherwise the fallback is reduced to 0 or 1, so a fallback of 5
    // arrives as 1.
    wnd.m_nActiveTabOption = m_nActiveTabOption != 0 ? m_nActiveTabOption : (m_nActiveTabFallback != 0);
    wnd.EnableTabDocumentsMenu(m_bDocumentsMenu, m_nDocumentsMenuOption);
    wnd.EnableAutoColor(m_bAutoColor);
    wnd.SetTabBaseOption(m_nTabBaseOption);
    // Unset, the look decides (VS2005 answers 1, VS2008 4); -1 stands for 2.
    int nBorder = m_nTabBorderSize;
    if (nBorder == -1)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            nBorder = pVM->GetMDITabsStyle();
    wnd.SetTabBorderSize(nBorder == -1 ? 2 : nBorder, TRUE);
    // A FALSE option leaves the strip's current tooltip setting alone.
    if (m_bTabToolTips)
        wnd.EnableTabToolTips(TRUE);

    // The MDI-document configuration: the documents are the client's, not
    // the strip's, so the strip neither destroys nor sizes them.
    wnd.AutoDestroyWindow(FALSE);
    wnd.AutoSizeWindow(FALSE);
    wnd.HideInactiveWindow(FALSE);
    wnd.EnableTabSwap(TRUE);
    if (wnd.m_nRedrawOption != m_nRedrawOption) {
        wnd.m_nRedrawOption = m_nRedrawOption;
        if (wnd.GetSafeHwnd())
            wnd.Invalidate();
    }
    wnd.EnableActivateOnRightClick(TRUE);
    wnd.HideInactiveScrollButtons(TRUE);
    wnd.m_nTabOptions[0] = m_nTabOption14;
    wnd.m_nTabOptions[1] = m_nTabOption15;
    wnd.m_nTabOptions[2] = m_nTabOption16;
    wnd.m_nTabOptions[3] = m_nTabOption17;
    wnd.m_nTabOptions[4] = m_nTabOption18;
    wnd.m_bIsMDITab = TRUE;
    // Options may be applied before the strip's window exists; a live window is laid out and
    // repainted once all values are in place.
    if (wnd.GetSafeHwnd()) {
        wnd.RecalcLayout();
        wnd.Invalidate();
    }
}
