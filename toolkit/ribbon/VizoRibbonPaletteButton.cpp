// The gallery: its items, its in-ribbon grid, selection and its popup.
#include "VizoRibbonPaletteButton.h"

#include "RibbonGalleryGrid.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoFrameWnd.h"
#include "VizoWinApp.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonGalleryCtrl.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <algorithm>
#include <cmath>
#include <map>

IMPLEMENT_DYNCREATE(CVizoRibbonPaletteButton, CVizoRibbonButton)

namespace {

// Selection per palette id (or command id), shared by every copy of a
// gallery for the life of the process; never saved.
std::map<UINT, int>& GallerySelectionMap()
{
    // A function-local static is built on first use, so the map is ready however early a gallery
    // asks for it.
    static std::map<UINT, int> s_map;
    return s_map;
}

BOOL GalleryIsLive(const CWnd* pWnd)
{
    // A non-null pointer is not enough: a CWnd object can exist before its window is created and
    // after it is destroyed.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

CString GalleryString(UINT nID)
{
    CString str;
    CVizoLocalResource localRes;
    // A failed load leaves the string empty, so callers get an empty text and no error.
    str.LoadString(nID);
    return str;
}

// Part n of an item string "tooltip\ndescription\nlabel".
CString GalleryItemPart(const CString& str, int nPart)
{
    // Skips nPart line breaks, then takes the text up to the next one. For "Red\nDark
    // red\nCrimson" and part 1, the first break is at 3, so nStart is 4; the next is at 12, so
    // Mid(4, 8) gives "Dark red". A part that is not there gives an empty string.
    int nStart = 0;
    for (int i = 0; i < nPart; ++i) {
        const int n = str.Find(L'\n', nStart);
        if (n < 0)
            return CString();
        nStart = n + 1;
    }
    // The last part has no closing line break, so it runs to the end of the string.
    const int nEnd = str.Find(L'\n', nStart);
    return nEnd < 0 ? str.Mid(nStart) : str.Mid(nStart, nEnd - nStart);
}

// Gives null for a group caption. The loops over m_arIcons rely on this to tell captions from item
// icons and navigation buttons, which share the array.
CVizoRibbonPaletteIcon* GalleryIcon(CVizoBaseRibbonElement* p)
{
    return DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, p);
}

} // namespace

// ---------------------------------------------------------------- construction

CVizoRibbonPaletteButton::CVizoRibbonPaletteButton() { CommonInit(); }

// With a resource id of 0 no pictures are loaded and m_nIcons stays 0, which makes IsButtonMode
// treat the gallery as a plain button until items arrive.
CVizoRibbonPaletteButton::CVizoRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, UINT uiImagesPaletteResID,
                                                   int cxPaletteImage)
    : CVizoRibbonButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
    CommonInit();
    if (uiImagesPaletteResID != 0)
        SetPalette(uiImagesPaletteResID, cxPaletteImage);
}

// Builds an owner-draw gallery: the image list gets a size but no pictures, so GetIconSize still
// has a cell size to report. No icons are made here; GetRegularSize, GetMenuElements or
// OnShowPopupMenu creates them when first needed. A negative count becomes 0.
CVizoRibbonPaletteButton::CVizoRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, CSize sizeIcon, int nIconsNum,
                                                   BOOL bDefaultButtonStyle)
    : CVizoRibbonButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
    CommonInit();
    m_bIsOwnerDraw = TRUE;
    m_imagesPalette.SetImageSize(sizeIcon);
    m_nIcons = std::max(0, nIconsNum);
    m_bDefaultButtonStyle = bDefaultButtonStyle;
}

CVizoRibbonPaletteButton::~CVizoRibbonPaletteButton()
{
    // The gallery owns every element in m_arIcons as well as the icon handle, so both are released
    // here.
    RemoveAllIcons();
    if (m_hIconSelected != nullptr)
        ::DestroyIcon(m_hIconSelected);
}

void CVizoRibbonPaletteButton::CommonInit()
{
    // A gallery has no separate command part.
    m_bIsDefaultCommand = FALSE;
    // Records the face colour in force now. UpdateDerivedImages makes derived images only once the
    // current colour differs from this stamp.
    m_clrFaceStamp = VIZOGetGlobalData().m_clrBtnFace;
}

// Replaces the pictures with an image strip from a resource and rebuilds the icons to match. Id 0
// empties the gallery instead. Group names, tooltips, item data and keys are kept, so they apply
// to the new items by index.
void CVizoRibbonPaletteButton::SetPalette(UINT uiImagesPaletteResID, int cxPaletteImage)
{
    m_imagesPalette.Clear();
    if (uiImagesPaletteResID == 0) {
        m_nIcons = 0;
        RemoveAllIcons();
        return;
    }
    {
        CVizoLocalResource localRes;
        m_imagesPalette.Load(uiImagesPaletteResID);
    }
    const SIZE sizeLoaded = m_imagesPalette.GetImageSize();
    // The caller gives only the frame width. The height comes from the loaded image, and if that
    // is not known the frame is taken as square, so a width of 16 gives 16 x 16.
    const int cy = sizeLoaded.cy > 0 ? static_cast<int>(sizeLoaded.cy) : cxPaletteImage;
    m_imagesPalette.SetImageSize(CSize(cxPaletteImage, cy), TRUE);
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    // Scaling is done once, at load time, so later GetIconSize calls work from the image list's
    // resized frames. The derived images are brought up to date before the resize.
    if (dblScale != 1.0 && m_imagesPalette.GetCount() > 0) {
        UpdateDerivedImages();
        m_imagesPalette.SmoothResize(dblScale);
    }
    // The item count is read after the frame size is set and always equals the number of pictures
    // here. Old icons go before CreateIcons, which only appends.
    m_nIcons = m_imagesPalette.GetCount();
    RemoveAllIcons();
    CreateIcons();
}

// Takes a copy of the caller's images at the size they have: unlike the resource overload, this
// one applies no DPI scaling.
void CVizoRibbonPaletteButton::SetPalette(CVizoToolBarImages& imagesPalette)
{
    m_imagesPalette.Clear();
    imagesPalette.CopyTo(m_imagesPalette);
    m_nIcons = m_imagesPalette.GetCount();
    RemoveAllIcons();
    CreateIcons();
}

void CVizoRibbonPaletteButton::UpdateDerivedImages()
{
    const COLORREF clrFace = VIZOGetGlobalData().m_clrBtnFace;
    // An empty image list returns before the stamp is updated, so the colour change is still
    // noticed once pictures are there.
    if (clrFace == m_clrFaceStamp || m_imagesPalette.GetCount() == 0)
        return;
    m_clrFaceStamp = clrFace;
    m_imagesPalette.CreateDerivedImage(0);
    m_imagesPalette.CreateDerivedImage(1);
}

// ---------------------------------------------------------------- items

void CVizoRibbonPaletteButton::AddGroup(LPCTSTR lpszGroupName, int nIconsCount)
{
    // Owner-draw galleries grow by groups; others switch owner-draw on
    // around the call.
    m_arGroupNames.Add(lpszGroupName != nullptr ? lpszGroupName : L"");
    // Despite its name, m_arGroupLen holds the index of each group's first item, not a length.
    // Groups of 3 and then 4 items added to an empty gallery store 0 and 3 and leave m_nIcons at
    // 7. The two group arrays must grow together, as CreateIcons reads both with one index.
    m_arGroupLen.Add(m_nIcons);
    m_nIcons += std::max(0, nIconsCount);
    // The icons are only dropped here. They are rebuilt on the next size or menu request, so a run
    // of AddGroup calls does not build them each time.
    RemoveAllIcons();
}

void CVizoRibbonPaletteButton::SetGroupName(int nGroupIndex, LPCTSTR lpszGroupName)
{
    if (nGroupIndex < 0 || nGroupIndex >= m_arGroupNames.GetSize())
        return;
    m_arGroupNames[nGroupIndex] = lpszGroupName != nullptr ? lpszGroupName : L"";
    // Captions copy the group name when they are created, so the icons are dropped to have the new
    // name picked up.
    RemoveAllIcons();
}

