/*
 * Keeps the content behind one ribbon tab: a row of panels in display order, plus elements that
 * belong to no panel, both deleted with the category. CommonInit ties the tab and the scroll
 * buttons back to the category. Searches and notifications go to the panels in turn, and many also
 * to the hidden elements. Panels enter through InsertPanel or InsertCustomPanel, which look after
 * the keys that ApplyCustomizationData later uses to match custom panels with their records.
 * Adding or removing panels drops the cached sizes, so stale measures are not kept.
 */
#include "VizoRibbonCategory.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCustomCategory.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

// Dynamic creation is what CreateCustomCopy relies on when it makes a new object of the same
// runtime class.
IMPLEMENT_DYNCREATE(CVizoRibbonCategory, CVizoBaseAccessibleObject)

CVizoRibbonCategory::CVizoRibbonCategory()
{
    CommonInit();
}

CVizoRibbonCategory::CVizoRibbonCategory(CVizoRibbonBar* pParentRibbonBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                                         UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
{
    CommonInit(pParentRibbonBar, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
}

CVizoRibbonCategory::CVizoRibbonCategory(CVizoRibbonBar* pParentRibbonBar)
{
    // The custom flag is set before any panel can be added, because InsertPanel reads it to mark
    // new panels as custom.
    CommonInit(pParentRibbonBar);
    m_bIsCustom = TRUE;
}

CVizoRibbonCategory::~CVizoRibbonCategory()
{
    // Panels and hidden elements are owned here. A panel taken out by RemovePanel without deletion
    // is no longer in the list and so survives.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        delete pPanel;
    m_arPanels.clear();
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        delete pElem;
    m_arElements.clear();
}

void CVizoRibbonCategory::CommonInit(CVizoRibbonBar* pParentRibbonBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                                     UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
{
    // The bar and the tab links come first: the gray image check further down asks the bar, and
    // SetName writes into the tab.
    m_pRibbonBar = pParentRibbonBar;
    m_pTab = &m_Tab;
    m_Tab.m_pCategory = this;
    m_Tab.SetParentCategory(this);
    SetName(lpszName);

    // The image size is set before loading, so the bitmap is split by the right size. A zero width
    // or height leaves the list's own size in force.
    if (sizeSmallImage.cx != 0 && sizeSmallImage.cy != 0)
        m_SmallImages.SetImageSize(sizeSmallImage);
    if (sizeLargeImage.cx != 0 && sizeLargeImage.cy != 0)
        m_LargeImages.SetImageSize(sizeLargeImage);
    if (uiSmallImagesResID != 0)
        m_SmallImages.Load(uiSmallImagesResID);
    if (uiLargeImagesResID != 0)
        m_LargeImages.Load(uiLargeImagesResID);

    // Lists drawn at their standard sizes follow the screen's scale.
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    // At a scale of 1.5, lists of 16 by 16 and 32 by 32 become 24 and 48 pixels wide. Lists of
    // other sizes stay as they were loaded.
    if (dblScale != 1.0) {
        if (m_SmallImages.GetCount() > 0 && CSize(m_SmallImages.GetImageSize()) == CSize(16, 16))
            m_SmallImages.SmoothResize(dblScale);
        if (m_LargeImages.GetCount() > 0 && CSize(m_LargeImages.GetImageSize()) == CSize(32, 32))
            m_LargeImages.SmoothResize(dblScale);
    }

    // A line break in the name starts the tab's key tip.
    const int nBreak = m_strName.Find(L'\n');
    // SetName keeps the line break, so a name of Home, a break and H arrives here whole and is
    // split into the name Home and the keys H. These keys replace any that SetName took from an
    // ampersand.
    if (nBreak >= 0) {
        m_Tab.SetKeys(m_strName.Mid(nBreak + 1));
        m_strName = m_strName.Left(nBreak);
        m_Tab.SetText(m_strName);
    }

    m_ScrollLeft.m_pOwnerCategory = m_ScrollRight.m_pOwnerCategory = this;
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.SetParentCategory(this);
    m_ScrollLeft.m_bIsLeft = TRUE;
    m_ScrollRight.m_bIsLeft = FALSE;
    m_ScrollLeft.m_bIsVertical = m_ScrollRight.m_bIsVertical = m_bIsVertical;
    m_nScrollOffset = 0;
    m_lActivationTime = -1;

    // The gray copies are made after the scaling above, so they have the same size as the coloured
    // images. A list that fails to copy is not converted.
    if (IsGrayDisabledImages()) {
        if (m_SmallImages.GetCount() > 0 && m_SmallImages.CopyTo(m_GraySmallImages))
            m_GraySmallImages.ConvertToGrayScale();
        if (m_LargeImages.GetCount() > 0 && m_LargeImages.CopyTo(m_GrayLargeImages))
            m_GrayLargeImages.ConvertToGrayScale();
    }
}

// ---------------------------------------------------------------- naming

void CVizoRibbonCategory::SetName(LPCTSTR lpszName)
{
    const CString strSource = lpszName != nullptr ? lpszName : L"";
    CString strName;
    CString strKeys;
    // An ampersand is dropped from the name, and the character after it goes both into the keys
    // and into the name. For example, "Sa&ve &As" gives the name "Save As" and the keys "vA".
    for (int i = 0; i < strSource.GetLength(); ++i) {
        const wchar_t ch = strSource[i];
        if (ch == L'&') {
            if (i + 1 < strSource.GetLength())
                strKeys += strSource[i + 1];
            continue;
        }
        strName += ch;
    }
    m_strName = strName;
    m_Tab.SetText(m_strName);
    // A name without a marked character leaves the tab's earlier keys untouched.
    if (!strKeys.IsEmpty())
        m_Tab.SetKeys(strKeys);
}

void CVizoRibbonCategory::SetKeys(LPCTSTR lpszKeys)
{
    m_Tab.SetKeys(lpszKeys);
}

CString CVizoRibbonCategory::GetDisplayName(BOOL bUpper) const
{
    CString strName = m_strName;
    // A name from the customisation data wins over the category's own name, which itself is not
    // changed.
    if (m_pRibbonBar != nullptr) {
        CString strCustom;
        const CVizoRibbonCustomizationData* pData = m_pRibbonBar->GetCustomizationData();
        if (pData != nullptr && pData->GetCategoryName(const_cast<CVizoRibbonCategory*>(this), strCustom))
            strName = strCustom;
    }
    // A blank stands in for an empty name, so the result always has a character to measure and
    // draw.
    if (strName.IsEmpty())
        strName = L" ";
    if (bUpper && CVizoVisualManager::GetActive()->IsTopLevelMenuUpperCase())
        strName.MakeUpper();
    return strName;
}

// ---------------------------------------------------------------- panels

CVizoRibbonPanel* CVizoRibbonCategory::AddPanel(LPCTSTR lpszPanelName, HICON hIcon, CRuntimeClass* pRTI,
                                                BOOL bAutoDestroyIcon, int nInsertAt)
{
    CVizoRibbonPanel* pPanel = nullptr;
    if (pRTI != nullptr) {
        pPanel = DYNAMIC_DOWNCAST(CVizoRibbonPanel, pRTI->CreateObject());
        if (pPanel == nullptr)
            return nullptr;
        pPanel->SetName(lpszPanelName);
        (void)hIcon;
        (void)bAutoDestroyIcon;
    } else
        pPanel = new CVizoRibbonPanel(lpszPanelName, hIcon, bAutoDestroyIcon);
    // From here on the category owns the panel. The returned pointer is for further setup, and
    // deleting it directly would leave a dangling entry in the list.
    InsertPanel(pPanel, nInsertAt);
    return pPanel;
}

CVizoRibbonPanel* CVizoRibbonCategory::AddPanel(LPCTSTR lpszPanelName, CVizoToolBarImages& images, int nImageIndex,
                                                CRuntimeClass* pRTI, int nInsertAt)
{
    CVizoRibbonPanel* pPanel = nullptr;
    if (pRTI != nullptr) {
        pPanel = DYNAMIC_DOWNCAST(CVizoRibbonPanel, pRTI->CreateObject());
        if (pPanel == nullptr)
            return nullptr;
        pPanel->SetName(lpszPanelName);
    } else
        pPanel = new CVizoRibbonPanel(lpszPanelName, &images, nImageIndex);
    InsertPanel(pPanel, nInsertAt);
    return pPanel;
}

namespace {

void CategoryResetCaches(CVizoRibbonCategory& category)
{
    // The value -1 marks a size as not known. Changes to the set of panels or to the font must
    // come through here, or later layout could work with old measures.
    category.m_nLastCategoryWidth = -1;
    category.m_nMinWidth = -1;
    category.m_nFullHeight = -1;
}

// Panel keys name panels in the customisation record: one past the
// largest key of the bar (or of the category without a bar).
int CategoryNextPanelKey(const CVizoRibbonCategory& category)
{
    // Keys start at 1 when no panel has one yet. With keys 1, 2 and 5 in use the next is 6, so
    // gaps are not filled.
    int nMax = 0;
    const auto scan = [&nMax](const CVizoRibbonCategory* pCategory) {
        if (pCategory == nullptr)
            return;
        for (int i = 0; i < pCategory->GetPanelCount(); ++i)
            nMax = std::max(nMax, pCategory->GetPanel(i)->m_nCustomKey);
    };
    // The category is scanned by itself because it may not be in the bar's list yet. Scanning it
    // twice does no harm to a maximum.
    scan(&category);
    if (CVizoRibbonBar* pBar = category.GetParentRibbonBar()) {
        for (int i = 0; i < pBar->GetCategoryCount(); ++i)
            scan(pBar->GetCategory(i));
        scan(pBar->GetMainCategory());
        scan(pBar->GetBackstageCategory());
    }
    return nMax + 1;
}

void CategoryAttachPanel(CVizoRibbonCategory& category, CVizoRibbonPanel* pPanel)
{
    // The parent is set on the panel first, then on those of its elements that have none. Elements
    // that already have a parent category keep it.
    pPanel->SetParentCategory(&category);
    // A panel built before it had a tab (a user group made from its
    // record) hands the tab to its commands too.
    for (int i = 0; i < pPanel->GetCount(); ++i)
        if (CVizoBaseRibbonElement* pElem = pPanel->GetElement(i); pElem != nullptr && pElem->GetParentCategory() == nullptr)
            pElem->SetParentCategory(&category);
    // The default and launch buttons are set separately, since they are reached through their own
    // accessors and not through the element loop above.
    pPanel->GetDefaultButton().SetParentCategory(&category);
    pPanel->GetLaunchButton().SetParentCategory(&category);
}

} // namespace

void CVizoRibbonCategory::InsertPanel(CVizoRibbonPanel* pPanel, int nInsertAt)
{
    if (pPanel == nullptr)
        return;
    // An index outside the list, such as -1, appends. With two panels, 1 inserts between them and
    // 2 adds at the end.
    if (nInsertAt < 0 || nInsertAt >= GetPanelCount())
        m_arPanels.push_back(pPanel);
    else
        m_arPanels.insert(m_arPanels.begin() + nInsertAt, pPanel);
    // The key is given out anew even if the panel had one. The panel is already in the list at
    // this point, so its old key also counts towards the maximum.
    pPanel->m_nCustomKey = CategoryNextPanelKey(*this);
    CategoryAttachPanel(*this, pPanel);
    if (m_bIsCustom)
        pPanel->SetCustom(TRUE);
    CategoryResetCaches(*this);
}

void CVizoRibbonCategory::InsertCustomPanel(CVizoRibbonPanel* pPanel, int nInsertAt)
{
    if (pPanel == nullptr)
        return;
    if (nInsertAt < 0 || nInsertAt >= GetPanelCount())
        m_arPanels.push_back(pPanel);
    else
        m_arPanels.insert(m_arPanels.begin() + nInsertAt, pPanel);
    // A copy keeps the key of the panel it was made from.
    if (pPanel->GetOriginalPanel() == nullptr)
        pPanel->m_nCustomKey = CategoryNextPanelKey(*this);
    // Unlike InsertPanel, this path does not set the custom flag, so the caller must have marked
    // the panel where that matters.
    CategoryAttachPanel(*this, pPanel);
    CategoryResetCaches(*this);
}

BOOL CVizoRibbonCategory::RemovePanel(int nIndex, BOOL bDelete)
{
    if (nIndex < 0 || nIndex >= GetPanelCount())
        return FALSE;
    CVizoRibbonPanel* pPanel = m_arPanels[static_cast<size_t>(nIndex)];
    // The entry leaves the list before the panel is deleted, so the list never holds a dead
    // pointer. Without bDelete the caller becomes the owner.
    m_arPanels.erase(m_arPanels.begin() + nIndex);
    if (bDelete)
        delete pPanel;
    CategoryResetCaches(*this);
    return TRUE;
}

CVizoRibbonPanel* CVizoRibbonCategory::GetPanel(int nIndex) const
{
    // A bad index throws instead of returning null, so callers must stay below GetPanelCount but
    // need no null check.
    if (nIndex < 0 || nIndex >= GetPanelCount())
        AfxThrowInvalidArgException();
    return m_arPanels[static_cast<size_t>(nIndex)];
}

int CVizoRibbonCategory::GetPanelIndex(const CVizoRibbonPanel* pPanel) const
{
    const auto it = std::find(m_arPanels.begin(), m_arPanels.end(), pPanel);
    // A null or unknown panel gives -1, which InsertPanel would read as a request to append.
    return pPanel != nullptr && it != m_arPanels.end() ? static_cast<int>(it - m_arPanels.begin()) : -1;
}

CVizoRibbonPanel* CVizoRibbonCategory::GetPanelFromPoint(CPoint pt) const
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (pPanel->GetRect().PtInRect(pt))
            return pPanel;
    return nullptr;
}

CVizoRibbonPanel* CVizoRibbonCategory::FindPanelWithElem(const CVizoBaseRibbonElement* pElement) const
{
    if (pElement == nullptr)
        return nullptr;
    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        // The default and launch buttons are compared by address, because a search of the panel's
        // elements need not cover them.
        if (pPanel->HasElement(pElement) || &pPanel->GetDefaultButton() == pElement ||
            &pPanel->GetLaunchButton() == pElement)
            return pPanel;
    }
    return nullptr;
}

CVizoRibbonPanel* CVizoRibbonCategory::FindPanelByOriginal(const CVizoRibbonPanel* pOriginal) const
{
    // A null original must match nothing. Without that test, a search for null would return the
    // first panel that is not a copy.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (pOriginal != nullptr && pPanel->GetOriginalPanel() == pOriginal)
            return pPanel;
    return nullptr;
}

int CVizoRibbonCategory::GetShownPanels(CArray<CVizoRibbonPanel*, CVizoRibbonPanel*>& arPanels) const
{
    arPanels.RemoveAll();
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (!pPanel->IsHidden())
            arPanels.Add(pPanel);
    return static_cast<int>(arPanels.GetSize());
}

CVizoRibbonMainPanel* CVizoRibbonCategory::GetMainPanel() const
{
    // A main panel counts as one only when it is the sole panel, so adding a second panel makes
    // this return null and changes GetPanelSpacing.
    if (m_arPanels.size() != 1)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, m_arPanels.front());
}

