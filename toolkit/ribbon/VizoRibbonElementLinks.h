// What elements and buttons ask of their containers (bar, category, panel,
// group, popup bar), in one place: free functions that answer neutrally
// when a container is missing.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CDC;
class CVizoBaseRibbonElement;
class CVizoPopupMenu;
class CVizoRibbonBar;
class CVizoRibbonButtonsGroup;
class CVizoRibbonCategory;
class CVizoRibbonPanel;
class CVizoRibbonPanelMenuBar;
class CVizoToolBarImages;
class CWnd;

// The ribbon bar of a category or popup bar; null without one.
CVizoRibbonBar* VIZORibbonBarOfCategory(const CVizoRibbonCategory* pCategory);
CVizoRibbonBar* VIZORibbonBarOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar);
// The panel and category a popup bar shows.
CVizoRibbonPanel* VIZORibbonPanelOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar);
CVizoRibbonCategory* VIZORibbonCategoryOfMenuBar(const CVizoRibbonPanelMenuBar* pMenuBar);
CVizoRibbonPanel* VIZORibbonFindPanelWithElem(const CVizoRibbonCategory* pCategory,
                                              const CVizoBaseRibbonElement* pElem);
BOOL VIZORibbonIsPanelMenuMode(const CVizoRibbonPanel* pPanel);
BOOL VIZORibbonIsPanelCollapsed(const CVizoRibbonPanel* pPanel);
BOOL VIZORibbonIsPanelHidden(const CVizoRibbonPanel* pPanel);
BOOL VIZORibbonIsMainPanel(const CVizoRibbonPanel* pPanel);
CRect VIZORibbonPanelRectNoCaption(const CVizoRibbonPanel* pPanel);
// The element's dropped-down element inside a container; null for none.
CVizoBaseRibbonElement* VIZORibbonPanelDroppedDown(CVizoRibbonPanel* pPanel);
CVizoBaseRibbonElement* VIZORibbonBarDroppedDown(CVizoRibbonBar* pBar);
CVizoBaseRibbonElement* VIZORibbonCategoryDroppedDown(CVizoRibbonCategory* pCategory);
// The bar's current application modes (all bits without a bar).
DWORD VIZORibbonBarModes(const CVizoRibbonBar* pBar);
// Image lists: the category's (large or small), the group's (null when the
// group has no images).
CVizoToolBarImages* VIZORibbonCategoryImages(const CVizoRibbonCategory* pCategory, BOOL bLarge);
CVizoToolBarImages* VIZORibbonGroupImages(const CVizoRibbonButtonsGroup* pGroup);
BOOL VIZORibbonIsCustomCategory(const CVizoRibbonCategory* pCategory);
// Opens the collapsed panel as a popup and answers the element's copy there.
CVizoBaseRibbonElement* VIZORibbonShowPanelPopupFor(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem);
// A new key tip for the element (its menu part with the flag).
class CVizoRibbonKeyTip;
CVizoRibbonKeyTip* VIZORibbonNewKeyTip(CVizoBaseRibbonElement* pElem, BOOL bIsMenu);
class CVizoRibbonCustomElement;
void VIZORibbonApplyCustomElement(CVizoBaseRibbonElement* pElem, const CVizoRibbonCustomElement& info);
class CVizoRibbonQuickAccessToolbar;
BOOL VIZORibbonAddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat, CVizoBaseRibbonElement* pElem);
// The bar's option: disabled commands are left out of search results.
BOOL VIZORibbonBarSkipsDisabledInSearch(const CVizoRibbonBar* pBar);
// The ribbon's tabs group and active category, as accessible objects.
class CVizoBaseAccessibleObject;
CVizoBaseAccessibleObject* VIZORibbonBarTabsGroup(CVizoRibbonBar* pBar);
CVizoBaseAccessibleObject* VIZORibbonBarActiveCategory(CVizoRibbonBar* pBar);
// The customisation list box: its window and options.
class CVizoRibbonCommandsListBox;
CWnd* VIZORibbonListBoxWnd(CVizoRibbonCommandsListBox* pList);
BOOL VIZORibbonListBoxAllowsMenuDuplicates(CVizoRibbonCommandsListBox* pList);
BOOL VIZORibbonListBoxSeparatorsFirst(CVizoRibbonCommandsListBox* pList);
CString VIZORibbonListBoxSeparatorLabel(CVizoRibbonCommandsListBox* pList);
// The category's key tip; empty without one.
CString VIZORibbonCategoryKeys(const CVizoRibbonCategory* pCategory);
// The elements of a buttons group (0 and null without a group).
int VIZORibbonGroupCount(const CVizoRibbonButtonsGroup* pGroup);
CVizoBaseRibbonElement* VIZORibbonGroupElement(const CVizoRibbonButtonsGroup* pGroup, int nIndex);
// The bar window's own accessible object (S_OK with a reference).
HRESULT VIZORibbonBarAccParent(CVizoRibbonBar* pBar, IDispatch** ppdispParent);
// The bar's bold font (null: the global one), popup owner, options.
class CFont;
CFont* VIZORibbonBarBoldFont(CVizoRibbonBar* pBar);
CWnd* VIZORibbonBarPopupOwner(CVizoRibbonBar* pBar);
// Image options 0 quick access, 1 tab row, 2 caption, 3 backstage: 0
// automatic, 1 off, 2 on.
int VIZORibbonBarImageOption(const CVizoRibbonBar* pBar, int nKind);
BOOL VIZORibbonBarIsBackstageShown(const CVizoRibbonBar* pBar);
BOOL VIZORibbonBarGraysDisabledImages(const CVizoRibbonBar* pBar);
BOOL VIZORibbonBarCustomSmallImagesOnly(const CVizoRibbonBar* pBar);
// Images of custom elements, from the customisation data.
CSize VIZORibbonBarMenuImageSize(CVizoRibbonBar* pBar, CVizoBaseRibbonElement* pElem, BOOL bLarge);
BOOL VIZORibbonBarDrawMenuImage(CVizoRibbonBar* pBar, CDC* pDC, CVizoBaseRibbonElement* pElem, const CRect& rect);
void VIZORibbonCategoryDrawImage(CVizoRibbonCategory* pCategory, CDC* pDC, CVizoBaseRibbonElement* pElem,
                                 BOOL bLarge, int nIndex, const CRect& rect);