CString CVizoRibbonPaletteButton::GetGroupName(int nGroupIndex) const
{
    if (nGroupIndex < 0 || nGroupIndex >= m_arGroupNames.GetSize())
        return CString();
    return m_arGroupNames[nGroupIndex];
}

void CVizoRibbonPaletteButton::AddSubItem(CVizoBaseRibbonElement* pSubItem, int nIndex, BOOL bOnTop)
{
    if (pSubItem == nullptr)
        return;
    pSubItem->m_bIsOnPaletteTop = bOnTop;
    CVizoRibbonButton::AddSubItem(pSubItem, nIndex);
}

void CVizoRibbonPaletteButton::SetItemToolTip(int nItemIndex, LPCTSTR lpszToolTip)
{
    // The upper limit keeps a stray index from growing the array to a huge size, since the array
    // is stretched to fit whatever index is given. Entries skipped over stay empty. SetItemKeyTip
    // and SetItemData use the same limit.
    if (nItemIndex < 0 || nItemIndex > 100000)
        return;
    if (nItemIndex >= m_arToolTips.GetSize())
        m_arToolTips.SetSize(nItemIndex + 1);
    m_arToolTips[nItemIndex] = lpszToolTip != nullptr ? lpszToolTip : L"";
}

CString CVizoRibbonPaletteButton::GetItemToolTip(int nItemIndex) const
{
    if (nItemIndex < 0 || nItemIndex >= m_arToolTips.GetSize())
        return CString();
    // The stored string may carry three parts; only the first is the tooltip. GetIconDescription
    // and GetIconText read the others from the same entry.
    return GalleryItemPart(m_arToolTips[nItemIndex], 0);
}

void CVizoRibbonPaletteButton::RemoveItemToolTips() { m_arToolTips.RemoveAll(); }

void CVizoRibbonPaletteButton::SetItemKeyTip(int nItemIndex, LPCTSTR lpszKeyTip)
{
    if (nItemIndex < 0 || nItemIndex > 100000)
        return;
    if (nItemIndex >= m_arKeys.GetSize())
        m_arKeys.SetSize(nItemIndex + 1);
    // CreateIcons hands the key to the icon, so a key set here reaches an item when its icon is
    // next built.
    m_arKeys[nItemIndex] = lpszKeyTip != nullptr ? lpszKeyTip : L"";
}

void CVizoRibbonPaletteButton::SetItemData(int nItemIndex, DWORD_PTR dwData)
{
    if (nItemIndex < 0 || nItemIndex > 100000)
        return;
    if (nItemIndex >= m_arItemData.GetSize())
        m_arItemData.SetSize(nItemIndex + 1);
    m_arItemData[nItemIndex] = dwData;
}

DWORD_PTR CVizoRibbonPaletteButton::GetItemData(int nItemIndex) const
{
    // An item that was never given data reads as 0, the same as one whose data was set to 0.
    if (nItemIndex < 0 || nItemIndex >= m_arItemData.GetSize())
        return 0;
    return m_arItemData[nItemIndex];
}

void CVizoRibbonPaletteButton::SetIconsInRow(int nIconsInRow)
{
    // Two copies are kept because m_nIconsInRow shrinks as the ribbon gets narrower, while
    // m_nInitialColumns keeps the requested number for GetRegularSize to return to.
    m_nIconsInRow = nIconsInRow;
    m_nInitialColumns = nIconsInRow;
}

void CVizoRibbonPaletteButton::EnableMenuResize(BOOL bEnable, BOOL bVertcalOnly)
{
    m_bMenuResize = bEnable;
    // The vertical-only flag is set only along with resizing itself, so OnShowPopupMenu can test
    // m_bMenuResize first and then choose the kind.
    m_bMenuResizeVertical = bEnable && bVertcalOnly;
}

void CVizoRibbonPaletteButton::SetButtonMode(BOOL bSet)
{
    m_bIsButtonMode = bSet;
    // The list look needs button mode, so leaving button mode switches it off, even for a custom
    // gallery where SetMenuLook would allow it.
    if (!bSet)
        m_bMenuLook = FALSE;
}

void CVizoRibbonPaletteButton::SetMenuLook(BOOL bListLook, BOOL bHighlightImageOnly)
{
    // The list look is granted only in button mode or for a custom gallery; otherwise the request
    // is turned into FALSE. SetButtonMode(TRUE) therefore has to come before this call.
    m_bMenuLook = (m_bIsButtonMode || m_bIsCustom) ? bListLook : FALSE;
    m_bHighlightImageOnly = bHighlightImageOnly;
    if (!m_bMenuLook)
        return;
    // A list has no scroll or menu buttons, so those already built are deleted; CreateIcons leaves
    // them out from now on. The loop runs backwards because RemoveAt shifts the later elements
    // down.
    for (INT_PTR i = m_arIcons.GetSize() - 1; i >= 0; --i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        if (pIcon != nullptr && pIcon->IsNavigationButton()) {
            delete pIcon;
            m_arIcons.RemoveAt(i);
        }
    }
}

void CVizoRibbonPaletteButton::EnableCheckBoxes(BOOL bEnable, int nLocation, BOOL bOverlapImage)
{
    m_bCheckBoxes = bEnable;
    // An out-of-range location is pulled to the nearest valid one, so 7 becomes 3 and -1 becomes
    // 0.
    m_nCheckBoxLocation = std::clamp(nLocation, 0, 3);
    m_bCheckBoxOverlapsImage = bOverlapImage;
}

void CVizoRibbonPaletteButton::EnableItemLabels(BOOL bEnable, int nLocation, COLORREF clrLabel)
{
    m_bLabels = bEnable;
    m_nLabelLocation = std::clamp(nLocation, 0, 2);
    m_clrLabel = clrLabel;
}

void CVizoRibbonPaletteButton::Clear()
{
    // The remembered choice is shared by all galleries with this key, so clearing one forgets it
    // for the others as well. The key is the palette id, or the command id when that is 0; every
    // access by this gallery must build it the same way.
    GallerySelectionMap().erase(m_nPaletteID != 0 ? m_nPaletteID : m_nID);
    RemoveAllIcons();
    m_arGroupNames.RemoveAll();
    m_arGroupLen.RemoveAll();
    m_arToolTips.RemoveAll();
    m_arItemData.RemoveAll();
    m_arKeys.RemoveAll();
    m_imagesPalette.Clear();
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;
    m_nIcons = 0;
}

// Appends captions and item icons in item order, then the navigation buttons. It does not empty
// m_arIcons first, so callers do that or call it only when the array is empty. With groups
// starting at 0 and 3 and 5 items, the order is caption, 0, 1, 2, caption, 3, 4, then the three
// navigation buttons.
void CVizoRibbonPaletteButton::CreateIcons()
{
    INT_PTR nGroup = 0;
    for (int i = 0; i < m_nIcons; ++i) {
        // The start indexes never decrease, so a single running nGroup is enough. A group that
        // starts at m_nIcons has no item to stand before and gets no caption.
        if (nGroup < m_arGroupLen.GetSize() && m_arGroupLen[nGroup] == i) {
            const CString& strName = m_arGroupNames[nGroup];
            auto* pLabel = new CVizoRibbonLabel;
            pLabel->SetText(strName.IsEmpty() ? CString() : CString(L"  ") + strName);
            pLabel->SetData(reinterpret_cast<DWORD_PTR>(pLabel));
            pLabel->m_bIsPaletteCaption = TRUE;
            pLabel->SetParentCategory(m_pParent);
            m_arIcons.Add(pLabel);
            // A second group starting at the same item gets no caption.
            while (nGroup < m_arGroupLen.GetSize() && m_arGroupLen[nGroup] == i)
                ++nGroup;
        }
        auto* pIcon = new CVizoRibbonPaletteIcon(this, i);
        // A selection made before the icons existed is kept in m_nSelected and shows up here.
        pIcon->m_nCheckState = i == m_nSelected ? 1 : 0;
        if (i < m_arKeys.GetSize() && !m_arKeys[i].IsEmpty())
            pIcon->SetKeys(m_arKeys[i]);
        m_arIcons.Add(pIcon);
    }
    if (!m_bMenuLook)
        AddScrollAndMenuIcons();
}

