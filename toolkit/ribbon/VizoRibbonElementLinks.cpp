// The containers' answers to elements and buttons. Where a container does
// not keep something yet, the answer is neutral.
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonCommandsListBox.h"

#include "VizoRibbonCmdUI.h"

#include "VizoCommandManager.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoMDIFrameWnd.h"
#include "VizoVisualManager.h"
#include "VizoRibbonCustomElement.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCmdUI.h"
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTabsGroup.h"

// Answers what ribbon elements ask of their bar, category, panel, group or popup bar, and passes
// their requests on to those containers. The functions keep no state of their own: most check the
// container for null, forward to one of its methods, and give null, zero, FALSE or an empty value
// without it. Longer paths choose between sources: images of custom elements come from the user's
// list or a lending element of the bar, and custom command images come from a glyph or from the
// top-level frame. Size and draw functions follow the same order of sources, so a change to one
// belongs in its partner too.
CVizoRibbonBar* VIZORibbonBarOfCategory(const CVizoRibbonCategory* pCategory)
{
    return pCategory != nullptr ? pCategory->GetParentRibbonBar() : nullptr;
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

CVizoRibbonPanel* VIZORibbonFindPanelWithElem(const CVizoRibbonCategory* pCategory, const CVizoBaseRibbonElement* pElem)
{
    return pCategory != nullptr ? pCategory->FindPanelWithElem(pElem) : nullptr;
}
// FALSE also covers a missing panel, here and in the next three tests, so "not hidden" or "not
// collapsed" does not prove that there is a panel.
BOOL VIZORibbonIsPanelMenuMode(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsMenuMode(); }
BOOL VIZORibbonIsPanelCollapsed(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsCollapsed(); }
BOOL VIZORibbonIsPanelHidden(const CVizoRibbonPanel* pPanel) { return pPanel != nullptr && pPanel->IsHidden(); }
BOOL VIZORibbonIsMainPanel(const CVizoRibbonPanel* pPanel)
{
    return pPanel != nullptr && pPanel->IsMainPanel();
}
CRect VIZORibbonPanelRectNoCaption(const CVizoRibbonPanel* pPanel)
{
    if (pPanel == nullptr)
        return CRect();
    CRect rect = pPanel->GetRect();
    const CRect rectCaption = pPanel->GetCaptionRect();
    // An empty caption rectangle means there is nothing to cut off. Otherwise the area ends where
    // the caption starts: a panel from 0 to 90 with a caption top at 72 answers 0 to 72. This
    // relies on the caption lying along the bottom edge.
    if (!rectCaption.IsRectEmpty())
        rect.bottom = rectCaption.top;
    return rect;
}

CVizoBaseRibbonElement* VIZORibbonPanelDroppedDown(CVizoRibbonPanel* pPanel)
{
    return pPanel != nullptr ? pPanel->GetDroppedDown() : nullptr;
}
CVizoBaseRibbonElement* VIZORibbonBarDroppedDown(CVizoRibbonBar* pBar)
{
    return pBar != nullptr ? pBar->GetDroppedDown() : nullptr;
}
CVizoBaseRibbonElement* VIZORibbonCategoryDroppedDown(CVizoRibbonCategory* pCategory)
{
    return pCategory != nullptr ? pCategory->GetDroppedDown() : nullptr;
}
// Without a bar every mode bit is set, so a test of any non-zero mode mask against the answer
// succeeds and nothing is held back for its mode.
DWORD VIZORibbonBarModes(const CVizoRibbonBar* pBar) { return pBar != nullptr ? pBar->GetApplicationModes() : 0xFFFFFFFFu; }
CVizoToolBarImages* VIZORibbonCategoryImages(const CVizoRibbonCategory* pCategory, BOOL bLarge)
{
    if (pCategory == nullptr)
        return nullptr;
    // The const is cast away to reach the image lists, and the answer points at the category's own
    // list. The caller must not delete it.
    auto* p = const_cast<CVizoRibbonCategory*>(pCategory);
    return bLarge ? &p->GetLargeImages() : &p->GetSmallImages();
}

CVizoToolBarImages* VIZORibbonGroupImages(const CVizoRibbonButtonsGroup* pGroup)
{
    // Points at the group's own member, so it is valid only while the group lives. Null stands for
    // both no group and a group without images.
    return pGroup != nullptr && pGroup->HasImages() ? &const_cast<CVizoRibbonButtonsGroup*>(pGroup)->m_Images : nullptr;
}

BOOL VIZORibbonIsCustomCategory(const CVizoRibbonCategory* pCategory) { return pCategory != nullptr && pCategory->IsCustom(); }
CVizoBaseRibbonElement* VIZORibbonShowPanelPopupFor(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem)
{
    if (pPanel == nullptr)
        return nullptr;
    // The popup is opened first, because the search runs in the popup's own bar and not in the
    // panel. Null can mean that no popup opened or that the popup holds no match for pElem; in the
    // second case the popup has already been shown.
    CVizoRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    if (pPopup == nullptr)
        return nullptr;
    return pPopup->GetRibbonMenuBar().FindElementByOriginal(pElem);
}

CVizoRibbonKeyTip* VIZORibbonNewKeyTip(CVizoBaseRibbonElement* pElem, BOOL bIsMenu)
{
    // Allocated with new and not recorded here, so the caller takes charge of the key tip.
    return new CVizoRibbonKeyTip(pElem, bIsMenu);
}

// The user's name and image for a command of a user group; an empty name
// keeps the command's own.
void VIZORibbonApplyCustomElement(CVizoBaseRibbonElement* pElem, const CVizoRibbonCustomElement& info)
{
    if (pElem == nullptr)
        return;
    if (!info.m_strName.IsEmpty())
        pElem->SetText(info.m_strName);
    // Set even when the name is empty, since name and image are independent. A negative index
    // counts as no user image when CustomUserImages checks it.
    pElem->m_nCustomImageIndex = info.m_nImage;
}
// The toolbar makes the element's copy and puts it last.
BOOL VIZORibbonAddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat, CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return FALSE;
    qat.AddCommand(pElement, -1);
    return TRUE;
}
BOOL VIZORibbonBarSkipsDisabledInSearch(const CVizoRibbonBar*) { return FALSE; }
CVizoBaseAccessibleObject* VIZORibbonBarTabsGroup(CVizoRibbonBar* pBar)
{
    return pBar != nullptr ? pBar->GetTabsGroup() : nullptr;
}