void CVizoRibbonCategory::SetCollapseOrder(const CArray<int, int>& arCollapseOrder)
{
    m_arCollapseOrder.clear();
    for (INT_PTR i = 0; i < arCollapseOrder.GetSize(); ++i)
        m_arCollapseOrder.push_back(arCollapseOrder[i]);
}

void CVizoRibbonCategory::AddHidden(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    // The category takes ownership and the destructor deletes the element. It sits in no panel, so
    // only code that walks m_arElements reaches it.
    pElement->SetParentCategory(this);
    m_arElements.push_back(pElement);
}

// ---------------------------------------------------------------- element queries

CVizoBaseRibbonElement* CVizoRibbonCategory::FindByID(UINT uiCmdID, BOOL bVisibleOnly, BOOL bExcludeCustom) const
{
    // Hidden elements are searched first and win over a panel element with the same ID. The
    // bExcludeCustom flag affects the panels alone.
    if (!bVisibleOnly) {
        for (CVizoBaseRibbonElement* pElem : m_arElements)
            if (pElem->GetID() == uiCmdID)
                return pElem;
    }
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (CVizoBaseRibbonElement* pElem = pPanel->FindByID(uiCmdID, bExcludeCustom))
            return pElem;
    return nullptr;
}

void CVizoRibbonCategory::GetElements(CVizoRibbonElementArray& arElements)
{
    arElements.RemoveAll();
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->GetElements(arElements);
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        arElements.Add(pElem);
}