void CVizoRibbonPaletteButton::AddScrollAndMenuIcons()
{
    // Negative indexes mark navigation buttons, so they cannot clash with items, which count from
    // 0. The order matters: GetMenuIcon expects the menu button to be last, and OnAfterChangeRect
    // hands out the three cells in this order.
    for (int nIndex = -1; nIndex >= -3; --nIndex)
        m_arIcons.Add(new CVizoRibbonPaletteIcon(this, nIndex));
}

void CVizoRibbonPaletteButton::RemoveAllIcons()
{
    // Deletes the elements as well as the pointers, so a pointer to an icon kept from before this
    // call is no longer valid.
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        delete m_arIcons[i];
    m_arIcons.RemoveAll();
}

// Finds an item by its place among the items alone, stepping over captions and navigation buttons.
// In the array caption, 0, 1, position 1 is therefore the third element. Past the last item the
// result is null.
CVizoRibbonPaletteIcon* CVizoRibbonPaletteButton::GetItemIcon(int nPosition) const
{
    if (nPosition < 0)
        return nullptr;
    int n = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        if (pIcon == nullptr || pIcon->IsNavigationButton())
            continue;
        if (n++ == nPosition)
            return pIcon;
    }
    return nullptr;
}

CVizoRibbonPaletteIcon* CVizoRibbonPaletteButton::GetMenuIcon() const
{
    if (m_arIcons.GetSize() == 0)
        return nullptr;
    // Looks only at the last element, where AddScrollAndMenuIcons puts the menu button. With the
    // list look the last element is an item, so the result is null.
    CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[m_arIcons.GetSize() - 1]);
    return pIcon != nullptr && pIcon->IsMenuButton() ? pIcon : nullptr;
}

void CVizoRibbonPaletteButton::GetMenuElements(CVizoRibbonElementArray& arElements)
{
    // Sub-items come first, then captions and items. The array receives pointers to elements the
    // gallery still owns; they stop being valid when RemoveAllIcons runs.
    arElements.Append(m_arSubItems);
    if (m_arIcons.GetSize() == 0)
        CreateIcons();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        // The scroll and menu buttons serve the in-ribbon grid only and are kept out of the popup.
        if (pIcon != nullptr && pIcon->IsNavigationButton() && !m_bMenuLook)
            continue;
        arElements.Add(m_arIcons[i]);
    }
}

// ---------------------------------------------------------------- sizes

CSize CVizoRibbonPaletteButton::GetIconSize() const
{
    const SIZE size = m_imagesPalette.GetImageSize();
    // An owner-draw gallery has a size without having pictures. A picture gallery that is still
    // empty reports 0 x 0, which OnAfterChangeRect reads as nothing to lay out.
    if (m_bIsOwnerDraw || m_imagesPalette.GetCount() > 0)
        return CSize(size.cx, size.cy);
    return CSize(0, 0);
}

CSize CVizoRibbonPaletteButton::GetItemSize() const
{
    CSize size = GetIconSize();
    // A check box beside the picture widens the item, while one that overlaps it takes no extra
    // room. A 32-wide picture with a 13-wide check box gives 45.
    if (m_bCheckBoxes && !m_bCheckBoxOverlapsImage && size != CSize(0, 0))
        size.cx += CVizoVisualManager::GetActive()->GetCheckBoxSize().cx;
    return size;
}

int CVizoRibbonPaletteButton::GetItemMargin() const
{
    // Small icons are packed without a margin. GetRegularSize decides m_bSmallIcons, so it has to
    // run before sizes based on this margin are right.
    return m_bSmallIcons ? 0 : CVizoGlobalUtils::ScaleByDPI(4);
}

// At 100% scaling a normal 32-high item gives 32 + 2 * 4 = 40. The popup uses this height when it
// sets up resizing.
int CVizoRibbonPaletteButton::GetCellHeight() const { return GetItemSize().cy + 2 * GetItemMargin(); }

BOOL CVizoRibbonPaletteButton::IsButtonMode() const
{
    // This test decides between a plain button with a popup and a grid in the ribbon, and sizing,
    // layout, hit testing and drawing all branch on it. A collapsed gallery and one with no items
    // count as buttons too.
    return m_bQuickAccessMode || m_bFloatyMode || m_bIsButtonMode || m_bIsCollapsed || m_bSearchResultMode ||
           m_pParentGroup != nullptr || m_nIcons == 0 || m_bIsCustom;
}

CSize CVizoRibbonPaletteButton::GetRegularSize(CDC* pDC)
{
    const CSize sizeItem = GetItemSize();
    const int nSmallHeight = m_pParent != nullptr ? m_pParent->GetImageSize(FALSE).cy : 16;
    // Whether icons are small is settled first because the column reset below and GetItemMargin
    // both depend on it. Without a parent category 16 stands in for the small image height.
    m_bSmallIcons = VizoRibbonGalleryGrid::IsSmallIcons(sizeItem.cy, nSmallHeight, IsSmallIconsForced() != FALSE);
    if (m_bResetColumns && !m_bSmallIcons) {
        // Restores the columns that ReduceWidth took away: the requested number, or 6 if none was
        // given. In a menu that has no category and is not a ribbon popup form, 3 is used whatever
        // was requested.
        m_nIconsInRow = m_nInitialColumns > 0 ? m_nInitialColumns : 6;
        if (m_pParentMenu != nullptr && m_pParentMenu->GetCategory() == nullptr && !m_pParentMenu->IsRibbonPopupForm())
            m_nIconsInRow = 3;
    }
    m_bResetColumns = FALSE;
    if (IsButtonMode())
        return CVizoRibbonButton::GetRegularSize(pDC);
    // Icons may have been dropped by AddGroup or SetGroupName, so they are rebuilt before the grid
    // is laid out.
    if (m_arIcons.GetSize() == 0)
        CreateIcons();
    const CSize sizeLarge = m_pParent != nullptr ? m_pParent->GetImageSize(TRUE) : CSize(32, 32);
    return VizoRibbonGalleryGrid::RegularSize(sizeItem, m_bSmallIcons != FALSE, m_nIconsInRow, sizeLarge,
                                              CVizoGlobalUtils::ScaleByDPI(4), GetDropDownImageWidth());
}

CSize CVizoRibbonPaletteButton::GetCompactSize(CDC* pDC)
{
    if (!IsButtonMode())
        return CVizoRibbonButton::GetRegularSize(pDC);
    return CVizoRibbonButton::GetCompactSize(pDC);
}

BOOL CVizoRibbonPaletteButton::HasLargeMode() const
{
    if (IsButtonMode())
        return CVizoRibbonButton::HasLargeMode();
    // The in-ribbon grid always offers a large mode. SetInitialMode depends on this answer.
    return TRUE;
}

void CVizoRibbonPaletteButton::SetInitialMode(BOOL bOneRow)
{
    // Uncollapsed first: the base picks the large mode from HasLargeMode,
    // which a collapsed gallery would answer as a plain button.
    m_bIsCollapsed = FALSE;
    CVizoRibbonButton::SetInitialMode(bOneRow);
    m_bResetColumns = TRUE;
}

BOOL CVizoRibbonPaletteButton::CanReduceWidth() const
{
    // Once ReduceWidth has collapsed the gallery this turns false, which ends the narrowing until
    // SetInitialMode clears the flag.
    return !IsButtonMode() && !m_bIsCustom && !m_bIsCollapsed;
}

void CVizoRibbonPaletteButton::ReduceWidth()
{
    // Columns are given up first. When ReduceColumns reports that it cannot take more away, the
    // gallery collapses and from then on acts as a button.
    if (!VizoRibbonGalleryGrid::ReduceColumns(m_nIconsInRow, m_bSmallIcons != FALSE))
        m_bIsCollapsed = TRUE;
}

BOOL CVizoRibbonPaletteButton::IsFullHeight() const { return CVizoRibbonButton::IsFullHeight(); }

// ---------------------------------------------------------------- in-ribbon layout