CVizoBaseAccessibleObject* VIZORibbonBarActiveCategory(CVizoRibbonBar* pBar)
{
    return pBar != nullptr ? pBar->GetActiveCategory() : nullptr;
}
CWnd* VIZORibbonListBoxWnd(CVizoRibbonCommandsListBox* pList) { return pList; }
BOOL VIZORibbonListBoxAllowsMenuDuplicates(CVizoRibbonCommandsListBox* pList)
{
    // The flag is turned round: a list with unique entries refuses duplicates. A missing list also
    // answers FALSE, so it does not count as allowing them.
    return pList != nullptr && !pList->m_bUniqueEntries;
}
BOOL VIZORibbonListBoxSeparatorsFirst(CVizoRibbonCommandsListBox* pList)
{
    return pList != nullptr && pList->m_bCustomizableOnly;
}
CString VIZORibbonListBoxSeparatorLabel(CVizoRibbonCommandsListBox*) { return CString(); }
CString VIZORibbonCategoryKeys(const CVizoRibbonCategory* pCategory)
{
    // The keys belong to the category's tab element, not to the category itself.
    return pCategory != nullptr ? const_cast<CVizoRibbonCategory*>(pCategory)->GetTab().GetKeys() : CString();
}

int VIZORibbonGroupCount(const CVizoRibbonButtonsGroup* pGroup) { return pGroup != nullptr ? pGroup->GetCount() : 0; }

CVizoBaseRibbonElement* VIZORibbonGroupElement(const CVizoRibbonButtonsGroup* pGroup, int nIndex)
{
    // The index goes to the group unchecked; callers keep it within 0 and VIZORibbonGroupCount
    // minus 1.
    return pGroup != nullptr ? pGroup->GetButton(nIndex) : nullptr;
}
// The bar window's standard accessible object: the parent its direct
// children answer.
HRESULT VIZORibbonBarAccParent(CVizoRibbonBar* pBar, IDispatch** ppdispParent)
{
    // Only a missing out pointer is an error. From here on the out value is cleared first, so each
    // S_FALSE path leaves null in it.
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // EnsureStdObj has to run before m_pStdObject is looked at, and it is asked only once the bar
    // has a window. The order of the conditions matters.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || FAILED(pBar->EnsureStdObj()) ||
        pBar->m_pStdObject == nullptr)
        return S_FALSE;
    // QueryInterface adds a reference on success, which the caller must release.
    return SUCCEEDED(pBar->m_pStdObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(ppdispParent)))
               ? S_OK
               : S_FALSE;
}

