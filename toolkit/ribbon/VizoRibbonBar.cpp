// The ribbon bar's data: creation, the categories and context captions it
// owns, the application button, the tab row, caption elements, lookup and
// the invariants that hold between them.
#include "VizoRibbonBar.h"
#include "VizoRibbonConstructor.h"
#include "VizoRibbonInfoLoader.h"
#include "VizoRibbonCommandsComboBox.h"

#include "VizoFrameServices.h"
#include "VizoFrameWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipCtrl.h"

#include "VizoRibbonBackstageView.h"
#include "VizoVisualManager.h"

#include "DwmApi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

// Holds the ribbon together as the owner of its categories, captions and fixed elements, and as
// the window that receives their messages. The constructor builds the fixed parts, so a bar can be
// filled before CreateEx checks the host, makes the window and docks it. Tabbed categories live in
// m_arCategories, with m_pActiveCategory being one of them or null; the main and backstage
// categories are kept apart from that array. WindowProc offers each message to several handler
// groups before its own switch. The description loaders parse first and build into the bar only on
// success.
IMPLEMENT_DYNCREATE(CVizoRibbonBar, CVizoControlBar)

namespace {

// The kind of a window by the name of its run-time class or a base of it,
// so that the bar needs no link to the frames and dialogs it lives in.
BOOL RibbonBarIsKindOfName(const CObject* pObject, const char* pszName)
{
    if (pObject == nullptr)
        return FALSE;
    // The walk goes from the object's own class up through its bases, so a class derived from the
    // named one matches as well.
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass)
        if (pClass->m_lpszClassName != nullptr && strcmp(pClass->m_lpszClassName, pszName) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

// The parts made here last as long as the bar, which is why most methods use the quick access
// toolbar and the tab row group without a null test. The tool tip and the search box come later
// and can be null.
CVizoRibbonBar::CVizoRibbonBar(BOOL bReplaceFrameCaption)
{
    m_bReplaceFrameCaption = bReplaceFrameCaption;
    m_pTabRowGroup = new CVizoRibbonButtonsGroup;
    m_pBackstageCloseButton = new CVizoRibbonBackstageCloseButton;
    m_pBackstageCloseButton->SetText(L"BackstageView Close Button");
    m_pBackstageCloseButton->m_pRibbonBar = this;
    m_pCaptionButtonImages = new CVizoToolBarImages;
    m_pBackgroundImage = new CVizoToolBarImages;
    m_pBackgroundImagePrepared = new CVizoToolBarImages;
    // The order of these ids fixes the meaning of the index in GetCaptionButton: 0 minimises, 1
    // maximises and 2 closes.
    const UINT ids[3] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (int i = 0; i < 3; i++) {
        m_pCaptionButtons[i] = new CVizoRibbonCaptionButton;
        m_pCaptionButtons[i]->m_nID = ids[i];
        m_pCaptionButtons[i]->m_pRibbonBar = this;
    }
    m_pQAToolbar = new CVizoRibbonQuickAccessToolbar;
    m_pTabElements = new CVizoRibbonTabsGroup;
}

// The bar owns its categories, captions, caption elements and fixed parts and frees them here.
// Pointers into freed objects are cleared on the way, so that later steps of the destruction do
// not follow them.
CVizoRibbonBar::~CVizoRibbonBar()
{
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        delete pCategory;
    m_arCategories.clear();
    m_pActiveCategory = nullptr;
    for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions)
        delete pCaption;
    m_arContextCaptions.clear();
    delete m_pMainCategory;
    delete m_pBackstageCategory;
    delete m_pPrintBackstageCategory;
    m_pMainCategory = m_pBackstageCategory = m_pPrintBackstageCategory = nullptr;
    // The application button belongs to the bar only when this flag is set; otherwise the caller
    // has to free it.
    if (m_bAutoDestroyMainButton)
        delete m_pMainButton;
    m_pMainButton = nullptr;
    RemoveAllCaptionElements();
    delete m_pTabElements;
    delete m_pQAToolbar;
    for (CVizoRibbonCaptionButton*& pButton : m_pCaptionButtons) {
        delete pButton;
        pButton = nullptr;
    }
    delete m_pBackgroundImagePrepared;
    delete m_pBackgroundImage;
    delete m_pCaptionButtonImages;
    delete m_pBackstageCloseButton;
    delete m_pTabRowGroup;
    // OnDestroy already frees the tool tip and sets the pointer to null, so this normally deletes
    // nothing.
    delete m_pToolTip;
}

BOOL CVizoRibbonBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // With this style the bar's own painting leaves out the areas of its child windows.
    cs.style |= WS_CLIPCHILDREN;
    return CVizoControlBar::PreCreateWindow(cs);
}

// ---------------------------------------------------------------- creation

BOOL CVizoRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

// Creates the window inside a frame, a dialog bar or a dialog. It returns FALSE for a parent
// without a window, for a bar that already has one, for another kind of host and when the window
// cannot be made. Only a frame host goes on to docking, menu removal and the caption change.
BOOL CVizoRibbonBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;

    // The host decides before any window exists: a foreign parent leaves
    // nothing behind.
    CVizoFrameServices& frames = VizoFrameNeighbour::Get();
    // Either source is enough: the registered frame services or the name of the parent's run-time
    // class.
    const BOOL bFrame = frames.IsFrameWnd(pParentWnd) || frames.IsMDIFrameWnd(pParentWnd) ||
                        RibbonBarIsKindOfName(pParentWnd, "CVizoFrameWnd") ||
                        RibbonBarIsKindOfName(pParentWnd, "CVizoMDIFrameWnd");
    const BOOL bDialogBar = RibbonBarIsKindOfName(pParentWnd, "CVizoRibbonDialogBar");
    const BOOL bDialog = RibbonBarIsKindOfName(pParentWnd, "CVizoDialog") ||
                         RibbonBarIsKindOfName(pParentWnd, "CVizoPropertyPage");
    if (!bFrame && !bDialogBar && !bDialog)
        return FALSE;

    m_dwBarStyle |= CBRS_HIDE_INPLACE;
    SetAlignment(dwStyle & 0x0040FFFFu);
    // A style without alignment bits would leave the bar with no side to dock to, so the top is
    // the default.
    if ((m_dwBarStyle & CBRS_VIZO_ALIGN_ANY) == 0)
        m_dwBarStyle |= CBRS_VIZO_ALIGN_TOP;
    m_bIsInDialogBar = bDialogBar;
    m_bIsInDialog = bDialog;
    // A dialog keeps its own caption, whatever was asked for in the constructor. This must come
    // before the styles below, which depend on the flag.
    if (bDialog)
        m_bReplaceFrameCaption = FALSE;

    // Window styles lie in the high word, and the low word carries the control bar bits already
    // used for the alignment. The bar has to be a child window, so that style is added whether or
    // not the caller passed it.
    DWORD dwWndStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPSIBLINGS;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_bReplaceFrameCaption && pVM != nullptr && pVM->IsDwmCompositionEnabled())
        dwWndStyle |= 0x010B0000u;

    // CS_DBLCLKS is needed for Windows to send the double-click message that WindowProc handles.
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The window starts with an empty rectangle and gets its size from the layout afterwards.
    if (!CWnd::CreateEx(0, cls, L"", dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;

    // A bar in a dialog is not handed to a frame's docking code below, so its layout is computed
    // right here.
    if (bDialog)
        CalcFixedLayout(FALSE, TRUE);
    if (bDialog || bDialogBar)
        return TRUE;

    // The frame records the bar as its ribbon and docks it at the end. The
    // caption-only bar is placed by the frame's caption code itself.
    if (!IsCaptionBar()) {
        // A frame that was recognised above but is of neither of these classes is not docked here,
        // and the creation still succeeds.
        if (auto* pFrameWnd = dynamic_cast<CVizoFrameWnd*>(pParentWnd))
            pFrameWnd->AddControlBar(this, TRUE);
        else if (auto* pMDIFrame = dynamic_cast<CVizoMDIFrameWnd*>(pParentWnd))
            pMDIFrame->AddControlBar(this, TRUE);
    }

    if (m_bRemoveFrameMenu && !IsCaptionBar()) {
        // The menu is detached from the frame before it is destroyed, so the frame does not hold a
        // dead handle.
        if (HMENU hMenu = ::GetMenu(pParentWnd->GetSafeHwnd())) {
            ::SetMenu(pParentWnd->GetSafeHwnd(), nullptr);
            ::DestroyMenu(hMenu);
        }
    }
    if (m_bReplaceFrameCaption) {
        // SWP_FRAMECHANGED makes Windows compute the frame's non-client area anew; the other flags
        // leave its position, size, order and activation alone.
        if (pVM != nullptr && pVM->IsDwmCompositionEnabled())
            pParentWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

// WindowProc calls this after the base class has accepted WM_CREATE and does not use the result.
// The window handle therefore exists, and the tool tip can be made as its child.
int CVizoRibbonBar::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // The right-to-left flag is global, and this only switches it on: a bar without the style
    // leaves the value as it was.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        VIZOGetGlobalData().m_bIsRTL = TRUE;
    const UINT ids[3] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (int i = 0; i < 3; i++) {
        m_pCaptionButtons[i]->m_nID = ids[i];
        m_pCaptionButtons[i]->m_pRibbonBar = this;
    }
    // The bar takes the parent's title as its own window text at creation.
    if (CWnd* pParent = GetParent()) {
        CString strTitle;
        pParent->GetWindowText(strTitle);
        SetWindowText(strTitle);
    }
    m_pToolTip = new CVizoToolTipCtrl;
    // A tool tip that cannot be made does not stop the creation. The pointer becomes null, and
    // PreTranslateMessage tests it before relaying events.
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
        delete m_pToolTip;
        m_pToolTip = nullptr;
    } else {
        m_pToolTip->SetMaxTipWidth(CVizoGlobalUtils::ScaleByDPI(640));
        CRect rectEmpty;
        // Both tools start with an empty rectangle, which no point hits. Their text is asked for
        // on demand through the notification that WindowProc passes to OnToolTipText.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectEmpty, 1);
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectEmpty, 2);
    }
    m_pQAToolbar->SetParentRibbonBar(this);
    m_pTabElements->SetParentRibbonBar(this);
    m_pTabRowGroup->SetParentRibbonBar(this);
    return 0;
}