void CVizoRibbonPaletteButton::OnAfterChangeRect(CDC* pDC)
{
    CVizoRibbonButton::OnAfterChangeRect(pDC);
    // A new rectangle changes how many rows and columns fit, so the old scroll position has no
    // meaning and the grid goes back to its first row.
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;
    const CSize sizeItem = GetItemSize();
    if (sizeItem.cx == 0 || sizeItem.cy == 0 || IsButtonMode()) {
        // Zero columns tells RebuildIconLocations and EnsureVisible that there is no grid; the
        // icons then get empty rectangles.
        m_nScrollColumns = m_nScrollRows = 0;
        RebuildIconLocations();
        return;
    }
    // The same side width goes to Fit and to NavigationCells, so the items and the button column
    // divide the rectangle at the same place.
    const int nSide = GetDropDownImageWidth() + CVizoGlobalUtils::ScaleByDPI(6);
    const VizoRibbonGalleryGrid::InPlace grid = VizoRibbonGalleryGrid::Fit(
        GetRect(), sizeItem, m_bSmallIcons != FALSE, m_nIcons, CVizoGlobalUtils::ScaleByDPI(4), nSide);
    m_nScrollColumns = grid.columnsShown;
    m_nScrollRows = grid.rowsShown;
    // m_nScrollTotal is the last row that may stand first, not the number of rows. With a value of
    // 2 the offset runs from 0 to 2. These fields must be set before RebuildIconLocations reads
    // them.
    m_nScrollTotal = grid.lastFirstRow;
    RebuildIconLocations();

    CRect cells[3];
    VizoRibbonGalleryGrid::NavigationCells(GetRect(), nSide, cells);
    int nNav = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        // The navigation buttons are placed here and not in RebuildIconLocations, because
        // scrolling moves the items but leaves the buttons where they are.
        if (pIcon != nullptr && pIcon->IsNavigationButton() && nNav < 3)
            pIcon->m_rect = cells[nNav++];
    }
}

// Places the items for the current scroll offset and refreshes the state of the scroll buttons.
// Anything that changes m_nScrollOffset has to call it afterwards, as OnClickPaletteIcon and
// EnsureVisible do.
void CVizoRibbonPaletteButton::RebuildIconLocations()
{
    const CSize sizeItem = GetItemSize();
    VizoRibbonGalleryGrid::InPlace grid;
    grid.columnsShown = m_nScrollColumns;
    grid.rowsShown = m_nScrollRows;
    grid.lastFirstRow = m_nScrollTotal;
    grid.margin = GetItemMargin();
    const int nHalfGap = CVizoGlobalUtils::ScaleByDPI(4) / 2;
    const CRect rect = GetRect();
    const BOOL bInPlace = !IsButtonMode() && m_nScrollColumns > 0;
    // Counts item icons only; captions and navigation buttons take up no cell in the grid.
    int nPosition = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        if (pIcon == nullptr) {
            // Captions have no place in the ribbon.
            m_arIcons[i]->m_rect.SetRectEmpty();
            continue;
        }
        pIcon->ClearEdgeFlags();
        pIcon->m_pParentMenu = m_pParentMenu;
        if (pIcon->IsScrollUpButton()) {
            // Scrolling up stops at row 0 and scrolling down at m_nScrollTotal. If all rows fit,
            // that total is 0 and both buttons are disabled.
            pIcon->m_bIsDisabled = m_nScrollOffset == 0;
            if (!bInPlace)
                pIcon->m_rect.SetRectEmpty();
            continue;
        }
        if (pIcon->IsScrollDownButton()) {
            pIcon->m_bIsDisabled = m_nScrollOffset >= m_nScrollTotal;
            if (!bInPlace)
                pIcon->m_rect.SetRectEmpty();
            continue;
        }
        if (pIcon->IsMenuButton()) {
            if (!bInPlace)
                pIcon->m_rect.SetRectEmpty();
            continue;
        }
        if (bInPlace) {
            const VizoRibbonGalleryGrid::Cell cell =
                VizoRibbonGalleryGrid::PlaceIcon(nPosition, rect, sizeItem, grid, m_nScrollOffset, nHalfGap);
            // An empty rectangle is what EnsureVisible and OnClickPaletteIcon take as a sign that
            // an item is scrolled out of view.
            pIcon->m_rect = cell.rect;
            pIcon->SetEdgeFlags(cell.firstInRow, cell.lastInRow, cell.firstRow, cell.lastRow);
        } else {
            pIcon->m_rect.SetRectEmpty();
        }
        // The check box position follows from the icon's rectangle, so it is worked out after that
        // has been set.
        pIcon->RecalcCheckRect();
        ++nPosition;
    }
    // Key tips shown before the move would point at old positions, so they are hidden.
    if (CVizoRibbonBar* pBar = GetParentRibbonBar(); GalleryIsLive(pBar))
        pBar->HideKeyTips();
}

// ---------------------------------------------------------------- hit testing and states

CVizoBaseRibbonElement* CVizoRibbonPaletteButton::HitTest(CPoint point)
{
    // As a button the gallery is a single target. As a grid it answers with the icon under the
    // point, or null in a gap; captions and hidden items have empty rectangles and are never hit.
    if (IsButtonMode())
        return this;
    if (IsDisabled())
        return nullptr;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        if (m_arIcons[i]->m_rect.PtInRect(point))
            return m_arIcons[i];
    return nullptr;
}

BOOL CVizoRibbonPaletteButton::HasMenu() const { return m_nIcons > 0 && !m_bApplicationMenuMode; }
BOOL CVizoRibbonPaletteButton::HasSubItems() const { return m_nIcons > 0; }

CVizoBaseRibbonElement* CVizoRibbonPaletteButton::GetPressed()
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        if (CVizoBaseRibbonElement* p = m_arIcons[i]->GetPressed())
            return p;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPaletteButton::GetDroppedDown()
{
    CVizoRibbonPaletteIcon* pMenu = GetMenuIcon();
    // In the ribbon the popup hangs on the menu button, so that button is asked for it.
    return pMenu != nullptr ? pMenu->GetDroppedDown() : nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPaletteButton::GetHighlighted()
{
    if (IsButtonMode())
        return CVizoRibbonButton::GetHighlighted();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        if (CVizoBaseRibbonElement* p = m_arIcons[i]->GetHighlighted())
            return p;
    return nullptr;
}

void CVizoRibbonPaletteButton::GetVisibleElements(CVizoRibbonElementArray& arElements)
{
    if (IsButtonMode()) {
        CVizoRibbonButton::GetVisibleElements(arElements);
        return;
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->GetVisibleElements(arElements);
}

void CVizoRibbonPaletteButton::OnSetFocus(BOOL bSet)
{
    // The gallery has no focus look of its own in the ribbon, so the menu button carries it.
    if (CVizoRibbonPaletteIcon* pMenu = GetMenuIcon())
        pMenu->m_bIsFocused = bSet;
}

void CVizoRibbonPaletteButton::OnEnable(BOOL bEnable)
{
    CVizoRibbonButton::OnEnable(bEnable);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->m_bIsDisabled = !bEnable;
}

void CVizoRibbonPaletteButton::OnRTLChanged(BOOL bIsRTL)
{
    CVizoRibbonButton::OnRTLChanged(bIsRTL);
    m_imagesPalette.Mirror();
}

void CVizoRibbonPaletteButton::SetParentCategory(CVizoRibbonCategory* pParent)
{
    CVizoRibbonButton::SetParentCategory(pParent);
    // The icons are separate elements, so they have to follow the gallery to its new category.
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->SetParentCategory(pParent);
}

void CVizoRibbonPaletteButton::ResetTextSize()
{
    CVizoRibbonButton::ResetTextSize();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->ResetTextSize();
}

CWnd* CVizoRibbonPaletteButton::GetAccHostWnd()
{
    // A gallery hosted in a control reports that control as its window, as it may have no ribbon
    // around it.
    if (m_pParentControl != nullptr)
        return m_pParentControl;
    return CVizoRibbonButton::GetAccHostWnd();
}

BOOL CVizoRibbonPaletteButton::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonButton::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    return TRUE;
}

CRect CVizoRibbonPaletteButton::GetRect() const
{
    // A hosted gallery fills its control, so the client area is measured on each call and m_rect
    // is not used. Without a live control the ribbon layout's rectangle applies.
    if (GalleryIsLive(m_pParentControl)) {
        CRect rect;
        m_pParentControl->GetClientRect(rect);
        return rect;
    }
    return m_rect;
}

UINT CVizoRibbonPaletteButton::GetNotifyID()
{
    // The palette id is handed out once: reading it clears the flag here and on the original
    // element, so the next call returns the command id again. A caller that needs the value twice
    // has to keep it.
    if (m_bNotifyPaletteID) {
        m_bNotifyPaletteID = FALSE;
        if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, m_pOriginal))
            pOrig->m_bNotifyPaletteID = FALSE;
        return m_nPaletteID;
    }
    return m_nID;
}