// The bar's own bold font, made from the font WM_SETFONT gave it.
CFont* VIZORibbonBarBoldFont(CVizoRibbonBar* pBar)
{
    const HFONT hBold = pBar != nullptr ? pBar->GetBoldFont() : nullptr;
    // Null tells the caller to use its own fallback font; this covers both a missing bar and a bar
    // without a bold font.
    return hBold != nullptr ? CFont::FromHandle(hBold) : nullptr;
}

CWnd* VIZORibbonBarPopupOwner(CVizoRibbonBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    // The choice runs from the outermost window inwards: the top-level frame, then the parent
    // frame itself when it has none above it. The bar's owner is asked only when there is no
    // parent frame with a window.
    CWnd* pFrame = pBar->GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        return pFrame->GetTopLevelFrame() != nullptr ? static_cast<CWnd*>(pFrame->GetTopLevelFrame()) : pFrame;
    CWnd* pOwner = pBar->GetOwner();
    return pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr ? pOwner : nullptr;
}

int VIZORibbonBarImageOption(const CVizoRibbonBar* pBar, int nKind)
{
    if (pBar == nullptr)
        return 0;
    switch (nKind) {
    case 0:
        return pBar->GetQATImagesWhiteMode();
    case 1:
        return pBar->GetTabsRowImagesWhiteMode();
    case 2:
        return pBar->GetCaptionImagesWhiteMode();
    // Every kind other than 0, 1 and 2 ends here, so 3 and any unknown number read the popup menu
    // option.
    default:
        return pBar->GetPopupMenuImagesWhiteMode();
    }
}
BOOL VIZORibbonBarIsBackstageShown(const CVizoRibbonBar* pBar) { return pBar != nullptr && pBar->IsBackstageMode(); }
BOOL VIZORibbonBarGraysDisabledImages(const CVizoRibbonBar* pBar) { return pBar != nullptr && pBar->m_bGrayDisabledImages; }
BOOL VIZORibbonBarCustomSmallImagesOnly(const CVizoRibbonBar*) { return TRUE; }
// A custom element has no images of its own: the user's chosen image, else
// the bar's own element with the command lends its picture.
static CVizoBaseRibbonElement* CustomImageSource(CVizoRibbonBar* pBar, CVizoBaseRibbonElement* pElem)
{
    if (pBar == nullptr || pElem == nullptr)
        return nullptr;
    // The search goes by command ID, so the lender is whichever element of the bar carries the
    // same command.
    CVizoBaseRibbonElement* pSource = pBar->FindByID(pElem->GetID(), FALSE, TRUE, TRUE);
    // An element cannot lend a picture to itself. Finding pElem counts as finding nothing, and the
    // callers then report no image.
    return pSource != pElem ? pSource : nullptr;
}

static CVizoToolBarImages* CustomUserImages(CVizoRibbonBar* pBar, const CVizoBaseRibbonElement* pElem)
{
    CVizoToolBarImages* pImages = pBar != nullptr ? pBar->GetCustomizationSmallImages() : nullptr;
    // The stored index is checked against the current list, which may be shorter than the index
    // expects. With 10 images, 9 passes while 10 and -1 give null, and the caller goes on to the
    // lending element.
    if (pImages == nullptr || pElem == nullptr || pElem->m_nCustomImageIndex < 0 ||
        pElem->m_nCustomImageIndex >= pImages->GetCount())
        return nullptr;
    return pImages;
}

CSize VIZORibbonBarMenuImageSize(CVizoRibbonBar* pBar, CVizoBaseRibbonElement* pElem, BOOL bLarge)
{
    // The option answers TRUE for every bar, so a request for a large image ends here with an
    // empty size.
    if (bLarge && VIZORibbonBarCustomSmallImagesOnly(pBar))
        return CSize(0, 0);
    // The user's chosen image wins over the picture of the bar's element, as it does when drawing.
    if (CVizoToolBarImages* pImages = CustomUserImages(pBar, pElem))
        return bLarge ? CSize(0, 0) : pImages->GetImageSize();
    CVizoBaseRibbonElement* pSource = CustomImageSource(pBar, pElem);
    return pSource != nullptr ? pSource->GetImageSize(bLarge ? CVizoBaseRibbonElement::RibbonImageLarge
                                                             : CVizoBaseRibbonElement::RibbonImageSmall)
                              : CSize(0, 0);
}