// Runs before the base class handles WM_DESTROY, while the bar's window handle is still valid.
// After it the bar object can live on without a window.
void CVizoRibbonBar::OnDestroy()
{
    if (m_pToolTip != nullptr) {
        if (m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    DeleteKeyTips();
    if (m_pBackstageView != nullptr && m_pBackstageView->GetSafeHwnd() != nullptr)
        m_pBackstageView->DestroyWindow();
    // Either pointer may refer to the search box, so both are cleared before the box is deleted.
    m_pHighlighted = m_pPressed = nullptr;
    delete m_pSearchBox;
    m_pSearchBox = nullptr;
}

// ---------------------------------------------------------------- categories

BOOL CVizoRibbonBar::IsStatusBarKind() const
{
    return IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar));
}

BOOL CVizoRibbonBar::IsCategoryShown(const CVizoRibbonCategory* pCategory) const
{
    // A category has to pass three separate tests: its own visible flag, the hiding mask and, with
    // customization on, the user's choice.
    if (pCategory == nullptr || !pCategory->IsVisible() || pCategory->IsHiddenByMask())
        return FALSE;
    if (m_bCustomizationEnabled && m_pCustomizationData != nullptr &&
        m_pCustomizationData->IsCategoryHidden(const_cast<CVizoRibbonCategory*>(pCategory)))
        return FALSE;
    return TRUE;
}

void CVizoRibbonBar::GetCategoriesInDisplayOrder(std::vector<CVizoRibbonCategory*>& arCategories) const
{
    // The plain array order is the starting value, and it stands when customization is off, has no
    // data or print preview is active.
    arCategories = m_arCategories;
    if (m_bCustomizationEnabled && !m_bPrintPreviewMode && m_pCustomizationData != nullptr)
        m_pCustomizationData->GetCategoriesOrder(m_arCategories, arCategories);
}

static void RibbonBarRefreshTabs(CVizoRibbonBar* pBar, CVizoRibbonTabsGroup* pTabs,
                                 const std::vector<CVizoRibbonCategory*>& arCategories)
{
    // A status bar is a kind of ribbon bar but gets no tabs. The methods that add or remove tabbed
    // categories call this once the array has its final content.
    if (pTabs != nullptr && !pBar->IsStatusBarKind())
        pTabs->UpdateTabs(arCategories);
}

// Adds a category that the bar then owns. With a run-time class the object is created from it and
// initialised by Init; without one a standard category is constructed. Null comes back when the
// class does not yield a category, and the bar is then unchanged.
CVizoRibbonCategory* CVizoRibbonBar::AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                 CSize sizeSmallImage, CSize sizeLargeImage, int nInsertAt,
                                                 CRuntimeClass* pRTI)
{
    CVizoRibbonCategory* pCategory = nullptr;
    if (pRTI != nullptr) {
        // The smart pointer holds the new object until the cast has proved its type, so an object
        // of the wrong class is destroyed on the early return. Ownership is released only after
        // that.
        std::unique_ptr<CObject> pObject(pRTI->CreateObject());
        pCategory = dynamic_cast<CVizoRibbonCategory*>(pObject.get());
        if (pCategory == nullptr)
            return nullptr;
        pObject.release();
        pCategory->Init(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
    } else {
        pCategory = new CVizoRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID,
                                            sizeSmallImage, sizeLargeImage);
    }
    // An index outside the array appends. With three categories, 1 makes the new one second, while
    // -1 and 3 both put it at the end.
    if (nInsertAt < 0 || nInsertAt >= GetCategoryCount())
        m_arCategories.push_back(pCategory);
    else
        m_arCategories.insert(m_arCategories.begin() + nInsertAt, pCategory);
    // The number comes from a running counter that the main, backstage and custom categories
    // share. It is independent of the position, so inserting or removing others does not change
    // it, and CheckInvariants requires it to differ between tabbed categories.
    pCategory->SetOrdinal(m_nNextCategoryNumber++);
    // The first category of a bar without an active one becomes active at once, so a filled bar
    // has a page to show.
    if (m_pActiveCategory == nullptr) {
        m_pActiveCategory = pCategory;
        pCategory->m_bIsActive = TRUE;
    }
    m_bRecalcCategoryHeight = m_bRecalcCategoryWidth = TRUE;
    RibbonBarRefreshTabs(this, m_pTabElements, m_arCategories);
    return pCategory;
}