void CVizoRibbonPaletteButton::SetNotifyPaletteID(BOOL bSet)
{
    m_bNotifyPaletteID = bSet;
    // A popup or toolbar copy passes the flag on to its original, so whichever of the two is asked
    // for the id gives the palette id.
    if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, m_pOriginal))
        pOrig->m_bNotifyPaletteID = bSet;
}

BOOL CVizoRibbonPaletteButton::OnKey(BOOL /*bIsMenuKey*/)
{
    // The argument is ignored: CommonInit gives the gallery no command part of its own, so a key
    // is always treated as the menu key.
    return CVizoRibbonButton::OnKey(TRUE);
}

CRect CVizoRibbonPaletteButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (IsButtonMode())
        return CVizoRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    if (m_strKeys.IsEmpty() || m_rect.IsRectEmpty() || pDC == nullptr)
        return CRect();
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    CVizoRibbonPaletteIcon* pMenu = GetMenuIcon();
    CRect rectKeyTip;
    if (pMenu != nullptr && !pMenu->m_rect.IsRectEmpty()) {
        // The tip is centred below the menu button and overlaps its edge by 3 pixels. With the
        // button from x 100 to 116, bottom at 60, and a tip 12 wide, the tip starts at 108 - 6 =
        // 102 and y 57.
        const int x = pMenu->m_rect.CenterPoint().x - sizeKeyTip.cx / 2;
        const int y = pMenu->m_rect.bottom - 3;
        rectKeyTip = CRect(CPoint(x, y), sizeKeyTip);
    } else {
        // Without a placed menu button the tip is centred on the gallery's bottom right corner.
        rectKeyTip = CRect(CPoint(m_rect.right - sizeKeyTip.cx / 2, m_rect.bottom - sizeKeyTip.cy / 2), sizeKeyTip);
    }
    return rectKeyTip;
}

// ---------------------------------------------------------------- texts of items

CString CVizoRibbonPaletteButton::GetIconToolTip(const CVizoRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr)
        return CString();
    if (pIcon->IsMenuButton())
        return GalleryString(IDS_VIZO_RIBBON_GALLERY_MORE);
    if (pIcon->IsNavigationButton()) {
        // The tip for both scroll buttons is made from the current position, so it changes as the
        // grid scrolls. The two resource strings must have placeholders for two and for three
        // values, in this order.
        const VizoRibbonGalleryGrid::RowTip tip =
            VizoRibbonGalleryGrid::ScrollRowTip(m_nScrollOffset, m_nScrollRows, m_nScrollTotal);
        CString str;
        if (tip.oneRow)
            str.Format(GalleryString(IDS_VIZO_RIBBON_GALLERY_ROW), tip.a, tip.b);
        else
            str.Format(GalleryString(IDS_VIZO_RIBBON_GALLERY_ROWS), tip.a, tip.b, tip.c);
        return str;
    }
    return GetItemToolTip(pIcon->m_nIndex);
}

CString CVizoRibbonPaletteButton::GetIconDescription(const CVizoRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr)
        return CString();
    // Navigation buttons share the description of the gallery itself; items use the second part of
    // their own string.
    if (pIcon->IsNavigationButton())
        return m_strDescription;
    const int n = pIcon->m_nIndex;
    if (n < 0 || n >= m_arToolTips.GetSize())
        return CString();
    return GalleryItemPart(m_arToolTips[n], 1);
}

CString CVizoRibbonPaletteButton::GetIconText(const CVizoRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr || pIcon->IsNavigationButton())
        return CString();
    const int n = pIcon->m_nIndex;
    if (n < 0 || n >= m_arToolTips.GetSize())
        return CString();
    const CString strLabel = GalleryItemPart(m_arToolTips[n], 2);
    // Without a label the tooltip serves as the text, so "Red\nDark red" gives "Red".
    return strLabel.IsEmpty() ? GalleryItemPart(m_arToolTips[n], 0) : strLabel;
}

// ---------------------------------------------------------------- selection

std::vector<CVizoRibbonPaletteButton*> CVizoRibbonPaletteButton::GetSameIDGalleries()
{
    std::vector<CVizoRibbonPaletteButton*> result;
    // Ids 0 and -1 do not name one command, so galleries carrying them are never linked to each
    // other.
    if (m_nID == 0 || m_nID == static_cast<UINT>(-1))
        return result;
    CVizoRibbonElementArray ar;
    if (CVizoRibbonBar* pBar = GetParentRibbonBar())
        pBar->GetElementsByID(m_nID, ar, TRUE);
    // The floating mini toolbar holds copies of its own.
    if (CVizoRibbonFloaty* pFloaty = CVizoRibbonFloaty::GetActive(); pFloaty != nullptr && pFloaty->GetPanel() != nullptr) {
        CVizoRibbonElementArray arFloaty;
        pFloaty->GetPanel()->GetElementsByID(m_nID, arFloaty);
        for (INT_PTR i = 0; i < arFloaty.GetSize(); ++i) {
            BOOL bKnown = FALSE;
            // The same element could come from both the bar and the floating toolbar, so it is
            // added only once.
            for (INT_PTR j = 0; j < ar.GetSize() && !bKnown; ++j)
                bKnown = ar[j] == arFloaty[i];
            if (!bKnown)
                ar.Add(arFloaty[i]);
        }
    }
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, ar[i]);
        // Leaves out this gallery and those already being updated, which keeps one selection
        // change from going round in circles.
        if (pOther != nullptr && pOther != this && !pOther->m_bPropagating)
            result.push_back(pOther);
    }
    return result;
}

void CVizoRibbonPaletteButton::DropCachedIcon()
{
    // The white icon shows the selected picture only when the image follows the selection. It is
    // then dropped on each change and made again by DrawImage.
    if (!m_bImageFollowsSelection)
        return;
    if (m_hIconWhite != nullptr) {
        ::DestroyIcon(m_hIconWhite);
        m_hIconWhite = nullptr;
    }
}

void CVizoRibbonPaletteButton::SelectItem(int nItemIndex, BOOL bScrollIntoView, BOOL bPropagate)
{
    DropCachedIcon();
    // The index is stored without a range check. A value that matches no item, such as -1, leaves
    // every item unchecked, and DrawImage checks the range before using it.
    m_nSelected = nItemIndex;
    int n = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]);
        if (pIcon == nullptr || pIcon->IsNavigationButton())
            continue;
        // The index is the item's place among items, so n goes up only for those and not for
        // captions.
        const BOOL bSel = n++ == nItemIndex;
        pIcon->m_nCheckState = bSel ? 1 : 0;
        if (bSel && m_bToolTipFollowsSelection) {
            // The gallery takes over the chosen item's texts. If no item matches, the previous
            // texts stay.
            m_strToolTip = pIcon->GetToolTipText();
            m_strDescription = pIcon->GetDescription();
        }
    }
    if (bScrollIntoView)
        EnsureVisible(nItemIndex, FALSE);
    // Stored so that copies made or opened later pick up this choice; OnShowPopupMenu reads it
    // back.
    GallerySelectionMap()[m_nPaletteID != 0 ? m_nPaletteID : m_nID] = nItemIndex;
    Redraw();
    if (GalleryIsLive(m_pParentControl))
        m_pParentControl->RedrawWindow();
    if (bPropagate) {
        for (CVizoRibbonPaletteButton* pOther : GetSameIDGalleries()) {
            // Both the flag and the FALSE argument stop the other gallery from passing the change
            // on again.
            pOther->m_bPropagating = TRUE;
            pOther->SelectItem(nItemIndex, bScrollIntoView, FALSE);
            pOther->m_bPropagating = FALSE;
        }
    }
}