void CVizoRibbonCategory::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements)
{
    // The array is not emptied here, unlike in GetElements, so a caller can gather matches from
    // several categories in one array.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->GetElementsByID(uiCmdID, arElements);
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->GetElementsByID(uiCmdID, arElements);
}

void CVizoRibbonCategory::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements)
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->GetElementsByName(lpszName, arElements);
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->GetElementsByName(lpszName, arElements);
}

BOOL CVizoRibbonCategory::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements,
                                        int nMaxResults, BOOL bDescription, BOOL bAll)
{
    // A TRUE from a panel or element ends the search at once and is passed on. FALSE means that
    // all of them were asked, not that nothing was found.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (pPanel->QueryElements(arWords, arElements, nMaxResults, bDescription, bAll))
            return TRUE;
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        if (pElem->QueryElements(arWords, arElements, nMaxResults, bDescription, bAll))
            return TRUE;
    return FALSE;
}

void CVizoRibbonCategory::GetItemIDsList(CList<UINT, UINT>& lstItems, BOOL bHiddenOnly) const
{
    // Hidden elements are listed in both modes, and bHiddenOnly just leaves out the panels.
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->GetItemIDsList(lstItems);
    if (!bHiddenOnly)
        for (CVizoRibbonPanel* pPanel : m_arPanels)
            pPanel->GetItemIDsList(lstItems);
}