CVizoRibbonCategory* CVizoRibbonBar::AddContextCategory(LPCTSTR lpszName, LPCTSTR lpszContextName, UINT uiContextID,
                                                        int nColor, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                                        CSize sizeSmallImage, CSize sizeLargeImage,
                                                        CRuntimeClass* pRTI)
{
    CVizoRibbonCategory* pCategory = AddCategory(lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage,
                                                 sizeLargeImage, -1, pRTI);
    if (pCategory == nullptr)
        return nullptr;
    // Shown only with its context; never the first active one.
    pCategory->SetVisible(FALSE);
    // AddCategory may have activated the new category. That is undone here, because a hidden
    // category must not be the active one.
    if (m_pActiveCategory == pCategory) {
        pCategory->m_bIsActive = FALSE;
        m_pActiveCategory = nullptr;
    }
    pCategory->SetContextID(uiContextID);
    pCategory->SetTabColor(nColor);
    // There is one caption for each context id. A second category of the same context finds the
    // first one's caption and overwrites its text and colour, so the last call decides both.
    if (CVizoRibbonContextCaption* pCaption = FindContextCaption(uiContextID)) {
        pCaption->SetText(lpszContextName);
        pCaption->SetColor(nColor);
    } else {
        auto* pNew = new CVizoRibbonContextCaption(lpszContextName, uiContextID, nColor);
        pNew->SetParentRibbonBar(this);
        m_arContextCaptions.push_back(pNew);
    }
    return pCategory;
}

// The main category is stored in its own member and not in the array, so it gets no tab from this
// call. The panel made for it is returned for the caller to fill.
CVizoRibbonMainPanel* CVizoRibbonBar::AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID,
                                                      UINT uiLargeImagesResID, CSize sizeSmallImage,
                                                      CSize sizeLargeImage, CRuntimeClass* pRTI)
{
    CVizoRibbonCategory* pCategory = nullptr;
    if (pRTI != nullptr) {
        std::unique_ptr<CObject> pObject(pRTI->CreateObject());
        pCategory = dynamic_cast<CVizoRibbonCategory*>(pObject.get());
        if (pCategory == nullptr)
            return nullptr;
        pObject.release();
        pCategory->Init(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
    } else {
        pCategory = new CVizoRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID,
                                            sizeSmallImage, sizeLargeImage);
    }
    // The old category goes only after the new one exists, so an unsuitable run-time class leaves
    // the bar as it was. Panels obtained from the previous main category must not be used after
    // this.
    delete m_pMainCategory;
    m_pMainCategory = pCategory;
    pCategory->SetOrdinal(m_nNextCategoryNumber++);
    return static_cast<CVizoRibbonMainPanel*>(
        pCategory->AddPanel(lpszName, nullptr, RUNTIME_CLASS(CVizoRibbonMainPanel)));
}

CVizoRibbonPanel* CVizoRibbonBar::AddBackstageCategory(LPCTSTR lpszName, UINT uiSmallImagesResID,
                                                       CSize sizeSmallImage, CRuntimeClass* pRTI)
{
    CVizoRibbonCategory* pCategory = nullptr;
    if (pRTI != nullptr) {
        std::unique_ptr<CObject> pObject(pRTI->CreateObject());
        pCategory = dynamic_cast<CVizoRibbonCategory*>(pObject.get());
        if (pCategory == nullptr)
            return nullptr;
        pObject.release();
        pCategory->Init(this, lpszName, uiSmallImagesResID, 0, sizeSmallImage, CSize(0, 0));
    } else {
        // A backstage category has small images only, so the resource and the size for the large
        // ones are zero.
        pCategory = new CVizoRibbonCategory(this, lpszName, uiSmallImagesResID, 0, sizeSmallImage, CSize(0, 0));
    }
    // As with the main category, a second call replaces the first category together with what it
    // owns.
    delete m_pBackstageCategory;
    m_pBackstageCategory = pCategory;
    pCategory->SetOrdinal(m_nNextCategoryNumber++);
    // The panel class is looked up by name, so this file does not include its header. The lookup
    // gives null when no class of that name is registered, and AddPanel then receives null.
    CRuntimeClass* pPanelClass = CRuntimeClass::FromName("CVizoRibbonBackstageViewPanel");
    return pCategory->AddPanel(lpszName, nullptr, pPanelClass);
}

// Takes over a category built by the caller; from here on the bar deletes it. Unlike AddCategory
// it activates nothing, even when the bar has no active category.
void CVizoRibbonBar::AddCustomCategory(CVizoRibbonCategory* pCategory, int nKind)
{
    if (pCategory == nullptr)
        return;
    // Kind 2 leaves the category's custom state as the caller set it; another value is stored
    // there.
    if (nKind != 2)
        pCategory->m_nCustomState[0] = nKind;
    m_arCategories.push_back(pCategory);
    pCategory->SetOrdinal(m_nNextCategoryNumber++);
    m_bRecalcCategoryHeight = m_bRecalcCategoryWidth = TRUE;
    RibbonBarRefreshTabs(this, m_pTabElements, m_arCategories);
}

// Searches in array order, not in the customized display order. If no category can be shown it
// returns FALSE and leaves the active one untouched, so callers clear m_pActiveCategory first
// where that matters.
BOOL CVizoRibbonBar::ActivateFirstShownCategory()
{
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (IsCategoryShown(pCategory)) {
            if (m_pActiveCategory != nullptr && m_pActiveCategory != pCategory)
                m_pActiveCategory->SetActive(FALSE);
            m_pActiveCategory = pCategory;
            pCategory->SetActive(TRUE);
            return TRUE;
        }
    }
    return FALSE;
}

// Removes and deletes one category, choosing a successor when it was the active one. The pointer
// the caller may hold is invalid afterwards, and the categories behind it move down by one index.
BOOL CVizoRibbonBar::RemoveCategory(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCategoryCount())
        return FALSE;
    DeactivateBar();
    CVizoRibbonCategory* pCategory = m_arCategories[static_cast<size_t>(nIndex)];
    // The toolbar has to drop the commands of this category while the category still exists.
    if (m_pQAToolbar != nullptr)
        m_pQAToolbar->RemoveCategoryCommands(pCategory);
    // This is noted before the deletion, since the active pointer is cleared and the category is
    // gone when the successor is chosen.
    const BOOL bWasActive = pCategory == m_pActiveCategory;
    // The print preview pointers refer to categories of the array without owning them, so they
    // must not outlive the deleted one.
    if (pCategory == m_pPrintPreviewCategory)
        m_pPrintPreviewCategory = nullptr;
    if (pCategory == m_pPrintPreviewSavedCategory)
        m_pPrintPreviewSavedCategory = nullptr;
    m_arCategories.erase(m_arCategories.begin() + nIndex);
    if (bWasActive)
        m_pActiveCategory = nullptr;
    delete pCategory;

    if (bWasActive && !m_arCategories.empty()) {
        // The successor is the category that moved into the gap, or the new last one. Removing
        // index 2 of three leaves two, and min(2, 1) selects index 1.
        const int nNext = std::min(nIndex, GetCategoryCount() - 1);
        CVizoRibbonCategory* pNext = m_arCategories[static_cast<size_t>(nNext)];
        if (pNext->IsVisible() && !pNext->IsHiddenByMask()) {
            m_pActiveCategory = pNext;
            pNext->SetActive(TRUE);
        } else {
            // If no category can be shown, the bar is left without an active one.
            ActivateFirstShownCategory();
        }
    }
    RibbonBarRefreshTabs(this, m_pTabElements, m_arCategories);
    return TRUE;
}

// Empties the array of tabbed categories only; the main and backstage categories stay. The bar is
// deactivated first, as in RemoveCategory, before anything is deleted.
void CVizoRibbonBar::RemoveAllCategories()
{
    DeactivateBar();
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (m_pQAToolbar != nullptr)
            m_pQAToolbar->RemoveCategoryCommands(pCategory);
        delete pCategory;
    }
    m_arCategories.clear();
    // These three point into the array that was just emptied.
    m_pActiveCategory = m_pPrintPreviewCategory = m_pPrintPreviewSavedCategory = nullptr;
    RibbonBarRefreshTabs(this, m_pTabElements, m_arCategories);
}