BOOL VIZORibbonBarDrawMenuImage(CVizoRibbonBar* pBar, CDC* pDC, CVizoBaseRibbonElement* pElem, const CRect& rect)
{
    if (pDC == nullptr)
        return FALSE;
    if (CVizoToolBarImages* pImages = CustomUserImages(pBar, pElem)) {
        CVizoDrawState ds;
        // A successful PrepareDrawImage must be paired with EndDrawImage on the same state. When
        // it fails, nothing has been drawn and the caller gets FALSE.
        if (!pImages->PrepareDrawImage(ds))
            return FALSE;
        pImages->Draw(pDC, rect.left, rect.top, pElem->m_nCustomImageIndex, FALSE, pElem->IsDisabled());
        pImages->EndDrawImage(ds);
        return TRUE;
    }
    CVizoBaseRibbonElement* pSource = CustomImageSource(pBar, pElem);
    // Checked before the lender is touched, so the early return leaves its state alone.
    if (pSource == nullptr || pSource->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall) == CSize(0, 0))
        return FALSE;
    // The lender is the bar's real element, with its own disabled state. It borrows pElem's state
    // for this one drawing and gets its own back afterwards; a return added in between would leave
    // the bar's element with the wrong state.
    const BOOL bWasDisabled = pSource->m_bIsDisabled;
    pSource->m_bIsDisabled = pElem->IsDisabled();
    pSource->DrawImage(pDC, CVizoBaseRibbonElement::RibbonImageSmall, rect);
    pSource->m_bIsDisabled = bWasDisabled;
    return TRUE;
}
void VIZORibbonCategoryDrawImage(CVizoRibbonCategory* pCategory, CDC* pDC, CVizoBaseRibbonElement* pElem, BOOL bLarge,
                                 int nIndex, const CRect& rect)
{
    // A negative index means the element has no image in the list, so nothing is drawn.
    if (pCategory != nullptr && nIndex >= 0)
        pCategory->DrawImage(pDC, rect, pElem, bLarge, nIndex, FALSE);
}

void VIZORibbonGroupDrawImage(CVizoRibbonButtonsGroup* pGroup, CDC* pDC, CVizoBaseRibbonElement* pElem, int nIndex,
                              const CRect& rect)
{
    // Only the top left corner is passed on; the size of rect has no effect on the drawing.
    if (pGroup != nullptr && nIndex >= 0)
        pGroup->DrawElementImage(pDC, rect.TopLeft(), pElem, nIndex);
}
BOOL VIZORibbonHasCustomCommandImage(UINT nID)
{
    return CVizoCommandManager::Instance().HasCommandImage(nID);
}

namespace {

// The frame that draws the element's command images: the ribbon's top-level
// frame, a toolkit frame of either kind. Answers through the two callbacks.
template <typename FnSdi, typename FnMdi>
BOOL WithCommandImageFrame(const CVizoBaseRibbonElement* pElem, FnSdi fnSdi, FnMdi fnMdi)
{
    // pElem is used without a test, so callers rule out null first.
    CWnd* pWnd = pElem->GetParentWnd();
    CWnd* pTop = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? VIZOGetTopLevelFrame(pWnd) : nullptr;
    // At most one callback runs. FALSE means that neither did, because the element has no live
    // window or its top-level frame is of neither kind.
    if (auto* pMdi = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pTop)) {
        fnMdi(pMdi);
        return TRUE;
    }
    if (auto* pSdi = DYNAMIC_DOWNCAST(CVizoFrameWnd, pTop)) {
        fnSdi(pSdi);
        return TRUE;
    }
    return FALSE;
}

} // namespace

CSize VIZORibbonCustomCommandImageSize(const CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return CSize(0, 0);
    const CVizoCommandManager& manager = CVizoCommandManager::Instance();
    const CSize sizeButton = pElem->GetRect().Size();
    int nGlyph = 0;
    COLORREF clr = 0;
    // A glyph takes precedence over a frame image. Only its existence matters here; the number and
    // colour are needed for drawing.
    if (manager.GetCommandGlyph(pElem->GetID(), nGlyph, clr))
        return CVizoVisualManager::GetActive()->GetExplorerButtonImageSize(sizeButton);
    CVizoCommandImageInfo info;
    if (!manager.GetCommandFrameImage(pElem->GetID(), info.dwValue))
        return CSize(0, 0);
    info.nCmd = pElem->GetID();
    info.pElement = const_cast<CVizoBaseRibbonElement*>(pElem);
    // This start value survives when no frame is found, so that case and a frame answering (-1,
    // -1) both end in the visual manager's size. The result of WithCommandImageFrame therefore
    // needs no test.
    CSize size(-1, -1);
    WithCommandImageFrame(
        pElem, [&](CVizoFrameWnd* p) { size = p->GetButtonCustomImageSize(info, sizeButton); },
        [&](CVizoMDIFrameWnd* p) { size = p->GetButtonCustomImageSize(info, sizeButton); });
    // (-1, -1): the frame leaves the size to the look.
    return size == CSize(-1, -1) ? CVizoVisualManager::GetActive()->GetExplorerButtonImageSize(sizeButton) : size;
}

