// The containers' answers to elements and buttons. Where a container does
// not keep something yet, the answer is neutral.
#include "VizoRibbonElementLinks.h"

#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"

CVizoRibbonBar* VIZORibbonBarOfCategory(const CVizoRibbonCategory* pCategory)
{
    return pCategory != nullptr ? pCategory->m_pRibbonBar : nullptr;
}

CVizoRibbonBar* VIZORibbonBarOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar)
{
    if (pMenuBar == nullptr)
        return nullptr;
    return pMenuBar->m_pCategory != nullptr ? pMenuBar->m_pCategory->m_pRibbonBar : nullptr;
}

CVizoRibbonPanel* VIZORibbonPanelOfMenuBar(const CVizoRibbonPanelMenuBar*) { return nullptr; }

CVizoRibbonCategory* VIZORibbonCategoryOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar)
{
    return pMenuBar != nullptr ? pMenuBar->m_pCategory : nullptr;
}

CVizoRibbonPanel* VIZORibbonFindPanelWithElem(const CVizoRibbonCategory*, const CVizoBaseRibbonElement*) { return nullptr; }
BOOL VIZORibbonIsPanelMenuMode(const CVizoRibbonPanel*) { return FALSE; }
BOOL VIZORibbonIsPanelCollapsed(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsCollapsed(); }
BOOL VIZORibbonIsPanelHidden(const CVizoRibbonPanel*) { return FALSE; }
BOOL VIZORibbonIsMainPanel(const CVizoRibbonPanel* pPanel)
{
    return pPanel != nullptr && pPanel->IsKindOf(RUNTIME_CLASS(CVizoRibbonMainPanel));
}
CRect VIZORibbonPanelRectNoCaption(const CVizoRibbonPanel*) { return CRect(); }
CVizoBaseRibbonElement* VIZORibbonPanelDroppedDown(CVizoRibbonPanel*) { return nullptr; }
CVizoBaseRibbonElement* VIZORibbonBarDroppedDown(CVizoRibbonBar*) { return nullptr; }
CVizoBaseRibbonElement* VIZORibbonCategoryDroppedDown(CVizoRibbonCategory*) { return nullptr; }
DWORD VIZORibbonBarModes(const CVizoRibbonBar*) { return 0xFFFFFFFFu; }
CVizoToolBarImages* VIZORibbonCategoryImages(const CVizoRibbonCategory*, BOOL) { return nullptr; }
CVizoToolBarImages* VIZORibbonGroupImages(const CVizoRibbonButtonsGroup*) { return nullptr; }
BOOL VIZORibbonIsCustomCategory(const CVizoRibbonCategory*) { return FALSE; }
CVizoBaseRibbonElement* VIZORibbonShowPanelPopupFor(CVizoRibbonPanel*, CVizoBaseRibbonElement*) { return nullptr; }
CVizoRibbonKeyTip* VIZORibbonNewKeyTip(CVizoBaseRibbonElement*, BOOL) { return nullptr; }

void VIZORibbonApplyCustomElement(CVizoBaseRibbonElement*, const CVizoRibbonCustomElement&) {}
BOOL VIZORibbonAddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar&, CVizoBaseRibbonElement*) { return TRUE; }
BOOL VIZORibbonBarSkipsDisabledInSearch(const CVizoRibbonBar*) { return FALSE; }
CVizoBaseAccessibleObject* VIZORibbonBarTabsGroup(CVizoRibbonBar*) { return nullptr; }
CVizoBaseAccessibleObject* VIZORibbonBarActiveCategory(CVizoRibbonBar*) { return nullptr; }
CWnd* VIZORibbonListBoxWnd(CVizoRibbonCommandsListBox*) { return nullptr; }
BOOL VIZORibbonListBoxAllowsMenuDuplicates(CVizoRibbonCommandsListBox*) { return FALSE; }
BOOL VIZORibbonListBoxSeparatorsFirst(CVizoRibbonCommandsListBox*) { return FALSE; }
CString VIZORibbonListBoxSeparatorLabel(CVizoRibbonCommandsListBox*) { return CString(); }
CString VIZORibbonCategoryKeys(const CVizoRibbonCategory*) { return CString(); }
const CVizoRibbonElementArray* VIZORibbonGroupElements(const CVizoRibbonButtonsGroup*) { return nullptr; }
HRESULT VIZORibbonBarAccParent(CVizoRibbonBar*, IDispatch**) { return S_FALSE; }
CFont* VIZORibbonBarBoldFont(CVizoRibbonBar*) { return nullptr; }