CVizoRibbonCategory* CVizoRibbonBar::GetCategory(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCategoryCount() ? m_arCategories[static_cast<size_t>(nIndex)] : nullptr;
}

int CVizoRibbonBar::GetCategoryIndex(const CVizoRibbonCategory* pCategory) const
{
    const auto it = std::find(m_arCategories.begin(), m_arCategories.end(), pCategory);
    // The result is -1 for a category that the array does not hold, including the main and
    // backstage ones.
    return it == m_arCategories.end() ? -1 : static_cast<int>(it - m_arCategories.begin());
}

int CVizoRibbonBar::GetVisibleCategoryCount() const
{
    return static_cast<int>(std::count_if(m_arCategories.begin(), m_arCategories.end(),
                                          [this](const CVizoRibbonCategory* p) { return IsCategoryShown(p); }));
}

int CVizoRibbonBar::GetContextCategoryCount() const
{
    // Context id 0 marks an ordinary category.
    return static_cast<int>(std::count_if(m_arCategories.begin(), m_arCategories.end(),
                                          [](const CVizoRibbonCategory* p) { return p->GetContextID() != 0; }));
}

void CVizoRibbonBar::ShowContextCategories(UINT uiContextID, BOOL bShow)
{
    // Id 0 belongs to the ordinary categories, which must not be shown or hidden as a group.
    if (uiContextID == 0)
        return;
    BOOL bActiveHidden = FALSE;
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (pCategory->GetContextID() != uiContextID)
            continue;
        // A category that the user hid through customization keeps its state, whichever way the
        // context goes.
        if (m_bCustomizationEnabled && m_pCustomizationData != nullptr &&
            m_pCustomizationData->IsCategoryHidden(pCategory))
            continue;
        pCategory->SetVisible(bShow);
        // The loss of the active category is only noted here. A successor chosen inside the loop
        // might belong to the same context and be hidden by the next step.
        if (!bShow && pCategory == m_pActiveCategory)
            bActiveHidden = TRUE;
    }
    if ((bShow && m_pActiveCategory == nullptr) || bActiveHidden) {
        if (bActiveHidden && m_pActiveCategory != nullptr) {
            m_pActiveCategory->SetActive(FALSE);
            // This is cleared before the search, so the bar has no active category if none can be
            // shown.
            m_pActiveCategory = nullptr;
        }
        if (ActivateFirstShownCategory()) {
            // The bar was without an active category until now, so the bar and its frame are laid
            // out again.
            if (m_bNoActiveCategory) {
                m_bNoActiveCategory = FALSE;
                m_uiActiveContext = uiContextID;
                RecalcBarLayout();
                if (CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr) {
                    pFrame->RecalcLayout();
                    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
                }
            }
        } else if (!bShow) {
            // No category is left to show; the flag records this until a context brings one back.
            m_bNoActiveCategory = TRUE;
            RecalcBarLayout();
        }
    }
    m_uiActiveContext = bShow ? uiContextID : 0;
}

BOOL CVizoRibbonBar::HideAllContextCategories()
{
    // The ids are collected first and in a set, so a context with several categories is hidden by
    // one call. The result tells whether there was a visible context.
    std::set<UINT> ids;
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        if (pCategory->GetContextID() != 0 && pCategory->IsVisible())
            ids.insert(pCategory->GetContextID());
    for (UINT id : ids)
        ShowContextCategories(id, FALSE);
    return !ids.empty();
}

void CVizoRibbonBar::GetVisibleContextIDs(std::vector<UINT>& arIDs) const
{
    arIDs.clear();
    UINT uiPrev = 0;
    for (const CVizoRibbonCategory* pCategory : m_arCategories) {
        const UINT id = pCategory->GetContextID();
        // Equal neighbours are merged, and hidden categories between them do not break the run.
        // Visible contexts 5, 5, 7, 5 give 5, 7, 5, as only the last id added is compared.
        if (id == 0 || !pCategory->IsVisible() || pCategory->IsHiddenByMask() || id == uiPrev)
            continue;
        arIDs.push_back(id);
        uiPrev = id;
    }
}

int CVizoRibbonBar::GetVisibleContextCount() const
{
    std::vector<UINT> ids;
    GetVisibleContextIDs(ids);
    return static_cast<int>(ids.size());
}

CVizoRibbonContextCaption* CVizoRibbonBar::FindContextCaption(UINT uiContextID) const
{
    for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions)
        if (pCaption->GetContextID() == uiContextID)
            return pCaption;
    return nullptr;
}

int CVizoRibbonBar::GetContextColor(UINT uiContextID) const
{
    const CVizoRibbonContextCaption* pCaption = FindContextCaption(uiContextID);
    // An unknown context has colour 0.
    return pCaption != nullptr ? pCaption->GetColor() : 0;
}

BOOL CVizoRibbonBar::GetContextName(UINT uiContextID, CString& strName) const
{
    const CVizoRibbonContextCaption* pCaption = FindContextCaption(uiContextID);
    // On failure the caller's string keeps its old content.
    if (pCaption == nullptr)
        return FALSE;
    strName = pCaption->GetText();
    return TRUE;
}

// ---------------------------------------------------------------- application button, tab row, caption

void CVizoRibbonBar::SetApplicationButton(CVizoRibbonMainButton* pButton, CSize sizeButton)
{
    m_pMainButton = pButton;
    // Passing null takes the button off the bar and sets its size to zero.
    if (pButton == nullptr) {
        m_sizeMainButton = CSize(0, 0);
        return;
    }
    pButton->SetParentRibbonBar(this);
    m_sizeMainButton = sizeButton;
}

void CVizoRibbonBar::AddToTabs(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->SetParentRibbonBar(this);
    pElement->m_bIsTabElement = TRUE;
    // The maximised child's caption buttons stay last.
    const int nCount = m_pTabRowGroup->GetCount();
    // With five elements, three of them the child's buttons, the new one goes to index 2, directly
    // in front of them. The lower bound of 0 keeps the index valid when the counter exceeds the
    // group's size.
    const int nAt = m_nMDIChildButtons > 0 ? std::max(0, nCount - m_nMDIChildButtons) : -1;
    m_pTabRowGroup->AddButton(pElement, nAt);
}

void CVizoRibbonBar::RemoveAllFromTabs()
{
    m_pTabRowGroup->RemoveAll();
    // The child's buttons went with the group. A counter left over would make AddToTabs insert too
    // far to the front.
    m_nMDIChildButtons = 0;
}

void CVizoRibbonBar::AddCaptionElement(CVizoBaseRibbonElement* pElement, BOOL bLeftAligned)
{
    if (pElement == nullptr)
        return;
    pElement->SetParentRibbonBar(this);
    // This array owns the element. The list of left-aligned ones holds the same pointer a second
    // time and must not be used to delete it.
    m_arCaptionElements.push_back(pElement);
    if (bLeftAligned)
        m_lstLeftCaptionElements.push_back(pElement);
}

void CVizoRibbonBar::RemoveAllCaptionElements()
{
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements) {
        // The highlighted and pressed pointers are released before the element is freed, so
        // neither is left pointing to it.
        OnElementDeleted(pElement);
        delete pElement;
    }
    m_arCaptionElements.clear();
    m_lstLeftCaptionElements.clear();
    m_nLeftCaptionElementsPlaced = 0;
}

