/*
 * Runs a property sheet whose pages can be reached through a list, a tree, an outlook bar, a tab
 * window, the standard tabs or wizard buttons, and animates the change between pages. OnInitDialog
 * makes the navigation control that fits the look, OnAddPage enters the pages in it, and layout
 * figures come from CVizoPropSheetLayout. A choice in the list or tree goes to
 * SetActivePageAnimated or ActivateBase, while OnActivatePage carries the active page back to the
 * navigation control. An animated change ends in OnPageTransitionFinished, where the target really
 * becomes active. WindowProc routes messages, and m_bInLayout, m_bTreeSelInProgress and
 * m_nPendingPage keep these paths from answering each other. Look, icons and groups are meant to
 * be set before the window exists, because the controls take them when they are made.
 */
#include "VizoPropertySheet.h"

#include "VizoDlgImpl.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoLightBoxDialog.h"
#include "VizoListBox.h"
#include "VizoOutlookBar.h"
#include "VizoPropSheetPane.h"
#include "VizoPropSheetBtn.h"
#include "VizoPropSheetTab.h"
#include "VizoPropertyPage.h"
#include "VizoRegisteredMessages.h"
#include "VizoShadowManager.h"
#include "VizoToolBarImages.h"
#include "toolkit_resource.h"
#include "VizoTreeCtrl.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoPropertySheet, CPropertySheet)

namespace {

// The gap handed to LineUpButtons, 5 pixels at normal scale. It is computed on each call, so a
// later button pass follows the scale of that moment.
int ScaledMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(5);
}

// The standard buttons in the order they are lined up.
constexpr UINT kButtonIDs[] = {IDOK, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL, ID_APPLY_NOW, IDHELP};

// The sheet keeps its own copy of a caller's image list.
HIMAGELIST CopyImageList(HIMAGELIST hSource)
{
    // Each image travels as an icon, so colour and mask arrive together, and index -1 appends,
    // which keeps the source's numbering. The caller owns the result; null means the source gave
    // no image size or the new list could not be made.
    int cx = 0, cy = 0;
    if (!::ImageList_GetIconSize(hSource, &cx, &cy))
        return nullptr;
    HIMAGELIST hCopy = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 0);
    if (hCopy == nullptr)
        return nullptr;
    for (int i = 0; i < ::ImageList_GetImageCount(hSource); ++i) {
        HICON hIcon = ::ImageList_GetIcon(hSource, i, ILD_NORMAL);
        ::ImageList_ReplaceIcon(hCopy, -1, hIcon);
        // ImageList_GetIcon makes a new icon for the caller on each pass. ReplaceIcon has copied
        // its picture by now, so without this the loop would leak one icon per image.
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    return hCopy;
}

} // namespace

CVizoPropertySheet::CVizoPropertySheet() : m_pImpl(std::make_unique<CVizoDlgImpl>(*this)) {}

CVizoPropertySheet::CVizoPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_pImpl(std::make_unique<CVizoDlgImpl>(*this))
{
}

CVizoPropertySheet::CVizoPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pImpl(std::make_unique<CVizoDlgImpl>(*this))
{
}

CVizoPropertySheet::~CVizoPropertySheet()
{
    // The order matters: the transition stops while the window it draws on still exists, then the
    // window goes, and the font and image list are freed after the controls that were using them.
    // DestroyWindow has to be called here, while this class is still whole, so that WM_DESTROY and
    // WM_NCDESTROY reach its own WindowProc.
    StopPageTransition(FALSE);
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hNavFont != nullptr)
        ::DeleteObject(m_hNavFont);
    if (m_hIcons != nullptr)
        ::ImageList_Destroy(m_hIcons);
}

// ---------------------------------------------------------------- settings

void CVizoPropertySheet::SetLook(int nLook, int nNavWidth, BOOL bAllowGlass, BOOL bSimpleBackArrow)
{
    // A value outside the known looks becomes the standard tabs. The wizard flag below goes into
    // the sheet header structure, which the platform reads when the sheet is created, so the look
    // has to be chosen before that.
    if (nLook < PropSheetLook_Tabs || nLook > PropSheetLook_PointerTabs)
        nLook = PropSheetLook_Tabs;
    m_nNavWidth = nNavWidth;
    m_bSimpleBackArrow = bSimpleBackArrow;
    m_nLook = nLook;
    m_bAllowGlass = bAllowGlass;
    if (CVizoPropSheetLayout::IsWizardLook(nLook))
        m_psh.dwFlags |= PSH_WIZARD;
    if (nLook != PropSheetLook_Tabs)
        EnableStackedTabs(FALSE);
    if (nLook == PropSheetLook_GlassWizard) {
        // The Back button is drawn by the sheet, never restyled as a plain button.
        m_pImpl->m_lstNonSubclassedItems.push_back(kBackButtonID);
        // The band is one and a half times the height of the arrow. A text height of 16 gives 24,
        // and RepositionButtons then centres the button with (24 - 16) / 2 = 4 pixels above it.
        if (bSimpleBackArrow) {
            m_nTopBandHeight = VIZOGetGlobalData().m_nTextHeightHorz * 3 / 2;
        } else {
            // The large picture is taken from a scale of 1.2 upwards, but not in high contrast.
            // The band becomes 32 * 3 / 2 = 48 or, in whole numbers, 25 * 3 / 2 = 37 pixels. The
            // edge is kept in m_nBackImageSize because RepositionButtons sizes the button by it.
            const double dblScale = VIZOGetDPIScale();
            const BOOL bLarge = dblScale >= 1.2 && !VIZOGetGlobalData().IsHighContrastMode();
            const int cx = bLarge ? 32 : 25;
            m_pBackImages = std::make_unique<CVizoToolBarImages>();
            m_pBackImages->SetImageSize(CSize(cx, cx));
            m_nBackImageSize = cx;
            m_pBackImages->Load(bLarge ? IDB_VIZO_SHEET_BACK_LARGE : IDB_VIZO_SHEET_BACK);
            m_nTopBandHeight = cx * 3 / 2;
        }
    }
}

void CVizoPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The base adds the page first, so GetPageCount() - 1 below is the index of the new page. The
    // page also takes over the sheet's present style and backstage mode here, since the loops that
    // hand those out reach just the pages already added.
    CPropertySheet::AddPage(pPage);
    if (auto* pToolkitPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pPage)) {
        pToolkitPage->EnableVisualManagerStyle(m_bVisualManagerStyle);
        if (m_bBackstageMode)
            pToolkitPage->GetDlgImpl().EnableBackstageMode();
    }
    // Before the window exists there is no control to fill; InitNavigationControl enters the
    // earlier pages in one go. Standard tabs without the visual manager have no navigation control
    // of the sheet's own, so the base's work is enough for them.
    if (m_hWnd != nullptr && (m_nLook != PropSheetLook_Tabs || m_bVisualManagerStyle))
        OnAddPage(GetPageCount() - 1);
}

BOOL CVizoPropertySheet::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea)
{
    if (bEnable)
        EnableStackedTabs(FALSE);
    // The frame is styled only together with the inside: bNCArea has no effect while bEnable is
    // FALSE. The setting is stored in the sheet as well as in the implementation because
    // OnInitDialog applies it again once the window and its buttons exist.
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bEnable && bNCArea;
    m_pImpl->EnableVisualManagerStyle(m_bVisualManagerStyle, m_bVisualManagerNCArea);
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetPage(i)))
            pPage->EnableVisualManagerStyle(bEnable);
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CVizoPropertySheet::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bResizeBox)
{
    m_bLayout = bEnable;
    m_bResizeBox = bResizeBox;
    m_pImpl->EnableLayout(bEnable, pRTC, bResizeBox);
    if (!bEnable || !m_bClipChildren || m_hWnd == nullptr)
        return;
    // The clip styles keep the sheet from painting over its children while it is resized. They are
    // set on windows that exist at this moment, so pages not yet created are passed over.
    // SetActivePageAnimated takes the sheet's clip styles off for the length of a transition.
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* pPage = GetPage(i); pPage->GetSafeHwnd() != nullptr)
            pPage->ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

void CVizoPropertySheet::EnablePageTransitionEffect(int nEffect, int nDuration, int nAnimationKind,
                                                    const double* pParams, BOOL bAnimateFirstPage)
{
    SetPageTransitionEffect(nEffect, nDuration);
    m_nAnimationKind = nAnimationKind;
    // pParams must point to at least four values. Null keeps the parameters that were set before.
    if (pParams != nullptr)
        std::copy(pParams, pParams + 4, m_dblAnimationParams);
    m_bAnimateFirstPage = bAnimateFirstPage;
    // Animating the first page means a transition from a page to itself, for which
    // SetActivePageAnimated collects one window instead of two. The transition therefore has to
    // accept a single image.
    m_bAllowSingleImage = bAnimateFirstPage;
}

BOOL CVizoPropertySheet::IsPageTransitionAvailable() const
{
    return m_nEffect != TransitionNone && m_bVisualManagerStyle;
}

void CVizoPropertySheet::AddGroup(LPCTSTR lpszCaption)
{
    // A group is tied to the number of pages present now, which is the index of the next page to
    // be added. Called after two pages it stores 2, and OnAddPage puts the caption before page 2.
    // It must therefore come before the AddPage of the group's first page; a group that no page
    // follows gets no caption in the list.
    m_arGroupCaptions.push_back(lpszCaption != nullptr ? CString(lpszCaption) : CString());
    m_arGroupPages.push_back(GetPageCount());
}