int CVizoRibbonPaletteButton::GetSelectedForID(UINT nID)
{
    const auto it = GallerySelectionMap().find(nID);
    // -1 means that nothing is remembered, and it is also what a stored empty selection looks
    // like.
    return it == GallerySelectionMap().end() ? -1 : it->second;
}

void CVizoRibbonPaletteButton::ClearSelectionMap() { GallerySelectionMap().clear(); }

BOOL CVizoRibbonPaletteButton::GetItemCheck(int nItemIndex) const
{
    CVizoRibbonPaletteIcon* pIcon = GetItemIcon(nItemIndex);
    return pIcon != nullptr && pIcon->GetCheck();
}

void CVizoRibbonPaletteButton::SetItemCheck(int nItemIndex, BOOL bCheck)
{
    if (CVizoRibbonPaletteIcon* pIcon = GetItemIcon(nItemIndex))
        pIcon->SetCheck(bCheck, TRUE);
}

void CVizoRibbonPaletteButton::EnsureVisible(int nPosition, BOOL bRedraw)
{
    CVizoRibbonPaletteIcon* pIcon = GetItemIcon(nPosition);
    // A non-empty rectangle means the item is already showing. Without grid columns there is
    // nothing to scroll, and a missing item is ignored.
    if (pIcon == nullptr || !pIcon->m_rect.IsRectEmpty() || m_nScrollColumns <= 0)
        return;
    const int nRow = VizoRibbonGalleryGrid::RowShowing(pIcon->m_nIndex, m_nScrollColumns, m_nScrollTotal);
    if (nRow == m_nScrollOffset)
        return;
    m_nScrollOffset = nRow;
    RebuildIconLocations();
    if (bRedraw) {
        Redraw();
        if (GalleryIsLive(m_pParentControl))
            m_pParentControl->RedrawWindow();
    }
}

void CVizoRibbonPaletteButton::OnClickPaletteIcon(CVizoRibbonPaletteIcon* pIcon)
{
    if (pIcon == nullptr || pIcon->IsMenuButton())
        return;
    // Scrolling moves the rows and leaves the selection alone, so it returns before any check mark
    // is touched.
    if (pIcon->IsScrollDownButton() || pIcon->IsScrollUpButton()) {
        m_nScrollOffset = pIcon->IsScrollDownButton()
                              ? VizoRibbonGalleryGrid::ScrollDown(m_nScrollOffset, m_nScrollTotal)
                              : VizoRibbonGalleryGrid::ScrollUp(m_nScrollOffset);
        RebuildIconLocations();
        Redraw();
        return;
    }
    int nPosition = -1;
    int n = 0;
    CVizoRibbonPaletteIcon* pOwn = nullptr;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CVizoRibbonPaletteIcon* p = GalleryIcon(m_arIcons[i]);
        if (p == nullptr || p->IsNavigationButton())
            continue;
        p->m_nCheckState = 0;
        // An exact match wins. Otherwise an icon that belongs to this gallery but is not in the
        // list is matched by its index, and the first such item is used.
        if (p == pIcon || (pOwn == nullptr && p->m_nIndex == pIcon->m_nIndex && pIcon->m_pOwner == this)) {
            nPosition = n;
            pOwn = p;
        }
        ++n;
    }
    if (pOwn == nullptr)
        return;
    pOwn->m_nCheckState = 1;
    m_nSelected = nPosition;
    DropCachedIcon();
    // If the chosen item is on a hidden row, the grid scrolls to it so that the ribbon shows the
    // choice.
    if (pOwn->m_rect.IsRectEmpty() && m_nScrollColumns > 0 && !IsButtonMode()) {
        m_nScrollOffset = VizoRibbonGalleryGrid::RowShowing(nPosition, m_nScrollColumns, m_nScrollTotal);
        RebuildIconLocations();
    }
    if (m_bToolTipFollowsSelection) {
        m_strToolTip = pOwn->GetToolTipText();
        m_strDescription = pOwn->GetDescription();
    }
    // Every same-id gallery shows the same choice; none of them echoes.
    for (CVizoRibbonPaletteButton* pOther : GetSameIDGalleries()) {
        pOther->m_bPropagating = TRUE;
        // The others are not scrolled and do not pass the change on; each also stores the choice
        // under its own key.
        pOther->SelectItem(nPosition, FALSE, FALSE);
        pOther->m_bPropagating = FALSE;
    }
    Redraw();
    // For icons built by CreateIcons the index and the position are the same number, so this
    // agrees with what SelectItem stores.
    GallerySelectionMap()[m_nPaletteID != 0 ? m_nPaletteID : m_nID] = pOwn->m_nIndex;
    if (GalleryIsLive(m_pParentControl))
        m_pParentControl->RedrawWindow();
}

CVizoPopupMenu* CVizoRibbonPaletteButton::GetGalleryPopup() const
{
    // In button mode the popup is attached to the gallery and in the ribbon to its menu button,
    // matching the anchor chosen in OnShowPopupMenu.
    if (m_pPopupMenu != nullptr)
        return m_pPopupMenu;
    CVizoRibbonPaletteIcon* pMenu = GetMenuIcon();
    return pMenu != nullptr ? pMenu->GetPopupMenu() : nullptr;
}

void CVizoRibbonPaletteButton::RedrawIcons()
{
    CVizoPopupMenu* pPopup = GetGalleryPopup();
    // While the popup is open its menu bar is redrawn and the ribbon icons are not; without an
    // open popup the ribbon icons are redrawn one by one.
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) {
        if (auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pPopup)) {
            CVizoRibbonPanelMenuBar& bar = pMenu->GetRibbonMenuBar();
            if (bar.GetSafeHwnd() != nullptr)
                bar.RedrawWindow();
            return;
        }
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->Redraw();
}

// ---------------------------------------------------------------- copies

void CVizoRibbonPaletteButton::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    const CVizoRibbonPaletteButton& src = *pSrc;
    // The old icons go first, because the settings they were built from are about to be replaced.
    // The source's icons are never shared: each copy builds and owns its own.
    RemoveAllIcons();
    m_imagesPalette.Clear();
    const_cast<CVizoToolBarImages&>(src.m_imagesPalette).CopyTo(m_imagesPalette);
    m_bSmallIcons = src.m_bSmallIcons;
    m_nSelected = src.m_nSelected;
    m_bMenuResize = src.m_bMenuResize;
    m_bMenuResizeVertical = src.m_bMenuResizeVertical;
    m_nPaletteID = src.m_nPaletteID;
    m_bIsButtonMode = src.m_bIsButtonMode;
    m_bImageFollowsSelection = src.m_bImageFollowsSelection;
    m_bToolTipFollowsSelection = src.m_bToolTipFollowsSelection;
    m_nPopupIconsInRow = src.m_nPopupIconsInRow;
    m_nIconsInRow = src.m_nIconsInRow;
    m_nInitialColumns = src.m_nInitialColumns;
    m_bIsOwnerDraw = src.m_bIsOwnerDraw;
    m_bDefaultButtonStyle = src.m_bDefaultButtonStyle;
    m_nIcons = src.m_nIcons;
    m_bMenuImageColumn = src.m_bMenuImageColumn;
    m_pParentControl = src.m_pParentControl;
    m_bMenuLook = src.m_bMenuLook;
    m_bHighlightImageOnly = src.m_bHighlightImageOnly;
    m_bDrawDisabledItems = src.m_bDrawDisabledItems;
    m_bCheckBoxes = src.m_bCheckBoxes;
    m_bCheckBoxOverlapsImage = src.m_bCheckBoxOverlapsImage;
    m_nCheckBoxLocation = src.m_nCheckBoxLocation;
    m_bLabels = src.m_bLabels;
    m_nLabelLocation = src.m_nLabelLocation;
    m_clrLabel = src.m_clrLabel;
    m_arGroupNames.Copy(src.m_arGroupNames);
    m_arGroupLen.Copy(src.m_arGroupLen);
    m_arToolTips.Copy(src.m_arToolTips);
    m_arItemData.Copy(src.m_arItemData);
    m_arKeys.Copy(src.m_arKeys);
    // Comes after all the assignments, since it reads the item count, selection, groups, keys and
    // list look.
    CreateIcons();
    if (m_bCheckBoxes) {
        int nMine = 0;
        int nTheirs = 0;
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
            nMine += GalleryIcon(m_arIcons[i]) != nullptr && !GalleryIcon(m_arIcons[i])->IsNavigationButton();
        for (INT_PTR i = 0; i < src.m_arIcons.GetSize(); ++i)
            nTheirs += GalleryIcon(src.m_arIcons[i]) != nullptr && !GalleryIcon(src.m_arIcons[i])->IsNavigationButton();
        // Check marks are kept in the icons and so have to be carried over one by one. The counts
        // differ when the source has dropped its icons and not rebuilt them; the copy then starts
        // with its fresh icons' own state.
        if (nMine == nTheirs)
            for (int i = 0; i < nMine; ++i)
                GetItemIcon(i)->m_bIsCheckBoxChecked = src.GetItemIcon(i)->m_bIsCheckBoxChecked;
    }
}