void CVizoRibbonCategory::GetVisibleElements(CVizoRibbonElementArray& arElements)
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->GetVisibleElements(arElements);
}

CVizoBaseRibbonElement* CVizoRibbonCategory::GetFocused()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (CVizoBaseRibbonElement* pElem = pPanel->GetFocused())
            return pElem;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::GetDroppedDown()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (CVizoBaseRibbonElement* pElem = pPanel->GetDroppedDown())
            return pElem;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::GetFirstVisibleElement()
{
    // The row is scrolled back to its start first, or the first element could lie outside the
    // view. A failed scroll step ends the loop, which would otherwise spin with the offset above
    // zero.
    while (m_nScrollOffset > 0)
        if (!OnScrollHorz(TRUE))
            break;
    if (m_arPanels.empty())
        return nullptr;
    CVizoRibbonPanel* pPanel = m_arPanels.front();
    // A collapsed panel is represented by its default button, so that button is returned instead
    // of an element inside the panel.
    if (pPanel->IsCollapsed())
        return &pPanel->GetDefaultButton();
    return pPanel->GetCount() > 0 ? pPanel->GetElement(0) : nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::GetLastVisibleElement()
{
    // Each step moves at least one pixel; the end button goes with the end.
    for (int nGuard = 0; !m_ScrollRight.GetRect().IsRectEmpty() && nGuard < 10000; ++nGuard)
        if (!OnScrollHorz(FALSE))
            break;
    // The scrolling above has already happened even when there is no panel or element to return.
    if (m_arPanels.empty())
        return nullptr;
    CVizoRibbonPanel* pPanel = m_arPanels.back();
    if (pPanel->IsCollapsed())
        return &pPanel->GetDefaultButton();
    return pPanel->GetCount() > 0 ? pPanel->GetElement(pPanel->GetCount() - 1) : nullptr;
}

// ---------------------------------------------------------------- state and mode

BOOL CVizoRibbonCategory::IsHiddenByMask() const
{
    // Without a bar every mode counts as active. A mask of 2 against modes 1 shares no bit and
    // hides the category, while a mask of 3 shows it. A zero mask hides it in every mode.
    const DWORD dwModes = m_pRibbonBar != nullptr ? m_pRibbonBar->GetModesMask() : 0xFFFFFFFFu;
    return (m_dwVisibilityMask & dwModes) == 0;
}

void CVizoRibbonCategory::SetVertical(BOOL bVertical)
{
    m_bIsVertical = bVertical;
    // The scroll buttons keep their own copy of the direction, and it must change together with
    // the category's.
    m_ScrollLeft.m_bIsVertical = m_ScrollRight.m_bIsVertical = bVertical;
}

void CVizoRibbonCategory::ShowElements(BOOL bShow)
{
    CVizoRibbonBar* pBar = m_pRibbonBar;
    if (pBar == nullptr)
        return;
    // Only the minimised bit: a ribbon collapsed for a small frame stays so.
    if (bShow)
        pBar->m_dwHideFlags &= ~1u;
    else
        pBar->m_dwHideFlags |= 1u;
    // The flag is changed before the panels are told and the layout runs, so both see the new
    // state. A bar without a window stops after this step.
    OnShow(bShow);
    if (pBar->GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* pFrame = pBar->GetParentFrame();
    // The frame lays out everything, since the bar's height affects its neighbours. In the
    // auto-hide popup only the bar itself is laid out.
    if (pFrame != nullptr && !pBar->IsShownInAutoHidePopup())
        pFrame->RecalcLayout();
    else
        pBar->RecalcBarLayout();
}

void CVizoRibbonCategory::ShowAsPopup(CRect rect)
{
    CVizoRibbonBar* pBar = m_pRibbonBar;
    // A popup makes sense only for a minimised ribbon with a live window, so other calls are
    // ignored.
    if (pBar == nullptr || !pBar->IsMinimized() || pBar->GetSafeHwnd() == nullptr)
        return;
    auto* pMenu = new CVizoRibbonPanelMenu(this, rect.Size());
    // The tab is linked to the menu before creation, and the link is taken back if creation fails.
    // The tab is marked as dropped down only after success.
    m_Tab.m_pPopupMenu = pMenu;
    pMenu->SetParentRibbonElement(&m_Tab);
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // In a right-to-left layout the menu is anchored at the right edge of the rectangle.
    const int x = bRTL ? rect.right : rect.left;
    if (!pMenu->Create(pBar, x, rect.top, nullptr, FALSE, TRUE)) {
        m_Tab.m_pPopupMenu = nullptr;
        return;
    }
    m_Tab.SetDroppedDown(pMenu);
    m_Tab.Redraw();
}

int CVizoRibbonCategory::GetMaxHeight(CDC* pDC)
{
    int nPanelHeight = 0;
    // The height is the tallest panel plus one line of tab text plus the top offset. Panels of 60
    // and 66, a text height of 15 and an offset of 4 give 85. Hidden panels count too, unlike in
    // GetMinWidth.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        nPanelHeight = std::max(nPanelHeight, pPanel->GetHeight(pDC));
    int nTextHeight = 0;
    if (pDC != nullptr) {
        // DT_CALCRECT draws nothing and returns the text height. Without a DC the text adds zero.
        CRect rectText(0, 0, 10000, 0);
        CString strName = GetDisplayName(TRUE);
        nTextHeight = pDC->DrawText(strName, rectText, DT_CALCRECT | DT_SINGLELINE);
    }
    return nPanelHeight + nTextHeight + CVizoVisualManager::GetActive()->GetRibbonCategoryTabTopOffset();
}

int CVizoRibbonCategory::GetMinWidth(CDC* pDC)
{
    const int nSpacing = GetPanelSpacing();
    int nWidth = 0;
    // Spacing follows each shown panel, including the last. Minimum widths of 40 and 50 with a
    // spacing of 4 give 98.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (!pPanel->IsHidden())
            nWidth += pPanel->GetMinWidth(pDC) + nSpacing;
    return nWidth;
}

CObject* CVizoRibbonCategory::GetParentPopupObject() const
{
    // The result is null unless the category sits in a menu bar whose parent is a popup menu.
    if (m_pParentMenuBar == nullptr)
        return nullptr;
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, m_pParentMenuBar->GetParent());
    return pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
}

CSize CVizoRibbonCategory::GetImageSize(BOOL bIsLargeImage) const
{
    const CVizoToolBarImages& images = bIsLargeImage ? m_LargeImages : m_SmallImages;
    // A loaded list decides the size. Otherwise the standard 16 or 32 is scaled, so callers get a
    // usable size even without images.
    if (images.GetCount() > 0)
        return images.GetImageSize();
    const int n = bIsLargeImage ? 32 : 16;
    return CSize(CVizoGlobalUtils::ScaleByDPI(n), CVizoGlobalUtils::ScaleByDPI(n));
}

CRect CVizoRibbonCategory::GetVisibleRect() const
{
    CRect rect = m_rect;
    // The scroll buttons' sizes are cut from the two ends. A button with an empty rectangle takes
    // nothing, so a row from 0 to 500 with only a left button 12 wide becomes 12 to 500.
    if (m_bIsVertical) {
        rect.top += m_ScrollLeft.GetRect().Height();
        rect.bottom -= m_ScrollRight.GetRect().Height();
    } else {
        rect.left += m_ScrollLeft.GetRect().Width();
        rect.right -= m_ScrollRight.GetRect().Width();
    }
    return rect;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::HitTest(CPoint point, BOOL bCheckPanelCaption) const
{
    // The scroll buttons are tested before the panels, so where a button overlaps a panel the
    // button gets the hit.
    if (CVizoBaseRibbonElement* pScroll = HitTestScrollButtons(point))
        return pScroll;
    if (CVizoRibbonPanel* pPanel = GetPanelFromPoint(point))
        return pPanel->HitTest(point, bCheckPanelCaption);
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonCategory::HitTestScrollButtons(CPoint point) const
{
    if (m_ScrollLeft.GetRect().PtInRect(point))
        return const_cast<CVizoRibbonCategoryScroll*>(&m_ScrollLeft);
    if (m_ScrollRight.GetRect().PtInRect(point))
        return const_cast<CVizoRibbonCategoryScroll*>(&m_ScrollRight);
    return nullptr;
}

CVizoRibbonPanel* CVizoRibbonCategory::HighlightPanel(CVizoRibbonPanel* pHLPanel, CPoint point)
{
    CVizoRibbonPanel* pPrev = nullptr;
    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        if (pPanel->IsHighlighted()) {
            // The first panel found highlighted is returned, and that may be pHLPanel itself.
            // Others are switched off before the new one is switched on, and a null pHLPanel just
            // clears.
            if (pPrev == nullptr)
                pPrev = pPanel;
            if (pPanel != pHLPanel)
                pPanel->Highlight(FALSE, point);
        }
    }
    if (pHLPanel != nullptr)
        pHLPanel->Highlight(TRUE, point);
    // Inside a popup the menu bar is the window to repaint, otherwise the ribbon bar. UpdateWindow
    // paints the invalid parts at once instead of waiting for the queue.
    CWnd* pHost = m_pParentMenuBar != nullptr ? static_cast<CWnd*>(m_pParentMenuBar) : m_pRibbonBar;
    if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        pHost->UpdateWindow();
    return pPrev;
}

void CVizoRibbonCategory::SetPadding(CSize sizePadding)
{
    m_Tab.SetPadding(sizePadding);
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->SetPadding(sizePadding);
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->SetPadding(sizePadding);
}

void CVizoRibbonCategory::OnChangeVisualManager()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->OnChangeVisualManager();
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->OnChangeVisualManager();
}

CVizoRibbonCategory* CVizoRibbonCategory::CreateCustomCopy(CVizoRibbonBar* pRibbonBar)
{
    // Creation through the runtime class gives a copy of the same derived type, which therefore
    // has to support dynamic creation.
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonCategory, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->m_pRibbonBar = pRibbonBar;
    pCopy->m_strName = m_strName;
    // This must come before the panels are inserted, because InsertPanel marks them as custom only
    // when the flag is set.
    pCopy->m_bIsCustom = TRUE;
    for (CVizoRibbonPanel* pPanel : m_arPanels) {
        // Panels that are themselves custom are left out, so the copy holds only the category's
        // own panels, in their order.
        if (pPanel->IsCustom())
            continue;
        if (CVizoRibbonPanel* pPanelCopy = pPanel->CreateCustomCopy(pCopy))
            pCopy->InsertPanel(pPanelCopy, -1);
    }
    pCopy->m_Tab.CopyFrom(m_Tab);
    // These links are set again after CopyFrom, so the copied tab belongs to the new category
    // whatever the copy brought over.
    pCopy->m_Tab.m_pCategory = pCopy;
    pCopy->m_Tab.SetParentCategory(pCopy);
    pCopy->m_uiContextID = m_uiContextID;
    pCopy->m_nContextColor = m_nContextColor;
    // A category with a context starts hidden, and one without a context starts visible.
    pCopy->m_bIsVisible = m_uiContextID == 0;
    pCopy->m_bScrollEnabled = m_bScrollEnabled;
    pCopy->m_ScrollLeft.CopyFrom(m_ScrollLeft);
    pCopy->m_ScrollRight.CopyFrom(m_ScrollRight);
    // The owner links of the scroll buttons are set after their CopyFrom for the same reason as
    // the tab's links.
    pCopy->m_ScrollLeft.m_pOwnerCategory = pCopy->m_ScrollRight.m_pOwnerCategory = pCopy;
    return pCopy;
}

void CVizoRibbonCategory::ResetCustomizationState(BOOL bKeep)
{
    if (!bKeep)
        m_nCustomState[1] = 0;
    // The index moves on only when the panel stays, because erasing shifts the next panel into the
    // same slot. With bKeep the pending panels become permanent, otherwise they are deleted.
    for (size_t i = 0; i < m_arPanels.size();) {
        CVizoRibbonPanel* pPanel = m_arPanels[i];
        if (!bKeep && pPanel->m_bIsPendingNew) {
            m_arPanels.erase(m_arPanels.begin() + static_cast<std::ptrdiff_t>(i));
            delete pPanel;
            continue;
        }
        pPanel->m_bIsPendingNew = FALSE;
        // Panels that stay settle their own pending elements by the same choice.
        pPanel->CommitPendingElements(bKeep);
        ++i;
    }
    CategoryResetCaches(*this);
}

BOOL CVizoRibbonCategory::IsGrayDisabledImages() const
{
    return VIZORibbonBarGraysDisabledImages(m_pRibbonBar);
}

void CVizoRibbonCategory::OnRTLChanged(BOOL bIsRTL)
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->OnRTLChanged(bIsRTL);
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->OnRTLChanged(bIsRTL);
    // Only the last width is dropped. The cached minimum width and full height are kept.
    m_nLastCategoryWidth = -1;
}