BOOL CVizoPropertySheet::SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent, BOOL bAutoScale)
{
    if (uiImageListResID == 0 || cx <= 0)
        return FALSE;
    HBITMAP hbm = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiImageListResID),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hbm == nullptr)
        return FALSE;
    BITMAP bm{};
    ::GetObjectW(hbm, sizeof(bm), &bm);
    // The list takes the colour depth of the bitmap; any depth other than 8, 16, 24 or 32 bits
    // falls back to 4-bit colour. A transparent colour of -1 means none, and then no mask is asked
    // for. The bitmap is a strip: cx is the width of one image and the bitmap's height is the
    // height of them all.
    UINT nFlags = ILC_COLOR32;
    switch (bm.bmBitsPixel) {
    case 8: nFlags = ILC_COLOR8; break;
    case 16: nFlags = ILC_COLOR16; break;
    case 24: nFlags = ILC_COLOR24; break;
    case 32: nFlags = ILC_COLOR32; break;
    default: nFlags = ILC_COLOR4; break;
    }
    if (clrTransparent != static_cast<COLORREF>(-1))
        nFlags |= ILC_MASK;
    HIMAGELIST hList = ::ImageList_Create(cx, bm.bmHeight, nFlags, 0, 0);
    if (hList == nullptr) {
        ::DeleteObject(hbm);
        return FALSE;
    }
    ::ImageList_AddMasked(hList, hbm, clrTransparent);
    ::DeleteObject(hbm);
    // The overload below makes its own copy, so the temporary list is destroyed right afterwards
    // and ownership does not pass on.
    SetIconsList(hList, bAutoScale && bm.bmBitsPixel == 32);
    ::ImageList_Destroy(hList);
    return TRUE;
}

void CVizoPropertySheet::SetIconsList(HIMAGELIST hIcons, BOOL /*bScale*/)
{
    // The sheet works on a copy, so the caller keeps and frees its own list. Null just drops the
    // present one. The navigation controls are given the raw handle when they are created, so the
    // list has to be in place by then and must outlive them.
    if (m_hIcons != nullptr)
        ::ImageList_Destroy(m_hIcons);
    m_hIcons = hIcons != nullptr ? CopyImageList(hIcons) : nullptr;
    m_bIconsAlpha = FALSE;
    IMAGEINFO info{};
    // An empty list has no image 0, so the query fails and the alpha flag stays FALSE. OnAddPage
    // passes the flag to the outlook pane with each button.
    if (m_hIcons != nullptr && ::ImageList_GetImageInfo(m_hIcons, 0, &info)) {
        BITMAP bm{};
        if (::GetObjectW(info.hbmImage, sizeof(bm), &bm) && bm.bmBitsPixel > 31)
            m_bIconsAlpha = TRUE;
    }
}

CWnd* CVizoPropertySheet::GetNavigationTree() const
{
    return m_pTree.get();
}

BOOL CVizoPropertySheet::GetGlobalDialogOption() const
{
    // The toolkit dialog keeps no such flag in this system.
    return FALSE;
}

void CVizoPropertySheet::OnRTLChanged(BOOL bIsRTL)
{
    // The direction is a setting of the whole process, so a sheet changes it only when it is the
    // application's main window. A sheet opened over another main window leaves it alone.
    if (AfxGetMainWnd() == this)
        VIZOGetGlobalData().m_bIsRTL = bIsRTL;
}

BOOL CVizoPropertySheet::ApplyWindowPlacement(WINDOWPLACEMENT& wp)
{
    return m_pImpl->SetPlacement(wp);
}

CString CVizoPropertySheet::GetTabLabel(int nPage) const
{
    // The text in the tab control comes first, because it is what the platform shows for the page;
    // the page's own label serves when there is no such control or item. One element of the buffer
    // is held back, so the text stays terminated. An index out of range gives an empty string
    // instead of reaching GetPage.
    if (CTabCtrl* pTab = GetTabControl()) {
        wchar_t szText[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = 255;
        if (pTab->GetItem(nPage, &item))
            return szText;
    }
    return nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage)->GetTabLabel() : CString();
}

// ---------------------------------------------------------------- navigation

CWnd* CVizoPropertySheet::InitNavigationControl()
{
    // Returns the control that now does the navigation, or null when the standard tabs or the
    // wizard buttons do it. Each case builds its control in a local pointer and moves it into the
    // member only after creation succeeded. A failure therefore leaves the member empty and
    // returns null, and OnInitDialog then lays the sheet out with standard tabs.
    if (IsWizard())
        return nullptr;
    CWnd* pNav = nullptr;
    switch (CVizoPropSheetLayout::GetNavigationKind(m_nLook, m_bVisualManagerStyle)) {
    case CVizoPropSheetLayout::NavList:
        // For a header that follows the list's item height the list was already made at the start
        // of OnInitDialog. CreateNavigationList then reports success at once and the same list is
        // used.
        if (CreateNavigationList())
            pNav = m_pList.get();
        break;
    case CVizoPropSheetLayout::NavTree: {
        auto pTree = std::make_unique<CVizoTreeCtrl>();
        pTree->m_bVisualManagerStyle = m_bVisualManagerStyle;
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
        if (!pTree->CreateEx(m_bVisualManagerStyle ? 0 : WS_EX_CLIENTEDGE, dwStyle, CRect(0, 0, 0, 0), this,
                             CVizoPropSheetLayout::kTreeID))
            break;
        if (m_hIcons != nullptr) {
            // The tree control does not take ownership of an image list set this way, so m_hIcons
            // stays the sheet's to destroy. Which image an item shows is not fixed here: the items
            // ask for it through OnTreeGetDispInfo.
            pTree->SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_hIcons));
            pTree->SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(m_hIcons));
        }
        m_pTree = std::move(pTree);
        pNav = m_pTree.get();
        break;
    }
    case CVizoPropSheetLayout::NavOutlookBar: {
        auto pBar = std::make_unique<CVizoOutlookBar>();
        if (!pBar->Create(L"", this, CRect(0, 0, 100, 100), CVizoPropSheetLayout::kOutlookBarID,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            break;
        pBar->GetOutlookWnd().AutoDestroyWindow(FALSE);
        pBar->GetOutlookWnd().HideSingleTab(TRUE);
        auto pPane = std::make_unique<CVizoPropSheetPane>();
        if (!pPane->Create(&pBar->GetOutlookWnd(),
                           WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE, 1)) {
            // The bar's window already exists at this point. It is destroyed before the local
            // pointer lets go of its object, and pNav stays null, so the sheet falls back to the
            // standard tabs.
            pBar->DestroyWindow();
            break;
        }
        pPane->m_pParent = this;
        pPane->EnableTextLabels(TRUE);
        pBar->AddTab(pPane.get(), TRUE, TRUE, FALSE);
        pPane->SetOwner(this);
        // Bar and pane are kept in separate members and both belong to the sheet. The bar is
        // returned for placing, while buttons, badges and checks go to the pane.
        m_pOutlookBar = std::move(pBar);
        m_pOutlookPane = std::move(pPane);
        pNav = m_pOutlookBar.get();
        break;
    }
    case CVizoPropSheetLayout::NavTabWnd: {
        auto pTab = std::make_unique<CVizoPropSheetTab>();
        const int nLocation = m_nLook == PropSheetLook_BoxTabs ? CVizoBaseTabWnd::LOCATION_BOTTOM
                                                                : CVizoBaseTabWnd::LOCATION_TOP;
        if (!pTab->Create(CVizoPropSheetLayout::GetTabWndStyle(m_nLook, m_bTabWndStyle3), CRect(0, 0, 0, 0), this,
                          CVizoPropSheetLayout::kTabWndID, nLocation))
            break;
        pTab->m_pParent = this;
        pTab->EnableTabSwap(FALSE);
        pTab->AutoDestroyWindow(FALSE);
        if (m_hIcons != nullptr)
            pTab->SetImageListHandle(m_hIcons);
        // Under the pages, which stay the sheet's children.
        ::SetWindowPos(pTab->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_pTab = std::move(pTab);
        pNav = m_pTab.get();
        break;
    }
    case CVizoPropSheetLayout::NavNone:
        // The standard tabs number their images 0, 1, 2...
        if (m_nLook == PropSheetLook_Tabs && m_hIcons != nullptr)
            if (CTabCtrl* pTabCtrl = GetTabControl()) {
                // The control keeps just the image list handle, so the temporary CImageList object
                // may go. The null returned below is the regular answer for this look, not a
                // failure.
                pTabCtrl->SetImageList(CImageList::FromHandle(m_hIcons));
                for (int i = 0; i < pTabCtrl->GetItemCount(); ++i) {
                    TCITEMW item{};
                    item.mask = TCIF_IMAGE;
                    item.iImage = i;
                    pTabCtrl->SetItem(i, &item);
                }
            }
        return nullptr;
    default:
        return nullptr;
    }
    if (pNav == nullptr)
        return nullptr;
    // Enters the pages that were added before the window existed. Pages added later come in one at
    // a time through AddPage, so each page is entered once.
    for (int i = 0; i < GetPageCount(); ++i)
        OnAddPage(i);
    if (m_pTab != nullptr && GetActiveIndex() >= 0)
        CPropertySheet::SetActivePage(GetActiveIndex());
    return pNav;
}

BOOL CVizoPropertySheet::CreateNavigationList()
{
    // OnInitDialog can call this twice, first to learn the item height and then through
    // InitNavigationControl. The second call must find the existing list, or the first would be
    // replaced after it had been measured.
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
        return TRUE;
    auto pList = std::make_unique<CVizoListBox>();
    pList->m_bBackstageMode = m_bBackstageMode;
    pList->m_bNavigationMode = TRUE;
    pList->m_bVisualManagerStyle = TRUE;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                          LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    // Only a sheet that stands as its own window gets the sunken edge; one embedded as a child
    // shows the list flat.
    const DWORD dwExStyle = (GetStyle() & WS_CHILD) ? 0 : WS_EX_CLIENTEDGE;
    if (!pList->CreateEx(dwExStyle, L"ListBox", nullptr, dwStyle, CRect(0, 0, 0, 0), this,
                         CVizoPropSheetLayout::kListID))
        return FALSE;
    if (m_hIcons != nullptr)
        pList->SetImageList(m_hIcons);
    // The list goes into the member before the font is set, because UpdateNavigationFont works on
    // m_pList and returns early when it is empty.
    m_pList = std::move(pList);
    UpdateNavigationFont();
    return TRUE;
}

void CVizoPropertySheet::UpdateNavigationFont()
{
    // The old font is deleted first and the handle cleared, so that a manager without the large
    // font, or a failed creation, leaves null here. CalcNavigationWidth reads the same null as a
    // sign to measure in the regular font.
    if (m_hNavFont != nullptr) {
        ::DeleteObject(m_hNavFont);
        m_hNavFont = nullptr;
    }
    if (m_pList == nullptr || m_pList->GetSafeHwnd() == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_bVisualManagerStyle && pVM != nullptr && pVM->IsPropSheetHeaderFontLarge()) {
        LOGFONTW lf{};
        if (::GetObjectW(VIZOGetGlobalData().m_fontRegular.GetSafeHandle(), sizeof(lf), &lf)) {
            // Heights are usually negative here and the cast cuts towards zero: -12 becomes -15,
            // and -11 becomes -13 from -13.75.
            lf.lfHeight = static_cast<LONG>(lf.lfHeight * 1.25);
            m_hNavFont = ::CreateFontIndirectW(&lf);
        }
    }
    // The message is sent even without a large font. The list still held the handle deleted above,
    // and the null handle replaces it.
    m_pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hNavFont), TRUE);
}