// ---------------------------------------------------------------- drawing

void CVizoRibbonPaletteButton::DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage)
{
    if (!m_bImageFollowsSelection) {
        CVizoRibbonButton::DrawImage(pDC, type, rectImage);
        return;
    }
    // Nothing is drawn for an owner-draw gallery or a selection outside the pictures, since there
    // is no image to show.
    if (pDC == nullptr || m_bIsOwnerDraw || m_nSelected < 0 || m_nSelected >= m_imagesPalette.GetCount())
        return;
    if (IsImageWhite()) {
        // The white version is made once and kept until DropCachedIcon. If it cannot be made,
        // drawing goes on below with the normal picture.
        if (m_hIconWhite == nullptr)
            m_hIconWhite = m_imagesPalette.ExtractWhiteIcon(m_nSelected);
        if (m_hIconWhite != nullptr) {
            CVizoRibbonButton::DrawImage(pDC, type, rectImage);
            return;
        }
    }
    const CSize sizeIcon = GetIconSize();
    if (sizeIcon.cx <= 0 || sizeIcon.cy <= 0 || rectImage.IsRectEmpty())
        return;
    // The smaller of the two ratios keeps the picture whole and in proportion. A 64 x 48 picture
    // in a 32 x 32 space has ratios 0.5 and 0.67, so it is drawn 32 x 24, 4 pixels down from the
    // top.
    const double dblScale = std::min(static_cast<double>(rectImage.Height()) / sizeIcon.cy,
                                     static_cast<double>(rectImage.Width()) / sizeIcon.cx);
    const int cx = std::min(rectImage.Width(), static_cast<int>(std::lround(sizeIcon.cx * dblScale)));
    const int cy = std::min(rectImage.Height(), static_cast<int>(std::lround(sizeIcon.cy * dblScale)));
    const CRect rectFit(CPoint(rectImage.left + (rectImage.Width() - cx) / 2, rectImage.top + (rectImage.Height() - cy) / 2),
                        CSize(cx, cy));
    CVizoDrawState ds;
    if (m_imagesPalette.PrepareDrawImage(ds, rectFit.Size())) {
        m_imagesPalette.DrawEx(pDC, rectFit, m_nSelected, CVizoToolBarImages::ImageAlignHorzStretch,
                               CVizoToolBarImages::ImageAlignVertStretch, CRect(0, 0, 0, 0),
                               static_cast<BYTE>(IsDisabled() ? 127 : 255));
        m_imagesPalette.EndDrawImage(ds);
    }
}

void CVizoRibbonPaletteButton::DrawButtonMode(CDC* pDC)
{
    // The base class draws m_strText, so the selected item's label is put there for the length of
    // the call and the real text is restored afterwards.
    const CString strSaved = m_strText;
    if (m_bToolTipFollowsSelection) {
        CVizoRibbonPaletteIcon* pSel = GetItemIcon(m_nSelected);
        CString strLabel;
        if (pSel != nullptr) {
            strLabel = pSel->GetText();
            if (strLabel.IsEmpty())
                strLabel = GetIconText(pSel);
        }
        // A single space stands in for a missing label, so that the text handed to the base is
        // never empty.
        m_strText = strLabel.IsEmpty() ? CString(L" ") : strLabel;
    }
    CVizoRibbonButton::OnDraw(pDC);
    m_strText = strSaved;
}

void CVizoRibbonPaletteButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    if (IsButtonMode()) {
        DrawButtonMode(pDC);
        return;
    }
    CRect rectBorder = GetRect();
    // The border is drawn inside the gallery: a 100 x 60 area starting at 0 gives left 1, top 3,
    // right 97 and bottom 57.
    rectBorder.DeflateRect(1, 3);
    rectBorder.right -= 2;
    CVizoVisualManager::GetActive()->OnDrawRibbonPaletteBorder(pDC, this, rectBorder);
    CVizoDrawState ds;
    BOOL bPass = FALSE;
    if (m_imagesPalette.GetCount() > 0) {
        UpdateDerivedImages();
        // The image list is prepared once for all icons, which draw from it through
        // OnDrawPaletteIcon. EndDrawImage may follow only if the preparation succeeded.
        bPass = m_imagesPalette.PrepareDrawImage(ds, GetIconSize());
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->OnDraw(pDC);
    if (bPass)
        m_imagesPalette.EndDrawImage(ds);
}

void CVizoRibbonPaletteButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                                 CVizoRibbonPaletteIcon* pIcon, COLORREF clrText)
{
    if (pDC == nullptr || pIcon == nullptr)
        return;
    if (m_bIsOwnerDraw) {
        // A hosting gallery control paints owner-draw items itself. Without one, this method adds
        // only the text of a list-look item and draws nothing for a grid item.
        if (auto* pHost = DYNAMIC_DOWNCAST(CVizoRibbonGalleryCtrl, m_pParentControl)) {
            pHost->OnDrawGalleryItem(pDC, rectIcon, nIconIndex, pIcon, clrText);
            return;
        }
        if (!m_bMenuLook)
            return;
    }
    if (!m_bSmallIcons)
        rectIcon.DeflateRect(CVizoGlobalUtils::ScaleByDPI(4), CVizoGlobalUtils::ScaleByDPI(4));
    const CSize sizeIcon = GetIconSize();
    const CSize margin = pIcon->GetMargin();
    if (!m_bIsOwnerDraw && nIconIndex >= 0 && nIconIndex < m_imagesPalette.GetCount()) {
        CPoint pt = rectIcon.TopLeft();
        if (m_bMenuLook) {
            pt.x += CVizoGlobalUtils::ScaleByDPI(margin.cx / 2);
            // In a list the row can be taller than the picture, so the picture is centred; max
            // keeps it from starting above the row when it is taller.
            pt.y = rectIcon.top + std::max(0, (rectIcon.Height() - static_cast<int>(sizeIcon.cy)) / 2);
        }
        m_imagesPalette.Draw(pDC, pt.x, pt.y, nIconIndex, FALSE, IsDisabled());
    }
    if (m_bMenuLook) {
        CRect rectText = rectIcon;
        // The text starts after the picture and three margins. With a 16-wide picture and a margin
        // of 4 at 100% scaling that is 16 + 12 = 28 pixels in.
        rectText.left += sizeIcon.cx + 3 * CVizoGlobalUtils::ScaleByDPI(margin.cx);
        // A colour of -1 means that the colour already set in the device context is kept.
        if (clrText != static_cast<COLORREF>(-1))
            pDC->SetTextColor(clrText);
        OnDrawIconText(pDC, pIcon, rectText);
    }
}