void CVizoRibbonCategory::OnShow(BOOL bShow)
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->OnShow(bShow);
}

void CVizoRibbonCategory::OnChangeFont()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->OnChangeFont();
    CategoryResetCaches(*this);
}

void CVizoRibbonCategory::UpdateTooltips()
{
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->UpdateTooltips();
    for (CVizoBaseRibbonElement* pElem : m_arElements)
        pElem->UpdateTooltips();
}

void CVizoRibbonCategory::OnCancelMode()
{
    // The pressed state is dropped along with the highlights, so a cancelled mouse action leaves
    // no button press behind.
    m_bMouseIsPressed = FALSE;
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->ClearHighlight();
}

void CVizoRibbonCategory::OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Only the panels take part, so hidden elements get no command update from here.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        pPanel->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

BOOL CVizoRibbonCategory::NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam)
{
    // The first panel that handles the notification ends the loop, so panel order decides who gets
    // it.
    for (CVizoRibbonPanel* pPanel : m_arPanels)
        if (pPanel->NotifyControlCommand(bAccelerator, nNotifyCode, wParam, lParam))
            return TRUE;
    return FALSE;
}

int CVizoRibbonCategory::GetPanelSpacing() const
{
    const CVizoRibbonMainPanel* pMain = GetMainPanel();
    // Ordinary categories take the visual manager's margin. With a main panel the spacing is 0 in
    // the backstage view, 2 with the scenic look and 4 otherwise, also when there is no bar.
    if (pMain == nullptr)
        return CVizoVisualManager::GetActive()->GetRibbonPopupPanelMargin(nullptr);
    if (pMain->IsBackstageView())
        return 0;
    return m_pRibbonBar != nullptr && m_pRibbonBar->IsScenicLook() ? 2 : 4;
}