void CVizoPropertySheet::OnAddPage(int nPage)
{
    // Enters one page in whichever navigation control exists. The list and the tree keep the page
    // pointer as item data, while the outlook pane and the tab window are addressed by page index.
    // Pages must therefore be entered in page order, or buttons and tabs would stand for the wrong
    // pages.
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = GetPage(nPage);
    const CString strLabel = GetTabLabel(nPage);
    auto* pToolkitPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pPage);
    if (m_pOutlookPane != nullptr && m_pOutlookPane->GetSafeHwnd() != nullptr) {
        // ImageList_GetIcon makes an icon that belongs to this method. It is destroyed right after
        // AddButton, so the pane must not depend on this handle later. Without an image list the
        // button is added with text alone.
        HICON hIcon = m_hIcons != nullptr ? ::ImageList_GetIcon(m_hIcons, nPage, ILD_NORMAL) : nullptr;
        m_pOutlookPane->AddButton(hIcon, strLabel, 0, -1, m_bIconsAlpha);
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }
    // Trees and lists show no mnemonic: their labels lose the '&'.
    CString strShown = strLabel;
    VIZOGetGlobalUtils().StripMnemonics(strShown, TRUE);
    if (m_pTree != nullptr && m_pTree->GetSafeHwnd() != nullptr) {
        TVINSERTSTRUCTW tvis{};
        tvis.hParent = TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        tvis.item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strShown));
        // The callback value makes the tree ask each time it draws, which is how the active page
        // can show a different image from the others. OnTreeGetDispInfo finds the page through
        // lParam and answers.
        tvis.item.iImage = I_IMAGECALLBACK;
        tvis.item.iSelectedImage = I_IMAGECALLBACK;
        tvis.item.lParam = reinterpret_cast<LPARAM>(pPage);
        HTREEITEM hItem = m_pTree->InsertItem(&tvis);
        // The item handle is kept in the page so that OnActivatePage can select it and
        // OnRemoveTreePage can delete it. A plain CPropertyPage has no place for it, so its item
        // is not selected from the sheet's side.
        if (pToolkitPage != nullptr)
            pToolkitPage->m_hTreeItem = hItem;
    }
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr) {
        // A group's caption comes before the first page of its group.
        for (size_t g = 0; g < m_arGroupPages.size(); ++g)
            if (m_arGroupPages[g] == nPage)
                m_pList->AddCaption(m_arGroupCaptions[g]);
        // The list is created without LBS_SORT, so items stay in the order they are added and each
        // caption stays directly above its page.
        const int nItem = m_pList->AddString(strShown);
        m_pList->SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pPage));
        if (pToolkitPage != nullptr && pToolkitPage->m_hIcon != nullptr) {
            m_pList->SetItemIcon(nItem, pToolkitPage->m_hIcon);
        } else {
            // Captions take no image: the strip is numbered by pages.
            int nCaptions = 0;
            // Turns a list index into an image index. With caption, page 0, page 1, caption, page
            // 2 the last page is item 4 with two captions above it, so it takes image 4 - 2 = 2. A
            // page with its own icon does not get here, but it still counts as a place in the
            // strip.
            for (int i = 0; i < nItem; ++i)
                nCaptions += m_pList->IsCaptionItem(i) ? 1 : 0;
            m_pList->SetItemImage(nItem, nItem - nCaptions);
        }
    }
    if (m_pTab != nullptr && m_pTab->GetSafeHwnd() != nullptr) {
        // The label keeps its '&' here, unlike in the tree and the list. Image -1 stands for none.
        // A page's own icon is set afterwards on the last tab, which is the one just added.
        m_pTab->AddTab(pPage, strLabel, m_hIcons != nullptr ? nPage : -1, FALSE);
        if (pToolkitPage != nullptr && pToolkitPage->m_hIcon != nullptr)
            m_pTab->SetTabHicon(m_pTab->GetTabsNum() - 1, pToolkitPage->m_hIcon);
    }
}

int CVizoPropertySheet::FindListItemByPage(CPropertyPage* pPage) const
{
    // Captions shift the list against the page numbers, so a page is looked up by its pointer. The
    // null test matters because a null page would match an item whose data is 0. Callers may pass
    // the result -1 straight to SetCurSel, which then clears the selection.
    if (m_pList == nullptr || m_pList->GetSafeHwnd() == nullptr || pPage == nullptr)
        return -1;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (m_pList->GetItemData(i) == reinterpret_cast<DWORD_PTR>(pPage))
            return i;
    return -1;
}

void CVizoPropertySheet::UpdateNavigationBadge(CPropertyPage* pPage, int nBadge, COLORREF clr)
{
    auto* pToolkitPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pPage);
    if (pToolkitPage == nullptr)
        return;
    // The badge is stored in the page first, so it can be set before the window exists;
    // OnInitDialog then sends the non-zero ones through here again. The list is given the new
    // number directly, while the outlook pane is just redrawn.
    pToolkitPage->m_nNavigationBadge = nBadge;
    pToolkitPage->m_clrBadge = clr;
    if (const int nItem = FindListItemByPage(pPage); nItem >= 0)
        m_pList->SetItemBadge(nItem, nBadge, clr);
    if (m_pOutlookPane != nullptr && m_pOutlookPane->GetSafeHwnd() != nullptr)
        m_pOutlookPane->RedrawWindow();
}

void CVizoPropertySheet::OnDrawNavButtonBadge(CDC* pDC, CRect rect, int /*nPage*/, int nBadge, COLORREF clr)
{
    if (pDC == nullptr || nBadge <= 0)
        return;
    CVizoVisualManager::GetActive()->OnDrawBadge(pDC, rect, nBadge, clr);
}

BOOL CVizoPropertySheet::OnRemoveTreePage(CPropertyPage* pPage)
{
    auto* pToolkitPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pPage);
    if (pToolkitPage == nullptr || m_pTree == nullptr || m_pTree->GetSafeHwnd() == nullptr)
        return FALSE;
    return static_cast<BOOL>(
        m_pTree->SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(pToolkitPage->m_hTreeItem)));
}

int CVizoPropertySheet::CalcNavigationWidth()
{
    CVizoPropSheetLayout::WidthInput in;
    // Gathers what the static calculation needs: the label widths, the icon width, the caption
    // widths and the scale. It needs the window for its device context. If the list exists, its
    // font should be set by now, because the labels are measured in m_hNavFont and would come out
    // too narrow in the regular font.
    in.nLook = m_nLook;
    in.bBackstage = m_bBackstageMode;
    in.dblScale = VIZOGetDPIScale();
    CClientDC dc(this);
    CFont* pOld = m_hNavFont != nullptr ? dc.SelectObject(CFont::FromHandle(m_hNavFont))
                                        : dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    for (int i = 0; i < GetPageCount(); ++i)
        in.arLabelWidths.push_back(dc.GetTextExtent(GetTabLabel(i)).cx);
    if (m_hIcons != nullptr) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_hIcons, &cx, &cy);
        in.cxIcon = cx;
    }
    // Group captions are measured in the font the list draws them in; the
    // bold font only stands in while there is no list.
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
        m_pList->SelectCaptionFont(&dc);
    else
        dc.SelectObject(&VIZOGetGlobalData().m_fontBold);
    for (const CString& str : m_arGroupCaptions)
        in.arCaptionWidths.push_back(dc.GetTextExtent(str).cx);
    // pOld is the font the context had at the start, whatever was selected in between. It goes
    // back before the context is released so that the fonts used here are no longer selected in
    // it.
    dc.SelectObject(pOld);
    return CVizoPropSheetLayout::CalcNavigationWidth(in);
}