CSize CVizoRibbonPaletteButton::GetIconTextSize(CDC* pDC, CVizoRibbonPaletteIcon* pIcon)
{
    if (pDC == nullptr || pIcon == nullptr)
        return CSize(0, 0);
    CString strText = pIcon->GetText();
    if (strText.IsEmpty())
        strText = GetIconText(pIcon);
    const CString& strDescr = pIcon->GetItemDescription();
    const int nVert = pIcon->GetMargin().cy;
    // One line is measured in the current font; with a description the text is measured in bold
    // and the description in regular. OnDrawIconText uses the same fonts, and the two must stay in
    // step or texts will not fit.
    if (strDescr.IsEmpty()) {
        CSize size = pDC->GetTextExtent(strText);
        size.cy += 2 * nVert;
        return size;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOld = pDC->SelectObject(&gd.m_fontBold);
    const CSize sizeText = pDC->GetTextExtent(strText);
    pDC->SelectObject(&gd.m_fontRegular);
    const CSize sizeDescr = pDC->GetTextExtent(strDescr);
    pDC->SelectObject(pOld);
    // The width is that of the longer line. Heights of 16 and 13 with a vertical margin of 2 give
    // 16 + 4 + 13 = 33.
    return CSize(std::max(sizeText.cx, sizeDescr.cx), sizeText.cy + 2 * nVert + sizeDescr.cy);
}

void CVizoRibbonPaletteButton::OnDrawIconText(CDC* pDC, CVizoRibbonPaletteIcon* pIcon, CRect rectText)
{
    if (pDC == nullptr || pIcon == nullptr)
        return;
    CString strText = pIcon->GetText();
    if (strText.IsEmpty())
        strText = GetIconText(pIcon);
    const CString& strDescr = pIcon->GetItemDescription();
    if (strDescr.IsEmpty()) {
        DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOld = pDC->SelectObject(&gd.m_fontBold);
    // The height has to be taken while the bold font is still selected, as it decides where the
    // description starts.
    const int cyText = pDC->GetTextExtent(strText).cy;
    DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    pDC->SelectObject(&gd.m_fontRegular);
    CRect rectDescr = rectText;
    rectDescr.top += cyText + pIcon->GetMargin().cy;
    DoDrawText(pDC, strDescr, rectDescr, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    // The caller's font is put back, so the shared fonts do not stay selected in its device
    // context.
    pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------- the popup

CWnd* CVizoRibbonPaletteButton::GetPopupParentWnd() const
{
    return GetParentWnd();
}

// Opens the gallery's items in a new popup: it finds a ribbon and live windows, restores the
// remembered choice, picks the anchor, works out position and width, then creates the menu. It
// returns without a popup when the ribbon or a window is missing.
void CVizoRibbonPaletteButton::OnShowPopupMenu()
{
    if (m_pParentControl != nullptr && m_pRibbonBar == nullptr && GetParentRibbonBar() == nullptr) {
        // A hosted gallery borrows the ribbon of the application's main frame.
        CWnd* pMain = AfxGetMainWnd();
        CVizoRibbonBar* pMainBar = nullptr;
        if (auto* pFrame = DYNAMIC_DOWNCAST(CVizoFrameWnd, pMain))
            pMainBar = pFrame->GetRibbonBar();
        else if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pMain))
            pMainBar = pMDIFrame->GetRibbonBar();
        if (pMainBar == nullptr)
            return;
        // The borrowed bar is kept, so the search is not repeated the next time the popup opens.
        m_pRibbonBar = pMainBar;
    }
    CWnd* pHost = m_pParentControl != nullptr ? m_pParentControl : GetAccHostWnd();
    CWnd* pParent = GetParentWnd();
    if (!GalleryIsLive(pHost) || !GalleryIsLive(pParent))
        return;
    CVizoBaseRibbonElement::OnShowPopupMenu();
    const BOOL bRTL = (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;

    // Has to come before the anchor is chosen: without icons there is no menu button to find.
    if (m_arIcons.GetSize() == 0)
        CreateIcons();
    const int nRemembered = GetSelectedForID(m_nPaletteID != 0 ? m_nPaletteID : m_nID);
    // Another copy may have changed the choice since this one was last shown. The others are not
    // told, as the value comes from the shared map.
    if (nRemembered >= 0)
        SelectItem(nRemembered, FALSE, FALSE);

    // A button-mode gallery carries the popup itself, and an in-ribbon one hangs it on its menu
    // button. GetDroppedDown and GetGalleryPopup look for it there.
    CVizoBaseRibbonElement* pAnchor = this;
    if (!IsButtonMode())
        if (CVizoRibbonPaletteIcon* pMenu = GetMenuIcon())
            pAnchor = pMenu;

    auto* pPopup = new CVizoRibbonPanelMenu(this);
    pPopup->SetParentRibbonElement(pAnchor);
    pPopup->m_bExtraOption = TRUE;
    if (m_bMenuResize) {
        if (m_bMenuResizeVertical)
            pPopup->EnableResize(GetCellHeight());
        else
            pPopup->EnableResizeWithMinSize(GetItemSize().cx, GetCellHeight());
    }
    pPopup->GetRibbonMenuBar().SetMenuMode(TRUE);

    CRect rect = GetRect();
    pHost->ClientToScreen(rect);
    // Normally the popup opens below the gallery, lined up with its leading edge, which is the
    // right one in a right-to-left layout.
    CPoint pt(bRTL ? rect.right : rect.left, rect.bottom);
    // Inside a menu the popup opens to the side, level with the top of the entry, so that it does
    // not cover the entries below.
    if (GetParentMenuPanelFlag())
        pt = CPoint(bRTL ? rect.left : rect.right, rect.top);
    // An in-ribbon gallery is covered by its popup. The 3 pixels match the top inset of the border
    // drawn in OnDraw. This comes last and so overrides the positions above.
    if (!IsButtonMode())
        pt = CPoint(bRTL ? rect.right : rect.left, rect.top + 3);

    int nWidth = 0;
    const int m = GetItemMargin();
    if (m_bMenuLook) {
        CClientDC dc(pHost);
        // The widths depend on the font, so one is selected for measuring and put back before the
        // device context goes away.
        CFont* pOld = dc.SelectObject(m_pParentControl != nullptr ? &VIZOGetGlobalData().m_fontRegular : pHost->GetFont());
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
            if (CVizoRibbonPaletteIcon* pIcon = GalleryIcon(m_arIcons[i]))
                nWidth = std::max(nWidth, static_cast<int>(pIcon->GetIntermediateSize(&dc).cx));
        dc.SelectObject(pOld);
        // Room for a vertical scroll bar is always added, so that one would not cut into the
        // longest text.
        nWidth += ::GetSystemMetrics(SM_CXVSCROLL);
        if (m_pParentControl != nullptr) {
            CRect rectClient;
            m_pParentControl->GetClientRect(rectClient);
            // The list is never narrower than the control it drops from.
            nWidth = std::max(nWidth, rectClient.Width());
        }
    } else {
        nWidth = VizoRibbonGalleryGrid::PopupGridWidth(m_nPopupIconsInRow, m_nInitialColumns, m_nIconsInRow,
                                                       m_bSmallIcons != FALSE, IsButtonMode() != FALSE,
                                                       GetItemSize().cx, m);
    }
    // Only the width is settled here; the height is passed as 0.
    pPopup->GetRibbonMenuBar().SetPreferredSize(CSize(nWidth, 0));

    CWnd* pOwner = VIZORibbonBarPopupOwner(GetParentRibbonBar());
    // Without a live popup owner from the ribbon, the gallery's parent window takes its place.
    if (!GalleryIsLive(pOwner))
        pOwner = pParent;
    if (!pPopup->Create(pOwner, pt.x, pt.y, nullptr, FALSE, TRUE)) {
        // If creation fails, the link to the anchor is cut before the popup is deleted, and the
        // anchor is never told about it.
        pPopup->m_pParentRibbonElement = nullptr;
        delete pPopup;
        return;
    }
    // The anchor records the popup and forgets it when the popup goes.
    pAnchor->SetDroppedDown(pPopup);
    m_bNotifyMenuShown = FALSE;
}