CVizoRibbonCaptionButton* CVizoRibbonBar::GetCaptionButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < 3 ? m_pCaptionButtons[nIndex] : nullptr;
}

BOOL CVizoRibbonBar::AreCaptionButtonsShown() const
{
    // A caption button counts as shown when it has a non-empty rectangle, and one missing button
    // is enough for FALSE.
    for (const CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
        if (pButton == nullptr || pButton->GetRect().IsRectEmpty())
            return FALSE;
    return TRUE;
}

void CVizoRibbonBar::SetMDIChildButtonsWindow(CWnd* pWnd)
{
    // The tab row also holds other elements; the cast picks out the caption buttons. A null window
    // clears their target.
    for (int i = 0; i < m_pTabRowGroup->GetCount(); i++)
        if (auto* pButton = dynamic_cast<CVizoRibbonCaptionButton*>(m_pTabRowGroup->GetButton(i)))
            pButton->SetTargetWindow(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr);
}

void CVizoRibbonBar::OnElementDeleted(CVizoBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    // The pointers are only compared here. Elements nested inside the given one are not looked at,
    // so each needs a call of its own.
    if (m_pHighlighted == pElement)
        m_pHighlighted = nullptr;
    if (m_pPressed == pElement)
        m_pPressed = nullptr;
}

// Stores the search settings and creates or deletes the search box to match. Null strings are
// stored as empty ones, and a new layout is made only on request and only when the bar has a
// window.
void CVizoRibbonBar::EnableCommandSearch(BOOL bEnable, LPCTSTR lpszLabel, int nWidth, LPCTSTR lpszPrompt,
                                         LPCTSTR lpszKeys, LPCTSTR lpszText, BOOL bRecalc)
{
    m_bCommandSearch = bEnable;
    m_strSearchLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // A negative width selects the default of 200. The bar stores it scaled to the display's DPI,
    // while the box below is given the unscaled number.
    m_nSearchWidth = nWidth < 0 ? CVizoGlobalUtils::ScaleByDPI(200) : nWidth;
    m_strSearchPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_strSearchKeys = lpszKeys != nullptr ? lpszKeys : L"";
    m_strSearchText = lpszText != nullptr ? lpszText : L"";
    if (bEnable && m_pSearchBox == nullptr) {
        auto* pBox = new CVizoRibbonCommandsComboBox(0, m_strSearchPrompt, nWidth < 0 ? 200 : nWidth);
        pBox->SetText(m_strSearchLabel);
        pBox->SetParentRibbonBar(this);
        pBox->EnableSearchMode(TRUE, m_strSearchPrompt);
        pBox->SetKeys(m_strSearchKeys);
        pBox->SetEditText(m_strSearchText);
        m_pSearchBox = pBox;
    } else if (!bEnable && m_pSearchBox != nullptr) {
        // The box may be the hot or the pressed element, so both pointers are released before it
        // is deleted.
        if (m_pHighlighted == m_pSearchBox)
            m_pHighlighted = nullptr;
        if (m_pPressed == m_pSearchBox)
            m_pPressed = nullptr;
        delete m_pSearchBox;
        m_pSearchBox = nullptr;
    }
    if (bRecalc && GetSafeHwnd() != nullptr)
        RecalcBarLayout();
}

void CVizoRibbonBar::EnableExtraSpacing(BOOL bEnable)
{
    m_nExtraSpacingH = bEnable ? 24 : 0;
    m_nExtraSpacingV = bEnable ? 10 : 0;
    const CSize size(m_nExtraSpacingH, m_nExtraSpacingV);
    // The padding goes to the categories that are in the array now; the main and backstage
    // categories are not touched. Switching it off passes a zero padding to the same ones.
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->SetPadding(size);
    if (GetSafeHwnd() != nullptr)
        ForceRecalcLayout(TRUE);
}

// ---------------------------------------------------------------- lookup

CVizoBaseRibbonElement* CVizoRibbonBar::FindByID(UINT uiCmdID, BOOL bVisibleOnly, BOOL bExcludeQAT,
                                                 BOOL bNonCustomOnly) const
{
    // The containers are searched in a fixed order and the first match wins: quick access toolbar,
    // main, backstage, caption elements, tabbed categories, search box and tab row. An id that
    // sits on the toolbar and in a category thus yields the toolbar's element unless bExcludeQAT
    // is set.
    auto find = [&](CVizoBaseRibbonElement* p) -> CVizoBaseRibbonElement* {
        return p == nullptr ? nullptr : (bNonCustomOnly ? p->FindByIDNonCustom(uiCmdID) : p->FindByID(uiCmdID));
    };
    if (!bExcludeQAT)
        if (CVizoBaseRibbonElement* p = find(m_pQAToolbar))
            return p;
    // The main and backstage categories are searched without the visibility filter, even when only
    // visible elements are wanted.
    if (m_pMainCategory != nullptr)
        if (CVizoBaseRibbonElement* p = m_pMainCategory->FindByID(uiCmdID, FALSE, bNonCustomOnly))
            return p;
    if (m_pBackstageCategory != nullptr)
        if (CVizoBaseRibbonElement* p = m_pBackstageCategory->FindByID(uiCmdID, FALSE, bNonCustomOnly))
            return p;
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements) {
        // An empty rectangle means that the caption element is not placed, which counts as not
        // visible.
        if (bVisibleOnly && pElement->GetRect().IsRectEmpty())
            continue;
        if (CVizoBaseRibbonElement* p = find(pElement))
            return p;
    }
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        if (bVisibleOnly && !IsCategoryShown(pCategory))
            continue;
        if (CVizoBaseRibbonElement* p = pCategory->FindByID(uiCmdID, bVisibleOnly, bNonCustomOnly))
            return p;
    }
    if (CVizoBaseRibbonElement* p = find(m_pSearchBox))
        return p;
    return find(m_pTabRowGroup);
}

CVizoRibbonPanel* CVizoRibbonBar::FindPanel(int nCategoryNumber, int nPanelKey) const
{
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        // The number is the category's ordinal and not its index; -1 accepts each category. The
        // first panel with the key is returned.
        if (nCategoryNumber != -1 && pCategory->GetOrdinal() != nCategoryNumber)
            continue;
        for (int i = 0; i < pCategory->GetPanelCount(); i++) {
            CVizoRibbonPanel* pPanel = pCategory->GetPanel(i);
            if (pPanel != nullptr && pPanel->m_nCustomKey == nPanelKey)
                return pPanel;
        }
    }
    return nullptr;
}

void CVizoRibbonBar::GetElementsByID(UINT uiCmdID,
                                     CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                     BOOL bIncludeFloaty) const
{
    // The array is emptied first, so it holds this search alone. All matches are gathered, whether
    // or not their category is visible.
    arElements.RemoveAll();
    if (m_pMainCategory != nullptr)
        m_pMainCategory->GetElementsByID(uiCmdID, arElements);
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->GetElementsByID(uiCmdID, arElements);
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->GetElementsByID(uiCmdID, arElements);
    m_pQAToolbar->GetElementsByID(uiCmdID, arElements);
    m_pTabRowGroup->GetElementsByID(uiCmdID, arElements);
    if (m_pSearchBox != nullptr)
        m_pSearchBox->GetElementsByID(uiCmdID, arElements);
    (void)bIncludeFloaty; // the floating mini toolbar adds its own copies
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        pElement->GetElementsByID(uiCmdID, arElements);
}