void CVizoPropertySheet::OnActivatePage(CPropertyPage* pPage)
{
    // Brings the navigation control into line with the page that became active. While m_bInLayout
    // is set the call is ignored: pages are then being activated just to size or create them, and
    // following each one would make the selection jump.
    if (pPage == nullptr || m_bInLayout)
        return;
    const int nPage = GetPageIndex(pPage);
    if (m_pOutlookPane != nullptr && m_pOutlookPane->GetSafeHwnd() != nullptr) {
        // The old button loses its check at once, but the new one gets it through a posted
        // message. OnCheckNavButton then checks it and scrolls it into view after the present
        // activation has run its course.
        if (m_nCheckedButton >= 0)
            m_pOutlookPane->SetButtonStyle(m_nCheckedButton, 0);
        m_nCheckedButton = nPage;
        PostMessage(WM_SHEET_CHECK_NAVBUTTON);
    }
    if (m_pTree != nullptr && m_pTree->GetSafeHwnd() != nullptr && !m_bTreeSelInProgress) {
        if (auto* pToolkitPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, pPage);
            pToolkitPage != nullptr && pToolkitPage->m_hTreeItem != nullptr) {
            // This is skipped when the change came from the tree itself, since selecting here
            // would send another selection notice in the middle of handling the first.
            m_pTree->SelectItem(pToolkitPage->m_hTreeItem);
            m_pTree->EnsureVisible(pToolkitPage->m_hTreeItem);
        }
        m_pTree->RedrawWindow();
    }
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr) {
        m_pList->SetCurSel(FindListItemByPage(pPage));
        PostMessage(WM_SHEET_CHECK_NAVBUTTON);
    }
    if (m_pTab != nullptr && m_pTab->GetSafeHwnd() != nullptr && nPage >= 0) {
        // The tab follows without asking the sheet again.
        CVizoPropertySheet* pSheet = m_pTab->m_pParent;
        // With the pointer empty the tab window has no sheet to call back, so SetActiveTab cannot
        // start a second page change. It must be put back before anything else can use the tab
        // window.
        m_pTab->m_pParent = nullptr;
        m_pTab->SetActiveTab(nPage);
        m_pTab->m_pParent = pSheet;
        m_pTab->EnsureVisible(nPage);
    }
    if (IsWizard() && (m_nHeaderHeight > 0 || m_nTopBandHeight > 0)) {
        // The page area itself moved under the band at the first layout;
        // the base sheet places every page there.
        if (CWnd* pSeparator = GetDlgItem(kWizardSeparatorID))
            pSeparator->ShowWindow(SW_HIDE);
        if (m_bVisualManagerStyle)
            PostMessage(WM_SHEET_REFRESH_BUTTONS);
    } else if (!IsWizard() && (GetStyle() & WS_CHILD) && CVizoPropSheetLayout::IsSideLook(m_nLook) &&
               pPage->GetSafeHwnd() != nullptr) {
        // In a child sheet the page takes the whole client area beside the navigation column. With
        // a client area of 600 by 400 and a column of 150 it goes to x = 150 with a size of 450 by
        // 400.
        CRect rect;
        GetClientRect(rect);
        rect.left += GetNavigationWidth();
        pPage->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_bInitialised = TRUE;
    }
}

void CVizoPropertySheet::OnListSelChange()
{
    if (m_pList == nullptr)
        return;
    // The list has already moved its selection when this runs, so each path that does not change
    // the page has to move it back. Nothing beyond a comparison is done with the item data until
    // GetPageIndex has confirmed that it is one of the sheet's pages.
    const int nSel = m_pList->GetCurSel();
    auto* pPage = nSel >= 0 ? reinterpret_cast<CPropertyPage*>(m_pList->GetItemData(nSel)) : nullptr;
    if (pPage == nullptr || pPage == GetActivePage() || GetPageIndex(pPage) < 0) {
        // A caption or the page already shown: the selection goes back.
        m_pList->SetCurSel(FindListItemByPage(GetActivePage()));
        return;
    }
    const int nPage = GetPageIndex(pPage);
    // With an effect, TRUE can mean that the transition has merely started; the page becomes
    // active when it ends. A choice made while one is running returns FALSE, and the selection
    // goes back.
    const BOOL bChanged = IsPageTransitionAvailable() ? SetActivePageAnimated(nPage) : ActivateBase(nPage);
    if (!bChanged)
        m_pList->SetCurSel(FindListItemByPage(GetActivePage()));
    m_pList->RedrawWindow();
}

void CVizoPropertySheet::OnTreeSelChanged()
{
    if (m_pTree == nullptr || m_pTree->GetSafeHwnd() == nullptr)
        return;
    // Putting a refused choice back selects again from in here.
    const BOOL bWasInProgress = m_bTreeSelInProgress;
    // The flag tells OnActivatePage to leave the tree alone. Its former value is saved rather than
    // assumed FALSE: the SelectItem that puts a refused choice back can enter this method again,
    // and the inner call must not clear the flag for the outer one.
    m_bTreeSelInProgress = TRUE;
    HTREEITEM hItem = m_pTree->GetSelectedItem();
    auto* pPage = hItem != nullptr ? reinterpret_cast<CPropertyPage*>(m_pTree->GetItemData(hItem)) : nullptr;
    CPropertyPage* pOld = GetActivePage();
    if (pPage != nullptr && pPage != pOld && GetPageIndex(pPage) >= 0) {
        const int nPage = GetPageIndex(pPage);
        const BOOL bChanged = IsPageTransitionAvailable() ? SetActivePageAnimated(nPage) : ActivateBase(nPage);
        auto* pOldToolkit = DYNAMIC_DOWNCAST(CVizoPropertyPage, pOld);
        if (!bChanged) {
            if (pOldToolkit != nullptr && pOldToolkit->m_hTreeItem != nullptr)
                m_pTree->SelectItem(pOldToolkit->m_hTreeItem);
        } else if (pOldToolkit != nullptr && pOldToolkit->m_hTreeItem != nullptr) {
            // Its image follows the active page.
            CRect rect;
            // The old item's image depends on whether its page is active. Invalidating its row
            // makes the tree draw it again and ask OnTreeGetDispInfo for the image.
            if (m_pTree->GetItemRect(pOldToolkit->m_hTreeItem, rect, FALSE))
                m_pTree->InvalidateRect(rect);
        }
    }
    m_bTreeSelInProgress = bWasInProgress;
}

void CVizoPropertySheet::OnTreeGetDispInfo(NMHDR* pHdr)
{
    auto* pInfo = reinterpret_cast<NMTVDISPINFOW*>(pHdr);
    if (!(pInfo->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)))
        return;
    auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, reinterpret_cast<CPropertyPage*>(pInfo->item.lParam));
    if (pPage == nullptr || GetPageIndex(pPage) < 0)
        return;
    // Both fields get the same value, because the choice follows the active page and not the
    // tree's own idea of a selected item. The two differ while a choice is being refused or a
    // transition is still running.
    const int nImage = pPage == GetActivePage() ? pPage->m_nTreeSelectedImage : pPage->m_nTreeImage;
    pInfo->item.iImage = nImage;
    pInfo->item.iSelectedImage = nImage;
}

void CVizoPropertySheet::ActivateNeighbourPage(CPropertyPage* pPage, BOOL bNext)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage < 0)
        return;
    // There is no wrap-around: before the first page and after the last nothing happens. The range
    // has to be tested here because SetActivePageAnimated throws for an index outside it.
    const int nTarget = bNext ? nPage + 1 : nPage - 1;
    if (nTarget >= 0 && nTarget < GetPageCount())
        SetActivePageAnimated(nTarget);
}

BOOL CVizoPropertySheet::ActivateBase(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // A page can refuse to be left, so the base's return value is not taken alone: the change
    // counts only if the active index is now the one asked for. The list and tree handlers rely on
    // this to put their selection back.
    return CPropertySheet::SetActivePage(nPage) && GetActiveIndex() == nPage;
}

// ---------------------------------------------------------------- initialisation and layout