void CVizoRibbonCategory::ApplyCustomizationData(CVizoRibbonCustomizationData* pData)
{
    if (pData == nullptr)
        return;
    // A custom category takes its context from its record, found by its ordinal. Without a record
    // the context becomes 0 and the category is shown.
    if (m_bIsCustom) {
        const CVizoRibbonCustomCategory* pRecord = pData->FindCustomCategory(m_nOrdinal);
        const UINT uiContextID = pRecord != nullptr ? static_cast<UINT>(pRecord->m_nContextID) : 0;
        m_uiContextID = uiContextID;
        m_bIsVisible = uiContextID == 0;
        // The colour is looked up only for a real context, so with context 0 the old colour value
        // stays.
        if (m_pRibbonBar != nullptr && uiContextID != 0)
            m_nContextColor = m_pRibbonBar->GetContextColor(uiContextID);
    }
    // Custom panels the record no longer knows go; the others are rebuilt
    // from their records.
    for (size_t i = 0; i < m_arPanels.size();) {
        CVizoRibbonPanel* pPanel = m_arPanels[i];
        // Panels that are not custom pass through unchanged.
        if (!pPanel->IsCustom()) {
            ++i;
            continue;
        }
        // The category's ordinal and the panel's key together find the record, so a panel whose
        // key changed would lose its record and be deleted below.
        const CVizoRibbonCustomPanel* pRecord = pData->FindCustomPanel(m_nOrdinal, pPanel->m_nCustomKey);
        if (pRecord == nullptr) {
            m_arPanels.erase(m_arPanels.begin() + static_cast<std::ptrdiff_t>(i));
            delete pPanel;
            continue;
        }
        pPanel->LoadCustomElements(m_pRibbonBar, *pRecord);
        ++i;
    }
    // Panels may have gone or received other elements, so the sizes must be measured again.
    CategoryResetCaches(*this);
}