void CVizoRibbonBar::GetElementsByName(LPCTSTR lpszName,
                                       CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                       DWORD /*dwFlags*/) const
{
    // The search is narrower than the one by id: the quick access toolbar, the caption elements
    // and the search box are left out.
    arElements.RemoveAll();
    if (m_pMainCategory != nullptr)
        m_pMainCategory->GetElementsByName(lpszName, arElements);
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->GetElementsByName(lpszName, arElements);
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->GetElementsByName(lpszName, arElements);
    m_pTabRowGroup->GetElementsByName(lpszName, arElements);
}

void CVizoRibbonBar::GetItemIDsList(std::list<UINT>& lstItems, BOOL bHiddenOnly, BOOL bIncludePrintPreview) const
{
    lstItems.clear();
    CList<UINT, UINT> lst;
    if (m_pMainCategory != nullptr)
        m_pMainCategory->GetItemIDsList(lst, FALSE);
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->GetItemIDsList(lst, FALSE);
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        // The print preview category is left out unless the caller asks for it.
        if (pCategory == m_pPrintPreviewCategory && !bIncludePrintPreview)
            continue;
        pCategory->GetItemIDsList(lst, bHiddenOnly);
    }
    if (!bHiddenOnly) {
        m_pQAToolbar->GetItemIDsList(lst);
        m_pTabRowGroup->GetItemIDsList(lst);
    }
    // The gathered list can name a command several times. The first occurrence is kept with its
    // position, so 10, 20, 10 becomes 10, 20.
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        const UINT id = lst.GetNext(pos);
        if (std::find(lstItems.begin(), lstItems.end(), id) == lstItems.end())
            lstItems.push_back(id);
    }
}

void CVizoRibbonBar::GetAllCommands(CList<UINT, UINT>& lstCommands, BOOL bAll, BOOL bIncludePrintPreview) const
{
    lstCommands.RemoveAll();
    std::list<UINT> ids;
    GetItemIDsList(ids, FALSE, bIncludePrintPreview);
    if (!bAll) {
        // Without the toolbar and the tab row: the categories' ids only.
        CList<UINT, UINT> lstExtra;
        m_pQAToolbar->GetItemIDsList(lstExtra);
        m_pTabRowGroup->GetItemIDsList(lstExtra);
        CList<UINT, UINT> lstCategories;
        if (m_pMainCategory != nullptr)
            m_pMainCategory->GetItemIDsList(lstCategories, FALSE);
        if (m_pBackstageCategory != nullptr)
            m_pBackstageCategory->GetItemIDsList(lstCategories, FALSE);
        for (CVizoRibbonCategory* pCategory : m_arCategories)
            if (pCategory != m_pPrintPreviewCategory || bIncludePrintPreview)
                pCategory->GetItemIDsList(lstCategories, FALSE);
        // A command stays if a category has it, even when it is on the toolbar as well. With 2 and
        // 3 in the categories and 1 and 2 on the toolbar, the full list is 2, 3, 1 and the
        // filtered one 2, 3.
        ids.remove_if([&](UINT id) { return lstCategories.Find(id) == nullptr; });
    }
    for (UINT id : ids)
        lstCommands.AddTail(id);
}

void CVizoRibbonBar::AddCustomSuffix(CString& strName)
{
    strName += m_CustomizationLabels.m_strCustomSuffix;
}

int CVizoRibbonBar::HasContextCategories() const
{
    // The result is a count, and a caller that needs only yes or no can test it against zero.
    return static_cast<int>(std::count_if(m_arCategories.begin(), m_arCategories.end(),
                                          [](const CVizoRibbonCategory* p) { return p->GetContextID() != 0; }));
}

void CVizoRibbonBar::ResetTrackingState()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopupMenu();
    // OnCancelMode stops the auto-repeat and Alt-hold timers and clears the
    // hot and pressed elements, redrawing them.
    OnCancelMode();
}

BOOL CVizoRibbonBar::QueryElements(const CStringArray& arWords,
                                   CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                   int nMaxResults, BOOL bDescription, BOOL bAllWords)
{
    // A TRUE result from a container ends the whole search, so the remaining ones are not asked.
    // The matches are added to the caller's array, which is not emptied here.
    if (m_pMainCategory != nullptr && m_pMainCategory->QueryElements(arWords, arElements, nMaxResults, bDescription, bAllWords))
        return TRUE;
    if (m_pBackstageCategory != nullptr &&
        m_pBackstageCategory->QueryElements(arWords, arElements, nMaxResults, bDescription, bAllWords))
        return TRUE;
    for (CVizoRibbonCategory* pCategory : m_arCategories) {
        // Hidden categories are searched only when the bar's setting allows it.
        if (!m_bSearchHiddenCategories && (!pCategory->IsVisible() || pCategory->IsHiddenByMask()))
            continue;
        if (pCategory->QueryElements(arWords, arElements, nMaxResults, bDescription, bAllWords))
            return TRUE;
    }
    return m_pTabRowGroup->QueryElements(arWords, arElements, nMaxResults, bDescription, bAllWords);
}

// ---------------------------------------------------------------- options

void CVizoRibbonBar::EnableToolTips(BOOL bEnable, BOOL bEnableDescr)
{
    m_bToolTip = bEnable;
    m_bToolTipDescr = bEnableDescr;
}

void CVizoRibbonBar::SetTooltipFixedWidth(int nWidthRegular, int nWidthLargeImage)
{
    m_nTooltipWidthRegular = nWidthRegular;
    m_nTooltipWidthLargeImage = nWidthLargeImage;
}

void CVizoRibbonBar::SetToolTipFooter(BOOL bOn, LPCTSTR lpszText, const std::list<UINT>* pIDs)
{
    m_bToolTipFooter = bOn;
    m_strToolTipFooter = lpszText != nullptr ? lpszText : L"";
    // The old ids are dropped even when no list is given, so a null list means a footer without
    // ids.
    m_lstToolTipFooterIDs.clear();
    if (pIDs != nullptr)
        m_lstToolTipFooterIDs = *pIDs;
}

void CVizoRibbonBar::SetScenicLook(BOOL bSet, BOOL bRecalc)
{
    const int nOld = m_nScenicLook;
    m_bScenicLookSet = TRUE;
    m_nScenicLook = bSet ? 1 : 0;
    // A layout is made only for a real change. A negative value stands for "not set", so even a
    // first call with FALSE counts as one.
    if (nOld != m_nScenicLook && GetSafeHwnd() != nullptr && bRecalc)
        ForceRecalcLayout(TRUE);
}

BOOL CVizoRibbonBar::IsScenicLook() const
{
    // The answer is settled in steps: the forced look and the backstage print preview come first,
    // then the value from SetScenicLook, and the visual manager decides only while nothing was
    // set.
    if (m_bForceScenicLook || m_bBackstagePrintPreview)
        return TRUE;
    if (m_nScenicLook >= 0)
        return m_nScenicLook != 0;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM != nullptr && pVM->IsRibbonMainButtonTabStyle();
}

HFONT CVizoRibbonBar::GetFont() const
{
    // The font set through WM_SETFONT is used if there is one, else the shared regular font.
    // Neither belongs to the caller, who must not delete the result.
    return m_hBarFont != nullptr ? m_hBarFont : static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
}

LRESULT CVizoRibbonBar::HookPlatformCall(UINT nMessage)
{
    CWnd* pTop = GetSafeHwnd() != nullptr ? GetTopLevelFrame() : nullptr;
    // Without a window or a top-level frame nothing is sent and the result is 0.
    return pTop != nullptr ? pTop->SendMessage(nMessage, 0, 0) : 0;
}