BOOL CVizoPropertySheet::OnInitDialog()
{
    // 1. A right-to-left main window turns the toolkit's images over.
    if (AfxGetMainWnd() == this)
        OnRTLChanged((GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    // 2. The list's item height can set the header before anything moves.
    if (m_bHeaderFollowsListItemHeight && m_nLook == PropSheetLook_List && CreateNavigationList())
        m_nHeaderHeight = m_pList->GetItemHeight(0);
    // 3. The platform's own start.
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // 4-6. The dialog implementation, the navigation, the restyling.
    const BOOL bChild = (GetStyle() & WS_CHILD) != 0;
    // These are read after the base's start, so they describe the styles the real window has.
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so it needs the full comparison; a
    // plain test would take a sheet with just a border for one with a caption.
    m_pImpl->m_bHasBorder = (GetStyle() & WS_BORDER) != 0;
    m_pImpl->m_bHasCaption = (GetStyle() & WS_CAPTION) == WS_CAPTION;
    CWnd* pNav = InitNavigationControl();
    if (m_bVisualManagerStyle) {
        if (m_psh.dwFlags & PSH_WIZARD97)
            m_pImpl->m_lstNonSubclassedClasses.push_back(L"Static");
        m_pImpl->EnableVisualManagerStyle(TRUE, m_bVisualManagerNCArea);
    }
    // 7. A plain wizard under the visual manager keeps a one-pixel header
    //    (a separator only).
    if ((m_psh.dwFlags & PSH_WIZARD) && !(m_psh.dwFlags & PSH_WIZARD97) && m_bVisualManagerStyle &&
        m_nHeaderHeight == 0)
        m_nHeaderHeight = 1;

    // 8. The look's layout.
    CTabCtrl* pTabCtrl = GetTabControl();
    CVizoPropSheetLayout::InitInput in;
    in.nLook = pNav != nullptr || CVizoPropSheetLayout::IsWizardLook(m_nLook) ? m_nLook : PropSheetLook_Tabs;
    // A look whose navigation could not be made keeps the standard tabs.
    in.bVisualManagerStyle = m_bVisualManagerStyle && (pNav != nullptr || CVizoPropSheetLayout::IsWizardLook(m_nLook));
    in.bChild = bChild;
    in.bBackstage = m_bBackstageMode;
    in.nHeaderHeight = m_nHeaderHeight;
    in.nTopBandHeight = m_nTopBandHeight;
    in.dblScale = VIZOGetDPIScale();
    GetClientRect(in.rectClient);
    if (pTabCtrl != nullptr) {
        // The layout calculation works in the sheet's client coordinates, so the screen rectangle
        // is converted. The height of the first tab is passed along if there is a tab; otherwise
        // the input keeps its default.
        pTabCtrl->GetWindowRect(in.rectTab);
        ScreenToClient(in.rectTab);
        CRect rectItem;
        if (pTabCtrl->GetItemCount() > 0 && pTabCtrl->GetItemRect(0, rectItem))
            in.nFirstItemHeight = rectItem.Height();
    }
    if (m_pTab != nullptr)
        in.nTabRowHeight = m_pTab->GetTabsHeight();
    if (CVizoPropSheetLayout::IsSideLook(in.nLook)) {
        // A negative width means that it is to be measured from the labels. That is left until now
        // because it needs the window and the list's font. The result is stored, so the column
        // keeps this width afterwards.
        if (m_nNavWidth < 0)
            m_nNavWidth = CalcNavigationWidth();
        in.nNavigationWidth = m_nNavWidth;
    }
    const CVizoPropSheetLayout::InitLayout out = CVizoPropSheetLayout::CalcInitLayout(in);
    m_nHeaderHeight = in.nLook == PropSheetLook_GlassWizard ? m_nHeaderHeight : out.nHeaderHeight;
    m_bPageAreaSeparator = out.bPageAreaSeparator;
    if (out.bLaidOut) {
        if (out.sizeGrow != CSize(0, 0)) {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            SetWindowPos(nullptr, 0, 0, rectWindow.Width() + out.sizeGrow.cx, rectWindow.Height() + out.sizeGrow.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (pTabCtrl != nullptr) {
            // Once another control navigates, the platform's tab control no longer takes the
            // keyboard focus by Tab. It is still moved to its new rectangle, even when it is
            // hidden next, because the base sheet places the pages inside it.
            if (pNav != nullptr)
                pTabCtrl->ModifyStyle(WS_TABSTOP, 0);
            pTabCtrl->SetWindowPos(nullptr, out.rectTab.left, out.rectTab.top, out.rectTab.Width(),
                                   out.rectTab.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            if (out.bHideTab)
                pTabCtrl->ShowWindow(SW_HIDE);
        }
        if (pNav != nullptr) {
            // The tab window goes to the bottom, under the pages it encloses. Any other navigation
            // control goes directly behind the platform's tab control, which also gives it that
            // place in the Tab order.
            const HWND hAfter = m_pTab != nullptr ? HWND_BOTTOM : pTabCtrl->GetSafeHwnd();
            ::SetWindowPos(pNav->GetSafeHwnd(), hAfter, out.rectNavigation.left, out.rectNavigation.top,
                           out.rectNavigation.Width(), out.rectNavigation.Height(), SWP_NOACTIVATE);
        }
        if (m_pTab != nullptr) {
            // The page was placed before the controls moved. Activating it again, through the tab
            // window or the base, makes it take its new rectangle.
            if (m_pTab->GetTabsNum() > 0 && GetActiveIndex() >= 0)
                m_pTab->SetActiveTab(GetActiveIndex());
        } else if (out.bReactivatePage && GetActiveIndex() >= 0) {
            CPropertySheet::SetActivePage(GetActiveIndex());
        }
        if (CVizoPropSheetLayout::IsSideLook(in.nLook) && GetActivePage() != nullptr)
            OnActivatePage(GetActivePage());
    }
    // 9. The buttons.
    if (!out.bSkipButtons)
        RepositionButtons(FALSE);
    // 10. Sizes for later resizing.
    CRect rectClient;
    GetClientRect(rectClient);
    // The starting point for later resizing: AdjustControlsLayout and FollowShownPlacement work
    // with the difference from m_sizeLastClient. It has to be taken after the sheet has grown for
    // its navigation, or that growth would be added a second time.
    m_sizeLastClient = m_sizeFirstClient = rectClient.Size();
    if (m_bLayout && m_pImpl->GetLayout() != nullptr && m_bResizeBox)
        RepositionButtons(TRUE);
    // 11. Badges set before the window existed.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetPage(i)); pPage != nullptr && pPage->m_nNavigationBadge != 0)
            UpdateNavigationBadge(pPage, pPage->m_nNavigationBadge, pPage->m_clrBadge);
    // 12. The first page may come in animated.
    if (m_nEffect != TransitionNone && m_bVisualManagerStyle && m_bAnimateFirstPage && GetActivePage() != nullptr &&
        GetActivePage()->GetSafeHwnd() != nullptr)
        PostMessage(WM_SHEET_ANIMATE_FIRST, static_cast<WPARAM>(GetActiveIndex()));
    // 13.
    m_bInitialised = TRUE;
    return bResult;
}

// Reads the present rectangles of the standard buttons, lets LineUpButtons work out a new row and
// then moves them. Returns the height LineUpButtons reports, or 0 without a window.
int CVizoPropertySheet::RepositionButtons(BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return 0;
    CRect rectClient;
    GetClientRect(rectClient);
    int nRightLimit = rectClient.right;
    // Leaves room for the gripper in the corner. With a client width of 400 and a scroll bar 17
    // wide the row ends at 383.
    if (m_bResizeBox && m_pImpl->GetLayout() != nullptr)
        nRightLimit -= ::GetSystemMetrics(SM_CXVSCROLL);
    std::vector<CVizoPropSheetLayout::Button> buttons;
    for (UINT nID : kButtonIDs) {
        CVizoPropSheetLayout::Button b;
        b.nID = nID;
        CWnd* pButton = GetDlgItem(static_cast<int>(nID));
        b.bPresent = pButton != nullptr;
        if (pButton == nullptr) {
            // A missing button is entered as not present rather than left out, so LineUpButtons
            // receives the same seven entries in the same order each time.
            buttons.push_back(b);
            continue;
        }
        pButton->GetWindowRect(b.rect);
        ScreenToClient(b.rect);
        // Help without the help flag and Apply with the no-Apply flag stay
        // put, without mnemonics.
        if ((nID == IDHELP && !(m_psh.dwFlags & PSH_HASHELP)) ||
            (nID == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW))) {
            b.bKeep = TRUE;
            CString str;
            pButton->GetWindowText(str);
            pButton->SetWindowText(CVizoPropSheetLayout::StripMnemonics(str));
        }
        if (nID == ID_WIZBACK && m_nTopBandHeight > 0) {
            // The glass wizard's Back button lives in the top band.
            b.bKeep = TRUE;
            // The button is subclassed on the first pass and kept; doing it again on a window
            // already attached would fail. Glass state, picture and position below are set on each
            // pass, so they follow later changes.
            if (m_pBackButton == nullptr) {
                m_pBackButton = std::make_unique<CVizoPropSheetBtn>();
                m_pBackButton->SubclassWindow(pButton->GetSafeHwnd());
                m_pBackButton->ModifyStyle(0, BS_OWNERDRAW);
                m_pBackButton->SetWindowText(L"Back");
                CString strTip;
                if (strTip.LoadString(IDS_VIZO_SHEET_BACK))
                    m_pBackButton->SetTooltip(strTip);
            }
            m_pBackButton->m_bOnGlass = m_bTopBandIsGlass;
            m_pBackButton->m_pImages = m_bSimpleBackArrow ? nullptr : m_pBackImages.get();
            // Centres the arrow in the band, with a quarter of its size as the left margin. A
            // picture of 25 in a band of 37 goes to x = 6, y = 6, and one of 32 in a band of 48
            // goes to x = 8, y = 8.
            const int cx = m_bSimpleBackArrow ? VIZOGetGlobalData().m_nTextHeightHorz : m_nBackImageSize;
            m_pBackButton->SetWindowPos(nullptr, cx / 4, (m_nTopBandHeight - cx) / 2, cx, cx,
                                        SWP_NOZORDER | SWP_NOACTIVATE);
        }
        buttons.push_back(b);
    }
    const int nHeight = CVizoPropSheetLayout::LineUpButtons(buttons, rectClient, nRightLimit, ScaledMargin());
    for (const auto& b : buttons) {
        if (!b.bPresent || b.bKeep)
            continue;
        if (CWnd* pButton = GetDlgItem(static_cast<int>(b.nID))) {
            // Just the position is taken from the calculation; the button keeps its size. Entries
            // marked to be kept were skipped above, so the Back button in the band stays where it
            // was put.
            pButton->SetWindowPos(nullptr, b.rect.left, b.rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bRedraw)
                pButton->RedrawWindow();
        }
    }
    return nHeight;
}

void CVizoPropertySheet::AdjustLayout()
{
    if (m_hWnd == nullptr)
        return;
    if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetActivePage()))
        pPage->AdjustControlsLayout();
}

void CVizoPropertySheet::AdjustControlsLayout()
{
    m_pImpl->UpdateSizeGripper();
    if (IsWizard() && m_bLayout)
        if (CWnd* pSeparator = GetDlgItem(kWizardSeparatorID); pSeparator != nullptr && pSeparator->IsWindowVisible())
            pSeparator->ShowWindow(SW_HIDE);
    // Until initialisation is over there is no valid size to compare with. A minimised sheet is
    // left out as well: its client area is empty, and since m_sizeLastClient stays untouched,
    // restoring it compares with the size from before.
    if (!m_bLayout || !m_bInitialised || IsIconic())
        return;
    m_bInLayout = TRUE;
    RepositionButtons(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    // Controls are moved by the change since the last layout, not to absolute positions. From 500
    // by 400 to 560 by 430 gives dx = 60 and dy = 30: the side column becomes 30 higher and keeps
    // its width, while the page container grows both ways.
    const int dx = rectClient.Width() - m_sizeLastClient.cx;
    const int dy = rectClient.Height() - m_sizeLastClient.cy;
    CWnd* pSide = m_pOutlookBar != nullptr ? static_cast<CWnd*>(m_pOutlookBar.get())
                  : m_pTree != nullptr     ? static_cast<CWnd*>(m_pTree.get())
                                           : static_cast<CWnd*>(m_pList.get());
    if (pSide != nullptr && pSide->GetSafeHwnd() != nullptr && dy != 0) {
        CRect rect;
        pSide->GetWindowRect(rect);
        pSide->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SuspendDrawing(TRUE);
    if (IsWizard()) {
        RelayoutWizardPage();
    } else {
        CWnd* pContainer = m_pTab != nullptr && m_pTab->IsWindowVisible() ? static_cast<CWnd*>(m_pTab.get())
                                                                          : GetTabControl();
        if (pContainer != nullptr) {
            CRect rect;
            pContainer->GetWindowRect(rect);
            pContainer->SetWindowPos(nullptr, 0, 0, rect.Width() + dx, rect.Height() + dy,
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Resizing the container does not resize the page in it. Activating the current page again
        // makes it take the new area, and m_bInLayout keeps OnActivatePage quiet meanwhile.
        if (GetActiveIndex() >= 0) {
            if (m_pTab != nullptr && m_pTab->IsWindowVisible())
                m_pTab->SetActiveTab(GetActiveIndex());
            else
                CPropertySheet::SetActivePage(GetActiveIndex());
        }
    }
    SuspendDrawing(FALSE);
    // The new size becomes the base for the next difference. Without this line the same growth
    // would be added again at each resize.
    m_sizeLastClient = rectClient.Size();
    if (m_bPageAreaSeparator)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_bInLayout = FALSE;
}

void CVizoPropertySheet::FollowShownPlacement()
{
    // Runs after the window has been shown, when a restored placement may have given it another
    // size. It brings the page container into line and activates the page again. A sheet without a
    // restored placement needs this just for a side look with layout, and the others return below.
    if (!m_bInitialised || IsWizard() || GetActiveIndex() < 0)
        return;
    const BOOL bTabWindow = m_pTab != nullptr && m_pTab->IsWindowVisible();
    if (m_pImpl->m_bPlacementRestored) {
        // Growth since the last layout only: a resize the layout already
        // followed is not added twice.
        CRect rectClient;
        GetClientRect(rectClient);
        const int dx = rectClient.Width() - m_sizeLastClient.cx;
        const int dy = rectClient.Height() - m_sizeLastClient.cy;
        CWnd* pContainer = bTabWindow ? static_cast<CWnd*>(m_pTab.get()) : GetTabControl();
        if (pContainer != nullptr && (dx != 0 || dy != 0)) {
            CRect rect;
            pContainer->GetWindowRect(rect);
            // A restored window may be much smaller than before, so the size is held at zero or
            // above.
            pContainer->SetWindowPos(nullptr, 0, 0, std::max(0, rect.Width() + dx), std::max(0, rect.Height() + dy),
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_sizeLastClient = rectClient.Size();
    } else if (!CVizoPropSheetLayout::IsSideLook(m_nLook) || !m_bLayout) {
        return;
    }
    if (bTabWindow)
        m_pTab->SetActiveTab(GetActiveIndex());
    else
        CPropertySheet::SetActivePage(GetActiveIndex());
}

void CVizoPropertySheet::RelayoutWizardPage()
{
    CPropertyPage* pPage = GetActivePage();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        CRect rect;
        pPage->GetWindowRect(rect);
        pPage->SetWindowPos(nullptr, 0, 0, rect.Width() + rectClient.Width() - m_sizeFirstClient.cx,
                            rect.Height() + rectClient.Height() - m_sizeFirstClient.cy,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVizoPropertySheet::SuspendDrawing(BOOL bSuspend)
{
    // WM_SETREDRAW on the sheet only: a process-wide update lock would
    // stay held if anything between failed.
    if (m_hWnd == nullptr)
        return;
    if (bSuspend) {
        // Calls may nest, and just the outermost pair sends the message. A resume without a
        // matching suspend is ignored, because the counter does not go below zero. Switching
        // drawing back on does not repaint what was missed, so callers redraw what they need.
        if (m_nSuspended++ == 0)
            SendMessage(WM_SETREDRAW, FALSE, 0);
    } else if (m_nSuspended > 0 && --m_nSuspended == 0) {
        SendMessage(WM_SETREDRAW, TRUE, 0);
    }
}

// ---------------------------------------------------------------- animated page changes

BOOL CVizoPropertySheet::SetActivePageAnimated(int nPage)
{
    // Changes the page through a transition if it can and directly if it cannot. TRUE means that
    // the change was made or that the transition has started; in the second case the target
    // becomes active in OnPageTransitionFinished. An index out of range throws, unlike in
    // ActivateBase, which returns FALSE.
    if (nPage < 0 || nPage >= GetPageCount())
        AfxThrowInvalidArgException();
    // 1. Only a sheet that shows a page and has an effect animates.
    CPropertyPage* pActive = GetActivePage();
    if (m_hWnd == nullptr || pActive == nullptr || pActive->GetSafeHwnd() == nullptr || m_nEffect == TransitionNone ||
        !m_bVisualManagerStyle || (IsWizard() && !CVizoAnimationManager::IsAnimationSupported())) {
        // The posted request for the first page sets this flag. It is cleared when no animation
        // takes place, so that it does not carry over to a later change.
        m_bSingleImage = FALSE;
        return ActivateBase(nPage);
    }
    // 2. One at a time.
    if (IsRunning())
        return FALSE;
    // 3. The images leave out what of the page lies beyond the client
    //    area (a page shifted right by the side column keeps its width).
    int nNavWidth = 0;
    {
        CRect rectPage, rectClient;
        pActive->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        GetClientRect(rectClient);
        // The part of the page that sticks out on the right. A page ending at 750 in a client area
        // of 600 gives 150; a page that fits gives 0.
        nNavWidth = std::max(0, static_cast<int>(rectPage.right - rectClient.right));
    }
    const int nCurrent = GetActiveIndex();
    // 4-5. Drawing waits while the pages are made and captured.
    SuspendDrawing(TRUE);
    std::vector<HWND> arPages;
    const BOOL bStrip = m_nEffect == TransitionSlideStrip || m_nEffect == TransitionSlideStripVert;
    // Pages are collected in ascending order whichever way the change goes; the direction is
    // passed separately as nPage < nCurrent. From page 1 to page 4 the strip effects collect 1, 2,
    // 3 and 4, and the other effects just 1 and 4. If both indexes are equal, one page is
    // collected.
    const int nFirst = std::min(nCurrent, nPage);
    const int nLast = std::max(nCurrent, nPage);
    for (int i = nFirst; i <= nLast; ++i) {
        if (!bStrip && i != nFirst && i != nLast)
            continue;
        CPropertyPage* pPage = GetPage(i);
        // A page that was never shown has no window to capture, and activating it once creates it.
        // With layout on, existing pages are activated too, so that they take the sheet's present
        // size before they are captured.
        if (pPage->GetSafeHwnd() == nullptr || m_bLayout) {
            const BOOL bInLayout = m_bInLayout;
            // These activations are preparation and not the user's choice. The flag keeps
            // OnActivatePage from moving the list's selection through the pages in between, and
            // its former value is put back after each one.
            if (m_nLook == PropSheetLook_List)
                m_bInLayout = TRUE;
            CPropertySheet::SetActivePage(i);
            m_bInLayout = bInLayout;
            if (IsWizard() && m_bLayout)
                RelayoutWizardPage();
        }
        if (pPage->GetSafeHwnd() != nullptr)
            arPages.push_back(pPage->GetSafeHwnd());
    }
    // 6. The page shown now gives way to the frames.
    if (CPropertyPage* pShown = GetActivePage(); pShown != nullptr && pShown->GetSafeHwnd() != nullptr)
        pShown->ShowWindow(SW_HIDE);
    if (m_bClipChildren && m_bLayout) {
        // The frames are drawn on the sheet itself, so its children must not be cut out of the
        // drawing. The flag records that the styles were taken off; a failed start and the end of
        // the transition both use it to put them back.
        ModifyStyle(WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
        m_bClipStylesRemoved = TRUE;
    }
    // 7.
    const CSize sizeOffset(m_nEffect == TransitionZoom ? 0 : nNavWidth, 0);
    const BOOL bStarted = StartPageTransition(m_hWnd, arPages, nPage < nCurrent, sizeOffset, CSize(0, 0));
    // 8. Drawing resumes on both paths: the frames need it, and a failed
    //    start must never leave the sheet frozen.
    SuspendDrawing(FALSE);
    if (bStarted) {
        if (m_pTab != nullptr && m_pTab->GetSafeHwnd() != nullptr)
            m_pTab->RedrawWindow();
        // Remembers the target until the end of the transition. Which page happens to be active
        // now depends on the preparation above, so this index is what counts.
        m_nPendingPage = nPage;
        return TRUE;
    }
    if (m_bClipStylesRemoved) {
        ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        m_bClipStylesRemoved = FALSE;
    }
    // The transition did not start, so the page is changed at once. The page shown before was
    // hidden for the frames, so the active page must be shown explicitly, also when the change is
    // refused.
    const BOOL bResult = ActivateBase(nPage);
    if (CPropertyPage* pShown = GetActivePage(); pShown != nullptr && pShown->GetSafeHwnd() != nullptr)
        pShown->ShowWindow(SW_SHOWNA);
    return bResult;
}

void CVizoPropertySheet::OnPageTransitionFinished()
{
    if (m_nPendingPage >= 0) {
        // Switching redraw back on also marks a window as visible. A sheet that is hidden at this
        // moment would appear by itself, so drawing is suspended only for a visible one.
        const BOOL bVisible = IsWindowVisible();
        if (bVisible)
            SuspendDrawing(TRUE);
        ActivateBase(m_nPendingPage);
        if (bVisible)
            SuspendDrawing(FALSE);
        // With the index cleared, another call does not activate the page again but still does the
        // repainting and clean-up below.
        m_nPendingPage = -1;
    }
    if (CPropertyPage* pPage = GetActivePage(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        // The page was hidden when the transition began. If the target refused to become active,
        // this brings back the page that is still active, so the sheet does not stay empty.
        if (!pPage->IsWindowVisible())
            pPage->ShowWindow(SW_SHOWNA);
        pPage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (m_bClipStylesRemoved) {
        ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        m_bClipStylesRemoved = FALSE;
    }
    if (m_pTab != nullptr && m_pTab->GetSafeHwnd() != nullptr)
        m_pTab->RedrawWindow();
    else if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
        m_pList->RedrawWindow();
    else if (m_pOutlookPane != nullptr && m_pOutlookPane->GetSafeHwnd() != nullptr)
        m_pOutlookPane->RedrawWindow();
    if (IsWizard() && m_bLayout)
        PostMessage(WM_SHEET_RELAYOUT_WIZARD);
    else if ((GetStyle() & WS_CHILD) && m_bLayout) {
        CRect rect;
        // A child sheet with layout has its layout run again through an ordinary size message. It
        // is posted, so it arrives after the end of the transition has been dealt with.
        GetWindowRect(rect);
        PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    }
}

// ---------------------------------------------------------------- messages

BOOL CVizoPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // 1. The list look's list.
    if (m_pList != nullptr && nID == CVizoPropSheetLayout::kListID &&
        reinterpret_cast<HWND>(lParam) == m_pList->GetSafeHwnd()) {
        // The other notifications of the list are taken as handled as well and do not reach the
        // base sheet.
        if (nCode == LBN_SELCHANGE)
            OnListSelChange();
        return TRUE;
    }
    // 2. A double click on Back or Next is not a second step.
    if ((nID == ID_WIZBACK || nID == ID_WIZNEXT) && nCode == BN_DOUBLECLICKED)
        return TRUE;
    // 3. With an effect, wizard steps go through the animation.
    if (m_nEffect != TransitionNone && IsWizard() && (nID == ID_WIZBACK || nID == ID_WIZNEXT) && nCode == BN_CLICKED) {
        CPropertyPage* pPage = GetActivePage();
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
            // A disabled button means the step is not allowed now, yet the command can also arrive
            // without a click. It is swallowed here, or the page would be asked about a step it
            // has ruled out.
            if (CWnd* pButton = GetDlgItem(static_cast<int>(nID)); pButton != nullptr && !pButton->IsWindowEnabled())
                return TRUE;
            // The base would change the page at once, so the question to the page is asked here
            // instead. Its answer decides: 0 goes to the neighbour, -1 stays, and other values
            // name a page by its dialog template, which PSM_IDTOINDEX turns into an index. On page
            // 2 with Next, an answer of 0 gives page 3.
            PSHNOTIFY n{};
            n.hdr.hwndFrom = m_hWnd;
            n.hdr.code = nID == ID_WIZBACK ? PSN_WIZBACK : PSN_WIZNEXT;
            const LRESULT r = pPage->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
            int nTarget = -1;
            if (r == 0)
                nTarget = GetActiveIndex() + (nID == ID_WIZBACK ? -1 : 1);
            else if (r != -1)
                nTarget = static_cast<int>(SendMessage(PSM_IDTOINDEX, 0, r));
            // PSM_IDTOINDEX gives -1 for a page it cannot find, and the first and last pages have
            // just one neighbour. SetActivePageAnimated would throw for such a target, so nothing
            // happens then.
            if (nTarget >= 0 && nTarget < GetPageCount())
                SetActivePageAnimated(nTarget);
            return TRUE;
        }
    }
    // 4.
    const BOOL bResult = CPropertySheet::OnCommand(wParam, lParam);
    if (IsWizard() && m_bLayout && (nID == ID_WIZBACK || nID == ID_WIZNEXT))
        PostMessage(WM_SHEET_RELAYOUT_WIZARD);
    return bResult;
}

BOOL CVizoPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The tree look's tree, in either character set (the item fields the
    // handlers read sit alike in both).
    constexpr UINT kSelChangedA = TVN_FIRST - 2u, kGetDispInfoA = TVN_FIRST - 3u;
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && m_pTree != nullptr && pHdr->idFrom == CVizoPropSheetLayout::kTreeID &&
        pHdr->hwndFrom == m_pTree->GetSafeHwnd()) {
        // Both forms of the notice are accepted, because the tree sends the one that matches the
        // character set its parent asked for. Other notices of the tree go on to the base.
        if (pHdr->code == TVN_SELCHANGEDW || pHdr->code == kSelChangedA) {
            OnTreeSelChanged();
            return TRUE;
        }
        if (pHdr->code == TVN_GETDISPINFOW || pHdr->code == kGetDispInfoA) {
            OnTreeGetDispInfo(pHdr);
            return TRUE;
        }
    }
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

BOOL CVizoPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_pImpl->PreTranslateMessage(pMsg))
        return TRUE;
    // A sheet inside a light box: Escape cancels the box.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && (GetStyle() & WS_CHILD))
        if (auto* pLightBox = DYNAMIC_DOWNCAST(CVizoLightBoxDialog, GetParent())) {
            pLightBox->OnCancel();
            return TRUE;
        }
    if (pMsg->message == WM_SYSKEYDOWN && m_pBackButton != nullptr)
        PostMessage(WM_SHEET_REFRESH_BUTTONS, 1);
    // With the move-by-client-area option a press in the navigation that
    // hits no item drags the sheet by its caption.
    if (pMsg->message == WM_LBUTTONDOWN && m_pImpl->m_bDragClientArea && pMsg->hwnd != nullptr) {
        // The casts to short keep coordinates signed; without them a position of -3 would be read
        // as 65533.
        const CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        BOOL bEmpty = FALSE;
        if (m_pList != nullptr && pMsg->hwnd == m_pList->GetSafeHwnd()) {
            BOOL bOutside = TRUE;
            m_pList->ItemFromPoint(pt, bOutside);
            // An item under the point leaves bEmpty FALSE, and the press then goes on to the
            // control as usual. Only a press on the free area turns into a drag.
            bEmpty = bOutside;
        } else if (m_pTab != nullptr && pMsg->hwnd == m_pTab->GetSafeHwnd()) {
            bEmpty = m_pTab->GetTabFromPoint(pt) < 0;
        } else if (m_pOutlookPane != nullptr && pMsg->hwnd == m_pOutlookPane->GetSafeHwnd()) {
            bEmpty = m_pOutlookPane->HitTest(pt) < 0;
        }
        if (bEmpty) {
            // The caption message expects screen coordinates, while the press came in those of the
            // control. TRUE is returned so that the control does not see the same press again.
            CPoint ptScreen = pt;
            ::ClientToScreen(pMsg->hwnd, &ptScreen);
            SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
            return TRUE;
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CVizoPropertySheet::OnSize(UINT nType, int /*cx*/, int /*cy*/)
{
    // A resize ends a running transition on its target at once.
    if (IsRunning()) {
        // Stopping the transition does not activate the target, so the finish is called by hand.
        // This comes before the layout, which would otherwise size a page that is about to be
        // replaced.
        StopPageTransition(FALSE);
        OnPageTransitionFinished();
    }
    if (nType == SIZE_MAXIMIZED || nType == SIZE_MINIMIZED || m_bWasMaximised)
        m_bWasMaximised = nType == SIZE_MAXIMIZED;
    AdjustControlsLayout();
}

BOOL CVizoPropertySheet::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    BOOL bFilled = FALSE;
    if (m_bBackstageMode && pVM != nullptr) {
        // Paints in layers, and later ones cover earlier ones: the background, the line under the
        // page, the wizard's separator, the top band and last the background image. Backstage mode
        // comes before the visual manager's dialog background, and the plain face colour serves
        // when neither filled the area.
        pVM->OnFillBackstagePageBackground(pDC, this, rectClient);
        bFilled = TRUE;
    } else if (m_bVisualManagerStyle && pVM != nullptr) {
        bFilled = pVM->OnFillDialogBackground(pDC, this, rectClient);
    }
    if (!bFilled)
        pDC->FillRect(rectClient, &VIZOGetGlobalData().m_brBtnFace);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CPropertyPage* pPage = GetActivePage();
    if (bFilled && m_bPageAreaSeparator && pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        pDC->FillSolidRect(rectPage.left, rectPage.bottom + 1, rectPage.Width(), 1, gd.m_clrBarShadow);
    }
    // 1. The wizard's separator.
    if (IsWizard() && (m_nHeaderHeight + m_nTopBandHeight > 0 || m_bLayout) && pPage != nullptr &&
        pPage->GetSafeHwnd() != nullptr) {
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ScreenToClient(rectPage);
        // The separator lies as far below the page as the page's top lies below the band. With a
        // band of 37 and a page from 50 to 300 it goes to 300 + 50 - 37 = 313. A page that starts
        // at the band or above it has the line directly at its bottom edge.
        const int y = rectPage.top <= m_nTopBandHeight ? rectPage.bottom : rectPage.bottom + rectPage.top - m_nTopBandHeight;
        if (!m_bVisualManagerStyle && !gd.IsHighContrastMode() && m_nTopBandHeight > 0)
            pDC->FillSolidRect(0, 0, rectClient.Width(), y, RGB(255, 255, 255));
        const COLORREF clrShadow = m_bVisualManagerStyle ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
        const COLORREF clrLight = m_bVisualManagerStyle ? gd.m_clrBarLight : gd.m_clrBtnLight;
        pDC->FillSolidRect(0, y, rectClient.Width(), 1, clrShadow);
        pDC->FillSolidRect(0, y + 1, rectClient.Width(), 1, clrLight);
    }
    // 2. The top band.
    if (m_nTopBandHeight >= 1) {
        CRect rectBand(0, 0, rectClient.right, m_nTopBandHeight);
        // Black drawn with GDI leaves the alpha at zero, which the desktop composition shows as
        // glass in an extended frame. Another colour would cover the glass.
        if (m_bTopBandIsGlass)
            pDC->FillSolidRect(rectBand, RGB(0, 0, 0));
        else if (m_bVisualManagerStyle && pVM != nullptr)
            pVM->OnFillPropSheetHeaderArea(pDC, this, rectBand);
        else
            pDC->FillRect(rectBand, &gd.m_brBtnFace);
        const COLORREF clrShadow = m_bVisualManagerStyle ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
        const COLORREF clrLight = m_bVisualManagerStyle ? gd.m_clrBarLight : gd.m_clrBtnLight;
        // Style 2 draws one line just below the band. Otherwise the lines sit on both sides of the
        // edge: with a band of 48 the shadow is on row 47 and the light line on row 48.
        if (m_nHeaderSeparatorStyle == 2) {
            pDC->FillSolidRect(0, rectBand.bottom, rectBand.Width(), 1, clrShadow);
        } else {
            pDC->FillSolidRect(0, rectBand.bottom - 1, rectBand.Width(), 1, clrShadow);
            pDC->FillSolidRect(0, rectBand.bottom, rectBand.Width(), 1, clrLight);
        }
    }
    // 3.
    m_pImpl->DrawBackgroundImage(pDC, rectClient);
    return TRUE;
}

void CVizoPropertySheet::OnPaintTransition()
{
    // The paint context is made before the test, because creating it marks the area as painted.
    // Returning without it would make the system send WM_PAINT again and again.
    CPaintDC dc(this);
    if (!IsRunning())
        return;
    if (m_nLook == PropSheetLook_Wizard)
        if (CTabCtrl* pTabCtrl = GetTabControl())
            pTabCtrl->ShowWindow(SW_HIDE);
    const CRect rectArea = m_rectAnimation;
    // Each frame is put together in a bitmap the size of the animation area and then copied in one
    // step, so the background never shows between two images. The bitmap has its own origin, which
    // is why the background is filled in rectMem and the offset is applied only when copying.
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rectArea.Width(), rectArea.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const CRect rectMem(0, 0, rectArea.Width(), rectArea.Height());
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_bBackstageMode && pVM != nullptr)
        pVM->OnFillBackstagePageBackground(&dcMem, this, rectMem);
    else if (pVM == nullptr || !pVM->OnFillDialogBackground(&dcMem, this, rectMem))
        dcMem.FillRect(rectMem, &VIZOGetGlobalData().m_brBtnFace);
    DrawTransition(&dcMem, TRUE);
    dc.BitBlt(rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap has to leave the context before both are destroyed, since GDI does not delete a
    // bitmap that is still selected.
    dcMem.SelectObject(pOld);
}

void CVizoPropertySheet::OnCheckNavButton()
{
    if (m_pOutlookPane != nullptr && m_pOutlookPane->GetSafeHwnd() != nullptr && m_nCheckedButton >= 0) {
        m_pOutlookPane->SetButtonStyle(m_nCheckedButton, CVizoOutlookBarPane::kStyleChecked);
        // Scroll a step at a time until the button shows whole, or no further.
        CRect rectClient;
        m_pOutlookPane->GetClientRect(rectClient);
        // The loop ends when the button fits or the pane can scroll no further. The count limits
        // it as well, so it ends even for a button higher than the pane, which would never fit.
        for (int nGuard = 0; nGuard < m_pOutlookPane->GetButtonCount(); ++nGuard) {
            const CRect rect = m_pOutlookPane->GetButtonRect(m_nCheckedButton);
            // A button cut off at the top scrolls up, and the loop stops if that fails. Otherwise
            // it stops when the bottom edge fits, or when scrolling down fails. The button's
            // rectangle is read again on each pass because scrolling moves it.
            if (rect.top < rectClient.top ? !m_pOutlookPane->ScrollUp()
                                          : rect.bottom <= rectClient.bottom || !m_pOutlookPane->ScrollDown())
                break;
        }
        m_pOutlookPane->RedrawWindow();
    }
    if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
        m_pList->RedrawWindow();
}

void CVizoPropertySheet::OnRefreshButtons(WPARAM wParam)
{
    // The value 1 asks for the sheet's own Back button alone, as PreTranslateMessage does after a
    // system key. Any other value redraws the standard buttons.
    if (wParam == 1) {
        if (m_pBackButton != nullptr && m_pBackButton->GetSafeHwnd() != nullptr)
            m_pBackButton->RedrawWindow();
        return;
    }
    // The permanent lookup returns just windows that already have a toolkit object. Buttons that
    // were not restyled give null and are passed over.
    for (const int nID : {ID_APPLY_NOW, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, IDHELP})
        if (auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, nID))))
            pButton->RedrawWindow();
    UpdateWindow();
}

LRESULT CVizoPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // The base handles the new size first; the sheet's own layout then has the last word on
        // where things stand.
        const LRESULT r = CPropertySheet::WindowProc(message, wParam, lParam);
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return r;
    }
    // A styled frame is the dialog implementation's to size, draw and hit:
    // left to the system, the caption went and the window region kept the
    // size the sheet had before its navigation widened it.
    case WM_NCCALCSIZE:
        if (m_pImpl->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
            return 0;
        break;
    case WM_NCPAINT:
        if (m_pImpl->OnNcPaint())
            return 0;
        break;
    case WM_NCHITTEST: {
        if (!m_pImpl->IsOwnFrameDrawing())
            break;
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // A result of 0 means that the implementation has no opinion on this point, and the base
        // decides.
        if (const UINT nHit = m_pImpl->OnNcHitTest(pt))
            return nHit;
        break;
    }
    case WM_NCMOUSEMOVE:
        m_pImpl->OnNcMouseMove(static_cast<UINT>(wParam),
                               CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_NCACTIVATE: {
        const LRESULT r = CPropertySheet::WindowProc(message, wParam, lParam);
        // The implementation draws the active or inactive frame after the base, and only if the
        // base allowed the change.
        if (r != 0 && m_pImpl->IsOwnFrameDrawing()) {
            BOOL bActive = static_cast<BOOL>(wParam);
            m_pImpl->OnNcActivate(bActive);
        }
        return r;
    }
    case WM_WINDOWPOSCHANGED: {
        if (auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam))
            m_pImpl->OnWindowPosChanged(pPos);
        // The implementation learns of the new position before the base does. The system's
        // handling in the base is what sends WM_SIZE, so the frame is up to date when the layout
        // runs. The shadows follow last, when the window is in its final place.
        const LRESULT r = CPropertySheet::WindowProc(message, wParam, lParam);
        if (m_pImpl->m_pShadow != nullptr)
            m_pImpl->m_pShadow->RepositionShadows();
        return r;
    }
    case 0x00AE: // the system's own caption and frame drawing
    case 0x00AF:
        if (m_pImpl->IsOwnFrameDrawing())
            return 0;
        break;
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        return pDC != nullptr && OnEraseBkgnd(pDC);
    }
    case WM_PAINT:
        if (IsRunning()) {
            OnPaintTransition();
            return 0;
        }
        break;
    case WM_SHEET_CHECK_NAVBUTTON: OnCheckNavButton(); return 0;
    case WM_SHEET_REFRESH_BUTTONS: OnRefreshButtons(wParam); return 0;
    case WM_SHEET_RELAYOUT_WIZARD: RelayoutWizardPage(); return 0;
    case WM_SHEET_ANIMATE_FIRST:
        // Posted at the end of OnInitDialog with the index of the page already active. The flag
        // announces a transition that has one image instead of two.
        m_bSingleImage = TRUE;
        SetActivePageAnimated(static_cast<int>(wParam));
        return 0;
    case WM_DPICHANGED:
    case WM_THEMECHANGED:
        // As a change of visual manager.
        if (message == WM_THEMECHANGED)
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnUpdateSystemColors();
        // Sends the message on to the branch near the end of this method, so a new scale or theme
        // takes the same path as a new visual manager.
        return WindowProc(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
        const LRESULT r = CPropertySheet::WindowProc(message, wParam, lParam);
        // Colours and fonts are shared by the whole process, so just the sheet that is the main
        // window renews them. The list's font follows afterwards, because it is derived from the
        // regular font renewed here.
        if (AfxGetMainWnd() == this) {
            VIZOGetGlobalData().UpdateSysColors();
            VIZOGetGlobalData().UpdateFonts();
        }
        UpdateNavigationFont();
        return r;
    }
    case WM_STYLECHANGED: {
        const auto* pStyles = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // The exclusive or leaves the bits that changed, so other extended styles changing does
        // not touch the reading direction.
        if (wParam == static_cast<WPARAM>(GWL_EXSTYLE) && pStyles != nullptr &&
            ((pStyles->styleOld ^ pStyles->styleNew) & WS_EX_LAYOUTRTL))
            OnRTLChanged((pStyles->styleNew & WS_EX_LAYOUTRTL) != 0);
        break;
    }
    case PSM_SETWIZBUTTONS:
    case PSM_SETFINISHTEXTW:
        // The message itself still goes to the base below. The redraw is posted so that it comes
        // after the buttons have their new state or text.
        if (m_bVisualManagerStyle)
            PostMessage(WM_SHEET_REFRESH_BUTTONS);
        break;
    case WM_SHOWWINDOW: {
        // The stored placement is loaded before the base handles the showing, and the page
        // container is fitted afterwards, when the window has its final size.
        if (wParam)
            m_pImpl->LoadPlacement(nullptr);
        const LRESULT r = CPropertySheet::WindowProc(message, wParam, lParam);
        if (wParam)
            FollowShownPlacement();
        return r;
    }
    case WM_DESTROY:
        // Both steps need a live window, so they come before the base handles the message.
        StopPageTransition(FALSE);
        m_pImpl->OnDestroy();
        break;
    case WM_NCDESTROY: {
        // The navigation controls go with the sheet's window.
        m_pTab.reset();
        m_pList.reset();
        m_pOutlookBar.reset();
        m_pOutlookPane.reset();
        m_pTree.reset();
        m_pBackButton.reset();
        m_bInitialised = FALSE;
        break;
    }
    default: break;
    }
    if (message == VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE) {
        // The mode is stored as well as handed on, because pages added later receive it from
        // AddPage and a list made later from CreateNavigationList.
        m_bBackstageMode = TRUE;
        m_bPageAreaSeparator = FALSE;
        if (m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr)
            m_pList->SendMessage(message, wParam, lParam);
        for (int i = 0; i < GetPageCount(); ++i)
            if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetPage(i)))
                pPage->GetDlgImpl().EnableBackstageMode();
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        // The implementation changes over first, so that the redraw, which includes the frame,
        // already uses the new look. The list's font is worked out again because the manager
        // decides whether it is the large one.
        m_pImpl->OnChangeVisualManager();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        UpdateNavigationFont();
        return 0;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}