void VIZORibbonGroupDrawImage(CVizoRibbonButtonsGroup* pGroup, CDC* pDC, CVizoBaseRibbonElement* pElem, int nIndex,
                              const CRect& rect);
// The command manager's custom images of a command.
BOOL VIZORibbonHasCustomCommandImage(UINT nID);
CSize VIZORibbonCustomCommandImageSize(const CVizoBaseRibbonElement* pElem);
void VIZORibbonDrawCustomCommandImage(const CVizoBaseRibbonElement* pElem, CDC* pDC, const CRect& rect);
// Popup bars: the hot part of an element changed; an element was clicked.
void VIZORibbonMenuBarHighlightChanged(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pElem);
void VIZORibbonMenuBarClickElement(CVizoRibbonPanelMenuBar* pMenuBar, CVizoBaseRibbonElement* pElem, CPoint pt);
// Panels: the application menu's recent-files area, selection, focus.
CRect VIZORibbonPanelRecentFilesRect(CVizoRibbonPanel* pPanel);
void VIZORibbonPanelSelectElement(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem);
void VIZORibbonPanelSetFocused(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem);
// A popup (not yet created) showing the sub-items of a button.
class CVizoRibbonButton;
CVizoPopupMenu* VIZORibbonCreateSubItemsPopup(CVizoRibbonBar* pBar, CVizoRibbonButton* pButton,
                                              const CVizoRibbonElementArray& arSubItems, BOOL bMenuLook,
                                              CSize sizePreferred, BOOL bRightAlign);
class CVizoMDIFrameWnd;
CVizoMDIFrameWnd* VIZORibbonRememberedMDIFrame();
// Runs the command-UI update of the element against the target.
class CVizoRibbonCmdUI;
class CCmdTarget;
void VIZORibbonCmdUIUpdate(CVizoRibbonCmdUI* pCmdUI, CVizoBaseRibbonElement* pElem, CCmdTarget* pTarget,
                           BOOL bDisableIfNoHandler);