CWnd* CVizoRibbonBar::GetNotifyWnd() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    // Inside a dialog or dialog bar the owner comes before the parent. Elsewhere the parent frame
    // is preferred, with the direct parent as the last choice.
    if (m_bIsInDialog || m_bIsInDialogBar) {
        if (CWnd* pOwner = GetOwner())
            return pOwner;
        return GetParent();
    }
    if (CFrameWnd* pFrame = GetParentFrame())
        return pFrame;
    return GetParent();
}

BOOL CVizoRibbonBar::GetCustomPanelName(CVizoRibbonPanel* pPanel, CString& strName) const
{
    if (!m_bCustomizationEnabled || m_pCustomizationData == nullptr || pPanel == nullptr)
        return FALSE;
    return m_pCustomizationData->GetPanelName(pPanel, strName);
}

// ---------------------------------------------------------------- checks

BOOL CVizoRibbonBar::CheckInvariants(CString* pstrFault) const
{
    // Stores the text when the caller wants it and returns FALSE, so a check can report and leave
    // in one statement. The first fault found ends the examination.
    auto fail = [pstrFault](LPCTSTR lpszFault) {
        if (pstrFault != nullptr)
            *pstrFault = lpszFault;
        return FALSE;
    };
    // A visible active category of the array, or none.
    if (m_pActiveCategory != nullptr) {
        // Membership is tested first, because a pointer that is not in the array may refer to a
        // deleted category and must not be followed.
        if (GetCategoryIndex(m_pActiveCategory) < 0)
            return fail(L"the active category is not one of the bar's");
        if (!m_pActiveCategory->IsVisible() || m_pActiveCategory->IsHiddenByMask())
            return fail(L"the active category is hidden");
        for (const CVizoRibbonCategory* pCategory : m_arCategories)
            if (pCategory != m_pActiveCategory && pCategory->IsActive())
                return fail(L"a second category is marked active");
    }
    if (m_bNoActiveCategory && m_pActiveCategory != nullptr)
        return fail(L"no active category is claimed while one is active");

    // One parent per element; copies point to roots.
    std::set<const CVizoBaseRibbonElement*> seen;
    std::set<int> numbers;
    // The set of seen elements is shared by all calls, so an element that sits in two different
    // categories is found as well as one listed twice in the same category.
    auto checkElements = [&](const CVizoRibbonCategory* pCategory) -> BOOL {
        CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
        const_cast<CVizoRibbonCategory*>(pCategory)->GetElements(arElements);
        for (int i = 0; i < arElements.GetSize(); i++) {
            const CVizoBaseRibbonElement* pElement = arElements[i];
            if (pElement == nullptr)
                continue;
            if (!seen.insert(pElement).second)
                return fail(L"an element sits in two places");
            const CVizoBaseRibbonElement* pOriginal = pElement->GetOriginal();
            // An original that has an original itself would make a chain of copies, and only one
            // step is allowed.
            if (pOriginal != nullptr && pOriginal->GetOriginal() != nullptr)
                return fail(L"a copy points to another copy");
        }
        return TRUE;
    };
    for (const CVizoRibbonCategory* pCategory : m_arCategories) {
        if (pCategory->GetParentRibbonBar() != this)
            return fail(L"a category names another bar");
        if (!numbers.insert(pCategory->GetOrdinal()).second)
            return fail(L"two categories share a number");
        if (!checkElements(pCategory))
            return FALSE;
    }
    // These two stand outside the array, so only their elements are checked; their parent bar and
    // number are not.
    for (const CVizoRibbonCategory* pCategory : {m_pMainCategory, m_pBackstageCategory})
        if (pCategory != nullptr && !checkElements(pCategory))
            return FALSE;
    return TRUE;
}

// ---------------------------------------------------------------- messages

BOOL CVizoRibbonBar::PreTranslateMessage(MSG* pMsg)
{
    // Key tips see the message first, and a key they use reaches neither the tool tip nor the base
    // class.
    if (PreTranslateKeyTipKey(pMsg))
        return TRUE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
            BOOL bRelay = TRUE;
            // A bar that serves only as a caption relays mouse events to the tool tip only while
            // that caption is active.
            if (IsCaptionBarOnly())
                bRelay = m_bActiveCaption;
            if (bRelay)
                m_pToolTip->RelayEvent(pMsg);
        }
        break;
    default:
        break;
    }
    return CVizoControlBar::PreTranslateMessage(pMsg);
}

// Dispatches by hand where MFC would use a message map. Each handler group returns TRUE when it
// has dealt with the message and left its answer in lResult; what remains goes through the switch,
// then through the bar's own messages and finally to the base class.
LRESULT CVizoRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (OnKeysMessage(message, wParam, lParam, lResult) || OnModesMessage(message, wParam, lParam, lResult))
        return lResult;
    if (OnCaptionMDITabsMessage(message, wParam, lParam, lResult)) // k40d
        return lResult;
    if (OnGlassCaptionMessage(message, wParam, lParam, lResult))
        return lResult;

    // The macros keep the sign, which matters for positions left of or above the window while the
    // mouse is captured. The point has a meaning only in the mouse cases below.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        lResult = CVizoControlBar::WindowProc(message, wParam, lParam);
        // A result of -1 means that the base class refused the creation, so the bar's own set-up
        // is skipped.
        if (lResult != -1)
            OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return lResult;
    }
    case WM_DESTROY:
        OnDestroy();
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    case WM_SIZE:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // The answer 1 tells Windows that the background is done. The bar draws itself in OnPaint,
        // and a separate erase would flicker.
        return 1;
    case WM_PRINTCLIENT:
    case WM_PRINT:
        if ((lParam & PRF_CLIENT) != 0 && wParam != 0) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            CRect rectClient;
            GetShownClientRect(rectClient);
            dc.FillRect(rectClient, &VIZOGetGlobalData().m_brBtnFace);
            CVizoGlobalData& data = VIZOGetGlobalData();
            // Glass drawing is switched off while the bar paints into the caller's DC and is put
            // back afterwards, because the flag is global and affects other windows too.
            const BOOL bGlass = data.m_bIsDrawOnGlass;
            data.m_bIsDrawOnGlass = FALSE;
            DoPaint(&dc);
            data.m_bIsDrawOnGlass = bGlass;
            // The DC belongs to the sender. Without this the CDC destructor would delete it.
            dc.Detach();
            return 0;
        }
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        // Base class handling may have led to the window's destruction, so the bar's own handler
        // runs only while the window exists.
        if (::IsWindow(GetSafeHwnd()))
            OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        if (::IsWindow(GetSafeHwnd()))
            OnLButtonUp(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONDBLCLK:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        if (::IsWindow(GetSafeHwnd()))
            OnLButtonDblClk(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSEMOVE:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        OnMouseMove(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_MOUSEWHEEL: {
        // Wheel messages carry screen coordinates, unlike the other mouse messages here.
        const CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), ptScreen))
            return 1;
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    }
    case WM_CANCELMODE:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        OnCancelMode();
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    case WM_SETFONT:
        return OnSetFontMessage(wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFont());
    case WM_SHOWWINDOW:
        // A hidden bar keeps no hot or pressed element, so nothing stale is shown when it appears
        // again.
        if (wParam == 0)
            m_pHighlighted = m_pPressed = nullptr;
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    case WM_SETTINGCHANGE:
        CVizoControlBar::WindowProc(message, wParam, lParam);
        // Only changes of the fonts, the window metrics or the work area affect the bar's layout;
        // other settings cause none.
        if (wParam == SPI_SETICONTITLELOGFONT || wParam == SPI_SETNONCLIENTMETRICS || wParam == SPI_SETWORKAREA)
            ForceRecalcLayout(TRUE);
        return 0;
    case WM_SYSCOLORCHANGE: {
        CVizoControlBar::WindowProc(message, wParam, lParam);
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // The old state is read before the colours are updated, since it is needed to notice that
        // high contrast was switched on or off.
        const BOOL bWasHighContrast = gd.IsHighContrastMode();
        gd.UpdateSysColors();
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnUpdateSystemColors();
        // High contrast draws no glass: the frame gives it up, and takes it
        // back through its layout when high contrast ends.
        if (CWnd* pFrame = GetParent(); pFrame != nullptr && bWasHighContrast != gd.IsHighContrastMode()) {
            if (bWasHighContrast) {
                if (auto* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame))
                    pFrameWnd->RecalcLayout();
            } else {
                // Zero margins withdraw the glass from the client area.
                MARGINS margins{0, 0, 0, 0};
                gd.DwmExtendFrameIntoClientArea(pFrame->GetSafeHwnd(), &margins);
            }
        }
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        return 0;
    }
    case WM_NOTIFY: {
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        // A tool tip request that OnToolTipText does not answer goes on to the base class, like
        // other notifications.
        if (pNMH != nullptr && pNMH->code == TTN_GETDISPINFOW) {
            LRESULT lRes = 0;
            if (OnToolTipText(pNMH, &lRes))
                return lRes;
        }
        return CVizoControlBar::WindowProc(message, wParam, lParam);
    }
    default:
        break;
    }
    if (message == VIZOMSG_DOVO_OPEN_PINNED_FILE)
        return OnOpenPinnedFile(wParam, lParam);
    if (message == VIZOMSG_DOVO_ONERASECHILDCONTROLBACKGROUND)
        return OnEraseChildControlBackground(wParam, lParam);
    if (message == VIZOMSG_DOVO_POSTRECALCLAYOUT)
        return OnPostRecalcLayout(wParam, lParam);
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS) {
        if ((wParam & 0x200) != 0) {
            for (CVizoRibbonCategory* pCategory : m_arCategories)
                pCategory->UpdateTooltips();
            m_pQAToolbar->UpdateTooltips();
            m_pTabRowGroup->UpdateTooltips();
            for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
                pElement->UpdateTooltips();
            RepositionToolTips();
        }
        return 0;
    }
    return CVizoControlBar::WindowProc(message, wParam, lParam);
}

