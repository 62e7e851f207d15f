/*
 * Builds one line of text for a command from its tooltip, or from its own text when the tooltip is
 * empty. It then adds either the description or the command's place in the ribbon, and cleans the
 * joined string once at the end.
 */
#include "VizoRibbonCommandPath.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

static CString CommandPathClean(CString str)
{
    str.Remove(L'&');
    str.Trim();
    return str;
}

CString VIZORibbonCommandPath(CVizoRibbonBar* pBar, CVizoBaseRibbonElement* pCommand, BOOL bWithPlace)
{
    if (pCommand == nullptr)
        return CString();
    pCommand->UpdateTooltipInfo();
    CString strTip = pCommand->GetToolTipText();
    if (strTip.IsEmpty())
        strTip = pCommand->GetText();
    if (!bWithPlace) {
        const CString strDescription = pCommand->GetDescription();
        // A description equal to the tip would only repeat it, so it is dropped.
        if (!strDescription.IsEmpty() && strDescription != strTip)
            strTip += L" (" + strDescription + L")";
        return CommandPathClean(strTip);
    }
    CString strPlace;
    // Context "Tools", tab "&Home", panel "Font" and tip "Bold" give "Tools | Home | Font | Bold";
    // without a parent category the tip stands alone.
    if (CVizoRibbonCategory* pCategory = pCommand->GetParentCategory()) {
        CString strContext;
        if (pBar != nullptr && pCategory->GetContextID() != 0 && pBar->GetContextName(pCategory->GetContextID(), strContext) &&
            !strContext.IsEmpty())
            strPlace += strContext + L" | ";
        strPlace += CString(pCategory->GetName()) + L" | ";
        if (CVizoRibbonPanel* pPanel = pCommand->GetParentPanel())
            strPlace += pPanel->GetName() + L" | ";
    }
    return CommandPathClean(strPlace + strTip);
}