void VIZORibbonDrawCustomCommandImage(const CVizoBaseRibbonElement* pElem, CDC* pDC, const CRect& rect)
{
    if (pElem == nullptr || pDC == nullptr)
        return;
    const CVizoCommandManager& manager = CVizoCommandManager::Instance();
    int nGlyph = 0;
    COLORREF clr = 0;
    // Same order as in VIZORibbonCustomCommandImageSize, so the image drawn is the one that was
    // measured.
    if (manager.GetCommandGlyph(pElem->GetID(), nGlyph, clr)) {
        CVizoVisualManager::GetActive()->OnDrawExplorerButtonImage(pDC, rect, nGlyph, clr);
        return;
    }
    CVizoCommandImageInfo info;
    if (!manager.GetCommandFrameImage(pElem->GetID(), info.dwValue))
        return;
    info.nCmd = pElem->GetID();
    info.pElement = const_cast<CVizoBaseRibbonElement*>(pElem);
    // Without a toolkit frame neither callback runs and nothing is drawn.
    WithCommandImageFrame(
        pElem, [&](CVizoFrameWnd* p) { p->DrawButtonCustomImage(pDC, info, rect); },
        [&](CVizoMDIFrameWnd* p) { p->DrawButtonCustomImage(pDC, info, rect); });
}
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
    // When the panel reports no such area, whatever it may have written to rect is dropped and an
    // empty rectangle is returned.
    if (pPanel == nullptr || !pPanel->GetRecentFilesRect(rect))
        return CRect();
    return rect;
}

void VIZORibbonPanelSelectElement(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement*)
{
    // The panel selects the element it has focused.
    if (pPanel != nullptr)
        pPanel->OnSelectElement(FALSE);
}

void VIZORibbonPanelSetFocused(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElem)
{
    // VIZORibbonPanelSelectElement acts on the focused element and ignores the one it is given, so
    // set the focus here before selecting a particular element.
    if (pPanel != nullptr)
        pPanel->SetFocused(pElem);
}

CVizoPopupMenu* VIZORibbonCreateSubItemsPopup(CVizoRibbonBar* pBar, CVizoRibbonButton*, const CVizoRibbonElementArray& arSubItems,
                                              BOOL bMenuLook, CSize sizePreferred, BOOL bRightAlign)
{
    // The caller receives the new popup and has to create its window; the settings below are made
    // on its bar before that.
    auto* pPopup = new CVizoRibbonPanelMenu(pBar, arSubItems, FALSE);
    CVizoRibbonPanelMenuBar& bar = pPopup->GetRibbonMenuBar();
    bar.SetMenuMode(TRUE);
    bar.SetMenuLook(bMenuLook);
    // (0, 0) means no preference, so the bar keeps its own way of sizing.
    if (sizePreferred != CSize(0, 0))
        bar.SetPreferredSize(sizePreferred);
    pPopup->SetRightAlign(bRightAlign);
    return pPopup;
}

CVizoMDIFrameWnd* VIZORibbonRememberedMDIFrame()
{
    // The first handle that is set decides, alive or not.
    HWND hWnd = CVizoMDIFrameWnd::s_hwndSavedWindow != nullptr ? CVizoMDIFrameWnd::s_hwndSavedWindow
                                                                : CVizoMDIFrameWnd::s_hwndActiveDetached;
    // The handles are remembered values and may outlive their windows. A dead first handle gives
    // null and does not lead on to the second one.
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    // FromHandlePermanent finds only objects already attached to the handle and makes no temporary
    // wrapper. The cast then gives null for a window of another class.
    return DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, CWnd::FromHandlePermanent(hWnd));
}

void VIZORibbonCmdUIUpdate(CVizoRibbonCmdUI* pCmdUI, CVizoBaseRibbonElement* pElem, CCmdTarget* pTarget,
                           BOOL bDisableIfNoHandler)
{
    if (pCmdUI == nullptr || pElem == nullptr || pTarget == nullptr)
        return;
    // The element and its ID must be in place before DoUpdate, which routes the command to the
    // target. The pointer is cleared afterwards, so the object can serve the next element without
    // holding on to this one.
    pCmdUI->m_pUpdated = pElem;
    pCmdUI->m_nID = pElem->GetID();
    pCmdUI->DoUpdate(pTarget, bDisableIfNoHandler);
    pCmdUI->m_pUpdated = nullptr;
}
