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
    return pMenuBar != nullptr ? pMenuBar->GetRibbonBar() : nullptr;
}

CVizoRibbonPanel* VIZORibbonPanelOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar)
{
    return pMenuBar != nullptr ? pMenuBar->GetPanel() : nullptr;
}

CVizoRibbonCategory* VIZORibbonCategoryOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar)
{
    return pMenuBar != nullptr ? pMenuBar->GetCategory() : nullptr;
}

CVizoRibbonPanel* VIZORibbonFindPanelWithElem(const CVizoRibbonCategory*, const CVizoBaseRibbonElement*) { return nullptr; }
BOOL VIZORibbonIsPanelMenuMode(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsMenuMode(); }
BOOL VIZORibbonIsPanelCollapsed(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsCollapsed(); }
BOOL VIZORibbonIsPanelHidden(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsHidden(); }
BOOL VIZORibbonIsMainPanel(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsMainPanel(); }
CRect VIZORibbonPanelRectNoCaption(const CVizoRibbonPanel* pPanel)
{
    if (pPanel == nullptr)
        return CRect();
    CRect rect = pPanel->GetRect();
    if (!pPanel->GetCaptionRect().IsRectEmpty())
        rect.bottom = pPanel->GetCaptionRect().top;
    return rect;
}
CVizoBaseRibbonElement* VIZORibbonPanelDroppedDown(CVizoRibbonPanel* pPanel) { return pPanel != nullptr ? pPanel->GetDroppedDown() : nullptr; }
CVizoBaseRibbonElement* VIZORibbonBarDroppedDown(CVizoRibbonBar*) { return nullptr; }
CVizoBaseRibbonElement* VIZORibbonCategoryDroppedDown(CVizoRibbonCategory*) { return nullptr; }
DWORD VIZORibbonBarModes(const CVizoRibbonBar*) { return 0xFFFFFFFFu; }
CVizoToolBarImages* VIZORibbonCategoryImages(const CVizoRibbonCategory*, BOOL) { return nullptr; }
CVizoToolBarImages* VIZORibbonGroupImages(const CVizoRibbonButtonsGroup*) { return nullptr; }
BOOL VIZORibbonIsCustomCategory(const CVizoRibbonCategory*) { return FALSE; }
CVizoBaseRibbonElement* VIZORibbonShowPanelPopupFor(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem)
{
    // The collapsed panel opens; the element's copy there answers.
    CVizoRibbonPanelMenu* pMenu = pPanel != nullptr ? pPanel->ShowPopup() : nullptr;
    return pMenu != nullptr ? pMenu->GetRibbonMenuBar().FindElementByOriginal(pElem) : nullptr;
}
CVizoRibbonKeyTip* VIZORibbonNewKeyTip(CVizoBaseRibbonElement*, BOOL) { return nullptr; }

void VIZORibbonApplyCustomElement(CVizoBaseRibbonElement*, const CVizoRibbonCustomElement&) {}
BOOL VIZORibbonAddToQuickAccessToolbar(CVizoRibbonQuickAccessToolBar&, CVizoBaseRibbonElement*) { return TRUE; }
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
void VIZORibbonMenuBarHighlightChanged(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pElem)
{
    if (pMenuBar != nullptr)
        pMenuBar->OnChangeHighlighted(pElem);
}

void VIZORibbonMenuBarClickElement(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pElem, CPoint pt)
{
    if (pMenuBar != nullptr)
        pMenuBar->OnClickElement(pElem, pt);
}

CRect VIZORibbonPanelRecentFilesRect(CVizoRibbonPanel* pPanel)
{
    CRect rect;
    if (pPanel == nullptr || !pPanel->GetRecentFilesRect(rect))
        return CRect();
    return rect;
}
void VIZORibbonPanelSelectElement(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement*)
{
    if (pPanel != nullptr)
        pPanel->OnSelectElement(TRUE);
}
void VIZORibbonPanelSetFocused(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem)
{
    if (pPanel != nullptr)
        pPanel->SetFocused(pElem);
}

CVizoPopupMenu* VIZORibbonCreateSubItemsPopup(CVizoRibbonBar* pBar, CVizoRibbonButton*, const CVizoRibbonElementArray& arSubItems,
                                              BOOL bMenuLook, CSize sizePreferred, BOOL bRightAlign)
{
    auto* pPopup = new CVizoRibbonPanelMenu(pBar, arSubItems);
    CVizoRibbonPanelMenuBar& bar = pPopup->GetRibbonMenuBar();
    bar.SetMenuMode(TRUE);
    bar.SetMenuLook(bMenuLook);
    if (sizePreferred.cx > 0 || sizePreferred.cy > 0)
        bar.SetPreferredSize(sizePreferred);
    pPopup->SetRightAlign(bRightAlign);
    return pPopup;
}

CVizoMDIFrameWnd* VIZORibbonRememberedMDIFrame() { return nullptr; }

void VIZORibbonCmdUIUpdate(CVizoRibbonCmdUI*, CVizoBaseRibbonElement*, CCmdTarget*, BOOL) {}