CWnd* VIZORibbonBarPopupOwner(CVizoRibbonBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pFrame = pBar->GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        return pFrame->GetTopLevelFrame() != nullptr ? static_cast<CWnd*>(pFrame->GetTopLevelFrame()) : pFrame;
    CWnd* pOwner = pBar->GetOwner();
    return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr ? pOwner : nullptr;
}

int VIZORibbonBarImageOption(const CVizoRibbonBar*, int) { return 0; }
BOOL VIZORibbonBarIsBackstageShown(const CVizoRibbonBar* pBar) { return pBar != nullptr && pBar->IsBackstageMode(); }
BOOL VIZORibbonBarGraysDisabledImages(const CVizoRibbonBar*) { return FALSE; }
BOOL VIZORibbonBarCustomSmallImagesOnly(const CVizoRibbonBar*) { return TRUE; }
CSize VIZORibbonBarMenuImageSize(CVizoRibbonBar*, CVizoBaseRibbonElement*, BOOL) { return CSize(0, 0); }
BOOL VIZORibbonBarDrawMenuImage(CVizoRibbonBar*, CDC*, CVizoBaseRibbonElement*, const CRect&) { return FALSE; }
void VIZORibbonCategoryDrawImage(CVizoRibbonCategory*, CDC*, CVizoBaseRibbonElement*, BOOL, int, const CRect&) {}
void VIZORibbonGroupDrawImage(CVizoRibbonButtonsGroup*, CDC*, CVizoBaseRibbonElement*, int, const CRect&) {}
BOOL VIZORibbonHasCustomCommandImage(UINT) { return FALSE; }
CSize VIZORibbonCustomCommandImageSize(const CVizoBaseRibbonElement*) { return CSize(0, 0); }
void VIZORibbonDrawCustomCommandImage(const CVizoBaseRibbonElement*, CDC*, const CRect&) {}
void VIZORibbonMenuBarHighlightChanged(CVizoRibbonPanelMenuBar*, CVizoBaseRibbonElement*) {}

void VIZORibbonMenuBarClickElement(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pElem, CPoint)
{
    // Until the popup bar handles clicks itself: the command, then the chain closes.
    if (pElem == nullptr)
        return;
    CWnd* pPopup = pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr ? pMenuBar->GetParent() : nullptr;
    pElem->NotifyCommand(TRUE);
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->SendMessage(WM_CLOSE);
}

CRect VIZORibbonPanelRecentFilesRect(CVizoRibbonPanel*) { return CRect(); }
void VIZORibbonPanelSelectElement(CVizoRibbonPanel*, CVizoBaseRibbonElement*) {}
void VIZORibbonPanelSetFocused(CVizoRibbonPanel*, CVizoBaseRibbonElement*) {}

CVizoPopupMenu* VIZORibbonCreateSubItemsPopup(CVizoRibbonBar*, CVizoRibbonButton*, const CVizoRibbonElementArray&,
                                              BOOL, CSize, BOOL bRightAlign)
{
    auto* pPopup = new CVizoRibbonPanelMenu;
    (void)bRightAlign;
    return pPopup;
}

CVizoMDIFrameWnd* VIZORibbonRememberedMDIFrame() { return nullptr; }

void VIZORibbonCmdUIUpdate(CVizoRibbonCmdUI*, CVizoBaseRibbonElement*, CCmdTarget*, BOOL) {}