LRESULT CVizoRibbonBar::OnPostRecalcLayout(WPARAM wParam, LPARAM)
{
    // A non-zero wParam asks for a forced layout of the bar itself; zero only lets the parent
    // frame, if there is one, lay out again.
    if (wParam != 0)
        ForceRecalcLayout(TRUE);
    else if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    // Key tips that were put off until the layout was done are shown now. The flag is cleared
    // first, so they are shown once.
    if (m_bShowKeyTipsAfterRelayout) {
        m_bShowKeyTipsAfterRelayout = FALSE;
        ShowKeyTips();
    }
    return 0;
}

LRESULT CVizoRibbonBar::OnSetFontMessage(WPARAM wParam, LPARAM)
{
    // The font belongs to the sender and is not deleted by the bar. The bold and underlined
    // variants are the bar's own and are made anew for each font.
    m_hBarFont = reinterpret_cast<HFONT>(wParam);
    for (HFONT* phFont : {&m_hBoldFont, &m_hUnderlineFont}) {
        if (*phFont != nullptr)
            ::DeleteObject(*phFont);
        *phFont = nullptr;
    }
    LOGFONTW lf{};
    // With a null or unreadable font both variants stay null. After a null font GetFont falls back
    // to the shared one.
    if (m_hBarFont != nullptr && ::GetObjectW(m_hBarFont, sizeof(lf), &lf) != 0) {
        LOGFONTW lfBold = lf;
        lfBold.lfWeight = FW_BOLD;
        m_hBoldFont = ::CreateFontIndirectW(&lfBold);
        LOGFONTW lfUnder = lf;
        // The underlined variant uses the normal weight even when the bar's font is bold.
        lfUnder.lfWeight = FW_NORMAL;
        lfUnder.lfUnderline = TRUE;
        m_hUnderlineFont = ::CreateFontIndirectW(&lfUnder);
    }
    if (m_pMainCategory != nullptr)
        m_pMainCategory->OnChangeFont();
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->OnChangeFont();
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->OnChangeFont();
    m_pQAToolbar->OnChangeFont();
    // The layout comes last, after the containers have been told about the new font, because text
    // sizes depend on it.
    ForceRecalcLayout(TRUE);
    return 0;
}

// ---------------------------------------------------------------- registration

namespace {

// Answers for other parts of the toolkit whether a window is a ribbon bar, so that they can ask
// through the service interface. A null window gives FALSE.
class CRibbonBarServices : public CVizoRibbonServices {
public:
    BOOL IsRibbonBar(CWnd* pWnd) override
    {
        return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar));
    }
};

} // namespace

void VIZORegisterRibbonServices()
{
    // The object is static because its address stays registered after the function returns. A
    // repeated call registers the same object again.
    static CRibbonBarServices s_services;
    VizoRibbonNeighbour::Register(&s_services);
}

// ---------------------------------------------------------------- XML descriptions

namespace {

// Reads a description with the ribbon part only and, when it was read,
// builds it into the bar; nothing is built from a text that fails.
template <class Load>
BOOL RibbonBarLoadDescription(CVizoRibbonBar& bar, Load load)
{
    // The parsed description lives only for this call; the bar must be fully built from it before
    // the function returns.
    CVizoRibbonInfo info;
    CVizoRibbonInfoLoader loader(info, CVizoRibbonInfo::e_UseRibbon);
    if (!load(loader))
        return FALSE;
    CVizoRibbonConstructor constructor(info);
    constructor.ConstructRibbonBar(bar);
    return TRUE;
}

} // namespace

BOOL CVizoRibbonBar::LoadFromResource(LPCTSTR lpszResName)
{
    // The name is captured by reference, which holds because the loader runs before this call
    // returns.
    return RibbonBarLoadDescription(*this, [&](CVizoRibbonInfoLoader& loader) {
        return loader.LoadFromResource(lpszResName);
    });
}

BOOL CVizoRibbonBar::LoadFromResourceID(UINT uiResID)
{
    // A numeric id is packed into the pointer argument, as the resource functions of Windows
    // expect, so both forms share one path.
    return LoadFromResource(MAKEINTRESOURCE(uiResID));
}

// The same description under the numbered resource type 28.
BOOL CVizoRibbonBar::LoadFromRibbonResource(LPCTSTR lpszResName)
{
    const BOOL bLoaded = RibbonBarLoadDescription(*this, [&](CVizoRibbonInfoLoader& loader) {
        return loader.LoadFromResource(lpszResName, MAKEINTRESOURCE(28));
    });
    // This loader makes a new layout itself after success. LoadFromResource and LoadFromBuffer do
    // not, and leave that step to their callers.
    if (bLoaded)
        ForceRecalcLayout(TRUE);
    return bLoaded;
}

BOOL CVizoRibbonBar::LoadFromRibbonResourceID(UINT uiResID)
{
    return LoadFromRibbonResource(MAKEINTRESOURCE(uiResID));
}

BOOL CVizoRibbonBar::LoadFromBuffer(LPCTSTR lpszXMLBuffer)
{
    // The text goes through the same helper as the resources, so a buffer that cannot be read
    // returns FALSE and leaves the bar unchanged.
    return RibbonBarLoadDescription(*this, [&](CVizoRibbonInfoLoader& loader) {
        return loader.LoadFromBuffer(lpszXMLBuffer);
    });
}
